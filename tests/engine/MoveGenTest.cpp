// The native engine's generator: batch contents and order, and perft of the standard positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PerftPositions.h"
#include "engine/MoveGen.h"
#include "engine/NativePerft.h"

using namespace engine;

namespace {

std::vector<std::string> Texts(const std::string& fen, bool captures) {
  auto pos = std::make_unique<EnginePosition>();
  SetFromFen(*pos, fen.c_str());
  EngineMove moves[MAX_MOVES];
  const int n = captures ? GenerateCaptures(*pos, moves) : GenerateQuietMoves(*pos, moves);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(MoveToText(moves[i]));
  return out;
}

}  // namespace

TEST(EngineMoveGenTest, StartPositionOrder) {
  EXPECT_TRUE(Texts(START_FEN, true).empty());
  const std::vector<std::string> expected = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                             "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                             "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"};
  EXPECT_EQ(Texts(START_FEN, false), expected);
}

TEST(EngineMoveGenTest, CastlingComesFirstAndNeedsSafeSquares) {
  EXPECT_EQ(Texts("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false).front(), "e1g1");
  EXPECT_EQ(Texts("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false)[1], "e1c1");
  // f1 attacked by the bishop on c4: no king-side castling; b1 attacked does not stop queen-side.
  auto quiet = Texts("r3k2r/8/8/8/2b5/8/8/R3K2R w KQkq - 0 1", false);
  EXPECT_EQ(quiet.front(), "e1c1");
  auto q2 = Texts("r3k2r/8/8/8/8/8/8/Rb2K2R w Qkq - 0 1", false);
  EXPECT_NE(q2.front(), "e1c1");  // b1 is occupied
  auto q3 = Texts("r3k2r/8/8/8/8/5q2/8/R3K2R w KQkq - 0 1", false);
  EXPECT_NE(q3.front(), "e1c1");  // in check on e1
  EXPECT_NE(q3.front(), "e1g1");
}

TEST(EngineMoveGenTest, PromotionsAreCapturesInQueenRookBishopKnightOrder) {
  const std::vector<std::string> expected = {"e7d8q", "e7d8r", "e7d8b", "e7d8n", "e7e8q", "e7e8r", "e7e8b", "e7e8n"};
  EXPECT_EQ(Texts("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", true), expected);
  for (const std::string& m : Texts("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", false)) EXPECT_NE(m.substr(0, 2), "e7");
}

TEST(EngineMoveGenTest, EnPassantFromBothSides) {
  EXPECT_EQ(Texts("4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1", true), (std::vector<std::string>{"c5d6", "e5d6"}));
}

TEST(EngineMoveGenTest, PerftOfTheStandardPositions) {
  for (const perftpositions::Case& c : perftpositions::STANDARD) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NativePerft(c.fen, c.depth), c.leaves);
  }
  EXPECT_EQ(NativePerft(START_FEN, 0), 1u);
  EXPECT_EQ(NativePerft(START_FEN, 1), 20u);
}

TEST(EngineMoveGenTest, DivideSplitsTheCountByLegalRootMoves) {
  // Position 4 has pinned pieces and a king in check at the root: illegal root moves must be absent.
  const char* fen = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
  const auto divide = NativePerftDivide(fen, 3);
  ASSERT_EQ(divide.size(), 6u);
  uint64_t total = 0;
  for (const auto& [move, n] : divide) total += n;
  EXPECT_EQ(total, 9467u);
  EXPECT_EQ(divide.front().first, "f3d4");  // generation order: knights before bishops
}
