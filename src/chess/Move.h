// The move value type and its flag bits.
#pragma once

#include <optional>
#include <string>

#include "chess/Piece.h"

// Move flags, combined by bitwise OR. A colour's castling rights use the two castle bits.
struct BITS {
    static constexpr int NORMAL = 1;
    static constexpr int CAPTURE = 2;
    static constexpr int BIG_PAWN = 4;
    static constexpr int EP_CAPTURE = 8;
    static constexpr int PROMOTION = 16;
    static constexpr int KSIDE_CASTLE = 32;
    static constexpr int QSIDE_CASTLE = 64;
};

struct Move {
    // Provided so that a value-initialised move skips zeroing all of its bytes first:
    // generation builds millions of them.
    Move() {}

    int to = 0;
    int from = 0;
    int flags = 0;
    std::optional<std::string> toPretty;
    std::optional<std::string> fromPretty;
    std::optional<std::string> flagsPretty;
    std::optional<std::string> san;
    PieceTypes type = PieceTypes::PAWN;
    // PAWN when the move carries no promotion piece.
    PieceTypes promotion = PieceTypes::PAWN;
    int color = 0;
    // What stood on `to`; PAWN for an empty target, so it means nothing without CAPTURE.
    PieceTypes captured = PieceTypes::PAWN;

    // An en-passant capture alone does not count as a capture here.
    bool isCapture() const { return (flags & BITS::CAPTURE) != 0; }
    bool isEPCapture() const { return (flags & BITS::EP_CAPTURE) != 0; }
    bool isKSideCastle() const { return (flags & BITS::KSIDE_CASTLE) != 0; }
    bool isQSideCastle() const { return (flags & BITS::QSIDE_CASTLE) != 0; }
    bool isPromotion() const { return (flags & BITS::PROMOTION) != 0; }

    bool operator==(const Move&) const = default;
};
