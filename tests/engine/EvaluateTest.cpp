// Static evaluation of the native engine: symmetry, phase switch, doubled pawns and the cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Evaluate.h"

using namespace engine;

namespace {

class EngineEvaluateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AllocateEvalCache()); }
  int Eval(const std::string& fen) {
    auto pos = std::make_unique<EnginePosition>();
    SetFromFen(*pos, fen.c_str());
    return Evaluate(*pos);
  }
};

}  // namespace

TEST_F(EngineEvaluateTest, StartPositionIsLevelForEitherSide) {
  EXPECT_EQ(Eval(START_FEN), 0);
  EXPECT_EQ(Eval("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"), 0);
}

TEST_F(EngineEvaluateTest, TermsByHand) {
  struct Case {
    const char* name;
    const char* fen;
    int score;
  };
  // Kings on e1/e8 read 0 on both king tables (end game: 30 - 30; middle game: 0 - 0).
  const Case cases[] = {
      // Queen + three pawns each (1200): end-game king table, king d4 60 vs e8 30, queen d1 -5.
      {"end-game kings", "4k3/ppp5/8/8/3K4/8/PPP5/3Q3q w - - 0 1", 60 - 30 - 5},
      // A knight more for White (1500): both kings read the middle-game table.
      {"middle-game kings", "4k3/ppp5/8/8/3K4/8/PPP5/3QN2q w - - 0 1", 300 - 8 - 5 - 40 - 0},
      {"two pawns on a file", "4k3/8/8/8/3P4/3P4/8/4K3 w - - 0 1", 200 + 10 + 5 - 40 + 30 - 30},
      {"three pawns on a file", "4k3/8/8/3P4/3P4/3P4/8/4K3 w - - 0 1", 300 + 8 + 10 + 5 - 90 + 30 - 30},
      {"black to move sees it negated", "4k3/8/8/8/3P4/3P4/8/4K3 b - - 0 1", -(200 + 10 + 5 - 40 + 30 - 30)},
      {"black piece on mirrored square", "4k3/8/8/8/8/8/8/1n2K3 w - - 0 1", -(300 + (-8)) + 30 - 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEvalCache();
    EXPECT_EQ(Eval(c.fen), c.score);
  }
}

TEST_F(EngineEvaluateTest, CacheAnswersTheSecondTimeAndFeedsTheMaterialScore) {
  auto pos = std::make_unique<EnginePosition>();
  SetFromFen(*pos, "4k3/8/8/8/3P4/3P4/8/4K3 w - - 0 1");
  ClearEvalCache();
  EXPECT_EQ(MaterialScore(*pos), 200);  // not cached yet: the bare balance
  const int full = Evaluate(*pos);
  int cached = 0;
  ASSERT_TRUE(EvalCacheProbe(pos->hash, cached));
  EXPECT_EQ(cached, full);
  EXPECT_EQ(MaterialScore(*pos), full);
  // A different score planted under the key comes back: the second call never recomputes.
  EvalCacheStore(pos->hash, 4242);
  EXPECT_EQ(Evaluate(*pos), 4242);
  ClearEvalCache();
  EXPECT_FALSE(EvalCacheProbe(pos->hash, cached));
}
