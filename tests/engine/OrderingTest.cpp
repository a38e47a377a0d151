// Hash table and move ordering of the native engine: probes, stores, the picker's batches, killers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/MovePicker.h"
#include "engine/TranspositionTable.h"

using namespace engine;
using enginetest::FromFen;
using enginetest::Parse;

namespace {

// Reads just the first n moves, so a batch array may hold unset entries beyond them; comparing
// text makes a failed check print moves a reader can recognise.
std::vector<std::string> Texts(const EngineMove* moves, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(MoveToText(moves[i]));
  return out;
}

class EngineOrderingTest : public ::testing::Test {
 protected:
  // Each test starts from its own one-megabyte table and zeroed search state, so killers and
  // phases set by one test cannot steer the next.
  void SetUp() override {
    AllocateHashTable(1);
    g_search = SearchState{};
  }
  void TearDown() override { ReleaseHashTable(); }
};

}  // namespace

// Entry counts are powers of two, 32768 per megabyte. Three megabytes would give 98304, which is
// rounded up to 131072.
TEST_F(EngineOrderingTest, TableSizes) {
  struct Case {
    int megabytes;
    uint64_t entries;
  };
  // Out-of-range sizes are clamped to 1..2048 megabytes.
  const Case cases[] = {{1, 32768}, {16, 524288}, {0, 32768}, {-5, 32768}, {3, 131072}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    AllocateHashTable(c.megabytes);
    EXPECT_EQ(HashTableEntries(), c.entries);
  }
}

TEST_F(EngineOrderingTest, ProbeAndStore) {
  int score = 0;
  const uint64_t key = 0x123456789ULL;
  EXPECT_EQ(ProbeHash(key, 1, -100, 100, score), 0);

  // An upper bound answers only when it is at or below alpha, and then the score comes back as
  // alpha, not as stored: 30 against alpha 50 gives 50, while against alpha 10 it settles nothing
  // and the probe returns 0.
  StoreHash(key, 30, 5, BOUND_UPPER, 77);
  EXPECT_EQ(ProbeHash(key, 5, 50, 100, score), BOUND_UPPER);
  EXPECT_EQ(score, 50);
  EXPECT_EQ(ProbeHash(key, 5, 10, 100, score), 0);
  EXPECT_EQ(ProbeHash(key, 6, 50, 100, score), 0);  // stored too shallow
  EXPECT_EQ(HashMove(key), 77u);

  StoreHash(key, 40, 4, BOUND_EXACT, 88);  // same key, smaller depth: ignored
  EXPECT_EQ(HashMove(key), 77u);
  // A lower bound mirrors this at beta: 500 against beta 200 returns 200, against beta 600
  // nothing. The entry's depth 5 also serves a request for depth 3.
  StoreHash(key, 500, 5, BOUND_LOWER, 99);  // equal depth replaces
  EXPECT_EQ(ProbeHash(key, 3, -100, 200, score), BOUND_LOWER);
  EXPECT_EQ(score, 200);
  EXPECT_EQ(ProbeHash(key, 3, -100, 600, score), 0);

  // With 32768 entries the sum adds 2^19, leaving the key's low 19 bits unchanged. The depth rule
  // protects an entry only from its own position: this depth 1 store evicts the depth 5 one.
  const uint64_t other = key + (HashTableEntries() << 4);  // same slot, other position
  StoreHash(other, -7, 1, BOUND_EXACT, 11);
  EXPECT_EQ(ProbeHash(other, 1, -100, 100, score), BOUND_EXACT);
  EXPECT_EQ(score, -7);
  EXPECT_EQ(HashMove(key), 0u);

  ClearHashTables();
  EXPECT_EQ(ProbeHash(other, 0, -100, 100, score), 0);
  EXPECT_EQ(HashMove(other), 0u);
}

TEST_F(EngineOrderingTest, NoTableMissesAndDropsStores) {
  // TearDown releases again after this, so releasing twice must be harmless.
  ReleaseHashTable();
  int score;
  StoreHash(5, 1, 1, BOUND_EXACT, 3);
  EXPECT_EQ(ProbeHash(5, 0, -1, 1, score), 0);
  EXPECT_EQ(HashMove(5), 0u);
}

TEST_F(EngineOrderingTest, CaptureOrder) {
  // Pawn b4 takes the queen on c5, the queen on h5 takes the pawn on h7, the pawn a7 promotes.
  auto pos = FromFen("1k6/P6p/8/2q4Q/1P6/8/8/K7 w - - 0 1");
  const EngineMove pxq = Parse(*pos, "b4c5"), qxp = Parse(*pos, "h5h7"), promo = Parse(*pos, "a7a8q");
  EngineMove moves[] = {qxp, pxq, promo};
  OrderCaptures(moves, 3, 0);
  EXPECT_EQ(Texts(moves, 3), (std::vector<std::string>{"a7a8q", "b4c5", "h5h7"}));
  EngineMove again[] = {qxp, pxq, promo};
  // The move passed as the third argument sinks to the end, even though a pawn taking a queen
  // would otherwise precede the queen taking a pawn.
  OrderCaptures(again, 3, pxq);
  EXPECT_EQ(Texts(again, 3), (std::vector<std::string>{"a7a8q", "h5h7", "b4c5"}));
}

