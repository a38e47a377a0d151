// Small helpers shared by the rules-engine tests.
#pragma once

#include <string>
#include <vector>

#include "chess/ChessRules.h"
#include "chess/ChessRulesPerft.h"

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

