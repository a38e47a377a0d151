// Generates the native engine's captures and quiet moves in their fixed order.
#include "engine/MoveGen.h"

#include "engine/MoveGen_Generate.h"

namespace engine {

using movegen::MoveList;
using movegen::NoMoves;

// The template flags choose the batch at compile time, and the unused side gets a sink that
// discards moves.
int GenerateCaptures(const EnginePosition& pos, EngineMove* out) {
  MoveList captures{out};
  NoMoves none;
  movegen::Generate<true, false>(pos, captures, none);
  return captures.count;
}

int GenerateQuietMoves(const EnginePosition& pos, EngineMove* out) {
  NoMoves none;
  MoveList quiets{out};
  movegen::Generate<false, true>(pos, none, quiets);
  return quiets.count;
}

void GenerateBoth(const EnginePosition& pos, EngineMove* captureList, int& captureCount, EngineMove* quietList,
                  int& quietCount) {
  // Each sink counts its own moves, and the counts are copied out only after the pass. The two
  // arrays must not overlap, since both are filled from their start during the same pass.
  MoveList captures{captureList};
  MoveList quiets{quietList};
  movegen::Generate<true, true>(pos, captures, quiets);
  captureCount = captures.count;
  quietCount = quiets.count;
}

}  // namespace engine
