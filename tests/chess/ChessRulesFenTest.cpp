// FEN validation, loading and writing, and the setup tags that follow the starting position.
#include <gtest/gtest.h>

#include "ChessTestUtil.h"

// Passes FEN text in through the constructor, load and load_pgn, and compares it with what
// generate_fen and pgn write out again. Text that describes a consistent position must come back
// unchanged, castling rights that the pieces do not support are dropped, and text that load
// refuses leaves the current game as it was. validate_fen is static and only yields a code, so its
// cases need no board.
TEST(ChessRulesFen, RoundTripsByteForByte) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "8/8/8/8/8/8/8/8 w - - 0 1",
        "4k3/8/8/8/8/8/8/4K2R w K - 99 2147483647",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        ChessRules rules(fen);
        EXPECT_EQ(rules.generate_fen(), fen);
    }
}

TEST(ChessRulesFen, ValidateCodes) {
    struct Case {
        const char* fen;
        int code;
    };
    // In these cases 1 is a wrong number of fields, where a doubled space counts as an extra one,
    // 2 a move number outside 1 to 2147483647 or not made of digits alone, and 3 a bad half-move
    // clock. 7 is a wrong number of rows, 8 two digits side by side, even though 44 adds up to
    // eight squares, and 10 a row that does not fill eight squares. 11 is an en passant square on
    // the wrong side's rank: e3 arises from White's double step, so Black must be to move.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq  - 0 1", 1},
        {"", 1},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0", 2},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 x", 2},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1x", 2},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 +1", 2},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2147483648", 2},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1", 3},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 1.5 1", 3},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", 7},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1", 7},
        {"rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 8},
        {"rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10},
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10},
        // Rows are examined in order: a short first row is reported before a later double digit.
        {"rnbqkbn/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 10},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", 11},
        {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6 0 2", 11},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(ChessRules::validate_fen(c.fen), c.code);
    }
}

TEST(ChessRulesFen, MalformedFenIsRefusedAndChangesNothing) {
    const char* refused[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0",   // validate_fen
        "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", // unknown letter
        "rnbqkbnr/pppp ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1", // castling
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -K - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1", // en passant
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq z6 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e66 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1",    // second White king
    };
    // Starting from a set-up position and castling once gives the game something to lose in each
    // part: setup tags, changed castling rights and one entry of history.
    ChessRules rules("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    ASSERT_TRUE(Play(rules, {"e1g1"}));
    const std::string fen = rules.generate_fen();
    const std::string pgn = rules.pgn("\n", 0, true);
    for (const char* bad : refused) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rules.load(bad, false));
        // Board, written game and history are compared after each refusal, so a load that cleared
        // or half filled the state before finding the fault would show here. The cases share one
        // object, so damage from one would also carry into the next.
        EXPECT_EQ(rules.generate_fen(), fen);
        EXPECT_EQ(rules.pgn("\n", 0, true), pgn);
        EXPECT_EQ(rules.getHistory().size(), 1u);
    }
}

// A constructor has no result to report the refusal with, so a caller can tell only from the
// board, which has no pieces, White to move and the clocks at 0 and 1.
TEST(ChessRulesFen, RefusedFenAtConstructionGivesAnEmptyBoard) {
    ChessRules rules("not a position");
    EXPECT_EQ(rules.generate_fen(), "8/8/8/8/8/8/8/8 w - - 0 1");
    EXPECT_TRUE(rules.generate_moves(-1, std::nullopt, true).empty());
}

