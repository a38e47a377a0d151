// The phased move picker and the orderings inside its batches.
#include "engine/MovePicker.h"

#include "engine/MoveGen.h"
#include "engine/TranspositionTable.h"

namespace engine {

namespace {

// One scratch array for the capture keys: only one search runs at a time in a process.
int g_sortKeys[MAX_MOVES];

// Stable insertion sort by descending key (same result as repeated exchange passes).
void SortByKeys(EngineMove* moves, int* keys, int count) {
  for (int i = 1; i < count; ++i) {
    const EngineMove m = moves[i];
    const int k = keys[i];
    int j = i - 1;
    // The strict comparison never lets an entry pass one with an equal key, so ties keep the
    // generator's order.
    while (j >= 0 && keys[j] < k) {
      moves[j + 1] = moves[j];
      keys[j + 1] = keys[j];
      --j;
    }
    moves[j + 1] = m;
    keys[j + 1] = k;
  }
}

// A hash move names this position's key; still, a colliding key must not move a piece that is not there.
bool HashMovePlausible(const EnginePosition& pos, EngineMove m) {
  // The type is checked first because it indexes `pieces`. Whether the piece can really travel
  // from one square to the other is not tested here.
  const int moving = MoveMoving(m);
  if (moving > KING || !(pos.pieces[pos.side][moving] & SquareBit(MoveFrom(m)))) return false;
  const int captured = MoveCaptured(m);
  if (captured == NO_PIECE) return !(pos.all & SquareBit(MoveTo(m)));
  // An en-passant target is empty on the type board, so the victim test below would reject this
  // capture.
  if (moving == PAWN && captured == PAWN && pos.enPassant == SquareBit(MoveTo(m))) return true;
  return pos.typeBoard[MoveTo(m)] == captured && (pos.occupancy[pos.side ^ 1] & SquareBit(MoveTo(m)));
}

// `which` picks killer slot 0 or 1. The move from two plies earlier is tried as well, because the
// same side was to move there.
int AddKillers(const EnginePosition& pos, EngineMove* batch, int ply, int which) {
  int count = 0;
  const EngineMove own = g_search.killers[ply][which];
  if (own && KillerPlayable(pos, own)) batch[count++] = own;
  if (ply >= 2) {
    const EngineMove earlier = g_search.killers[ply - 2][which];
    if (earlier && KillerPlayable(pos, earlier)) batch[count++] = earlier;
  }
  return count;
}

}  // namespace

// The victim weighs 512 and the attacker only breaks ties: pawn takes queen gives 2048, queen
// takes queen 2044, queen takes rook 1532.
void OrderCaptures(EngineMove* moves, int count, EngineMove hashMove) {
  for (int i = 0; i < count; ++i) {
    const EngineMove m = moves[i];
    // Tested first, so a hash move that is also a promotion step still goes last. NextBatch has a
    // phase of its own for it before the captures.
    if (m == hashMove)
      g_sortKeys[i] = -1048576;
    else if (MoveCaptured(m) == NO_PIECE)
      g_sortKeys[i] = 1048576;
    else
      g_sortKeys[i] = 512 * MoveCaptured(m) - MoveMoving(m);
  }
  SortByKeys(moves, g_sortKeys, count);
}

void OrderByHistory(EngineMove* moves, int count) {
  for (int i = 1; i < count; ++i) {
    const EngineMove m = moves[i];
    // UpdateHistory must use this same mask, or the order would read other counters than the ones
    // it raised.
    const int64_t h = g_search.history[m & 0x7FFF];
    int j = i - 1;
    while (j >= 0 && g_search.history[moves[j] & 0x7FFF] < h) {
      moves[j + 1] = moves[j];
      --j;
    }
    moves[j + 1] = m;
  }
}

// The caller sets the phase to PHASE_HASH_MOVE before the first call. True with a count of 0 means
// an empty batch, not the end, so callers loop on the result alone. Each ply has its own phase, so
// searching a child leaves this node's progress intact.
bool NextBatch(const EnginePosition& pos, EngineMove* batch, int& count, int ply, int depth) {
  int& phase = g_search.phase[ply];
  count = 0;
  switch (phase) {
    case PHASE_HASH_MOVE: {
      phase = PHASE_CAPTURES;
      const EngineMove m = HashMove(pos.hash);
      if (m && HashMovePlausible(pos, m)) batch[count++] = m;
      return true;
    }
    case PHASE_CAPTURES:
      phase = PHASE_FIRST_KILLERS;
      count = GenerateCaptures(pos, batch);
      if (depth >= 2 && count >= 2) OrderCaptures(batch, count, HashMove(pos.hash));
      return true;
    case PHASE_FIRST_KILLERS:
      phase = PHASE_SECOND_KILLERS;
      count = AddKillers(pos, batch, ply, 0);
      return true;
    case PHASE_SECOND_KILLERS:
      phase = PHASE_QUIETS;
      count = AddKillers(pos, batch, ply, 1);
      return true;
    case PHASE_QUIETS:
      phase = PHASE_DONE;
      count = GenerateQuietMoves(pos, batch);
      if (depth >= 2) OrderByHistory(batch, count);
      return true;
    default:
      return false;
  }
}

// A killer was stored at another node, so it is tested against this board: empty target, own piece
// of the right type on the start square, and a free way there.
bool KillerPlayable(const EnginePosition& pos, EngineMove m) {
  const int from = MoveFrom(m), to = MoveTo(m), moving = MoveMoving(m);
  if (pos.typeBoard[to] != NO_PIECE) return false;
  if (moving > KING || !(pos.pieces[pos.side][moving] & SquareBit(from))) return false;
  switch (moving) {
    case PAWN: return (g_attacks.pawnStep[pos.side][from] & ~pos.all) != 0;
    case KNIGHT: return true;
    case BISHOP: return (BishopAttacks(from, pos.all) & SquareBit(to)) != 0;
    case ROOK: return (RookAttacks(from, pos.all) & SquareBit(to)) != 0;
    case QUEEN: return ((BishopAttacks(from, pos.all) | RookAttacks(from, pos.all)) & SquareBit(to)) != 0;
    // A king move over two files is castling, which also depends on rights and attacked squares.
    // Neither is examined here, so it is refused as a killer.
    default: {
      const int files = FileOf(from) - FileOf(to);
      return files != 2 && files != -2;
    }
  }
}

// Deeper cutoffs weigh more: one at depth 6 counts as much as six at depth 1.
void UpdateHistory(EngineMove m, int depth) {
  if (MoveCaptured(m) == NO_PIECE) g_search.history[m & 0x7FFF] += depth;
}

void UpdateKillers(EngineMove m, int ply) {
  if (!IsQuietMove(m)) return;
  EngineMove* k = g_search.killers[ply];
  // Skipping a move already in front keeps the two slots different. With A, B stored, a new B
  // gives B, A, while a new A changes nothing.
  if (m != k[0]) {
    k[1] = k[0];
    k[0] = m;
  }
}

}  // namespace engine
