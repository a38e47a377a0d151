// Puzzles: the selected level, the puzzles fetched for it and the one being played. For now the
// operations the main menu and the play scene call, answering as with no server: no puzzle; the
// current puzzle's stored line gives the play scene its replies.
#pragma once

#include "chess/Piece.h"
#include "core/GameRecords.h"
#include "runtime/Task.h"

#include <functional>
#include <optional>
#include <string>

class Puzzle : public APIResponse_Puzzle {
public:
    struct Hint {
        std::string from, to;
        std::optional<PieceTypes> promotion;
    };

    // The FEN where the puzzle starts at that level; none when the line does not reach back so far.
    std::optional<std::string> GetFenForLevel(int level) const;
    // The stored line's move after the given position, when the position lies on the line.
    std::optional<Hint> GetHintForFen(const std::string& fen) const;
};

class Puzzles {
public:
    // The puzzle being played, or none.
    static inline std::optional<Puzzle> currentPuzzle;

    static void SetSelectedLevel(int newSelectedLevel);
    static int GetSelectedLevel();
    static rt::Task<std::optional<Puzzle>> GetRandomPuzzle();
    // Sends the solved mark of the current puzzle.
    static void MarkCurrentPuzzleSolved();

    // Tests script the answer of GetRandomPuzzle; an empty function restores none.
    static void SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> source);

    Puzzles() = delete;
};
