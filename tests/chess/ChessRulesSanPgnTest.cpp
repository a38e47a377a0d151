// SAN writing and reading, PGN writing and reading.
#include <gtest/gtest.h>

#include "ChessTestUtil.h"

namespace {

// Returns the SAN of a move given as "e7d8q". The text "(illegal)" stands for a move that getMove
// refuses, so a wrong case shows up as a readable difference and not as a failed dereference.
std::string San(const char* fen, const std::string& uci) {
    ChessRules rules(fen);
    std::optional<PieceTypes> promotion;
    // A fifth character is the promotion piece. at() throws for a letter that is not in the table.
    if (uci.size() == 5) promotion = ChessRules::String2PieceTypes.at(uci.substr(4, 1));
    const auto m = rules.getMove(uci.substr(0, 2), uci.substr(2, 2), promotion, true);
    return m ? *m->san : "(illegal)";
}

// The text is exactly what pgn writes with a width of 0: the tags, an empty line, and all the
// moves on one line, which the adjacent literals join into. Any change to the spacing breaks the
// comparison in both directions.
const char* const kOperaGame =
    "[Event \"Paris\"]\n"
    "[Site \"Paris FRA\"]\n"
    "[Date \"1858.??.??\"]\n"
    "[Round \"?\"]\n"
    "[White \"Paul Morphy\"]\n"
    "[Black \"Duke Karl / Count Isouard\"]\n"
    "[Result \"1-0\"]\n"
    "\n"
    "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6 "
    "9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 "
    "15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0";

}  // namespace

