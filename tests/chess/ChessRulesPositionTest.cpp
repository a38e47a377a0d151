// Square conversions, colours, board access and the text drawing of the rules engine.
#include <gtest/gtest.h>

#include <sstream>

#include "chess/ChessRules.h"

TEST(ChessRulesSquares, ConversionsOfRealSquares) {
    // The value is row * 16 + column, with row 0 at the eighth rank: e4 is 4 * 16 + 4 = 68 and h1
    // is 7 * 16 + 7 = 119.
    EXPECT_EQ(ChessRules::getValueForSquareLabel("e4"), 68);
    EXPECT_EQ(ChessRules::getValueForSquareLabel("a8"), 0);
    EXPECT_EQ(ChessRules::getValueForSquareLabel("h1"), 119);
    EXPECT_EQ(ChessRules::getLabelForSquareValue(119), "h1");
    // An index counts the 64 squares without gaps, so value 16, which is a7, has index 8.
    EXPECT_EQ(ChessRules::getIndexForSquareValue(16), 8);
    EXPECT_EQ(ChessRules::getIndexForSquareLabel("h1"), 63);
    EXPECT_EQ(ChessRules::getValueForSquareIndex(static_cast<int>(ChessRules::Squares::e4)), 68);
    EXPECT_EQ(ChessRules::getLabelForSquareIndex(static_cast<int>(ChessRules::Squares::b8)), "b8");
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        const int value = ChessRules::SQUARE_VALUES[i];
        // Bits 0x08 and 0x80 are set as soon as a column or a row passes 7, so a single mask tells
        // squares from the gaps between them.
        EXPECT_EQ(value & 0x88, 0);
        EXPECT_EQ(ChessRules::getIndexForSquareValue(value), i);
        EXPECT_EQ(ChessRules::getValueForSquareLabel(ChessRules::SQUARE_LABELS[i]), value);
        EXPECT_EQ(ChessRules::getLabelForSquareValue(value), ChessRules::SQUARE_LABELS[i]);
    }
}

TEST(ChessRulesSquares, ConversionsOutsideTheBoardGiveNoSquare) {
    // The values 8 and 15 are the ends of the gap beside the eighth rank, 120 and 127 those beside
    // the first, and 128 begins the row below the board.
    for (int value : {-1, 8, 15, 120, 127, 128, 1000, -200}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ChessRules::getIndexForSquareValue(value), -1);
        EXPECT_EQ(ChessRules::getLabelForSquareValue(value), "");
    }
    for (int index : {-1, 64, 1 << 20}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ChessRules::getValueForSquareIndex(index), -1);
        EXPECT_EQ(ChessRules::getLabelForSquareIndex(index), "");
    }
    // Labels are matched exactly: upper case, a swapped order and an extra character are all
    // refused.
    for (const char* label : {"", "e", "e9", "i4", "E4", "e44", "4e"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(ChessRules::getValueForSquareLabel(label), -1);
        EXPECT_EQ(ChessRules::getIndexForSquareLabel(label), -1);
    }
    ChessRules rules;
    // A label that is no square gives the same empty result as an empty square, so Get cannot tell
    // the two apart.
    EXPECT_FALSE(rules.Get("z9").has_value());
    EXPECT_FALSE(rules.Get("").has_value());
}

TEST(ChessRulesSquares, SwapColor) {
    EXPECT_EQ(ChessRules::swap_color(ChessRules::WHITE), ChessRules::BLACK);
    EXPECT_EQ(ChessRules::swap_color(ChessRules::BLACK), ChessRules::WHITE);
    // A value that is no colour turns into White.
    EXPECT_EQ(ChessRules::swap_color(-1), ChessRules::WHITE);
}

TEST(ChessRulesBoard, GetAndPieceLetterTables) {
    ChessRules rules;
    EXPECT_EQ(rules.Get("e1"), (Piece{PieceTypes::KING, ChessRules::WHITE}));
    EXPECT_EQ(rules.Get("d8"), (Piece{PieceTypes::QUEEN, ChessRules::BLACK}));
    EXPECT_FALSE(rules.Get("e4").has_value());
    // The size shows that the loop over 0 to 5 covers the whole map. The enum values serve as
    // indexes into PieceTypeStrings, so the two must keep the same order.
    ASSERT_EQ(ChessRules::String2PieceTypes.size(), 6u);
    for (int t = 0; t < 6; ++t) {
        const auto type = static_cast<PieceTypes>(t);
        EXPECT_EQ(ChessRules::String2PieceTypes.at(ChessRules::PieceTypeStrings[t]), type);
        EXPECT_EQ(ChessRules::PieceTypes2String.at(type), ChessRules::PieceTypeStrings[t]);
    }
}

TEST(ChessRulesBoard, AsciiOfTheStartPosition) {
    ChessRules rules;
    std::istringstream text(rules.ascii());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "   +------------------------+");
    EXPECT_EQ(lines[1], " 8 | r  n  b  q  k  b  n  r |");
    EXPECT_EQ(lines[4], " 5 | .  .  .  .  .  .  .  . |");
    EXPECT_EQ(lines[8], " 1 | R  N  B  Q  K  B  N  R |");
    EXPECT_EQ(lines[10], "     a  b  c  d  e  f  g  h");
}

TEST(ChessRulesBoard, LockIsReentrantAcrossCalls) {
    ChessRules rules;
    rules.Lock();
    // The same thread takes the lock twice, which would block for ever on a mutex that is not
    // recursive. Each Lock needs its own ReleaseLock.
    rules.Lock();
    EXPECT_EQ(rules.generate_fen(), ChessRules::DEFAULT_FEN);
    rules.ReleaseLock();
    rules.ReleaseLock();
}
