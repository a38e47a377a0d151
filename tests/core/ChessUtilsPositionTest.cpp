// Position helpers: Chess960 draws, handicap positions, half-move numbers, moves from two FENs.
#include "core/ChessUtils_Position.h"

#include "chess/ChessRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

bool IsValidChess960Row(const std::string& row) {
    if (row.size() != 8) return false;
    std::string sorted = row;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != "bbknnqrr") return false;
    const size_t b1 = row.find('b'), b2 = row.rfind('b');
    const size_t r1 = row.find('r'), r2 = row.rfind('r'), k = row.find('k');
    return (b1 % 2) != (b2 % 2) && r1 < k && k < r2;
}

TEST(ChessUtilsPositionTest, Chess960DrawsAreValidAndCoverEveryStartPosition) {
    ChessUtils::GetRandomObject().seed(20261226);
    std::set<std::string> seen;
    for (int i = 0; i < 100000; ++i) {
        const std::string fen = ChessUtils::GenerateRandomChess960Fen();
        const std::string row = fen.substr(0, 8);
        ASSERT_TRUE(IsValidChess960Row(row)) << fen;
        std::string upper = row;
        for (char& c : upper) c = static_cast<char>(std::toupper(c));
        ASSERT_EQ(fen, row + "/pppppppp/8/8/8/8/PPPPPPPP/" + upper + " w - - 0 1");
        seen.insert(fen);
    }
    EXPECT_EQ(seen.size(), 960u);
    ChessRules rules;
    for (const auto& fen : seen) {
        ASSERT_EQ(ChessRules::validate_fen(fen), 0) << fen;
        ASSERT_TRUE(rules.load(fen)) << fen;
        ASSERT_EQ(rules.generate_fen(), fen);
        ASSERT_FALSE(rules.in_check()) << fen;
        ASSERT_GE(rules.generate_moves().size(), 18u) << fen;
    }
}

