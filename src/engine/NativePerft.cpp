// Perft over the native engine's generator: make/unmake above the last ply; on the last ply each
// generated move is judged as it comes, by a king-safety test from pins and checks that gives the
// same verdict as making the move.
#include "engine/NativePerft.h"

#include <memory>

#include "engine/MoveGen.h"
#include "engine/MoveGen_Generate.h"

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

// Counts generated moves that leave the king safe, with the side to move not in check. En-passant
// captures (which can uncover the king along a rank) are kept aside and made afterwards.
struct SafeMoveCounter {
  SafeMoveCounter(const EnginePosition& p, int k, Bitboard pins)
      : pos(p), king(k), them(p.side ^ 1), pinned(pins), withoutKing(p.all ^ SquareBit(k)) {}
  const EnginePosition& pos;
  int king;
  int them;
  Bitboard pinned;
  Bitboard withoutKing;
  uint64_t count = 0;
  EngineMove enPassant[8] = {};
  int enPassantCount = 0;

  void Add(EngineMove m) {
    const int from = MoveFrom(m), to = MoveTo(m);
    const int moving = MoveMoving(m);
    if (moving == KING) {
      const int files = FileOf(from) - FileOf(to);
      // Castling was generated only over unattacked squares.
      count += (files == 2 || files == -2) || !AttackedThrough(pos, to, them, withoutKing);
    } else if (moving == PAWN && pos.enPassant == SquareBit(to)) {
      if (enPassantCount < 8) enPassant[enPassantCount++] = m;
    } else {
      count += !(pinned & SquareBit(from)) || (g_attacks.line[king][from] & SquareBit(to));
    }
  }
};

uint64_t CountLastPly(EnginePosition& pos, int ply) {
  const int us = pos.side, them = us ^ 1;
  const int king = pos.kingSquare[us];
  if (king != NO_SQUARE && pos.pieces[us][KING] == SquareBit(king) && !IsAttacked(pos, king, them)) {
    // Own pieces alone between the king and an enemy slider on its line are pinned.
    Bitboard pinned = 0;
    const Bitboard snipers = (g_attacks.diagonals[king] & (pos.pieces[them][BISHOP] | pos.pieces[them][QUEEN])) |
                             (g_attacks.orthogonals[king] & (pos.pieces[them][ROOK] | pos.pieces[them][QUEEN]));
    for (Bitboard s = snipers; s;) {
      const Bitboard blockers = g_attacks.between[king][PopLsb(s)] & pos.all;
      if (blockers && !(blockers & (blockers - 1)) && (blockers & pos.occupancy[us])) pinned |= blockers;
    }
    SafeMoveCounter counter(pos, king, pinned);
    movegen::Generate<true, true>(pos, counter, counter);
    for (int i = 0; i < counter.enPassantCount; ++i) counter.count += SafeByMaking(pos, counter.enPassant[i], ply);
    return counter.count;
  }
  // In check (or an odd number of kings): make every move.
  EngineMove moves[2 * MAX_MOVES];
  int captures, quiets;
  GenerateBoth(pos, moves, captures, moves + MAX_MOVES, quiets);
  uint64_t count = 0;
  for (int i = 0; i < captures; ++i) count += SafeByMaking(pos, moves[i], ply);
  for (int i = 0; i < quiets; ++i) count += SafeByMaking(pos, moves[MAX_MOVES + i], ply);
  return count;
}

uint64_t Count(EnginePosition& pos, int depth, int ply) {
  if (depth == 1) return CountLastPly(pos, ply);
  EngineMove moves[2 * MAX_MOVES];
  int captures, quiets;
  GenerateBoth(pos, moves, captures, moves + MAX_MOVES, quiets);
  uint64_t leaves = 0;
  auto visit = [&](EngineMove m) {
    MakeMove(pos, m, ply);
    if (!KingAttacked(pos, pos.side ^ 1)) leaves += Count(pos, depth - 1, ply + 1);
    UnmakeMove(pos, m, ply);
  };
  for (int i = 0; i < captures; ++i) visit(moves[i]);
  for (int i = 0; i < quiets; ++i) visit(moves[MAX_MOVES + i]);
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

std::vector<std::pair<std::string, uint64_t>> NativePerftDivide(const std::string& fen, int depth) {
  std::vector<std::pair<std::string, uint64_t>> out;
  if (depth <= 0) return out;
  if (depth >= MAX_PLY) depth = MAX_PLY - 1;
  auto pos = std::make_unique<EnginePosition>();
  SetFromFen(*pos, fen.c_str());
  EngineMove moves[2 * MAX_MOVES];
  int n = GenerateCaptures(*pos, moves);
  n += GenerateQuietMoves(*pos, moves + n);
  for (int i = 0; i < n; ++i) {
    MakeMove(*pos, moves[i], 0);
    if (!KingAttacked(*pos, pos->side ^ 1))
      out.emplace_back(MoveToText(moves[i]), depth == 1 ? 1 : Count(*pos, depth - 1, 1));
    UnmakeMove(*pos, moves[i], 0);
  }
  return out;
}

}  // namespace engine
