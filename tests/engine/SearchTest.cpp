// The native engine's search: time budget, limits, exchange evaluation, repetitions, found moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/Evaluate.h"
#include "engine/MoveGen.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

using namespace engine;
using enginetest::FromFen;
using enginetest::Parse;

namespace {

// Looks the move up in the freshly generated legal moves, so the empty move that a search without
// an answer gives back does not pass.
bool IsLegal(EnginePosition& pos, EngineMove m) {
  const std::vector<EngineMove> legal = enginetest::LegalMoves(pos);
  return std::find(legal.begin(), legal.end(), m) != legal.end();
}

// A clock that moves on one millisecond every time it is read.
std::atomic<int64_t> g_fakeNow{0};
// Gives the value before the step: after g_fakeNow is set to 0 the readings are 0, 1, 2 and so on,
// so g_fakeNow itself holds the number of readings made.
int64_t FakeClock() { return g_fakeNow.fetch_add(1); }

class EngineSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateEvalCache();
    AllocateHashTable(2);
  }
  // The clock and the hash table belong to the whole process. Without the nullptr a later test
  // would still search on the fake clock.
  void TearDown() override {
    SetSearchClock(nullptr);
    ReleaseHashTable();
  }
};

}  // namespace

TEST(EngineTimeBudgetTest, WholeSecondsFromTheOwnClock) {
  struct Case {
    int clockMs;
    int seconds;
  };
  // Below 1000 ms there is no limit at all, and the negative clocks from -1000 down get one
  // second. Up to 375000 the larger rows fit one second per 25000 ms (300000 gives 12), but 400000
  // gives 17, not 16.
  const Case cases[] = {
      {0, NO_TIME_LIMIT},  {999, NO_TIME_LIMIT}, {-999, NO_TIME_LIMIT}, {1000, 1},   {-1000, 1},
      {-300000, 1},        {49999, 1},           {50000, 2},            {300000, 12}, {375000, 15},
      {400000, 17},        {800000, 34},         {1500000, 63},         {3000000, 124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clockMs);
    EXPECT_EQ(TimeBudgetSeconds(c.clockMs), c.seconds);
  }
}

TEST_F(EngineSearchTest, BudgetRunsOutOnTheMonotonicClock) {
  // One second of budget on a clock that advances a millisecond per reading: the search must end
  // by itself, after about a thousand polls, with a move from what it had searched.
  SetSearchClock(FakeClock);
  g_fakeNow = 0;
  auto pos = FromFen(START_FEN);
  const EngineMove m = Search(*pos, DEFAULT_DEPTH_LIMIT, 0, 1000);
  EXPECT_EQ(g_limits.secondsLeft.load(), 0);
  EXPECT_EQ(g_limits.searching.load(), 0);
  // The budget is used up after about 1000 readings; the slack of 100 covers those made around the
  // search.
  EXPECT_LT(g_fakeNow.load(), 1100);
  EXPECT_TRUE(IsLegal(*pos, m)) << MoveToText(m);
}

TEST_F(EngineSearchTest, NodeLimitStopsAtTheFirstPollPastIt) {
  for (int64_t limit : {100, 5000, 40000}) {
    SCOPED_TRACE(limit);
    ClearHashTables();
    auto pos = FromFen(START_FEN);
    const EngineMove m = Search(*pos, DEFAULT_DEPTH_LIMIT, limit, 0);
    // Both kinds of node count towards the limit, and the search runs on until the sum is past it:
    // a limit of 100 ends at 101.
    EXPECT_EQ(g_search.nodes + g_search.quiescenceNodes, limit + 1);
    EXPECT_TRUE(IsLegal(*pos, m)) << MoveToText(m);
  }
}

TEST_F(EngineSearchTest, MateInOneEndsTheDeepeningAtDepthTwo) {
  auto pos = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(MoveToText(Search(*pos, DEFAULT_DEPTH_LIMIT, 0, 0)), "a1a8");
  EXPECT_GT(g_search.rootScore, MATE_FOUND);
  // Neither nodes nor time are limited here, so only the mate score can end the deepening this far
  // below the default depth.
  EXPECT_EQ(g_search.depth, 2);
}

