// Puzzles: the selected level, the puzzles fetched for it and the one being played. For now only
// the operations the main menu calls, answering as with no server: no puzzle.
#pragma once

#include "core/GameRecords.h"
#include "runtime/Task.h"

#include <functional>
#include <optional>
#include <string>

class Puzzle : public APIResponse_Puzzle {
public:
    // The FEN where the puzzle starts at that level; none when the line does not reach back so far.
    std::optional<std::string> GetFenForLevel(int level) const;
};

class Puzzles {
public:
    static void SetSelectedLevel(int newSelectedLevel);
    static int GetSelectedLevel();
    static rt::Task<std::optional<Puzzle>> GetRandomPuzzle();

    // Tests script the answer of GetRandomPuzzle; an empty function restores none.
    static void SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> source);

    Puzzles() = delete;
};
