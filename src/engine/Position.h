// The native engine's bitboard position: set-up from FEN, making and unmaking moves, attack tests.
#pragma once

#include <cstddef>
#include <string>

#include "engine/Attacks.h"
#include "engine/Keys.h"
#include "engine/Types.h"

namespace engine {

constexpr int KEY_HISTORY_SIZE = 256;

struct EnginePosition {
  Bitboard pieces[2][6];
  int side;
  Bitboard castling;   // corner squares whose rook may still castle
  Bitboard enPassant;  // square passed over by the last double step, at most one bit
  Bitboard occupancy[2];
  Bitboard all;
  uint64_t hash;
  int kingSquare[2];  // NO_SQUARE when the colour has no king
  int typeBoard[64];  // 0-5, NO_PIECE for an empty square
  int lastCaptureIndex;
  uint64_t keyHistory[KEY_HISTORY_SIZE];
  int keyCount;
  Bitboard savedCastling[MAX_PLY];
  Bitboard savedEnPassant[MAX_PLY];
  uint64_t savedHash[MAX_PLY];
  int64_t savedLastCapture[MAX_PLY];
};

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

void ClearPosition(EnginePosition& pos);

// Fills the record from a FEN; returns the number of characters read. Never reads past the
// terminating NUL, never places a piece off the board.
size_t SetFromFen(EnginePosition& pos, const char* fen);

uint64_t FullHashKey(const EnginePosition& pos);

void MakeMove(EnginePosition& pos, EngineMove m, int ply);
void UnmakeMove(EnginePosition& pos, EngineMove m, int ply);
void MakeNullMove(EnginePosition& pos, int ply);
void UnmakeNullMove(EnginePosition& pos, int ply);

// Long algebraic move text; 0 (the empty move) reads "a1a1p".
std::string MoveToText(EngineMove m);
// Reads the move that a text such as "e7e8q" names in this position; false when the text does
// not start with two squares.
bool TextToMove(const EnginePosition& pos, const char* text, EngineMove& move);

bool IsAttacked(const EnginePosition& pos, int sq, int byColor);
// Pawns, knights and kings of both colours that attack the square, plus the first slider on each ray.
Bitboard AttackersOf(const EnginePosition& pos, int sq);

inline bool KingAttacked(const EnginePosition& pos, int color) {
  int k = pos.kingSquare[color];
  return k != NO_SQUARE && IsAttacked(pos, k, color ^ 1);
}

}  // namespace engine
