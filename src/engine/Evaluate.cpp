// Scores a position from material, piece-square tables and doubled pawns, with a replace-always cache.
#include "engine/Evaluate.h"

#include <cstring>
#include <memory>
#include <new>

namespace engine {

namespace {

// Values for White; a Black piece reads the square mirrored by rank (square XOR 56).
// pawn: rank 1 first, a to h.
constexpr int PAWN_TABLE[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
     -6,  -4,   1, -24, -24,   1,  -4,  -6,
     -4,  -4,   1,   5,   5,   1,  -4,  -4,
     -6,  -4,   5,  10,  10,   5,  -4,  -6,
     -6,  -4,   2,   8,   8,   2,  -4,  -6,
     -6,  -4,   1,   2,   2,   1,  -4,  -6,
     -6,  -4,   1,   1,   1,   1,  -4,  -6,
      0,   0,   0,   0,   0,   0,   0,   0,
};
// knight: rank 1 first, a to h.
constexpr int KNIGHT_TABLE[64] = {
     -8, -12,  -8,  -8,  -8,  -8, -12,  -8,
     -8,   0,   1,   2,   2,   1,   0,  -8,
     -8,   0,   4,   4,   4,   4,   0,  -8,
     -8,   0,   4,   8,   8,   4,   0,  -8,
     -8,   0,   4,   8,   8,   4,   0,  -8,
     -8,   0,   4,   4,   4,   4,   0,  -8,
     -8,   0,   0,   0,   0,   0,   0,  -8,
     -8,  -8,  -8,  -8,  -8,  -8,  -8,  -8,
};
// bishop: rank 1 first, a to h.
constexpr int BISHOP_TABLE[64] = {
     -4,  -4, -12,  -4,  -4, -12,  -4,  -4,
     -4,   2,   1,   1,   1,   1,   2,  -4,
     -4,   1,   2,   4,   4,   2,   1,  -4,
     -4,   0,   4,   6,   6,   4,   0,  -4,
     -4,   0,   4,   6,   6,   4,   0,  -4,
     -4,   0,   2,   4,   4,   2,   0,  -4,
     -4,   0,   0,   0,   0,   0,   0,  -4,
     -4,  -4,  -4,  -4,  -4,  -4,  -4,  -4,
};
// rook: rank 1 first, a to h.
constexpr int ROOK_TABLE[64] = {
      0,   0,   0,   2,   2,   0,   0,   0,
     -5,   0,   0,   0,   0,   0,   0,  -5,
     -5,   0,   0,   0,   0,   0,   0,  -5,
     -5,   0,   0,   0,   0,   0,   0,  -5,
     -5,   0,   0,   0,   0,   0,   0,  -5,
     -5,   0,   0,   0,   0,   0,   0,  -5,
     20,  20,  20,  20,  20,  20,  20,  20,
      5,   5,   5,   5,   5,   5,   5,   5,
};
// queen: rank 1 first, a to h.
constexpr int QUEEN_TABLE[64] = {
     -5,  -5,  -5,  -5,  -5,  -5,  -5,  -5,
      0,   0,   1,   1,   1,   1,   0,   0,
      0,   0,   1,   2,   2,   1,   0,   0,
      0,   0,   2,   3,   3,   2,   0,   0,
      0,   0,   2,   3,   3,   2,   0,   0,
      0,   0,   1,   2,   2,   1,   0,   0,
      0,   0,   1,   1,   1,   1,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
};
// king, end: rank 1 first, a to h.
constexpr int KING_END_TABLE[64] = {
      0,  10,  20,  30,  30,  20,  10,   0,
     10,  20,  30,  40,  40,  30,  20,  10,
     20,  30,  40,  50,  50,  40,  30,  20,
     30,  40,  50,  60,  60,  50,  40,  30,
     30,  40,  50,  60,  60,  50,  40,  30,
     20,  30,  40,  50,  50,  40,  30,  20,
     10,  20,  30,  40,  40,  30,  20,  10,
      0,  10,  20,  30,  30,  20,  10,   0,
};
// king, middle: rank 1 first, a to h.
constexpr int KING_MIDDLE_TABLE[64] = {
      0,  20,  30, -30,   0, -20,  30,  20,
    -15, -15, -20, -20, -20, -20, -15, -15,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
};
// Indexed by piece type from pawn to queen. The king is absent because Evaluate picks its table by
// the material left.
constexpr const int* PIECE_TABLE[5] = {PAWN_TABLE, KNIGHT_TABLE, BISHOP_TABLE, ROOK_TABLE, QUEEN_TABLE};

// Penalty by the number of a colour's pawns on one file.
constexpr int PAWN_FILE_PENALTY[9] = {0, 0, 40, 90, 160, 200, 200, 200, 200};
// Both sides below this much material: the kings head for the centre.
constexpr int END_GAME_MATERIAL = 1300;

// The whole key is kept, not just the slot number, so that positions sharing a slot can be told
// apart.
struct CacheEntry {
  uint64_t key;
  int score;
};
// A power of two (1,048,576 entries), so masking with the size less one takes the low 20 bits of a
// key as its slot.
constexpr size_t CACHE_SIZE = size_t{1} << EVAL_CACHE_BITS;
constexpr uint64_t CACHE_MASK = CACHE_SIZE - 1;
std::unique_ptr<CacheEntry[]> g_cache;

// Sums one colour's pawns to queens; the king is left out of the count.
int Material(const EnginePosition& pos, int color) {
  int sum = 0;
  for (int t = PAWN; t <= QUEEN; ++t) sum += MATERIAL_VALUE[t] * PopCount(pos.pieces[color][t]);
  return sum;
}

// Adds up the table values of a set of pieces. The mirror is 0 for White and 56 for Black, which
// flips the rank and keeps the file: a black knight on f6 (45) reads 45 XOR 56 = 21, f3, worth 4.
int TableSum(Bitboard pieces, const int* table, int mirror) {
  int sum = 0;
  while (pieces) sum += table[PopLsb(pieces) ^ mirror];
  return sum;
}

// Table values of a colour's pawns less the penalty for files holding several. The penalty is
// charged once per file, not per pawn: white pawns on e2 and e4 give -24 + 10 - 40 = -54.
int PawnTerm(const EnginePosition& pos, int color) {
  const Bitboard pawns = pos.pieces[color][PAWN];
  const int mirror = color == WHITE ? 0 : 56;
  int term = 0;
  int perFile[8] = {};
  for (Bitboard b = pawns; b;) {
    const int sq = PopLsb(b);
    term += PAWN_TABLE[sq ^ mirror];
    ++perFile[FileOf(sq)];
  }
  for (int count : perFile) term -= PAWN_FILE_PENALTY[count > 8 ? 8 : count];
  return term;
}

}  // namespace

// Keeps an existing block and only clears it, so repeated calls are cheap in memory. When the
// allocation fails, probes miss and stores do nothing, so Evaluate still works but computes each
// score anew.
bool AllocateEvalCache() {
  if (!g_cache) g_cache.reset(new (std::nothrow) CacheEntry[CACHE_SIZE]);
  ClearEvalCache();
  return g_cache != nullptr;
}

void ClearEvalCache() {
  if (g_cache) std::memset(static_cast<void*>(g_cache.get()), 0, CACHE_SIZE * sizeof(CacheEntry));
}

void ReleaseEvalCache() { g_cache.reset(); }

// On a miss, score is left untouched; both callers pass it uninitialised and must assign it before
// use.
bool EvalCacheProbe(uint64_t key, int& score) {
  if (!g_cache) return false;
  const CacheEntry& e = g_cache[key & CACHE_MASK];
  if (e.key != key) return false;
  score = e.score;
  return true;
}

void EvalCacheStore(uint64_t key, int score) {
  if (!g_cache) return;
  CacheEntry& e = g_cache[key & CACHE_MASK];
  e.key = key;
  e.score = score;
}

// Works out White's total less Black's, then turns the sign for Black to move. The turned score is
// what gets cached, so a hit is returned as it is and the hash has to differ with the side to
// move.
int Evaluate(const EnginePosition& pos) {
  int score;
  if (EvalCacheProbe(pos.hash, score)) return score;
  const int white = Material(pos, WHITE), black = Material(pos, BLACK);
  score = white - black;
  score += PawnTerm(pos, WHITE) - PawnTerm(pos, BLACK);
  for (int t = KNIGHT; t <= QUEEN; ++t)
    score += TableSum(pos.pieces[WHITE][t], PIECE_TABLE[t], 0) - TableSum(pos.pieces[BLACK][t], PIECE_TABLE[t], 56);
  // Both sides must be below the limit, pawns included. A rook, a knight and five pawns make
  // exactly 1300, so a side with these still keeps the middle-game table in use for both kings.
  const int* kingTable = (white < END_GAME_MATERIAL && black < END_GAME_MATERIAL) ? KING_END_TABLE : KING_MIDDLE_TABLE;
  score += TableSum(pos.pieces[WHITE][KING], kingTable, 0) - TableSum(pos.pieces[BLACK][KING], kingTable, 56);
  if (pos.side == BLACK) score = -score;
  EvalCacheStore(pos.hash, score);
  return score;
}

// The result for one position can change once Evaluate has cached it. The plain balance is not
// stored because Evaluate would later return it as a full score.
int MaterialScore(const EnginePosition& pos) {
  int score;
  if (EvalCacheProbe(pos.hash, score)) return score;
  score = Material(pos, WHITE) - Material(pos, BLACK);
  return pos.side == BLACK ? -score : score;
}

}  // namespace engine
