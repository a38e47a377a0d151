// Hash table storage, probing and the depth-preferring store.
#include "engine/TranspositionTable.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/Evaluate.h"

namespace engine {

namespace {

// Results are kept in a power-of-two array, so masking the low key bits picks the one slot a
// position can use. Storing, probing and move lookup all go through that slot and compare the full
// key, because different positions can share it. A mask of 0 means there is no table: lookups then
// miss and stores do nothing.
std::unique_ptr<TranspositionEntry[]> g_table;
uint64_t g_mask = 0;

}  // namespace

void ReleaseHashTable() {
  g_table.reset();
  g_mask = 0;
}

void AllocateHashTable(int megabytes) {
  if (megabytes < HASH_MB_MIN) megabytes = HASH_MB_MIN;
  if (megabytes > HASH_MB_MAX) megabytes = HASH_MB_MAX;
  // The old table is freed before the new one is requested, so the two never occupy memory
  // together.
  ReleaseHashTable();
  const uint64_t n = (static_cast<uint64_t>(megabytes) << 20) / sizeof(TranspositionEntry);
  // Rounds down to a power of two: 1 MB holds 43690 entries of 24 bytes, so 32768 are used and the
  // mask is 32767.
  uint64_t entries = 1;
  while (entries * 2 <= n) entries *= 2;
  // A failed allocation yields null instead of throwing, and the mask stays 0.
  g_table.reset(new (std::nothrow) TranspositionEntry[entries]);
  if (g_table) {
    std::memset(static_cast<void*>(g_table.get()), 0, entries * sizeof(TranspositionEntry));
    g_mask = entries - 1;
  }
  ClearEvalCache();
}

void ClearHashTables() {
  if (g_table) std::memset(static_cast<void*>(g_table.get()), 0, (g_mask + 1) * sizeof(TranspositionEntry));
  ClearEvalCache();
}

uint64_t HashTableEntries() { return g_table ? g_mask + 1 : 0; }

int ProbeHash(uint64_t key, int depth, int alpha, int beta, int& score) {
  if (!g_mask) return 0;
  const TranspositionEntry& e = g_table[key & g_mask];
  if (e.key != key || e.depth < depth) return 0;
  switch (e.bound) {
    case BOUND_EXACT:
      score = e.score;
      return BOUND_EXACT;
    case BOUND_UPPER:
      if (e.score <= alpha) {
        // The window edge is returned, not the stored score: with alpha 20, an upper bound of 10
        // answers 20.
        score = alpha;
        return BOUND_UPPER;
      }
      return 0;
    case BOUND_LOWER:
      if (e.score >= beta) {
        score = beta;
        return BOUND_LOWER;
      }
      return 0;
    default:
      return 0;
  }
}

void StoreHash(uint64_t key, int score, int depth, int bound, EngineMove move) {
  if (!g_mask) return;
  TranspositionEntry& e = g_table[key & g_mask];
  // Only a deeper result for the same key is protected; another position's entry is replaced
  // whatever its depth.
  if (e.key == key && e.depth > depth) return;
  e.key = key;
  e.score = score;
  e.depth = depth;
  e.bound = bound;
  e.move = static_cast<int>(move);
}

EngineMove HashMove(uint64_t key) {
  if (!g_mask) return 0;
  const TranspositionEntry& e = g_table[key & g_mask];
  return e.key == key ? static_cast<EngineMove>(e.move) : 0;
}

}  // namespace engine
