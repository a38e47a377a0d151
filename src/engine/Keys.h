// Hashing keys of the native engine and the private generator they are drawn from.
#pragma once

#include <cstdint>

namespace engine {

// Additive lagged-Fibonacci generator (lags 3 and 31) giving values below 2^31; seeded with 5 it
// draws the same keys on every platform without touching the process's rand().
class KeyGenerator {
 public:
  explicit KeyGenerator(uint32_t seed);
  uint32_t Next();

 private:
  uint32_t state_[34];
  int index_ = 0;
};

struct HashKeys {
  uint64_t piece[2][6][64];
  uint64_t enPassant[64];
  uint64_t castling[64];
  uint64_t side;
};

extern HashKeys g_keys;

// Draws the keys once; later calls return at once (the keys never change).
void InitHashKeys();

}  // namespace engine