TEST_F(EngineSearchTest, NoMoveAnswersTheEmptyMove) {
  // Black is to move and has no legal move in either position: the first is stalemate, the second
  // is mate.
  for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"}) {
    SCOPED_TRACE(fen);
    auto pos = FromFen(fen);
    EXPECT_EQ(MoveToText(Search(*pos, DEFAULT_DEPTH_LIMIT, 0, 0)), "a1a1p");
  }
}

TEST_F(EngineSearchTest, ShallowDepthLimitsStillAnswer) {
  for (int depth : {1, 2, 4}) {
    SCOPED_TRACE(depth);
    auto pos = FromFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    EXPECT_TRUE(IsLegal(*pos, Search(*pos, depth, 0, 0)));
  }
}

TEST_F(EngineSearchTest, TakesAHangingQueenAndAvoidsLosingOne) {
  auto hanging = FromFen("4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1");
  EXPECT_EQ(MoveToText(Search(*hanging, 6, 0, 0)), "d1d5");
  // The queen is attacked by a pawn; every other move loses it.
  auto attacked = FromFen("4k3/8/8/8/2p5/3Q4/8/4K3 w - - 0 1");
  const std::string m = MoveToText(Search(*attacked, 6, 0, 0));
  // Only the origin square is compared, since more than one queen move gets out of the pawn's
  // reach.
  EXPECT_EQ(m.substr(0, 2), "d3") << m;
}

TEST_F(EngineSearchTest, StaticExchange) {
  struct Case {
    const char* name;
    const char* fen;
    const char* move;
    int value;
  };
  // Each value is what the mover nets on the target square. The pawn takes a knight (300) and is
  // retaken (100), which leaves 200. The promoting pawn captures nothing and is lost as a pawn,
  // hence -100 and not a queen's value.
  const Case cases[] = {
      {"undefended pawn", "4k3/8/8/3p4/8/8/3Q4/4K3 w - - 0 1", "d2d5", 100},
      {"queen takes defended pawn", "4k3/8/4p3/3p4/8/8/3Q4/4K3 w - - 0 1", "d2d5", 100 - 900},
      {"pawn takes defended knight", "4k3/8/2p5/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 300 - 100},
      {"rook takes rook, both backed", "3rk3/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 0},
      {"promotion step onto a guarded square", "3rk3/2P5/8/8/8/8/8/4K3 w - - 0 1", "c7c8q", -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pos = FromFen(c.fen);
    EXPECT_EQ(StaticExchange(*pos, Parse(*pos, c.move)), c.value);
  }
}

TEST_F(EngineSearchTest, RepetitionNeedsTenKeysAndStopsAtTheLastCapture) {
  auto pos = FromFen("4k3/8/8/8/8/8/p7/R3K3 w - - 0 1");
  const char* shuffle[] = {"e1d1", "e8d8", "d1e1", "d8e8"};
  // Four plies bring both kings home, so eight plies reach the starting placement twice. The last
  // argument counts the plies from 0 and must run on without a gap, as lastCaptureIndex is
  // compared with it below.
  for (int i = 0; i < 8; ++i) MakeMove(*pos, Parse(*pos, shuffle[i % 4]), i);
  EXPECT_FALSE(IsRepetition(*pos));  // repeated, but only 8 keys recorded
  for (int i = 8; i < 12; ++i) MakeMove(*pos, Parse(*pos, shuffle[i % 4]), i);
  EXPECT_TRUE(IsRepetition(*pos));

  MakeMove(*pos, Parse(*pos, "a1a2"), 12);  // a capture
  EXPECT_FALSE(IsRepetition(*pos));
  // Black moves first here, because the capture at index 12 was White's.
  const char* after[] = {"e8d8", "e1d1", "d8e8", "d1e1"};
  for (int i = 0; i < 4; ++i) MakeMove(*pos, Parse(*pos, after[i]), 13 + i);
  // The position after the capture comes back with the same side to move: seen.
  EXPECT_EQ(pos->lastCaptureIndex, 12);
  EXPECT_TRUE(IsRepetition(*pos));
}