TEST_F(EngineOrderingTest, PickerBatchesInPhaseOrder) {
  auto pos = FromFen("4k3/8/8/3p4/4P3/8/8/4K1N1 w - - 0 1");
  const EngineMove hashMove = Parse(*pos, "g1f3");
  StoreHash(pos->hash, 0, 1, BOUND_EXACT, hashMove);
  g_search.killers[2][0] = Parse(*pos, "e1d2");
  g_search.killers[0][0] = Parse(*pos, "e4e5");
  g_search.killers[2][1] = Parse(*pos, "e1e2");
  // The phase is kept per ply and carries the picker's progress from one NextBatch call to the
  // next, so it must be set before the first.
  g_search.phase[2] = PHASE_HASH_MOVE;
  EngineMove batch[MAX_MOVES];
  int n;
  std::vector<std::vector<std::string>> batches;
  while (NextBatch(*pos, batch, n, 2, 1)) batches.push_back(Texts(batch, n));
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(batches[0], (std::vector<std::string>{"g1f3"}));
  EXPECT_EQ(batches[1], (std::vector<std::string>{"e4d5"}));
  // The first killer of ply 2 shares a batch with the first killer of ply 0, two plies earlier,
  // when the same side was to move; the second killer of ply 2 follows alone.
  EXPECT_EQ(batches[2], (std::vector<std::string>{"e1d2", "e4e5"}));
  EXPECT_EQ(batches[3], (std::vector<std::string>{"e1e2"}));
  // Five king steps, three knight moves and e4e5 make nine.
  EXPECT_EQ(batches[4].size(), 9u);  // hash move and killers come again among the quiet moves
}

TEST_F(EngineOrderingTest, QuietMovesFollowHistory) {
  auto pos = FromFen("4k3/8/8/8/8/8/P7/4K3 w - - 0 1");
  const EngineMove a3 = Parse(*pos, "a2a3"), kf1 = Parse(*pos, "e1f1");
  // The king move is recorded first but with the larger second argument, so its lead over a2a3
  // comes from the counter's size and not from which update was latest.
  UpdateHistory(kf1, 3);
  UpdateHistory(a3, 2);
  // Starting at the quiet phase makes the first batch the sorted quiet moves, with no hash move,
  // captures or killers before it.
  g_search.phase[0] = PHASE_QUIETS;
  EngineMove batch[MAX_MOVES];
  int n;
  ASSERT_TRUE(NextBatch(*pos, batch, n, 0, 2));
  const auto texts = Texts(batch, n);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "e1f1");
  EXPECT_EQ(texts[1], "a2a3");
  EXPECT_EQ(texts[2], "a2a4");  // untouched counters keep generation order
}

// A killer was stored in a different position, so it must be checked against the present board
// before it is played.
TEST_F(EngineOrderingTest, KillerPlayable) {
  struct Case {
    const char* name;
    const char* fen;
    const char* move;
    bool playable;
  };
  // In the e2e3 case the black pawn stands on e4, so the single step is free; with that pawn on
  // e3, the double step is refused although e4 itself is empty.
  const Case cases[] = {
      {"rook along a free file", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", true},
      {"rook path now blocked", "4k3/8/8/p7/8/8/8/R3K3 w - - 0 1", "a1a7", false},
      {"target became occupied", "4k3/p7/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", false},
      {"bishop on a free diagonal", "4k3/8/8/8/8/2p5/8/K4B2 w - - 0 1", "f1a6", true},
      {"bishop behind its own pawn", "4k3/8/8/8/8/8/4P3/K4B2 w - - 0 1", "f1b5", false},
      {"bishop through a pawn", "4k3/8/8/8/8/3p4/8/K4B2 w - - 0 1", "f1b5", false},
      {"queen diagonal", "4k3/8/8/8/8/8/8/K2Q4 w - - 0 1", "d1h5", true},
      {"piece gone from the origin", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "a1a7", false},
      {"pawn with a blocked step", "4k3/8/8/8/4p3/8/4P3/4K3 w - - 0 1", "e2e3", true},
      {"pawn double step through a piece", "4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", "e2e4", false},
      {"knight", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", "b1c3", true},
      {"king step", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1d1", true},
      {"castling is never a killer", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},
      {"other side's piece", "4k3/8/8/8/8/8/8/R3K3 b - - 0 1", "a1a7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pos = FromFen(c.fen);
    // Parse must accept moves the position does not allow, such as a1a7 with a1 empty, or these
    // cases would fail before reaching the check.
    EXPECT_EQ(KillerPlayable(*pos, Parse(*pos, c.move)), c.playable);
  }
}

TEST_F(EngineOrderingTest, KillerUpdateKeepsTwoQuietMoves) {
  auto pos = FromFen("4k3/8/8/8/8/8/P7/R3K3 w - - 0 1");
  // The promotion is encoded by hand from a2 to a3, which no game could produce; UpdateKillers is
  // given no position, so only the move's fields count.
  const EngineMove a = Parse(*pos, "a1b1"), b = Parse(*pos, "a1c1"), promoLike = EncodeMove(8, 16, PAWN, NO_PIECE, QUEEN);
  UpdateKillers(a, 4);
  // Repeating the same killer must not copy it into the second slot, which would push out a
  // different move.
  UpdateKillers(a, 4);
  EXPECT_EQ(g_search.killers[4][0], a);
  EXPECT_EQ(g_search.killers[4][1], 0u);
  UpdateKillers(b, 4);
  // Neither a promotion nor a capture may enter the slots, so b stays first and a, shifted down by
  // b, stays second.
  UpdateKillers(promoLike, 4);
  UpdateKillers(EncodeMove(8, 16, PAWN, KNIGHT), 4);
  EXPECT_EQ(g_search.killers[4][0], b);
  EXPECT_EQ(g_search.killers[4][1], a);
}
