// Squares, pieces, sets and the packed move of the native engine.
#pragma once

#include <cstdint>

namespace engine {

using Bitboard = uint64_t;
// Bits 0-5 origin, 6-11 target, 12-14 moving type, 15-17 captured type, 18-20 promotion type.
using EngineMove = uint32_t;

enum Color : int { WHITE = 0, BLACK = 1 };
enum PieceType : int { PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5, NO_PIECE = 7 };

// A legal position can have 218 moves; pseudo-legal lists of odd set-ups are cut at this size.
constexpr int MAX_MOVES = 256;
constexpr int MAX_PLY = 256;
constexpr int NO_SQUARE = 64;

constexpr EngineMove EncodeMove(int from, int to, int moving, int captured = NO_PIECE, int promotion = NO_PIECE) {
  return static_cast<EngineMove>(from | (to << 6) | (moving << 12) | (captured << 15) | (promotion << 18));
}
constexpr int MoveFrom(EngineMove m) { return static_cast<int>(m & 63); }
constexpr int MoveTo(EngineMove m) { return static_cast<int>((m >> 6) & 63); }
constexpr int MoveMoving(EngineMove m) { return static_cast<int>((m >> 12) & 7); }
constexpr int MoveCaptured(EngineMove m) { return static_cast<int>((m >> 15) & 7); }
constexpr int MovePromotion(EngineMove m) { return static_cast<int>((m >> 18) & 7); }
// Captures nothing and promotes to nothing.
constexpr bool IsQuietMove(EngineMove m) { return (m >> 15) == 0x3F; }

constexpr Bitboard SquareBit(int sq) { return Bitboard{1} << sq; }
constexpr int FileOf(int sq) { return sq & 7; }
constexpr int RankOf(int sq) { return sq >> 3; }

inline int Lsb(Bitboard b) { return __builtin_ctzll(b); }
inline int Msb(Bitboard b) { return 63 - __builtin_clzll(b); }
inline int PopCount(Bitboard b) {
#ifdef __POPCNT__
  return __builtin_popcountll(b);
#else
  // Without the instruction the builtin is a library call; this stays inline.
  b = b - ((b >> 1) & 0x5555555555555555ULL);
  b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
  b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
#endif
}
inline int PopLsb(Bitboard& b) {
  int sq = Lsb(b);
  b &= b - 1;
  return sq;
}

}  // namespace engine
