// The opening book: the table's shape and the lookup's answers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "chess/BookMoves.h"
#include "chess/ChessRules.h"

using Chess::BookMoves;

namespace {

// Joins the first count moves with single blanks, the form in which find takes a history: two
// moves of e2e4, e7e5, g1f3 give "e2e4 e7e5". A count of 0 gives the empty text, and count must
// not exceed the number of moves.
std::string Join(const std::vector<std::string>& moves, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += (i ? " " : "") + moves[i];
    return text;
}

// Rows are numbered from 1, so row 1 is index 0. A row outside the table, 0 included, makes at()
// throw instead of reading past the end.
std::string Row(size_t number) {
    const auto& line = BookMoves::bookMoves.at(number - 1);
    return Join(line, line.size());
}

// Reads two characters from at on, so the caller checks the length of the text first.
bool IsSquare(const std::string& text, size_t at) {
    return text[at] >= 'a' && text[at] <= 'h' && text[at + 1] >= '1' && text[at + 1] <= '8';
}

}  // namespace

// The groups cover the table without a gap, and the counts of second moves add up to the rows of
// their group: 60 + 4 + 19 + 1 = 84 for g1f3. A row added, removed or moved therefore needs its
// group's range and counts changed, and the ranges of the groups after it.
TEST(BookMovesTable, FirstMovesOccupyTheirRowsAndSecondMovesCountAsGiven) {
    struct Group {
        const char* first;
        size_t firstRow, lastRow;
        std::vector<std::pair<std::string, int>> seconds;  // in order of first appearance
    };
    const std::vector<Group> groups = {
        {"g1f3", 1, 84, {{"g8f6", 60}, {"c7c5", 4}, {"d7d5", 19}, {"g7g6", 1}}},
        {"c2c4", 85, 137, {{"g8f6", 28}, {"c7c6", 1}, {"c7c5", 4}, {"e7e6", 16}, {"e7e5", 3}, {"g7g6", 1}}},
        {"d2d4", 138, 323, {{"g8f6", 92}, {"d7d6", 2}, {"d7d5", 54}, {"e7e6", 36}, {"f7f5", 1}, {"g7g6", 1}}},
        {"e2e4", 324, 384,
         {{"g8f6", 1}, {"c7c6", 6}, {"c7c5", 27}, {"d7d6", 2}, {"d7d5", 1}, {"e7e6", 6}, {"e7e5", 17},
          {"g7g6", 1}}},
        {"g2g3", 385, 385, {}},
    };
    // Checked before the loops, since they index the table without a bounds check.
    ASSERT_EQ(BookMoves::bookMoves.size(), 385u);
    for (const auto& g : groups) {
        SCOPED_TRACE(g.first);
        std::vector<std::pair<std::string, int>> seconds;
        for (size_t row = g.firstRow; row <= g.lastRow; ++row) {
            const auto& line = BookMoves::bookMoves[row - 1];
            ASSERT_EQ(line[0], g.first) << "row " << row;
            // A line of one move has no second move to count, which leaves the list for g2g3 empty
            // as expected.
            if (line.size() < 2) continue;
            // A second move that differs from the last one opens a new run, and must not have had
            // a run before. The order c7c5, d7d5, c7c5 would fail at the third row.
            if (seconds.empty() || seconds.back().first != line[1]) {
                for (const auto& s : seconds) ASSERT_NE(s.first, line[1]) << "row " << row << " regroups";
                seconds.push_back({line[1], 0});
            }
            seconds.back().second++;
        }
        EXPECT_EQ(seconds, g.seconds);
    }
}

