#include "core/Puzzles.h"

#include "chess/ChessRules.h"
#include "runtime/Debug.h"

#include <sstream>

namespace {
int selectedLevel = 0;
std::function<rt::Task<std::optional<Puzzle>>()> source;
}  // namespace

std::optional<std::string> Puzzle::GetFenForLevel(int level) const {
    if (level < 1) return std::nullopt;
    return fen;
}

std::optional<Puzzle::Hint> Puzzle::GetHintForFen(const std::string& position) const {
    ChessRules rules(fen);
    std::istringstream line(pv);
    std::string uci;
    while (line >> uci) {
        if (uci.size() < 4) return std::nullopt;
        Hint hint{uci.substr(0, 2), uci.substr(2, 2), std::nullopt};
        if (uci.size() == 5) {
            const auto it = ChessRules::String2PieceTypes.find(std::string(1, uci[4]));
            if (it != ChessRules::String2PieceTypes.end()) hint.promotion = it->second;
        }
        if (rules.generate_fen() == position) return hint;
        const std::optional<Move> move = rules.getMove(hint.from, hint.to, hint.promotion, false);
        if (!move || !rules.make_move(*move, false)) return std::nullopt;
    }
    return std::nullopt;
}

void Puzzles::SetSelectedLevel(int newSelectedLevel) { selectedLevel = newSelectedLevel; }
int Puzzles::GetSelectedLevel() { return selectedLevel; }

rt::Task<std::optional<Puzzle>> Puzzles::GetRandomPuzzle() {
    if (source) co_return co_await source();
    co_return std::nullopt;
}

void Puzzles::MarkCurrentPuzzleSolved() {
    if (currentPuzzle) rt::Debug::Log("puzzle solved: " + std::to_string(currentPuzzle->id));
}

void Puzzles::SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> s) {
    source = std::move(s);
}
