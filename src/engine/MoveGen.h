// Pseudo-legal move generation in two batches: captures with every promotion, then quiet moves.
#pragma once

#include "engine/Position.h"

namespace engine {

// Each fills `list` (room for MAX_MOVES) and returns the count; a list never grows past MAX_MOVES.
int GenerateCaptures(const EnginePosition& pos, EngineMove* list);
int GenerateQuietMoves(const EnginePosition& pos, EngineMove* list);
// Both batches in one pass over the pieces, each list in its own order (for perft).
void GenerateBoth(const EnginePosition& pos, EngineMove* captures, int& captureCount, EngineMove* quiets,
                  int& quietCount);

}  // namespace engine