TEST(ChessRulesFen, CastlingRightsNeedKingAndRookAtHome) {
    struct Case {
        const char* fen;
        const char* castling;
    };
    // Rights come back in the order KQkq however they were written. Each right depends on its own
    // king and rook: with rooks left only on a8 and h1, KQkq shrinks to Kq, and a White king on f1
    // loses both White rights. The piece in the corner must be a rook of the right side, so a
    // Black knight on h1 costs White the K.
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1", "KQkq"},
        {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", "Kq"},
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", "kq"},
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQk"},
        {"r3k2r/8/8/8/8/8/8/R3K2n w KQkq - 0 1", "Qkq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ChessRules rules(c.fen);
        std::string fen = rules.generate_fen();
        // Cuts out the castling field, which starts three characters after the first space, past
        // the side letter and the second space. With the first space at 10 the field starts at 13,
        // and if the next space is at 17 the length is 17 - 10 - 3 = 4.
        EXPECT_EQ(fen.substr(fen.find(' ') + 3, fen.find(' ', fen.find(' ') + 3) - fen.find(' ') - 3), c.castling);
    }
    // A king standing on g1 with the right never castles off the board.
    ChessRules rules("4k3/8/8/8/8/8/8/6KR w K - 0 1");
    for (const Move& m : rules.generate_moves(-1, std::nullopt, true)) EXPECT_FALSE(m.isKSideCastle());
}

TEST(ChessRulesFen, SetupTagsFollowTheStartingPosition) {
    ChessRules start;
    EXPECT_EQ(start.generate_fen(), ChessRules::DEFAULT_FEN);
    EXPECT_EQ(start.pgn("\n", 0, true), "");

    ChessRules empty("8/8/8/8/8/8/8/8 w - - 0 1");
    // With no moves the text ends after the tags; the blank line that separates tags from moves
    // appears only once there is a move, as below.
    EXPECT_EQ(empty.pgn("\n", 0, true), "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n");

    // After a move the tags keep the starting FEN; loading the start position removes them.
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    ChessRules rules(fen);
    ASSERT_TRUE(Play(rules, {"e2e4"}));
    EXPECT_EQ(rules.pgn("\n", 0, true), "[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n1. e4");
    ASSERT_TRUE(rules.load(ChessRules::DEFAULT_FEN, false));
    EXPECT_EQ(rules.pgn("\n", 0, true), "");
    EXPECT_TRUE(rules.getHistory().empty());
}

// Clocks at the top of the 32-bit range stay there: every FEN written after a move loads again,
// the same through a PGN's FEN tag, and the half-move numbers read from them do not wrap.
TEST(ChessRulesFen, ClocksAtTheirLimitStayLoadable) {
    // Each case sits next to a different overflow. In the first, Black's move would push the move
    // number past 2147483647; in the second, the half-move clock is already full as well. In the
    // third, the clock fills after one move, and the move number is 2 to the power of 30, so
    // doubling it to count half-moves would leave the signed 32-bit range.
    const char* fens[] = {
        "4k3/8/8/8/8/8/8/R3K3 b - - 0 2147483647",
        "4k3/8/8/8/8/8/8/R3K3 w - - 2147483647 2147483647",
        "4k3/8/8/8/8/8/8/R3K3 b - - 2147483646 1073741824",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        for (bool throughPgn : {false, true}) {
            ChessRules rules;
            if (throughPgn) {
                ASSERT_TRUE(rules.load_pgn(std::string("[FEN \"") + fen + "\"]\n\n"));
            } else {
                ASSERT_TRUE(rules.load(std::string(fen)));
            }
            // Both lists hold the same rook and king shuffles, begun by whichever side is to move.
            // None is a capture or a pawn move, so the half-move clock is never reset and stays
            // under pressure for all four moves.
            const std::vector<std::string> moves = rules.isWhiteTurn()
                                                       ? std::vector<std::string>{"a1a2", "e8d8", "a2a1", "d8e8"}
                                                       : std::vector<std::string>{"e8d8", "a1a2", "d8e8", "a2a1"};
            for (const std::string& move : moves) {
                ASSERT_TRUE(Play(rules, {move})) << rules.generate_fen();
                const std::string written = rules.generate_fen();
                EXPECT_EQ(ChessRules::validate_fen(written), 0) << written;
                ChessRules again(written);
                EXPECT_EQ(again.generate_fen(), written);
                // A signed value that wrapped would turn negative, which is why being above zero
                // is enough of a check here.
                EXPECT_GT(rules.getMoveNumber(), 0);
                EXPECT_GT(rules.getHalfMoveNumber(), 0);
            }
        }
    }
}
