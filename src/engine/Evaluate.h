// Static evaluation of the native engine (material, piece-square tables, doubled pawns) and its cache.
#pragma once

#include "engine/Position.h"

namespace engine {

constexpr int MATERIAL_VALUE[8] = {100, 300, 310, 500, 900, 0, 0, 0};
constexpr int EVAL_CACHE_BITS = 20;

// Allocates (once) and clears the cache; false when the memory could not be obtained.
bool AllocateEvalCache();
void ClearEvalCache();
void ReleaseEvalCache();

// From the side to move's view; remembered in the cache.
int Evaluate(const EnginePosition& pos);
// The cached evaluation when there is one, else the material balance; never written to the cache.
int MaterialScore(const EnginePosition& pos);

bool EvalCacheProbe(uint64_t key, int& score);
void EvalCacheStore(uint64_t key, int score);

}  // namespace engine
