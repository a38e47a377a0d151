// Piece types and the piece value type of the rules engine.
#pragma once

#include <cstdint>

enum class PieceTypes : int32_t { PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5 };

struct Piece {
    PieceTypes type = PieceTypes::PAWN;
    int color = 0;

    bool operator==(const Piece&) const = default;
};