TEST(ChessUtilsPositionTest, HandicapPositions) {
    struct Case {
        const char* name;
        std::string fen;
        PieceColors color;
        PieceTypes type;
        std::string expected;
    };
    const Case cases[] = {
        {"white queen", kStart, PieceColors::WHITE, PieceTypes::QUEEN,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1"},
        {"black queen", kStart, PieceColors::BLACK, PieceTypes::QUEEN,
         "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"digits merge beside empty squares", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", PieceColors::WHITE,
         PieceTypes::QUEEN, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"last castling right gone", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", PieceColors::BLACK, PieceTypes::ROOK,
         "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"chess960 start has no rights to lose", "nrbkqbrn/pppppppp/8/8/8/8/PPPPPPPP/NRBKQBRN w - - 0 1",
         PieceColors::WHITE, PieceTypes::KING, "nrbkqbrn/pppppppp/8/8/8/8/PPPPPPPP/NRB1QBRN w - - 0 1"},
        {"missing piece leaves the position", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", PieceColors::WHITE,
         PieceTypes::QUEEN, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
    };
    ChessRules rules;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fen = ChessUtils::GetHandicapFen(c.fen, c.color, c.type);
        EXPECT_EQ(fen, c.expected);
        EXPECT_TRUE(rules.load(fen)) << fen;
    }
}

TEST(ChessUtilsPositionTest, HandicapRookTakesItsCastlingRight) {
    // The pick is random: draw until both rooks of each side have been removed once.
    std::map<std::string, std::set<std::string>> results;
    for (int i = 0; i < 200; ++i) {
        for (auto color : {PieceColors::WHITE, PieceColors::BLACK})
            results[color == PieceColors::WHITE ? "w" : "b"].insert(
                ChessUtils::GetHandicapFen(kStart, color, PieceTypes::ROOK));
    }
    EXPECT_EQ(results["w"], (std::set<std::string>{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/1NBQKBNR w Kkq - 0 1",
                                                   "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1"}));
    EXPECT_EQ(results["b"], (std::set<std::string>{"1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQk - 0 1",
                                                   "rnbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQq - 0 1"}));
    std::set<std::string> pawns;
    for (int i = 0; i < 400; ++i) pawns.insert(ChessUtils::GetHandicapFen(kStart, PieceColors::BLACK, PieceTypes::PAWN));
    EXPECT_EQ(pawns.size(), 8u);
    EXPECT_EQ(pawns.count("rnbqkbnr/1ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 1u);
    EXPECT_EQ(pawns.count("rnbqkbnr/ppp1pppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 1u);
}

TEST(ChessUtilsPositionTest, HalfMoveNumberFromFen) {
    struct Case {
        const char* fen;
        int expected;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 1},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", 2},
        {"8/8/8/8/8/8/8/K6k b - - 10 40", 79},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 1},
        {"8/8/8/8/8/8/8/K6k w - - 0 x", 1},
        {"", 1},
        // Move numbers from a server reach the top of the range: the count saturates as the rules
        // engine's own does, so the two still agree.
        {"8/8/8/8/8/8/8/K6k w - - 0 1073741823", 2147483644},
        {"8/8/8/8/8/8/8/K6k w - - 0 1073741824", 2147483646},
        {"8/8/8/8/8/8/8/K6k b - - 0 1073741824", 2147483647},
        {"8/8/8/8/8/8/8/K6k b - - 0 2147483647", 2147483647},
        {"8/8/8/8/8/8/8/K6k w - - 0 99999999999", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(ChessUtils::GetHalfMoveNumberFromFen(c.fen), c.expected);
        ChessRules rules(std::string(c.fen));
        if (c.expected > 100) EXPECT_EQ(rules.getHalfMoveNumber(), c.expected);
    }
}

TEST(ChessUtilsPositionTest, MoveFromTwoPositions) {
    struct Case {
        const char* name;
        const char* before;
        const char* uci;  // played with the rules engine to get the position after
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"pawn push", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4", "e2", "e4"},
        {"black knight", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "g8f6", "g8", "f6"},
        {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "e4", "d5"},
        {"white king side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "e1", "g1"},
        {"white queen side", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "e1", "c1"},
        {"black king side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "e8", "g8"},
        {"black queen side", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "e8", "c8"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5d6", "e5", "d6"},
        {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", "e4", "d3"},
        {"promotion with capture", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8", "a7", "b8"},
        {"rook beside the king", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "h1f1", "h1", "f1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChessRules rules(std::string(c.before));
        const std::string uci = c.uci;
        auto move = rules.getMove(uci.substr(0, 2), uci.substr(2, 2), PieceTypes::QUEEN, false);
        ASSERT_TRUE(move.has_value());
        ASSERT_TRUE(rules.make_move(*move, false).has_value());
        auto [from, to] = ChessUtils::GetMoveFromFenDiff(c.before, rules.generate_fen());
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    auto [from, to] = ChessUtils::GetMoveFromFenDiff(kStart, kStart);
    EXPECT_FALSE(from.has_value());
    EXPECT_FALSE(to.has_value());
    auto [f2, t2] = ChessUtils::GetMoveFromFenDiff("garbage", kStart);
    EXPECT_FALSE(f2.has_value());
    EXPECT_FALSE(t2.has_value());
}

TEST(ChessUtilsPositionTest, BoardPositionsOfOneSide) {
    auto white = ChessUtils::GetBoardPositions(kStart, true);
    auto black = ChessUtils::GetBoardPositions(kStart, false);
    int cntWhite = 0, cntBlack = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            cntWhite += white[r][c];
            cntBlack += black[r][c];
            EXPECT_EQ(white[r][c], r >= 6);
            EXPECT_EQ(black[r][c], r <= 1);
        }
    EXPECT_EQ(cntWhite, 16);
    EXPECT_EQ(cntBlack, 16);
    // Text that runs off the board is clipped, not written past it.
    auto clipped = ChessUtils::GetBoardPositions("PPPPPPPPPPPP/8/8/8/8/8/8/8/8/PPPP w - - 0 1", true);
    EXPECT_TRUE(clipped[0][7]);
}

TEST(ChessUtilsPositionTest, RotatesClockwise) {
    auto [x, y] = ChessUtils::RotatePoint(0, 0, 1, 0, 90);
    EXPECT_NEAR(x, 0, 1e-5);
    EXPECT_NEAR(y, -1, 1e-5);
    auto [x2, y2] = ChessUtils::RotatePoint(1, 1, 2, 1, 180);
    EXPECT_NEAR(x2, 0, 1e-5);
    EXPECT_NEAR(y2, 1, 1e-5);
}

}  // namespace
