// The one generation pass behind both batches, written once for any sink of moves (a list, or a
// counter in perft). Included by the generator and perft only.
#pragma once

#include "engine/Position.h"

namespace engine::movegen {

// The usual sink: a caller's array of MAX_MOVES moves.
struct MoveList {
  EngineMove* moves;
  int count = 0;
  void Add(EngineMove m) {
    if (count < MAX_MOVES) moves[count++] = m;
  }
};

// A sink that takes nothing, for the batch a pass does not produce.
struct NoMoves {
  void Add(EngineMove) {}
};

template <int Type>
Bitboard PieceTargets(int sq, Bitboard all) {
  if constexpr (Type == KNIGHT) return g_attacks.knight[sq];
  if constexpr (Type == BISHOP) return BishopAttacks(sq, all);
  if constexpr (Type == ROOK) return RookAttacks(sq, all);
  if constexpr (Type == QUEEN) return BishopAttacks(sq, all) | RookAttacks(sq, all);
  if constexpr (Type == KING) return g_attacks.king[sq];
  return 0;
}

// Targets of one piece type: captures of enemies, and (up to the queen) steps to empty squares.
template <int Type, bool Captures, bool Quiets, class CaptureSink, class QuietSink>
void PieceMoves(const EnginePosition& pos, CaptureSink& captures, QuietSink& quiets) {
  const int us = pos.side;
  const Bitboard enemies = pos.occupancy[us ^ 1];
  for (Bitboard b = pos.pieces[us][Type]; b;) {
    const int from = PopLsb(b);
    const Bitboard targets = PieceTargets<Type>(from, pos.all);
    if constexpr (Captures) {
      for (Bitboard t = targets & enemies; t;) {
        const int to = PopLsb(t);
        captures.Add(EncodeMove(from, to, Type, pos.typeBoard[to]));
      }
    }
    if constexpr (Quiets && Type != KING) {
      for (Bitboard t = targets & ~pos.all; t;) quiets.Add(EncodeMove(from, PopLsb(t), Type));
    }
  }
}

// One pass that fills either batch or both. The capture list runs pawns (promotions first), en
// passant, knights to king; the quiet list runs castling, knights to queens, pawns, king.
template <bool Captures, bool Quiets, class CaptureSink, class QuietSink>
void Generate(const EnginePosition& pos, CaptureSink& captures, QuietSink& quiets) {
  const int us = pos.side, them = us ^ 1;
  const Bitboard enemies = pos.occupancy[them];
  const Bitboard empty = ~pos.all;
  const Bitboard pawns = pos.pieces[us][PAWN];

  if constexpr (Quiets) {
    if (pos.castling && pos.kingSquare[us] != NO_SQUARE) {
      struct Castle {
        int rook;
        Bitboard mustBeEmpty;
        int safe[3];
        int target;
      };
      static constexpr Castle CASTLES[2][2] = {
          {{7, SquareBit(5) | SquareBit(6), {4, 5, 6}, 6}, {0, SquareBit(1) | SquareBit(2) | SquareBit(3), {2, 3, 4}, 2}},
          {{63, SquareBit(61) | SquareBit(62), {60, 61, 62}, 62},
           {56, SquareBit(57) | SquareBit(58) | SquareBit(59), {58, 59, 60}, 58}}};
      for (const Castle& c : CASTLES[us]) {
        if ((pos.castling & SquareBit(c.rook)) && !(pos.all & c.mustBeEmpty) && !IsAttacked(pos, c.safe[0], them) &&
            !IsAttacked(pos, c.safe[1], them) && !IsAttacked(pos, c.safe[2], them))
          quiets.Add(EncodeMove(pos.kingSquare[us], c.target, KING));
      }
    }
  }
  if constexpr (Captures) {
    for (Bitboard b = pawns & RANK_BEFORE_PROMOTION[us]; b;) {
      const int from = PopLsb(b);
      Bitboard targets = (g_attacks.pawnAttacks[us][from] & enemies) | (g_attacks.pawnStep[us][from] & empty);
      while (targets) {
        const int to = PopLsb(targets);
        const int captured = pos.typeBoard[to];
        for (int promotion : {QUEEN, ROOK, BISHOP, KNIGHT}) captures.Add(EncodeMove(from, to, PAWN, captured, promotion));
      }
    }
    for (Bitboard b = pawns & ~RANK_BEFORE_PROMOTION[us]; b;) {
      const int from = PopLsb(b);
      for (Bitboard targets = g_attacks.pawnAttacks[us][from] & enemies; targets;) {
        const int to = PopLsb(targets);
        captures.Add(EncodeMove(from, to, PAWN, pos.typeBoard[to]));
      }
    }
    if (pos.enPassant) {
      const int ep = Lsb(pos.enPassant);
      for (Bitboard b = g_attacks.pawnAttackedFrom[us][ep] & pawns; b;) captures.Add(EncodeMove(PopLsb(b), ep, PAWN, PAWN));
    }
  }
  PieceMoves<KNIGHT, Captures, Quiets, CaptureSink, QuietSink>(pos, captures, quiets);
  PieceMoves<BISHOP, Captures, Quiets, CaptureSink, QuietSink>(pos, captures, quiets);
  PieceMoves<ROOK, Captures, Quiets, CaptureSink, QuietSink>(pos, captures, quiets);
  PieceMoves<QUEEN, Captures, Quiets, CaptureSink, QuietSink>(pos, captures, quiets);
  if constexpr (Quiets) {
    for (Bitboard b = pawns & ~RANK_BEFORE_PROMOTION[us]; b;) {
      const int from = PopLsb(b);
      const Bitboard step = g_attacks.pawnStep[us][from];
      if (!(step & empty)) continue;
      quiets.Add(EncodeMove(from, Lsb(step), PAWN));
      const Bitboard dbl = g_attacks.pawnPush[us][from] & ~step;
      if (dbl & empty) quiets.Add(EncodeMove(from, Lsb(dbl), PAWN));
    }
  }
  for (Bitboard b = pos.pieces[us][KING]; b;) {
    const int from = PopLsb(b);
    const Bitboard targets = g_attacks.king[from];
    if constexpr (Captures) {
      for (Bitboard t = targets & enemies; t;) {
        const int to = PopLsb(t);
        captures.Add(EncodeMove(from, to, KING, pos.typeBoard[to]));
      }
    }
    if constexpr (Quiets) {
      for (Bitboard t = targets & empty; t;) quiets.Add(EncodeMove(from, PopLsb(t), KING));
    }
  }
}

}  // namespace engine::movegen
