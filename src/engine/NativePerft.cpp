// Perft over the native engine's generator and make/unmake.
#include "engine/NativePerft.h"

#include <memory>

#include "engine/MoveGen.h"

namespace engine {

namespace {

uint64_t Count(EnginePosition& pos, int depth, int ply) {
  EngineMove moves[2 * MAX_MOVES];
  int n = GenerateCaptures(pos, moves);
  n += GenerateQuietMoves(pos, moves + n);
  uint64_t leaves = 0;
  for (int i = 0; i < n; ++i) {
    MakeMove(pos, moves[i], ply);
    if (!KingAttacked(pos, pos.side ^ 1)) leaves += depth == 1 ? 1 : Count(pos, depth - 1, ply + 1);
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
