// Move ordering of the native engine: the phased move picker, capture and history order, killers.
#pragma once

#include "engine/Search.h"

namespace engine {

enum PickerPhase : int {
  PHASE_HASH_MOVE = 0,
  PHASE_CAPTURES = 1,
  PHASE_FIRST_KILLERS = 2,
  PHASE_SECOND_KILLERS = 3,
  PHASE_QUIETS = 4,
  PHASE_DONE = 5
};

// Fills `batch` with the next batch of this ply's node and advances its phase; false when the
// node has no more moves.
bool NextBatch(const EnginePosition& pos, EngineMove* batch, int& count, int ply, int depth);

// Most valuable victim first, promotion steps before everything, `hashMove` last; stable.
void OrderCaptures(EngineMove* moves, int count, EngineMove hashMove);
void OrderByHistory(EngineMove* moves, int count);

bool KillerPlayable(const EnginePosition& pos, EngineMove m);
void UpdateHistory(EngineMove m, int depth);
void UpdateKillers(EngineMove m, int ply);

}  // namespace engine
