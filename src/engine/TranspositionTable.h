// The native engine's hash table of search results, one entry per slot, kept across searches.
#pragma once

#include <cstdint>

#include "engine/Types.h"

namespace engine {

enum Bound : int { BOUND_NONE = 0, BOUND_EXACT = 1, BOUND_UPPER = 2, BOUND_LOWER = 4 };

struct TranspositionEntry {
  uint64_t key;
  int score;
  int depth;
  int bound;
  int move;
};
static_assert(sizeof(TranspositionEntry) == 24);

constexpr int HASH_MB_MIN = 1;
constexpr int HASH_MB_MAX = 2048;
constexpr int HASH_MB_DEFAULT = 256;

// Replaces the table with one of the largest power-of-two entry count fitting `megabytes`
// (clamped to 1..2048), cleared; also clears the evaluation cache. Without memory there is no table.
void AllocateHashTable(int megabytes);
void ReleaseHashTable();
// Zeroes every entry (when there is a table) and the evaluation cache.
void ClearHashTables();
uint64_t HashTableEntries();

// Returns the hit kind (0 miss, else the bound that answered) and sets `score` on a hit.
int ProbeHash(uint64_t key, int depth, int alpha, int beta, int& score);
void StoreHash(uint64_t key, int score, int depth, int bound, EngineMove move);
EngineMove HashMove(uint64_t key);

}  // namespace engine
