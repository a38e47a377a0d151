// Leaf counts of the rules engine's move tree, and the move text a per-move split lists, for the
// perft tool, its benchmark and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/ChessRules.h"

// "e2e4", with the promotion letter for a promotion ("e7e8q").
inline std::string Uci(const Move& m) {
    std::string s = ChessRules::getLabelForSquareValue(m.from) + ChessRules::getLabelForSquareValue(m.to);
    if (m.isPromotion()) s += ChessRules::PieceTypeStrings[static_cast<int>(m.promotion)];
    return s;
}

// Leaves `depth` (at least 1) plies below the position, with one move list per depth, reused for
// every node at that depth, so a count allocates nothing per node.
inline uint64_t Perft(ChessRules& rules, int depth, std::vector<std::vector<Move>>& lists) {
    std::vector<Move>& moves = lists[depth];
    rules.generate_moves(moves, -1, std::nullopt, true);
    if (depth == 1) return moves.size();
    uint64_t nodes = 0;
    for (const Move& m : moves) {
        rules.make_move(m, false);
        nodes += Perft(rules, depth - 1, lists);
        rules.undo_move();
    }
    return nodes;
}

inline uint64_t Perft(ChessRules& rules, int depth) {
    if (depth == 0) return 1;
    std::vector<std::vector<Move>> lists(depth + 1);
    return Perft(rules, depth, lists);
}
