// ChessUtils: position helpers that work on FEN text, and the shared random generator.
#pragma once

#include "chess/ChessRules.h"
#include "core/GameData_Types.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace ChessUtils {

inline constexpr std::array<const char*, 8> boardCols{"a", "b", "c", "d", "e", "f", "g", "h"};
// Index 0 is rank 8, so index pairs follow the order of FEN rows.
inline constexpr std::array<const char*, 8> boardRows{"8", "7", "6", "5", "4", "3", "2", "1"};

// Row 0 = rank 8, column 0 = file a.
using BoardGrid = std::array<std::array<bool, 8>, 8>;

// The one process-wide generator, clock-seeded on first use. Main thread only.
std::mt19937& GetRandomObject();

// One of the 960 start positions, each equally likely; no castling rights.
std::string GenerateRandomChess960Fen();

// The position with one piece of that colour and type taken away (picked at random among
// its copies). A rook also takes its castling right with it. Returns the FEN unchanged when
// no such piece stands on the board.
std::string GetHandicapFen(const std::string& originalFen, PieceColors removePieceFromColor, PieceTypes pieceType);

// Half-moves played since move 1 (0 at the start); 1 for text that is not a six-field FEN.
int GetHalfMoveNumberFromFen(const std::string& fen);

// The squares that hold a piece of the given side.
BoardGrid GetBoardPositions(const std::string& fen, bool whiteMoves);

// The (from, to) square names of the move that the side to move of fen1 made to reach fen2;
// both none when the two positions show no such move. Castling gives the king's squares.
std::pair<std::optional<std::string>, std::optional<std::string>> GetMoveFromFenDiff(const std::string& fen1,
                                                                                     const std::string& fen2);

// The point turned by angle degrees clockwise about (cx, cy), with y pointing up.
std::pair<float, float> RotatePoint(float cx, float cy, float x, float y, float angle);

}  // namespace ChessUtils