// The wanted lengths add up to the 385 rows, so changing one line's length shifts two counts.
// Moves have exactly four characters, which leaves no room for a promotion letter.
TEST(BookMovesTable, LineLengthsCastlingAndMoveTextsHaveTheStatedShape) {
    const std::map<size_t, int> wantedLengths = {{1, 1},   {2, 4},   {3, 10},  {4, 10}, {5, 16}, {6, 10}, {7, 47},
                                                 {8, 70},  {9, 38},  {10, 5},  {11, 35}, {12, 69}, {13, 9}, {14, 19},
                                                 {15, 22}, {16, 4},  {17, 5},  {18, 5}, {20, 4}, {23, 2}};
    std::map<size_t, int> lengths;
    std::map<std::string, int> castling;
    for (const auto& line : BookMoves::bookMoves) {
        lengths[line.size()]++;
        for (const auto& move : line) {
            // The length comes first because IsSquare reads up to the fourth character.
            ASSERT_EQ(move.size(), 4u) << move;
            ASSERT_TRUE(IsSquare(move, 0) && IsSquare(move, 2)) << move;
            if (move == "e1g1" || move == "e8g8" || move == "e1c1" || move == "e8c8") castling[move]++;
        }
    }
    EXPECT_EQ(lengths, wantedLengths);
    // The whole map is compared, so e8c8, which has no entry, must not occur even once.
    EXPECT_EQ(castling, (std::map<std::string, int>{{"e1c1", 4}, {"e1g1", 30}, {"e8g8", 85}}));
}

// If one line began another, the shorter would add nothing to the longer. Row 84, "g1f3 g7g6",
// thus means that no other line starts with those two moves.
TEST(BookMovesTable, NoLineRepeatsOrBeginsAnother) {
    std::set<std::string> whole;
    for (const auto& line : BookMoves::bookMoves) ASSERT_TRUE(whole.insert(Join(line, line.size())).second);
    // A second pass, because a longer line may stand in the table before the shorter one that
    // begins it. The count n stops short of the full length, as the line itself is in the set.
    for (const auto& line : BookMoves::bookMoves)
        for (size_t n = 1; n < line.size(); ++n)
            EXPECT_EQ(whole.count(Join(line, n)), 0u) << Join(line, n) << " begins " << Join(line, line.size());
}

