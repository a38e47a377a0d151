// Attack tables of every square, built once, and the ray-scan slider attacks.
#pragma once

#include "engine/Types.h"

namespace engine {

// Directions 0-3 lead to higher square numbers (forward scan), 4-7 to lower ones (reverse scan).
enum Direction : int { NORTH = 0, EAST = 1, NORTH_EAST = 2, NORTH_WEST = 3, SOUTH = 4, WEST = 5, SOUTH_WEST = 6, SOUTH_EAST = 7 };

struct AttackTables {
  Bitboard pawnAttacks[2][64];     // squares a pawn of the colour on the square attacks
  Bitboard pawnAttackedFrom[2][64];  // squares from which a pawn of the colour attacks the square
  Bitboard knight[64];
  Bitboard king[64];
  Bitboard rays[8][64];
  Bitboard diagonals[64];
  Bitboard orthogonals[64];
  Bitboard pawnStep[2][64];  // single-step square
  Bitboard pawnPush[2][64];  // single step plus the double step from the second rank
  Bitboard between[64][64];  // squares strictly between two aligned squares
  Bitboard line[64][64];     // the whole line through two aligned squares, edge to edge
};

extern AttackTables g_attacks;

// Builds the tables once; later calls return at once.
void InitAttackTables();

constexpr Bitboard RANK_BEFORE_PROMOTION[2] = {0x00FF000000000000ULL, 0x000000000000FF00ULL};
constexpr Bitboard PROMOTION_RANK[2] = {0xFF00000000000000ULL, 0x00000000000000FFULL};
constexpr Bitboard SECOND_RANK[2] = {0x000000000000FF00ULL, 0x00FF000000000000ULL};

template <int Dir>
inline Bitboard RayAttack(int sq, Bitboard occupied) {
  const Bitboard ray = g_attacks.rays[Dir][sq];
  // The edge square beyond every ray of a direction stands in for "no blocker": its own ray is empty.
  const Bitboard blockers = (ray & occupied) | (Dir < 4 ? SquareBit(63) : SquareBit(0));
  const int first = Dir < 4 ? Lsb(blockers) : Msb(blockers);
  return ray ^ g_attacks.rays[Dir][first];
}

inline Bitboard BishopAttacks(int sq, Bitboard occupied) {
  return RayAttack<NORTH_EAST>(sq, occupied) | RayAttack<NORTH_WEST>(sq, occupied) |
         RayAttack<SOUTH_WEST>(sq, occupied) | RayAttack<SOUTH_EAST>(sq, occupied);
}

inline Bitboard RookAttacks(int sq, Bitboard occupied) {
  return RayAttack<NORTH>(sq, occupied) | RayAttack<EAST>(sq, occupied) | RayAttack<SOUTH>(sq, occupied) |
         RayAttack<WEST>(sq, occupied);
}

}  // namespace engine
