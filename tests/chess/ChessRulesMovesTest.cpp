// Move generation, the legality filter, attack tests and premove candidates.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChessTestUtil.h"

namespace {

// Squares are numbered row by row from a8 = 0 with sixteen values per row, so e2 is 6 * 16 + 4 =
// 100. A label that names no square gives -1, which generate_moves reads as "the whole board", so
// a mistyped label here widens the request and does not stop the test.
int Sq(const char* label) {
    return ChessRules::getValueForSquareLabel(label);
}

bool Has(const std::vector<std::string>& list, const std::string& move) {
    return std::find(list.begin(), list.end(), move) != list.end();
}

}  // namespace

TEST(ChessRulesMoves, StartPositionInGenerationOrder) {
    ChessRules rules;
    // The lists are compared as vectors, so the order counts as much as the content. Square
    // numbers grow from a8 to h1, which puts the pawns of the second rank before the knights of
    // the first, and each pawn's single step before its double step.
    EXPECT_EQ(UciList(rules.generate_moves(-1, std::nullopt, true)),
              (std::vector<std::string>{"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4",
                                        "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4",
                                        "b1a3", "b1c3", "g1f3", "g1h3"}));
    // The piece filter drops the other pieces and leaves the order of the rest alone.
    EXPECT_EQ(UciList(rules.generate_moves(-1, PieceTypes::KNIGHT, true)),
              (std::vector<std::string>{"b1a3", "b1c3", "g1f3", "g1h3"}));
    const auto moves = rules.generate_moves(Sq("e2"), std::nullopt, true);
    ASSERT_EQ(moves.size(), 2u);
    // Index 1 is e2e4, as the single step comes first. EXPECT_EQ on the flags also shows that no
    // other bit is set beside BIG_PAWN.
    EXPECT_EQ(moves[1].flags, BITS::BIG_PAWN);
    EXPECT_EQ(moves[1].color, ChessRules::WHITE);
    // Generated moves carry no SAN; getMove adds it when its last argument is true.
    EXPECT_FALSE(moves[1].san.has_value());
    // The value 8 lies just right of h8, in the unused half of the first row, and 500 lies past
    // the last row. Both give an empty list, unlike -1, which asks for all squares.
    EXPECT_TRUE(rules.generate_moves(8, std::nullopt, true).empty());
    EXPECT_TRUE(rules.generate_moves(500, std::nullopt, true).empty());
}

TEST(ChessRulesMoves, PromotionsInOrderWithFlags) {
    ChessRules rules("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1");
    const auto moves = rules.generate_moves(Sq("e7"), std::nullopt, true);
    // The push to e8 comes before the capture on d8, and within each target the pieces run queen,
    // rook, bishop, knight. Code that picks a promotion by its index depends on this order.
    EXPECT_EQ(UciList(moves), (std::vector<std::string>{"e7e8q", "e7e8r", "e7e8b", "e7e8n",
                                                        "e7d8q", "e7d8r", "e7d8b", "e7d8n"}));
    for (const Move& m : moves) {
        EXPECT_TRUE(m.isPromotion());
        EXPECT_EQ(m.isCapture(), m.to == Sq("d8"));
    }
    // Four pushes fill indexes 0 to 3, so index 4 is the first capture, e7d8q.
    EXPECT_EQ(moves[4].captured, PieceTypes::ROOK);
}

TEST(ChessRulesMoves, EnPassantCaptureAfterDoubleStep) {
    ChessRules rules("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
    // The FEN has no en passant square; it is the double step played here that sets e3 and gives
    // the pawn on d4 its capture.
    ASSERT_TRUE(Play(rules, {"e2e4"}));
    const auto moves = rules.generate_moves(Sq("d4"), std::nullopt, true);
    auto ep = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return m.isEPCapture(); });
    ASSERT_NE(ep, moves.end());
    EXPECT_EQ(Uci(*ep), "d4e3");
    EXPECT_EQ(ep->captured, PieceTypes::PAWN);
    // An en passant capture has a flag of its own. isCapture() is false for it although captured
    // is filled, so code that wants all captures has to ask isEPCapture() as well.
    EXPECT_FALSE(ep->isCapture());
}

TEST(ChessRulesMoves, EnPassantNeedsThePawnThatPassed) {
    // The FEN names e6, but no Black pawn stands on e5: nothing can be taken there.
    ChessRules rules("4k3/8/8/3P1n2/8/8/8/4K3 w - e6 0 1");
    EXPECT_FALSE(Has(UciList(rules.generate_moves(Sq("d5"), std::nullopt, true)), "d5e6"));
}

