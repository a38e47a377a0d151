// Every kind of move a board view animates, with what stands where afterwards and how long the
// animation takes: both board forms are checked against the same table.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chess/ChessRules.h"
#include "play/Chessboard.h"

namespace boardtest {

struct MoveCase {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    std::optional<PieceTypes> promotion;
    // Squares and what must stand there after the move ("" = empty).
    std::vector<std::pair<const char*, const char*>> after;
    float seconds;  // animated duration
};

// A piece's look: "wK", "bp", or "" for none.
inline std::string Show(Chessboard& b, const std::string& label) {
    PieceController* p = b.GetPiece(label);
    if (!p) return "";
    return std::string(p->GetColor() == PieceColors::WHITE ? "w" : "b") +
           "pnbrqk"[static_cast<int>(p->GetType())];
}

inline std::vector<MoveCase> AllMoveCases() {
    return {
        {"white en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", std::nullopt,
         {{"d6", "wp"}, {"d5", ""}, {"e5", ""}}, 0.09f},
        {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4", "d3", std::nullopt,
         {{"d3", "bp"}, {"d4", ""}, {"e4", ""}}, 0.09f},
        {"white king side", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", std::nullopt,
         {{"g1", "wk"}, {"f1", "wr"}, {"h1", ""}, {"e1", ""}}, 0.18f},
        {"white queen side", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", std::nullopt,
         {{"c1", "wk"}, {"d1", "wr"}, {"a1", ""}, {"e1", ""}}, 0.18f},
        {"black king side", "4k2r/8/8/8/8/8/8/4K3 b k - 0 1", "e8", "g8", std::nullopt,
         {{"g8", "bk"}, {"f8", "br"}, {"h8", ""}}, 0.18f},
        {"black queen side", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8", "c8", std::nullopt,
         {{"c8", "bk"}, {"d8", "br"}, {"a8", ""}}, 0.18f},
        {"promotion", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", PieceTypes::QUEEN, {{"b8", "wq"}, {"b7", ""}},
         0.09f},
        {"promotion with capture", "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "a8", PieceTypes::KNIGHT,
         {{"a8", "wn"}, {"b7", ""}}, 0.09f},
        {"black promotion", "4k3/8/8/8/8/8/6p1/4K3 b - - 0 1", "g2", "g1", PieceTypes::ROOK, {{"g1", "br"}}, 0.09f},
        {"capture", "4k3/8/3p4/8/4N3/8/8/4K3 w - - 0 1", "e4", "d6", std::nullopt,
         {{"d6", "wn"}, {"e4", ""}}, 0.18f},
        {"knight", ChessRules::DEFAULT_FEN.c_str(), "g1", "f3", std::nullopt, {{"f3", "wn"}, {"g1", ""}}, 0.18f},
        {"rook a1-a8", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", std::nullopt, {{"a8", "wr"}, {"a1", ""}}, 0.63f},
    };
}

}  // namespace boardtest
