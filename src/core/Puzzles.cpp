#include "core/Puzzles.h"

namespace {
int selectedLevel = 0;
std::function<rt::Task<std::optional<Puzzle>>()> source;
}  // namespace

std::optional<std::string> Puzzle::GetFenForLevel(int level) const {
    if (level < 1) return std::nullopt;
    return fen;
}

void Puzzles::SetSelectedLevel(int newSelectedLevel) { selectedLevel = newSelectedLevel; }
int Puzzles::GetSelectedLevel() { return selectedLevel; }

rt::Task<std::optional<Puzzle>> Puzzles::GetRandomPuzzle() {
    if (source) co_return co_await source();
    co_return std::nullopt;
}

void Puzzles::SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> s) {
    source = std::move(s);
}
