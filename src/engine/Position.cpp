// Position record of the native engine: FEN, make and unmake, attack tests, move text.
#include "engine/Position.h"

#include <cassert>
#include <cstring>

namespace engine {

namespace {

// Any other character means PAWN, so 'p', 'P' and unknown letters all end here, in a FEN and in
// move text alike.
int PieceTypeOfLetter(char c) {
  switch (c) {
    case 'N': case 'n': return KNIGHT;
    case 'B': case 'b': return BISHOP;
    case 'R': case 'r': return ROOK;
    case 'Q': case 'q': return QUEEN;
    case 'K': case 'k': return KING;
    default: return PAWN;
  }
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The rook that castles with a king moving to `kingTarget`, or false for no castling target.
bool CastlingRook(int kingTarget, int& rookFrom, int& rookTo) {
  // Squares count from a1 = 0 by file, then rank. A king going to g1 (6) therefore brings the rook
  // from h1 (7) to f1 (5).
  switch (kingTarget) {
    case 6: rookFrom = 7; rookTo = 5; return true;
    case 2: rookFrom = 0; rookTo = 3; return true;
    case 62: rookFrom = 63; rookTo = 61; return true;
    case 58: rookFrom = 56; rookTo = 59; return true;
    default: return false;
  }
}

void AppendKey(EnginePosition& pos) {
  if (pos.keyCount >= KEY_HISTORY_SIZE) {
    // Keep the newer half; the repetition test never looks past the last capture anyway.
    constexpr int KEEP = KEY_HISTORY_SIZE / 2;
    std::memmove(pos.keyHistory, pos.keyHistory + (KEY_HISTORY_SIZE - KEEP), KEEP * sizeof(uint64_t));
    pos.keyCount = KEEP;
    // The index shifts with the keys: 200 becomes 72, and anything up to 128 becomes 0.
    pos.lastCaptureIndex = pos.lastCaptureIndex > KEY_HISTORY_SIZE - KEEP ? pos.lastCaptureIndex - (KEY_HISTORY_SIZE - KEEP) : 0;
  }
  pos.keyHistory[pos.keyCount++] = pos.hash;
}

// Moves the castling rook on the bitboards and the type board (make: home to target; unmake: back).
void ShiftRook(EnginePosition& pos, int us, int from, int to) {
  // Flipping both bits moves the rook in either direction; only the type board depends on which
  // square is `from`. The hash and `all` are left to the caller.
  const Bitboard rookBits = SquareBit(from) | SquareBit(to);
  pos.pieces[us][ROOK] ^= rookBits;
  pos.occupancy[us] ^= rookBits;
  pos.typeBoard[from] = NO_PIECE;
  pos.typeBoard[to] = ROOK;
}

// Reads `enPassant` as it was before the move, so MakeMove must call this before clearing the
// field and UnmakeMove after restoring it. When white plays e5xd6, `to` is 43 and the captured
// pawn stands on 35.
int CapturedSquare(const EnginePosition& pos, EngineMove m, int mover) {
  int to = MoveTo(m);
  if (MoveMoving(m) == PAWN && MoveCaptured(m) == PAWN && pos.enPassant == SquareBit(to))
    return mover == WHITE ? to - 8 : to + 8;
  return to;
}

}  // namespace

void ClearPosition(EnginePosition& pos) {
  std::memset(&pos, 0, sizeof pos);
  // Zero is a real piece type and square 0 is a real square, so the cleared memory must be
  // overwritten with the "none" values.
  for (int& t : pos.typeBoard) t = NO_PIECE;
  pos.kingSquare[WHITE] = pos.kingSquare[BLACK] = NO_SQUARE;
}

// Placement comes first, then the sets derived from it, then the remaining fields, then the check
// of rights against pieces, and the hash last. Unknown characters in the placement field are
// skipped rather than reported.
size_t SetFromFen(EnginePosition& pos, const char* fen) {
  InitAttackTables();
  InitHashKeys();
  ClearPosition(pos);
  size_t i = 0;
  int sq = 56;
  for (; fen[i] && fen[i] != ' '; ++i) {
    char c = fen[i];
    if (c == '/') {
      // Reading starts at a8 (56). A full rank leaves `sq` at 64, and 16 less is 48, which is a7.
      sq -= 16;
    } else if (c >= '0' && c <= '9') {
      sq += c - '0';
    } else if (IsLetter(c)) {
      // A letter beyond the board still advances `sq` but places nothing.
      if (sq >= 0 && sq < 64) {
        int color = (c >= 'A' && c <= 'Z') ? WHITE : BLACK;
        int type = PieceTypeOfLetter(c);
        Bitboard b = SquareBit(sq);
        // A second letter for the same square replaces the first.
        if (pos.typeBoard[sq] != NO_PIECE) {
          // The square is cleared in all twelve sets, so that no square ever belongs to two
          // pieces.
          for (auto& set : pos.pieces) for (Bitboard& s : set) s &= ~b;
        }
        pos.pieces[color][type] |= b;
        pos.typeBoard[sq] = type;
        if (type == KING) pos.kingSquare[color] = sq;
      }
      ++sq;
    }
    if (sq < -64 || sq > 128) sq = 128;  // far off the board: place nothing more
  }
  for (int c = 0; c < 2; ++c) {
    pos.occupancy[c] = 0;
    for (int t = 0; t < 6; ++t) pos.occupancy[c] |= pos.pieces[c][t];
  }
  pos.all = pos.occupancy[WHITE] | pos.occupancy[BLACK];
  for (int c = 0; c < 2; ++c) {
    // A king square that a later letter overwrote holds no king any more.
    int k = pos.kingSquare[c];
    // With several kings the last one read counts. If that one was overwritten, the lowest
    // remaining king square takes its place.
    if (k != NO_SQUARE && !(pos.pieces[c][KING] & SquareBit(k)))
      pos.kingSquare[c] = pos.pieces[c][KING] ? Lsb(pos.pieces[c][KING]) : NO_SQUARE;
  }

  if (fen[i] == ' ') ++i;
  if (fen[i]) {
    // Any character other than 'w' or 'W' gives the move to black.
    pos.side = (fen[i] == 'w' || fen[i] == 'W') ? WHITE : BLACK;
    ++i;
  }
  if (fen[i] == ' ') ++i;
  for (; fen[i] && fen[i] != ' '; ++i) {
    // A right is kept as the bit of its rook's corner, so MakeMove can drop it by comparing with
    // the squares a move touches.
    switch (fen[i]) {
      case 'K': pos.castling |= SquareBit(7); break;
      case 'Q': pos.castling |= SquareBit(0); break;
      case 'k': pos.castling |= SquareBit(63); break;
      case 'q': pos.castling |= SquareBit(56); break;
      default: break;
    }
  }
  if (fen[i] == ' ') ++i;
  // The second character is read only when the first is a file letter, so the test cannot run past
  // the NUL. "e3" gives 4 + 8 * 2 = 20.
  if (fen[i] >= 'a' && fen[i] <= 'h' && fen[i + 1] >= '1' && fen[i + 1] <= '8') {
    pos.enPassant = SquareBit((fen[i] - 'a') + 8 * (fen[i + 1] - '1'));
  }
  for (; fen[i] && fen[i] != ' '; ++i) {
  }
  // Two more fields are skipped without being stored, so that the returned length includes them.
  for (int field = 0; field < 2; ++field) {
    if (fen[i] == ' ') ++i;
    if (fen[i] == '-') {
      ++i;
    } else {
      for (; fen[i] && fen[i] != ' '; ++i) {
      }
    }
  }

  // Rights without their rook and king, or an en-passant square no double step can have left,
  // would make the moves conjure pieces; such a FEN keeps only what its pieces bear out.
  constexpr int KING_HOME[2] = {4, 60};
  constexpr Bitboard CORNERS[2] = {SquareBit(0) | SquareBit(7), SquareBit(56) | SquareBit(63)};
  for (int c = 0; c < 2; ++c) {
    // A second king of the colour (a malformed FEN) could be the one that castles: no rights.
    if (pos.pieces[c][KING] != SquareBit(KING_HOME[c])) pos.castling &= ~CORNERS[c];
    // Each remaining right also needs an own rook on its corner.
    pos.castling &= ~(CORNERS[c] & ~pos.pieces[c][ROOK]);
  }
  if (pos.enPassant) {
    // With white to move and e6 (44) given, a black pawn must stand on e5 (36), and both e6 and e7
    // (52) must be empty.
    int ep = Lsb(pos.enPassant);
    int mover = pos.side;
    int pawnSq = mover == WHITE ? ep - 8 : ep + 8;
    int fromSq = mover == WHITE ? ep + 8 : ep - 8;
    bool ok = RankOf(ep) == (mover == WHITE ? 5 : 2) && !(pos.all & (pos.enPassant | SquareBit(fromSq))) &&
              (pos.pieces[mover ^ 1][PAWN] & SquareBit(pawnSq));
    if (!ok) pos.enPassant = 0;
  }
  // Computed only now, because the checks above may have removed rights or the en-passant square.
  pos.hash = FullHashKey(pos);
  return i;
}

// Builds from scratch the key that MakeMove updates step by step. Both must hash the same things,
// so a change to one needs the matching change in the other.
uint64_t FullHashKey(const EnginePosition& pos) {
  uint64_t key = 0;
  for (int c = 0; c < 2; ++c)
    for (int t = 0; t < 6; ++t)
      for (Bitboard b = pos.pieces[c][t]; b;) key ^= g_keys.piece[c][t][PopLsb(b)];
  if (pos.enPassant) key ^= g_keys.enPassant[Lsb(pos.enPassant)];
  for (Bitboard b = pos.castling; b;) key ^= g_keys.castling[PopLsb(b)];
  if (pos.side == BLACK) key ^= g_keys.side;
  return key;
}

// Plays the move without asking whether it is legal; callers test the mover's king afterwards and
// take the move back. `ply` selects the save slot, so UnmakeMove needs the same move and ply, in
// reverse order of making.
void MakeMove(EnginePosition& pos, EngineMove m, int ply) {
  assert(ply >= 0 && ply < MAX_PLY);
  const int us = pos.side, them = us ^ 1;
  const int from = MoveFrom(m), to = MoveTo(m), moving = MoveMoving(m);
  const int captured = MoveCaptured(m), promotion = MovePromotion(m);
  assert(moving < 6);
  const Bitboard fromBit = SquareBit(from), toBit = SquareBit(to);

  // These values cannot be worked out backwards from the move, so they are saved before anything
  // changes.
  pos.savedCastling[ply] = pos.castling;
  pos.savedEnPassant[ply] = pos.enPassant;
  pos.savedHash[ply] = pos.hash;
  pos.savedLastCapture[ply] = pos.lastCaptureIndex;

  // The flip relies on the piece really standing on `from`; on an empty square it would create
  // one.
  pos.pieces[us][moving] ^= fromBit;
  pos.occupancy[us] ^= fromBit;
  pos.hash ^= g_keys.piece[us][moving][from];
  pos.typeBoard[from] = NO_PIECE;
  // For e7e8q the pawn's key leaves e7 and the queen's key enters e8.
  const int placed = promotion < 6 ? promotion : moving;
  pos.pieces[us][placed] |= toBit;
  pos.hash ^= g_keys.piece[us][placed][to];
  pos.typeBoard[to] = placed;

  if (captured != NO_PIECE) {
    // AppendKey runs at the end, so this is the index the position after the capture will get.
    // IsRepetition stops there, since no earlier position can return once a piece is gone.
    pos.lastCaptureIndex = pos.keyCount;
    // Capturing on a corner that still carries a right ends that right.
    if (pos.castling & toBit) {
      pos.castling ^= toBit;
      pos.hash ^= g_keys.castling[to];
    }
    const int capSq = CapturedSquare(pos, m, us);
    const Bitboard capBit = SquareBit(capSq);
    pos.pieces[them][captured] ^= capBit;
    pos.occupancy[them] ^= capBit;
    pos.hash ^= g_keys.piece[them][captured][capSq];
    // Only en passant needs this. In an ordinary capture `to` already shows the arriving piece and
    // must not be emptied.
    if (capSq != to) pos.typeBoard[capSq] = NO_PIECE;
  }
  pos.occupancy[us] |= toBit;

  // The old square lapses after one move. This has to follow CapturedSquare and precede the new
  // double step below.
  if (pos.enPassant) {
    pos.hash ^= g_keys.enPassant[Lsb(pos.enPassant)];
    pos.enPassant = 0;
  }

  if (moving == KING) {
    int rookFrom, rookTo;
    int fileDistance = FileOf(from) - FileOf(to);
    if ((fileDistance == 2 || fileDistance == -2) && CastlingRook(to, rookFrom, rookTo)) {
      ShiftRook(pos, us, rookFrom, rookTo);
      pos.hash ^= g_keys.piece[us][ROOK][rookFrom] ^ g_keys.piece[us][ROOK][rookTo];
    }
    pos.kingSquare[us] = to;
    const Bitboard corners = us == WHITE ? (SquareBit(0) | SquareBit(7)) : (SquareBit(56) | SquareBit(63));
    // Only rights still held are taken out of the hash; flipping one already lost would put its
    // key back in.
    for (Bitboard removed = pos.castling & corners; removed;) pos.hash ^= g_keys.castling[PopLsb(removed)];
    pos.castling &= ~corners;
  } else if (moving == ROOK) {
    if (pos.castling & fromBit) {
      pos.castling ^= fromBit;
      pos.hash ^= g_keys.castling[from];
    }
  } else if (moving == PAWN && (to - from == 16 || from - to == 16)) {
    // For e2e4 the squares are 12 and 28, so the square passed over is 20, e3.
    const int passed = (from + to) / 2;
    pos.enPassant = SquareBit(passed);
    pos.hash ^= g_keys.enPassant[passed];
  }

  pos.side = them;
  pos.hash ^= g_keys.side;
  pos.all = pos.occupancy[WHITE] | pos.occupancy[BLACK];
  AppendKey(pos);
}

void UnmakeMove(EnginePosition& pos, EngineMove m, int ply) {
  assert(ply >= 0 && ply < MAX_PLY);
  // Restored first, because CapturedSquare below needs the earlier en-passant square. The whole
  // hash comes back here, so none of the later steps touches it.
  pos.castling = pos.savedCastling[ply];
  pos.enPassant = pos.savedEnPassant[ply];
  pos.hash = pos.savedHash[ply];
  pos.lastCaptureIndex = static_cast<int>(pos.savedLastCapture[ply]);
  if (pos.keyCount > 0) --pos.keyCount;
  pos.side ^= 1;
  const int us = pos.side, them = us ^ 1;
  const int from = MoveFrom(m), to = MoveTo(m), moving = MoveMoving(m);
  const int captured = MoveCaptured(m), promotion = MovePromotion(m);
  const Bitboard fromBit = SquareBit(from), toBit = SquareBit(to);

  const int placed = promotion < 6 ? promotion : moving;
  // The piece that arrived is removed and the one that left is put back, so a promoted queen turns
  // into a pawn again.
  pos.pieces[us][placed] ^= toBit;
  pos.occupancy[us] ^= toBit | fromBit;
  // Emptied before the capture block, which in an ordinary capture writes the victim back onto
  // this same square.
  pos.typeBoard[to] = NO_PIECE;
  pos.pieces[us][moving] ^= fromBit;
  pos.typeBoard[from] = moving;

  if (captured != NO_PIECE) {
    const int capSq = CapturedSquare(pos, m, us);
    const Bitboard capBit = SquareBit(capSq);
    pos.pieces[them][captured] ^= capBit;
    pos.occupancy[them] ^= capBit;
    pos.typeBoard[capSq] = captured;
  }

  if (moving == KING) {
    int rookFrom, rookTo;
    int fileDistance = FileOf(from) - FileOf(to);
    // The squares are passed in reverse, so the rook goes home.
    if ((fileDistance == 2 || fileDistance == -2) && CastlingRook(to, rookFrom, rookTo)) ShiftRook(pos, us, rookTo, rookFrom);
    pos.kingSquare[us] = from;
  }
  pos.all = pos.occupancy[WHITE] | pos.occupancy[BLACK];
}

// Passes the turn. Castling rights and pieces stay as they are, and no key is appended, so
// UnmakeMove, which drops one, must not be used to undo it.
void MakeNullMove(EnginePosition& pos, int ply) {
  assert(ply >= 0 && ply < MAX_PLY);
  pos.savedEnPassant[ply] = pos.enPassant;
  pos.side ^= 1;
  pos.hash ^= g_keys.side;
  if (pos.enPassant) {
    pos.hash ^= g_keys.enPassant[Lsb(pos.enPassant)];
    pos.enPassant = 0;
  }
}

void UnmakeNullMove(EnginePosition& pos, int ply) {
  // Restored before its key is flipped back in below.
  pos.enPassant = pos.savedEnPassant[ply];
  pos.side ^= 1;
  pos.hash ^= g_keys.side;
  if (pos.enPassant) pos.hash ^= g_keys.enPassant[Lsb(pos.enPassant)];
}

std::string MoveToText(EngineMove m) {
  std::string s;
  s += static_cast<char>('a' + FileOf(MoveFrom(m)));
  s += static_cast<char>('1' + RankOf(MoveFrom(m)));
  s += static_cast<char>('a' + FileOf(MoveTo(m)));
  s += static_cast<char>('1' + RankOf(MoveTo(m)));
  // The letters follow the piece type numbers, so type 4 gives 'q', and a move from 52 to 60 with
  // it reads "e7e8q".
  if (MovePromotion(m) < 6) s += "pnbrqk"[MovePromotion(m)];
  return s;
}

// Only fills in what the board shows on the two squares. It does not test legality, and from an
// empty square the moving type is NO_PIECE.
bool TextToMove(const EnginePosition& pos, const char* text, EngineMove& move) {
  auto square = [](const char* t, int& sq) {
    char f = t[0];
    if (f >= 'A' && f <= 'H') f = static_cast<char>(f - 'A' + 'a');
    if (f < 'a' || f > 'h' || t[1] < '1' || t[1] > '8') return false;
    sq = (f - 'a') + 8 * (t[1] - '1');
    return true;
  };
  int from, to;
  // The second square is read only after the first proved valid, so a short text is not read past
  // its NUL.
  if (!square(text, from) || !square(text + 2, to)) return false;
  int promotion = NO_PIECE;
  char p = text[4];
  // A space or a control character from 9 to 13 ends the move text. Anything else names a
  // promotion.
  if (p && p != ' ' && !(p >= 9 && p <= 13)) promotion = PieceTypeOfLetter(p);
  int moving = pos.typeBoard[from];
  int captured = pos.typeBoard[to];
  // The target square is empty in an en-passant capture, so the victim has to be filled in by
  // hand.
  if (moving == PAWN && pos.enPassant == SquareBit(to)) captured = PAWN;
  move = EncodeMove(from, to, moving, captured, promotion);
  return true;
}

bool IsAttacked(const EnginePosition& pos, int sq, int byColor) {
  const Bitboard* p = pos.pieces[byColor];
  if (g_attacks.pawnAttackedFrom[byColor][sq] & p[PAWN]) return true;
  if (g_attacks.knight[sq] & p[KNIGHT]) return true;
  if (g_attacks.king[sq] & p[KING]) return true;
  const Bitboard bq = p[BISHOP] | p[QUEEN];
  // The cheap test asks whether a bishop or queen is on the square's diagonals at all; only then
  // are blocked lines worked out.
  if ((g_attacks.diagonals[sq] & bq) && (BishopAttacks(sq, pos.all) & bq)) return true;
  const Bitboard rq = p[ROOK] | p[QUEEN];
  if ((g_attacks.orthogonals[sq] & rq) && (RookAttacks(sq, pos.all) & rq)) return true;
  return false;
}

// Uses the present occupancy, so a slider standing behind another piece is not included. A piece
// about to capture on the square is, and StaticExchange removes it itself.
Bitboard AttackersOf(const EnginePosition& pos, int sq) {
  const Bitboard(*p)[6] = pos.pieces;
  const Bitboard bq = p[WHITE][BISHOP] | p[WHITE][QUEEN] | p[BLACK][BISHOP] | p[BLACK][QUEEN];
  const Bitboard rq = p[WHITE][ROOK] | p[WHITE][QUEEN] | p[BLACK][ROOK] | p[BLACK][QUEEN];
  return (g_attacks.pawnAttackedFrom[WHITE][sq] & p[WHITE][PAWN]) |
         (g_attacks.pawnAttackedFrom[BLACK][sq] & p[BLACK][PAWN]) |
         (g_attacks.knight[sq] & (p[WHITE][KNIGHT] | p[BLACK][KNIGHT])) |
         (g_attacks.king[sq] & (p[WHITE][KING] | p[BLACK][KING])) | (BishopAttacks(sq, pos.all) & bq) |
         (RookAttacks(sq, pos.all) & rq);
}

}  // namespace engine
