// Draws the hashing keys from a fixed seed.
#include "engine/Keys.h"

#include <mutex>

namespace engine {

HashKeys g_keys;

KeyGenerator::KeyGenerator(uint32_t seed) {
  int32_t r[34];
  r[0] = static_cast<int32_t>(seed);
  for (int i = 1; i < 31; ++i) {
    // 16807 * r mod (2^31 - 1) without overflow (Schrage's method).
    int32_t hi = r[i - 1] / 127773;
    int32_t lo = r[i - 1] % 127773;
    int32_t word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    r[i] = word;
  }
  for (int i = 31; i < 34; ++i) r[i] = r[i - 31];
  for (int i = 0; i < 34; ++i) state_[i] = static_cast<uint32_t>(r[i]);
  index_ = 0;
  // The first 310 outputs are discarded so the start does not mirror the seed.
  for (int i = 0; i < 310; ++i) Next();
}

uint32_t KeyGenerator::Next() {
  // state_ is a ring of the last 34 words; the new word is word[-31] + word[-3].
  uint32_t value = state_[(index_ + 34 - 31) % 34] + state_[(index_ + 34 - 3) % 34];
  state_[index_] = value;
  index_ = (index_ + 1) % 34;
  return value >> 1;
}

namespace {

uint64_t DrawKey(KeyGenerator& gen) {
  uint64_t r1 = gen.Next(), r2 = gen.Next(), r3 = gen.Next(), r4 = gen.Next(), r5 = gen.Next();
  return r1 ^ (r2 << 15) ^ (r3 << 30) ^ (r4 << 45) ^ (r5 << 60);
}

void Draw() {
  KeyGenerator gen(5);
  for (int c = 0; c < 2; ++c)
    for (int t = 0; t < 6; ++t)
      for (int sq = 0; sq < 64; ++sq) g_keys.piece[c][t][sq] = DrawKey(gen);
  for (int sq = 0; sq < 64; ++sq) {
    g_keys.enPassant[sq] = DrawKey(gen);
    g_keys.castling[sq] = DrawKey(gen);
  }
  g_keys.side = DrawKey(gen);
}

}  // namespace

void InitHashKeys() {
  static std::once_flag once;
  std::call_once(once, Draw);
}

}  // namespace engine
