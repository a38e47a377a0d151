// Puzzles: a stored line ending in mate turned into the positions along it, and the static cache
// of puzzles fetched for the selected level with the one being played.
#pragma once

#include "chess/Piece.h"
#include "core/GameRecords.h"
#include "runtime/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Puzzle : public APIResponse_Puzzle {
public:
    struct Hint {
        std::string from, to;
        std::optional<PieceTypes> promotion;
    };

    Puzzle() = default;
    // Copies the record and runs the completion step.
    explicit Puzzle(const APIResponse_Puzzle& record);
    static std::optional<Puzzle> FromJSON(const nlohmann::json& json);

    // Splits `pv` and plays it on a position of its own, filling pvArr and fens. A move that does
    // not fit ends the list early ("puzzle is broken!"). Records filled by hand call it themselves;
    // the two queries below complete a copy when it has not run.
    void Complete();

    // The FEN where the puzzle starts at that level; none when fewer than 2 x level moves of the
    // line could be played.
    std::optional<std::string> GetFenForLevel(int level) const;
    // The line's move after the given position, when the position lies on the line.
    std::optional<Hint> GetHintForFen(const std::string& fenToHint) const;

    // One move text: from, to and an optional promotion; none for a text that is no move.
    static std::optional<Hint> ParseMove(const std::string& uci);

    std::vector<std::string> pvArr;
    // fens[0] is `fen` as sent; fens[k] the position after k moves as the rules engine writes it.
    std::vector<std::string> fens;

private:
    // The engine's rewrite of fens[0]: positions asked for come from the engine.
    std::string firstFenRewritten_;
    bool completed_ = false;
};

class Puzzles {
public:
    // The puzzle last handed out, or none.
    static inline std::optional<Puzzle> currentPuzzle;
    // Fetched for the selected level and not solved yet, in the server's order.
    static inline std::vector<Puzzle> availablePuzzles;

    // Another level empties the cache.
    static void SetSelectedLevel(int newSelectedLevel);
    static int GetSelectedLevel();
    // The first cached puzzle, else the server's first for the level; none (after a message box)
    // when the server fails or has none.
    static rt::Task<std::optional<Puzzle>> GetRandomPuzzle();
    // Drops the current puzzle from the cache and tells the server; the analytics event always.
    static void MarkCurrentPuzzleSolved();

    // Tests script the answer of GetRandomPuzzle instead of the server; an empty function
    // restores the server.
    static void SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> source);
    // Back to the start state: level 0, no cache, no current puzzle.
    static void ResetForTests();

    Puzzles() = delete;
};
