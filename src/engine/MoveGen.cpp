// Generates the native engine's captures and quiet moves in their fixed order.
#include "engine/MoveGen.h"

namespace engine {

namespace {

struct MoveList {
  EngineMove* moves;
  int count = 0;
  void Add(EngineMove m) {
    if (count < MAX_MOVES) moves[count++] = m;
  }
};

Bitboard PieceTargets(int type, int sq, Bitboard all) {
  switch (type) {
    case KNIGHT: return g_attacks.knight[sq];
    case BISHOP: return BishopAttacks(sq, all);
    case ROOK: return RookAttacks(sq, all);
    case QUEEN: return BishopAttacks(sq, all) | RookAttacks(sq, all);
    default: return g_attacks.king[sq];
  }
}

}  // namespace

int GenerateCaptures(const EnginePosition& pos, EngineMove* out) {
  MoveList list{out};
  const int us = pos.side, them = us ^ 1;
  const Bitboard enemies = pos.occupancy[them];
  const Bitboard empty = ~pos.all;
  const Bitboard pawns = pos.pieces[us][PAWN];

  for (Bitboard b = pawns & RANK_BEFORE_PROMOTION[us]; b;) {
    const int from = PopLsb(b);
    Bitboard targets = (g_attacks.pawnAttacks[us][from] & enemies) | (g_attacks.pawnStep[us][from] & empty);
    while (targets) {
      const int to = PopLsb(targets);
      const int captured = pos.typeBoard[to];
      for (int promotion : {QUEEN, ROOK, BISHOP, KNIGHT}) list.Add(EncodeMove(from, to, PAWN, captured, promotion));
    }
  }
  for (Bitboard b = pawns & ~RANK_BEFORE_PROMOTION[us]; b;) {
    const int from = PopLsb(b);
    for (Bitboard targets = g_attacks.pawnAttacks[us][from] & enemies; targets;) {
      const int to = PopLsb(targets);
      list.Add(EncodeMove(from, to, PAWN, pos.typeBoard[to]));
    }
  }
  if (pos.enPassant) {
    const int ep = Lsb(pos.enPassant);
    for (Bitboard b = g_attacks.pawnAttackedFrom[us][ep] & pawns; b;) list.Add(EncodeMove(PopLsb(b), ep, PAWN, PAWN));
  }
  for (int type = KNIGHT; type <= KING; ++type) {
    for (Bitboard b = pos.pieces[us][type]; b;) {
      const int from = PopLsb(b);
      for (Bitboard targets = PieceTargets(type, from, pos.all) & enemies; targets;) {
        const int to = PopLsb(targets);
        list.Add(EncodeMove(from, to, type, pos.typeBoard[to]));
      }
    }
  }
  return list.count;
}

int GenerateQuietMoves(const EnginePosition& pos, EngineMove* out) {
  MoveList list{out};
  const int us = pos.side, them = us ^ 1;
  const Bitboard empty = ~pos.all;

  if (pos.castling && pos.kingSquare[us] != NO_SQUARE) {
    struct Castle { int rook; Bitboard mustBeEmpty; int safe[3]; int target; };
    static constexpr Castle CASTLES[2][2] = {
        {{7, SquareBit(5) | SquareBit(6), {4, 5, 6}, 6}, {0, SquareBit(1) | SquareBit(2) | SquareBit(3), {2, 3, 4}, 2}},
        {{63, SquareBit(61) | SquareBit(62), {60, 61, 62}, 62},
         {56, SquareBit(57) | SquareBit(58) | SquareBit(59), {58, 59, 60}, 58}}};
    for (const Castle& c : CASTLES[us]) {
      if ((pos.castling & SquareBit(c.rook)) && !(pos.all & c.mustBeEmpty) && !IsAttacked(pos, c.safe[0], them) &&
          !IsAttacked(pos, c.safe[1], them) && !IsAttacked(pos, c.safe[2], them))
        list.Add(EncodeMove(pos.kingSquare[us], c.target, KING));
    }
  }
  for (int type = KNIGHT; type <= QUEEN; ++type) {
    for (Bitboard b = pos.pieces[us][type]; b;) {
      const int from = PopLsb(b);
      for (Bitboard targets = PieceTargets(type, from, pos.all) & empty; targets;)
        list.Add(EncodeMove(from, PopLsb(targets), type));
    }
  }
  for (Bitboard b = pos.pieces[us][PAWN] & ~RANK_BEFORE_PROMOTION[us]; b;) {
    const int from = PopLsb(b);
    const Bitboard step = g_attacks.pawnStep[us][from];
    if (!(step & empty)) continue;
    list.Add(EncodeMove(from, Lsb(step), PAWN));
    const Bitboard dbl = g_attacks.pawnPush[us][from] & ~step;
    if (dbl & empty) list.Add(EncodeMove(from, Lsb(dbl), PAWN));
  }
  for (Bitboard b = pos.pieces[us][KING]; b;) {
    const int from = PopLsb(b);
    for (Bitboard targets = g_attacks.king[from] & empty; targets;) list.Add(EncodeMove(from, PopLsb(targets), KING));
  }
  return list.count;
}

}  // namespace engine
