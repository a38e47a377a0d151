// Builds the per-square attack tables of the native engine.
#include "engine/Attacks.h"

#include <mutex>

namespace engine {

AttackTables g_attacks;

namespace {

// File and rank steps indexed by Direction. Opposite directions lie four apart, which Build relies
// on when it joins two rays into a line.
constexpr int DIR_FILE[8] = {0, 1, 1, -1, 0, -1, -1, 1};
constexpr int DIR_RANK[8] = {1, 0, 1, 1, -1, 0, -1, -1};

// Collects the squares reached by single steps from sq. File and rank are checked separately so
// that a step over the edge is dropped instead of wrapping: a knight on h1 (7) stepping {1, 2}
// gets file 8, while plain addition of 17 would land on a4 (24).
Bitboard Offsets(int sq, const int (*steps)[2], int count) {
  Bitboard b = 0;
  for (int i = 0; i < count; ++i) {
    int f = FileOf(sq) + steps[i][0];
    int r = RankOf(sq) + steps[i][1];
    if (f >= 0 && f < 8 && r >= 0 && r < 8) b |= SquareBit(r * 8 + f);
  }
  return b;
}

void Build() {
  constexpr int KNIGHT_STEPS[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  constexpr int KING_STEPS[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  constexpr int WHITE_PAWN[2][2] = {{-1, 1}, {1, 1}};
  constexpr int BLACK_PAWN[2][2] = {{-1, -1}, {1, -1}};
  constexpr int WHITE_STEP[1][2] = {{0, 1}};
  constexpr int BLACK_STEP[1][2] = {{0, -1}};
  AttackTables& t = g_attacks;
  for (int sq = 0; sq < 64; ++sq) {
    t.knight[sq] = Offsets(sq, KNIGHT_STEPS, 8);
    t.king[sq] = Offsets(sq, KING_STEPS, 8);
    t.pawnAttacks[WHITE][sq] = Offsets(sq, WHITE_PAWN, 2);
    t.pawnAttacks[BLACK][sq] = Offsets(sq, BLACK_PAWN, 2);
    // A white pawn attacks sq from the squares a black pawn on sq would attack, and the reverse.
    t.pawnAttackedFrom[WHITE][sq] = Offsets(sq, BLACK_PAWN, 2);
    t.pawnAttackedFrom[BLACK][sq] = Offsets(sq, WHITE_PAWN, 2);
    t.pawnStep[WHITE][sq] = Offsets(sq, WHITE_STEP, 1);
    t.pawnStep[BLACK][sq] = Offsets(sq, BLACK_STEP, 1);
    // The double step is added whatever stands in between, since the tables know no occupancy; the
    // user must check both squares. For e2 (12) the set is e3 (20) and e4 (28).
    t.pawnPush[WHITE][sq] = t.pawnStep[WHITE][sq] | ((SquareBit(sq) & SECOND_RANK[WHITE]) ? SquareBit(sq + 16) : 0);
    t.pawnPush[BLACK][sq] = t.pawnStep[BLACK][sq] | ((SquareBit(sq) & SECOND_RANK[BLACK]) ? SquareBit(sq - 16) : 0);
    for (int d = 0; d < 8; ++d) {
      Bitboard ray = 0;
      int f = FileOf(sq) + DIR_FILE[d];
      int r = RankOf(sq) + DIR_RANK[d];
      while (f >= 0 && f < 8 && r >= 0 && r < 8) {
        ray |= SquareBit(r * 8 + f);
        f += DIR_FILE[d];
        r += DIR_RANK[d];
      }
      t.rays[d][sq] = ray;
    }
    t.diagonals[sq] = t.rays[NORTH_EAST][sq] | t.rays[NORTH_WEST][sq] | t.rays[SOUTH_WEST][sq] | t.rays[SOUTH_EAST][sq];
    t.orthogonals[sq] = t.rays[NORTH][sq] | t.rays[EAST][sq] | t.rays[SOUTH][sq] | t.rays[WEST][sq];
  }
  // Runs after the loop above because it needs the finished rays of both squares. Pairs that share
  // no line, and a square paired with itself, keep empty sets.
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      t.between[a][b] = 0;
      t.line[a][b] = 0;
      for (int d = 0; d < 8; ++d) {
        if (t.rays[d][a] & SquareBit(b)) {
          // Removing b and all beyond it from a's ray leaves the gap. For a1 (0) and d1 (3),
          // squares 1 to 7 less 4 to 7 and less 3 leave 1 and 2.
          t.between[a][b] = t.rays[d][a] & ~t.rays[d][b] & ~SquareBit(b);
          t.line[a][b] = t.rays[d][a] | t.rays[(d + 4) % 8][a] | SquareBit(a);
        }
      }
    }
  }
}

}  // namespace

// Must have run before any attack lookup, as the tables are all zero until then. Threads that call
// it at the same time wait until the one build is done.
void InitAttackTables() {
  static std::once_flag once;
  std::call_once(once, Build);
}

}  // namespace engine
