// Small helpers shared by the rules-engine tests.
#pragma once

#include <string>
#include <vector>

#include "chess/ChessRules.h"

// "e2e4", with the promotion letter for a promotion ("e7e8q").
inline std::string Uci(const Move& m) {
    std::string s = ChessRules::getLabelForSquareValue(m.from) + ChessRules::getLabelForSquareValue(m.to);
    if (m.isPromotion()) s += ChessRules::PieceTypeStrings[static_cast<int>(m.promotion)];
    return s;
}

inline std::vector<std::string> UciList(const std::vector<Move>& moves) {
    std::vector<std::string> out;
    for (const Move& m : moves) out.push_back(Uci(m));
    return out;
}

// Plays moves given as "e2e4" (with an optional promotion letter) with FENs requested.
inline bool Play(ChessRules& rules, const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
        std::optional<PieceTypes> promotion;
        if (text.size() == 5) promotion = ChessRules::String2PieceTypes.at(text.substr(4, 1));
        auto move = rules.getMove(text.substr(0, 2), text.substr(2, 2), promotion, true);
        if (!move || !rules.make_move(*move, true)) return false;
    }
    return true;
}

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
