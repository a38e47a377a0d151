// The hashing keys come from the engine's own generator and leave the process's rand() alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "EngineTestUtil.h"
#include "engine/Keys.h"

using namespace engine;

TEST(EngineKeysTest, StartUpLeavesTheProcessGeneratorAlone) {
  std::srand(77);
  const int first = std::rand();
  std::srand(77);
  enginetest::RestartEngine();
  EXPECT_EQ(std::rand(), first);
  end_tms();
}

TEST(EngineKeysTest, GeneratorDrawsBelowTwoToTheThirtyOneAndRepeatsPerSeed) {
  KeyGenerator a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t x = a.Next();
    EXPECT_LT(x, 1u << 31);
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
#if defined(__GLIBC__)
  // Here the sequence equals the C library's for the same seed: the keys are those that the
  // platform's own generator would draw from seed 5, without touching its state.
  std::srand(5);
  KeyGenerator d(5);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(static_cast<int>(d.Next()), std::rand());
#endif
}

TEST(EngineKeysTest, KeysAreDistinct) {
  InitHashKeys();
  std::set<uint64_t> keys;
  for (const auto& color : g_keys.piece)
    for (const auto& type : color)
      for (uint64_t k : type) keys.insert(k);
  for (int sq = 0; sq < 64; ++sq) {
    keys.insert(g_keys.enPassant[sq]);
    keys.insert(g_keys.castling[sq]);
  }
  keys.insert(g_keys.side);
  EXPECT_EQ(keys.size(), 768u + 128u + 1u);
}