TEST(ChessRulesSan, WrittenMoves) {
    struct Case {
        const char* name;
        const char* fen;
        const char* uci;
        const char* san;
    };
    // The file letter is tried first, then the rank, then both. Of the queens on e4, h4 and h1,
    // the first is alone on its file (Qee1), the last shares the h-file but is alone on its rank
    // (Q1e1), and h4 shares both, so it needs the whole square (Qh4e1). Only legal rivals count:
    // the knight on c3, pinned by the bishop on a5, does not force "Nge2".
    const Case cases[] = {
        {"knights by file", "4k3/8/8/8/8/2N5/8/4K1N1 w - - 0 1", "c3e2", "Nce2"},
        {"knights by file, other", "4k3/8/8/8/8/2N5/8/4K1N1 w - - 0 1", "g1e2", "Nge2"},
        {"rooks by rank", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
        {"rooks by rank, other", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
        {"three queens, whole square", "1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h4e1", "Qh4e1"},
        {"three queens, file", "1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "e4e1", "Qee1"},
        {"three queens, rank", "1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "h1e1", "Q1e1"},
        {"pinned knight does not disambiguate", "4k3/8/8/b7/8/2N5/8/4K1N1 w - - 0 1", "g1e2", "Ne2"},
        {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
        {"promotion with capture and check", "3r1k2/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", "exd8=Q+"},
        {"under-promotion", "3r1k2/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N"},
        {"mate", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qxf7#"},
        {"castling with check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        {"queen-side castling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "O-O-O"},
        {"black pawn", ChessRules::DEFAULT_FEN.c_str(), "g1f3", "Nf3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(San(c.fen, c.uci), c.san);
    }
}

TEST(ChessRulesPgn, WrittenGames) {
    ChessRules rules;
    ASSERT_TRUE(Play(rules, {"e2e4", "e7e5", "g1f3"}));
    // A width of 0 means no wrapping, and a game from the usual start without tags gets no header.
    EXPECT_EQ(rules.pgn("\n", 0, true), "1. e4 e5 2. Nf3");
    ASSERT_TRUE(Play(rules, {"b8c6"}));
    // The break comes before "2." although " 2." would still fit into twelve columns (8 + 3 = 11).
    // A move number is not left at the end of a line without its move.
    EXPECT_EQ(rules.pgn("\n", 12, true), "1. e4 e5\n2. Nf3 Nc6");

    const std::string fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 5";
    ChessRules black(fen);
    ASSERT_TRUE(Play(black, {"g8f6", "b1c3"}));
    // A start other than the usual one needs the SetUp and FEN tags to be readable again. The
    // given line ending is used in the header too, and numbering goes on from the FEN: move 5 with
    // Black to move is written "5. ...".
    EXPECT_EQ(black.pgn("\r\n", 0, true),
              "[SetUp \"1\"]\r\n[FEN \"" + fen + "\"]\r\n\r\n5. ... Nf6 6. Nc3");
    // Without the header the text no longer says where the game started.
    EXPECT_EQ(black.pgn("\n", 0, false), "5. ... Nf6 6. Nc3");
    // Writing replays the game with FENs, so the position and history stay as they were.
    EXPECT_EQ(black.getHistory().size(), 2u);
    EXPECT_TRUE(black.getHistory()[0].fenAfterTheMove.has_value());
}

TEST(ChessRulesPgn, RealGameReadAndWrittenBackIdentically) {
    ChessRules rules;
    ASSERT_TRUE(rules.load_pgn(std::string(kOperaGame)));
    EXPECT_TRUE(rules.in_checkmate());
    // Seventeen moves by White and sixteen by Black make 33 entries.
    EXPECT_EQ(rules.getHistory().size(), 33u);
    EXPECT_EQ(rules.pgn("\n", 0, true), kOperaGame);
    // The wrapped form reads back to the same game.
    const std::string wrapped = rules.pgn("\n", 40, true);
    ChessRules again;
    ASSERT_TRUE(again.load_pgn(wrapped));
    EXPECT_EQ(again.pgn("\n", 0, true), kOperaGame);
}

TEST(ChessRulesPgn, ReadsOrdinaryMoveText) {
    struct Case {
        const char* name;
        const char* text;
        const char* moves;  // getHistoryAsString afterwards
    };
    // Only the main line enters the history. A closing bracket inside a brace comment does not end
    // a variation, and a semicolon comment swallows brackets and braces up to the end of its line.
    // Check signs are not verified: "Nf3+!?" is read although it gives no check.
    const Case cases[] = {
        {"plain", "1. e4 e5 2. Nf3", "e2e4 e7e5 g1f3"},
        {"result token", "1. e4 e5 1-0", "e2e4 e7e5"},
        {"draw token", "1. e4 e5 1/2-1/2", "e2e4 e7e5"},
        {"unfinished", "1. e4 e5 *", "e2e4 e7e5"},
        {"trailing blanks", "1. e4 e5 \n\n  ", "e2e4 e7e5"},
        {"marks and optional signs", "1. e4 e5 2. Nf3+!? Nc6?? 3. Bb5!", "e2e4 e7e5 g1f3 b8c6 f1b5"},
        {"comments", "1. e4 {the best\n move} e5 ; to the end of the line ) {\n2. Nf3",
         "e2e4 e7e5 g1f3"},
        {"annotations", "1. e4 $1 e5 $14 2. Nf3 $2", "e2e4 e7e5 g1f3"},
        {"variations", "1. e4 e5 (1... c5 2. Nf3 (2. c3 {a ) b} d5) d6) 2. Nf3 (2. f4) Nc6",
         "e2e4 e7e5 g1f3 b8c6"},
        {"black move numbers", "1. e4 1... e5 2.Nf3 2...Nc6 3. Bb5", "e2e4 e7e5 g1f3 b8c6 f1b5"},
        {"tags only", "[Event \"x\"]\n[Site \"y\"]\n", ""},
        {"no space after tags", "[Event \"x\"]1. e4", "e2e4"},
        {"comment before tags", "{ a file comment }\n[Event \"x\"]\n\n1. d4 *", "d2d4"},
        {"promotion without equals", "[FEN \"8/4P3/8/8/8/8/k7/4K3 w - - 0 1\"]\n\n1. e8Q", "e7e8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessRules rules;
        EXPECT_TRUE(rules.load_pgn(std::string(c.text)));
        // The history string has no promotion letter, so e8Q shows up as plain e7e8.
        EXPECT_EQ(rules.getHistoryAsString(), c.moves);
    }
}

TEST(ChessRulesPgn, UnreadableTextResetsTheEngine) {
    // The reader is strict about moves: coordinates in place of SAN, a lower-case knight, a
    // needless file letter and castling written with zeros all fail. So do comments, variations
    // and tags left open, a tag value without quotes, a FEN of five fields and one with two White
    // kings.
    const char* cases[] = {
        "1. e4 e9",
        "1. e4 e5 2. e2e4",
        "1. e4 e5 2. nf3",
        "1. e4 e5 2. Ngf3",
        "1. e4 e5 2. Nf3 Nc6 3. 0-0",
        "1. e4 {never closed",
        "1. e4 (1. d4 d5",
        "[Event \"x\n",
        "[Event x]\n1. e4",
        "[FEN \"8/8/8/8/8/8/8/8 w - - 0\"]\n\n1. e4",
        "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1\"]\n\n*",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The engine begins in another position with one move played, so the checks below can tell
        // a reset to the usual start from a position merely left alone.
        ChessRules rules("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
        ASSERT_TRUE(Play(rules, {"e2e4"}));
        EXPECT_FALSE(rules.load_pgn(std::string(text)));
        EXPECT_EQ(rules.generate_fen(), ChessRules::DEFAULT_FEN);
        EXPECT_TRUE(rules.getHistory().empty());
        // The empty text shows that tags read before the error are gone as well.
        EXPECT_EQ(rules.pgn("\n", 0, true), "");
    }
}

TEST(ChessRulesPgn, FenTagAndEscapedValues) {
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    ChessRules rules;
    // Inside a tag value a backslash stands before a quote or another backslash. The reader takes
    // it away and the writer puts it back, so the stored value is the plain text.
    ASSERT_TRUE(rules.load_pgn("[White \"A \\\"quoted\\\" name \\\\ here\"]\n[FEN \"" + fen + "\"]\n\n1. e4 Kd7"));
    EXPECT_EQ(rules.getHistoryAsString(), "e2e4 e8d7");
    EXPECT_EQ(rules.getHistory()[0].fenBeforeTheMove, fen);
    // The input had no SetUp tag; the writer adds it in front of FEN.
    EXPECT_EQ(rules.pgn("\n", 0, true),
              "[White \"A \\\"quoted\\\" name \\\\ here\"]\n[SetUp \"1\"]\n[FEN \"" + fen + "\"]\n\n1. e4 Kd7");
}

TEST(ChessRulesPgn, InputOfAnyLengthWithoutDeepRecursion) {
    std::string text = "1. e4 {" + std::string(2'000'000, 'x') + "} e5 ";
    // Two hundred thousand nested variations would use up the call stack if each level were a
    // function call of its own, so the depth has to be counted instead.
    text += std::string(200'000, '(') + "1... d5" + std::string(200'000, ')');
    // A long game: knights out and back, with clocks that never run out.
    for (int i = 0; i < 300; ++i) text += " Nf3 Nf6 Ng1 Ng8";
    text += std::string(100'000, ' ');
    ChessRules rules;
    ASSERT_TRUE(rules.load_pgn(text));
    // Each of the 300 rounds adds four half-moves, and e4 e5 add two. Every round ends in the same
    // position, so reading has to go on past repetitions and past a clock of 100.
    EXPECT_EQ(rules.getHistory().size(), 2u + 1200u);
}

// Tags are kept in their first order with the last value of a repeated key, in time linear in
// their number: a pasted text of 100,000 tags is read while the engine's lock is held.
TEST(ChessRulesPgn, ManyTagsKeepTheirOrderAndLastValue) {
    constexpr int COUNT = 100'000;
    std::string text;
    for (int i = 0; i < COUNT; ++i) text += "[T" + std::to_string(i) + " \"v" + std::to_string(i) + "\"]\n";
    // The repeated key comes after all the others, so a writer that moved it to the end would be
    // noticed.
    text += "[T7 \"again\"]\n\n1. e4 e5";
    ChessRules rules;
    ASSERT_TRUE(rules.load_pgn(text));
    const std::string written = rules.pgn("\n", 0, true);
    // A result of 0 from rfind with position 0 means that the text starts with these two tags.
    EXPECT_EQ(written.rfind("[T0 \"v0\"]\n[T1 \"v1\"]\n", 0), 0u);
    EXPECT_NE(written.find("[T6 \"v6\"]\n[T7 \"again\"]\n[T8 \"v8\"]\n"), std::string::npos);
    // The quotes belong to the pattern; without them v70 or v7000 would match as well.
    EXPECT_EQ(written.find("\"v7\""), std::string::npos);
    // The last tag is followed directly by the empty line and the moves, so no second T7 was
    // appended.
    EXPECT_NE(written.find("[T99999 \"v99999\"]\n\n1. e4 e5"), std::string::npos);
}

// A move token that begins with a byte outside ASCII (a pasted figurine) is refused like any
// other unreadable move, in SAN and in PGN.
TEST(ChessRulesSan, TokensWithBytesOutsideAsciiAreRefused) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\x98f3"
    // in one piece would be a single escape that is too large. Where char is signed these bytes
    // are negative, so character functions and table lookups need them as unsigned char.
    const char* tokens[] = {"\xe2\x99\x98" "f3", "\xc3\xa9" "4", "\xff", "N\xe2\x99\x98", "\x80" "e4"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        ChessRules rules;
        EXPECT_FALSE(rules.load_pgn(std::string("1. ") + token));
        EXPECT_EQ(rules.generate_fen(), ChessRules::DEFAULT_FEN);
    }
}

// Found by fuzzing: a "Result" tag whose value is no result ("0-0") was written as the last
// element of the move text, which the reader then refused. Only the four results end the text.
TEST(ChessRulesPgn, WrittenTextReadsBackWhateverTheResultTag) {
    struct Case {
        const char* result;
        const char* moveText;
    };
    const Case cases[] = {
        {"0-0", "1. e4 e6 2. d4"},
        {"", "1. e4 e6 2. d4"},
        {"1-0", "1. e4 e6 2. d4 1-0"},
        {"1/2-1/2", "1. e4 e6 2. d4 1/2-1/2"},
        {"*", "1. e4 e6 2. d4 *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ChessRules rules;
        // The move text ends in 1-0 in every case, whatever the tag says. The output follows the
        // tag: "*" gives "*", and a tag that holds no result gives no ending at all. The variation
        // and the $1 are not written back.
        ASSERT_TRUE(rules.load_pgn(std::string("[Result \"") + c.result + "\"]\n\n1. e4 e6 (1... d6) 2. d4 $1 1-0"));
        const std::string written = rules.pgn("\n", 0, true);
        EXPECT_EQ(written, std::string("[Result \"") + c.result + "\"]\n\n" + c.moveText);
        ChessRules again;
        ASSERT_TRUE(again.load_pgn(written));
        // Writing, reading and writing again must give the same text, so nothing is lost or added
        // on the second round.
        EXPECT_EQ(again.pgn("\n", 0, true), written);
    }
}