TEST(BookMovesTable, TellingRowsAreVerbatim) {
    const std::vector<std::pair<size_t, std::string>> rows = {
        {1, "g1f3 g8f6 c2c4 b7b6 g2g3"},
        {2, "g1f3 g8f6 c2c4 c7c5 b1c3 b8c6"},
        {84, "g1f3 g7g6"},
        {113, "c2c4 c7c6"},
        {138, "d2d4 g8f6 c1g5"},
        {201, "d2d4 g8f6 c2c4 e7e6 g1f3 f8b4 b1d2"},
        {301, "d2d4 e7e6 c2c4 g8f6 b1c3 d7d5 c4d5 e6d5 c1g5"},
        {322, "d2d4 f7f5"},
        {324, "e2e4 g8f6 e4e5 f6d5 d2d4 d7d6 g1f3"},
        {325, "e2e4 c7c6 d2d4 d7d5 b1c3 d5e4 c3e4 b8d7"},
        {384, "e2e4 g7g6 d2d4 f8g7 b1c3 d7d6"},
        {385, "g2g3"},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(Row(row), text) << "row " << row;

    // Collected as a set, so the order of the two lines in the table does not matter. They differ
    // only in the 14th and 16th moves, where d7d6 and e8g8 change places.
    std::set<std::string> longest;
    for (const auto& line : BookMoves::bookMoves)
        if (line.size() == 23) longest.insert(Join(line, 23));
    EXPECT_EQ(longest, (std::set<std::string>{
                           "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 "
                           "h2h3 c6a5 b3c2 c7c5 d2d4 d8c7 b1d2",
                           "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 e8g8 c2c3 d7d6 "
                           "h2h3 c6a5 b3c2 c7c5 d2d4 d8c7 b1d2",
                       }));
}

// Each line is played on a fresh board, and each move is looked up in the position that the moves
// before it have reached.
TEST(BookMovesTable, EveryLineIsLegalFromTheStartAndCastlesAsAKingMove) {
    for (size_t row = 1; row <= BookMoves::bookMoves.size(); ++row) {
        const auto& line = BookMoves::bookMoves[row - 1];
        ChessRules board;
        for (size_t ply = 0; ply < line.size(); ++ply) {
            const std::string& text = line[ply];
            auto move = board.getMove(text.substr(0, 2), text.substr(2, 2), std::nullopt, false);
            ASSERT_TRUE(move.has_value()) << "row " << row << " ply " << ply + 1 << " " << text;
            EXPECT_FALSE(move->isPromotion()) << "row " << row << " " << text;
            // Castling is written as the king's own two-square step. The piece type is checked
            // too, since a rook may also go from e1 to g1. With e8c8 left out, a black queenside
            // castle would fail the comparison below.
            const bool kingStep = move->type == PieceTypes::KING && (text == "e1g1" || text == "e8g8" || text == "e1c1");
            EXPECT_EQ(kingStep, move->isKSideCastle() || move->isQSideCastle()) << "row " << row << " " << text;
            ASSERT_TRUE(board.make_move(*move, false).has_value());
        }
    }
}

// The chance goes by distinct reply, not by row. After e2e4, c7c5 opens 27 of the 61 rows and g8f6
// only one; drawn by row, 3200 draws would give about 1416 and 52, both outside the bounds.
TEST(BookMovesFind, DrawsEveryDistinctContinuationWithTheSameChance) {
    struct Case {
        const char* name;
        std::string history;
        std::set<std::string> replies;
    };
    const std::vector<Case> cases = {
        {"start", "", {"g1f3", "c2c4", "d2d4", "e2e4", "g2g3"}},
        {"after e4", "e2e4", {"g8f6", "c7c6", "c7c5", "d7d6", "d7d5", "e7e6", "e7e5", "g7g6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The draws grow with the number of replies, 2000 for five and 3200 for eight, so the same
        // bounds fit both cases.
        const int draws = 400 * static_cast<int>(c.replies.size());
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i) {
            auto move = BookMoves::find(c.history);
            ASSERT_TRUE(move.has_value());
            ASSERT_EQ(c.replies.count(*move), 1u) << *move;
            seen[*move]++;
        }
        // 400 expected each; the bounds are about six standard deviations wide.
        for (const auto& reply : c.replies) {
            // A reply that was never drawn is read from the map as 0 and fails here.
            EXPECT_GT(seen[reply], 280) << reply;
            EXPECT_LT(seen[reply], 520) << reply;
        }
    }
}

TEST(BookMovesFind, AnswersNothingOutsideTheBook) {
    struct Case {
        const char* name;
        std::string history;
    };
    std::vector<std::string> longest;
    for (const auto& line : BookMoves::bookMoves)
        if (line.size() == 23) longest = line;
    // A history has to match a line from its first move on, as exact text. "e2e4" has eight
    // replies, yet with a trailing blank it has none, and a line played to its end has nothing
    // left to offer.
    const std::vector<Case> cases = {
        {"a line of one move", "g2g3"},
        {"the end of the longest line", Join(longest, 23)},
        {"left the book, later moves coincide", "e2e4 e7e5 g1f3 a7a6 f1b5"},
        {"a move the book never plays", "a2a3"},
        {"trailing blank", "e2e4 "},
        {"double blank", "e2e4  e7e5"},
        {"case matters", "E2E4"},
    };
    for (const auto& c : cases) EXPECT_FALSE(BookMoves::find(c.history).has_value()) << c.name;
}

// The draw is random, so the answer can be foretold only where a single continuation is left. With
// n moves played the next one is line[n]: 18 moves lead to b3c2, and 22 to the last move, b1d2.
TEST(BookMovesFind, FollowsALineToItsLastMove) {
    // From the eighteenth move on, each of the two longest lines is the only one left.
    for (const auto& line : BookMoves::bookMoves) {
        if (line.size() != 23) continue;
        for (size_t n = 18; n < 23; ++n) EXPECT_EQ(BookMoves::find(Join(line, n)), line[n]) << n;
    }
}
