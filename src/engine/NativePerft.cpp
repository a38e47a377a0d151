// Perft over the native engine's generator: make/unmake above the last ply, and on the last ply a
// king-safety test from pins and checks that gives the same verdict as making the move.
#include "engine/NativePerft.h"

#include <memory>

#include "engine/MoveGen.h"

namespace engine {

namespace {

bool AttackedThrough(const EnginePosition& pos, int sq, int by, Bitboard occupied) {
  const Bitboard* p = pos.pieces[by];
  if ((g_attacks.pawnAttackedFrom[by][sq] & p[PAWN]) || (g_attacks.knight[sq] & p[KNIGHT]) ||
      (g_attacks.king[sq] & p[KING]))
    return true;
  const Bitboard bq = p[BISHOP] | p[QUEEN], rq = p[ROOK] | p[QUEEN];
  return ((g_attacks.diagonals[sq] & bq) && (BishopAttacks(sq, occupied) & bq)) ||
         ((g_attacks.orthogonals[sq] & rq) && (RookAttacks(sq, occupied) & rq));
}

bool SafeByMaking(EnginePosition& pos, EngineMove m, int ply) {
  MakeMove(pos, m, ply);
  const bool safe = !KingAttacked(pos, pos.side ^ 1);
  UnmakeMove(pos, m, ply);
  return safe;
}

// Moves among `moves` that leave the mover's king safe.
uint64_t CountSafe(EnginePosition& pos, const EngineMove* moves, int n, int ply) {
  const int us = pos.side, them = us ^ 1;
  const int king = pos.kingSquare[us];
  if (king == NO_SQUARE || pos.pieces[us][KING] != SquareBit(king)) {
    uint64_t count = 0;
    for (int i = 0; i < n; ++i) count += SafeByMaking(pos, moves[i], ply);
    return count;
  }
  const bool inCheck = IsAttacked(pos, king, them);
  // Own pieces alone between the king and an enemy slider on its line.
  Bitboard pinned = 0;
  const Bitboard snipers = (g_attacks.diagonals[king] & (pos.pieces[them][BISHOP] | pos.pieces[them][QUEEN])) |
                           (g_attacks.orthogonals[king] & (pos.pieces[them][ROOK] | pos.pieces[them][QUEEN]));
  for (Bitboard s = snipers; s;) {
    const Bitboard blockers = g_attacks.between[king][PopLsb(s)] & pos.all;
    if (blockers && !(blockers & (blockers - 1)) && (blockers & pos.occupancy[us])) pinned |= blockers;
  }
  const Bitboard withoutKing = pos.all ^ SquareBit(king);
  uint64_t count = 0;
  for (int i = 0; i < n; ++i) {
    const EngineMove m = moves[i];
    const int from = MoveFrom(m), to = MoveTo(m);
    if (MoveMoving(m) == KING) {
      const int files = FileOf(from) - FileOf(to);
      // Castling was generated only over unattacked squares.
      count += (files == 2 || files == -2) || !AttackedThrough(pos, to, them, withoutKing);
    } else if (inCheck || (MoveMoving(m) == PAWN && pos.enPassant == SquareBit(to))) {
      count += SafeByMaking(pos, m, ply);
    } else {
      count += !(pinned & SquareBit(from)) || (g_attacks.line[king][from] & SquareBit(to));
    }
  }
  return count;
}

uint64_t Count(EnginePosition& pos, int depth, int ply) {
  EngineMove moves[2 * MAX_MOVES];
  int n = GenerateCaptures(pos, moves);
  n += GenerateQuietMoves(pos, moves + n);
  if (depth == 1) return CountSafe(pos, moves, n, ply);
  uint64_t leaves = 0;
  for (int i = 0; i < n; ++i) {
    MakeMove(pos, moves[i], ply);
    if (!KingAttacked(pos, pos.side ^ 1)) leaves += Count(pos, depth - 1, ply + 1);
    UnmakeMove(pos, moves[i], ply);
  }
  return leaves;
}

}  // namespace

uint64_t NativePerft(const std::string& fen, int depth) {
  auto pos = std::make_unique<EnginePosition>();
  SetFromFen(*pos, fen.c_str());
  if (depth <= 0) return 1;
  if (depth >= MAX_PLY) depth = MAX_PLY - 1;
  return Count(*pos, depth, 0);
}

}  // namespace engine
