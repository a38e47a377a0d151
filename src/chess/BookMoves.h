// The computer opponent's opening book: fixed lines from the standard start position.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Chess {

class BookMoves {
public:
    // Each line is a sequence of four-character move texts ("e2e4"), White first; castling is
    // written as the king's two-square move.
    static const std::vector<std::vector<std::string>> bookMoves;

    // `historyString` is the game's moves as ChessRules::getHistoryAsString writes them. Returns a
    // continuation drawn uniformly from the distinct next moves of every line that starts with
    // that history, or nothing when the book has none.
    static std::optional<std::string> find(const std::string& historyString);
};

}  // namespace Chess