TEST(ChessRulesMoves, CastlingConditions) {
    struct Case {
        const char* name;
        const char* fen;
        bool kingSide;
        bool queenSide;
    };
    // The king must not stand on, cross or reach an attacked square, while the rook may. That is
    // why a rook on b4 changes nothing: going to c1 the king touches only e1, d1 and c1. An own
    // piece on b1 still forbids it, because the rook has to pass that square.
    const Case cases[] = {
        {"both free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
        {"king in check", "r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq - 0 1", false, false},
        {"passes attacked f1", "r3k2r/8/8/8/5r2/8/8/R3K2R w KQkq - 0 1", false, true},
        {"target g1 attacked", "r3k2r/8/8/8/6r1/8/8/R3K2R w KQkq - 0 1", false, true},
        {"d1 attacked", "r3k2r/8/8/8/3r4/8/8/R3K2R w KQkq - 0 1", true, false},
        {"b1 attacked is fine", "r3k2r/8/8/8/1r6/8/8/R3K2R w KQkq - 0 1", true, true},
        {"b1 occupied", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", true, false},
        {"f1 occupied", "r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1", false, true},
        {"no rights", "r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessRules rules(c.fen);
        const auto all = UciList(rules.generate_moves(-1, std::nullopt, true));
        // A king step covers one square, so e1g1 and e1c1 in the list can only be castling.
        EXPECT_EQ(Has(all, "e1g1"), c.kingSide);
        EXPECT_EQ(Has(all, "e1c1"), c.queenSide);
        // The king's own square gives the same castling moves; another square none.
        EXPECT_EQ(UciList(rules.generate_moves(Sq("e1"), std::nullopt, true)),
                  [&] {
                      // Filtering the full list keeps its order, so the comparison also proves
                      // that asking for one square does not reorder the king's moves.
                      std::vector<std::string> fromKing;
                      for (const auto& m : all) if (m.substr(0, 2) == "e1") fromKing.push_back(m);
                      return fromKing;
                  }());
        // Castling belongs to the king: asking for the rook's square a1 must not list it a second
        // time.
        for (const auto& m : UciList(rules.generate_moves(Sq("a1"), std::nullopt, true))) {
            EXPECT_NE(m.substr(0, 2), "e1");
        }
    }
    // Castling comes last, king side first.
    ChessRules rules("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const auto all = UciList(rules.generate_moves(-1, std::nullopt, true));
    // Without two entries the index size() - 2 would wrap around, as size() is unsigned, so the
    // test stops here first.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], "e1g1");
    EXPECT_EQ(all.back(), "e1c1");
}

TEST(ChessRulesMoves, PinnedPieceHasOnlyPseudoLegalMoves) {
    ChessRules rules("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
    EXPECT_TRUE(rules.generate_moves(Sq("e2"), std::nullopt, true).empty());
    // The third argument switches the legality filter. Without it the knight has c1, c3, d4, f4,
    // g1 and g3; with it none remain, since each one opens the e-file to the rook on e7.
    EXPECT_EQ(rules.generate_moves(Sq("e2"), std::nullopt, false).size(), 6u);
    // A pinned rook still moves along the pin and may take the pinner.
    ChessRules rook("4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1");
    EXPECT_EQ(UciList(rook.generate_moves(Sq("e2"), std::nullopt, true)),
              (std::vector<std::string>{"e2e3", "e2e4", "e2e5", "e2e6", "e2e7"}));
}

TEST(ChessRulesMoves, EnPassantThatExposesTheKingIsIllegal) {
    // All four pieces stand on the fifth rank: king a5, pawns b5 and c5, rook h5. Taking on c6
    // removes both pawns from that rank at once, so the filter has to test the king after the
    // captured pawn is gone too. Looking at the moving pawn alone would still find c5 in the way.
    ChessRules rules("8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1");
    EXPECT_FALSE(Has(UciList(rules.generate_moves(-1, std::nullopt, true)), "b5c6"));
    EXPECT_TRUE(Has(UciList(rules.generate_moves(-1, std::nullopt, false)), "b5c6"));
}

TEST(ChessRulesMoves, PawnAttacksOnlyForward) {
    struct Case {
        const char* fen;
        bool check;
    };
    // A White pawn on e4 attacks d5 and f5, not d3 or f3.
    const Case cases[] = {
        {"8/8/8/3k4/4P3/8/8/K7 b - - 0 1", true},
        {"8/8/8/5k2/4P3/8/8/K7 b - - 0 1", true},
        {"8/8/8/8/4P3/3k4/8/K7 b - - 0 1", false},
        {"8/8/8/8/4P3/5k2/8/K7 b - - 0 1", false},
        {"k7/8/8/8/4p3/3K4/8/8 w - - 0 1", true},
        {"k7/8/8/3K4/4p3/8/8/8 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ChessRules rules(c.fen);
        // in_check() asks about the side to move, so the side letter in each FEN decides which
        // king is tested. The last two cases mirror the rule for a Black pawn, which attacks
        // towards the first rank.
        EXPECT_EQ(rules.in_check(), c.check);
    }
}

TEST(ChessRulesMoves, OddPositionsAreSafe) {
    // No king at all, a pawn on its promotion row, pieces on the board edges.
    const char* fens[] = {
        "8/8/8/8/8/8/8/8 w - - 0 1",
        "P6P/8/8/8/8/8/8/p6p w - - 0 1",
        "P6P/8/8/8/8/8/8/p6p b - - 0 1",
        "RNBQ1BNR/8/8/8/8/8/8/rnbq1bnr w - - 0 1",
        "7k/8/8/8/8/8/8/QQQQQQQQ b - - 0 1",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        ChessRules rules(fen);
        const auto moves = rules.generate_moves(-1, std::nullopt, true);
        for (const Move& m : moves) {
            // The moves were generated for the starting position, so each one must be playable
            // there, and the undo at the end of the loop has to bring that position back before
            // the next one is tried.
            ASSERT_TRUE(rules.make_move(m, true).has_value());
            rules.in_check();
            // The result is dropped on purpose: the call only has to get through the position
            // after the move, for example one with no king to look for.
            rules.generate_moves(-1, std::nullopt, true);
            rules.undo_move();
        }
        EXPECT_EQ(rules.generate_fen(), fen);
        rules.game_over();
    }
    ChessRules lastRow("P6k/8/8/8/8/8/8/K7 w - - 0 1");
    // Square 0 is a8. A White pawn moves by subtracting 16, so from here a step would lead to -16,
    // off the board.
    EXPECT_TRUE(lastRow.generate_moves(0, std::nullopt, true).empty());
}

TEST(ChessRulesMoves, PremoveCandidates) {
    // Black to move; White's rook on a1 waits. A Black piece on a4 does not stop it, a White one on a6 does.
    ChessRules rules("k7/8/P7/8/n7/8/8/R3K3 b - - 0 1");
    std::vector<std::string> aFile;
    for (const Move& m : rules.generatePremoveMoves(Sq("a1"))) {
        // Rows are sixteen values apart, so a remainder of 0 means the a-file; the rook's moves
        // along the first rank are left out.
        if (m.to % 16 == 0) aFile.push_back(ChessRules::getLabelForSquareValue(m.to) + (m.isCapture() ? "x" : ""));
    }
    // The own pawn on a6 is a target marked as a capture, since Black may take it before the
    // premove is played. It also ends the line, so a7 and a8 are missing.
    EXPECT_EQ(aFile, (std::vector<std::string>{"a2", "a3", "a4x", "a5", "a6x"}));

    ChessRules pawn("4k3/8/8/8/8/4n3/4P3/4K3 b - - 0 1");
    const auto moves = pawn.generatePremoveMoves(Sq("e2"));
    std::vector<std::string> got;
    for (const Move& m : moves) got.push_back(Uci(m) + (m.isCapture() ? "x" : ""));
    // Premoves ignore what may change with Black's move. The knight on e3 blocks neither step, and
    // the empty squares d3 and f3 are offered as captures.
    EXPECT_EQ(got, (std::vector<std::string>{"e2e3", "e2e4", "e2d3x", "e2f3x"}));
    ChessRules blocked("4k3/8/8/8/4n3/8/4P3/4K3 b - - 0 1");
    // A Black piece standing on the target of the double step does remove that move, unlike one on
    // the square passed over.
    EXPECT_FALSE(Has(UciList(blocked.generatePremoveMoves(Sq("e2"))), "e2e4"));

    // Only pieces of the side not to move have premoves.
    EXPECT_TRUE(pawn.generatePremoveMoves(Sq("e3")).empty());
    // An empty square and a value off the board both give an empty list, so callers need no check
    // of their own.
    EXPECT_TRUE(pawn.generatePremoveMoves(Sq("a5")).empty());
    EXPECT_TRUE(pawn.generatePremoveMoves(-3).empty());
}
