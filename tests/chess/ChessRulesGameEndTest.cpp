// Checkmate, stalemate, the draw rules, the game-over cache and the material count.
#include <gtest/gtest.h>

#include "ChessTestUtil.h"

// Puts positions to the separate end-of-game tests and to game_over, which has to agree with them:
// mate, stalemate, too little material, the fifty-move clock and threefold repetition each end the
// game, a mere check does not. Some positions are loaded ready-made, others are reached with Play
// and left with undo_move, because the clock, the repetition count and the cached answer must
// follow the game in both directions.
TEST(ChessRulesGameEnd, CheckmateAndStalemate) {
    ChessRules mate("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_TRUE(mate.in_check());
    EXPECT_TRUE(mate.in_checkmate());
    EXPECT_FALSE(mate.in_stalemate());
    EXPECT_TRUE(mate.game_over());

    ChessRules stale("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_FALSE(stale.in_check());
    EXPECT_TRUE(stale.in_stalemate());
    EXPECT_FALSE(stale.in_checkmate());
    EXPECT_TRUE(stale.game_over());

    ChessRules check("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1");
    EXPECT_TRUE(check.in_check());
    EXPECT_FALSE(check.in_checkmate());
    EXPECT_FALSE(check.game_over());
}

TEST(ChessRulesGameEnd, InsufficientMaterial) {
    struct Case {
        const char* name;
        const char* fen;
        bool insufficient;
    };
    // A draw needs a position in which no mate can arise at all. Two knights cannot force mate
    // against a bare king, yet mate is possible, so they count as enough. Bishops are judged by
    // square colour, not number: f6, g3 and a1 are all dark, while f3 and g3 differ.
    const Case cases[] = {
        {"kings only", "8/8/4k3/8/8/4K3/8/8 w - - 0 1", true},
        {"king and bishop", "8/8/4k3/8/8/4KB2/8/8 w - - 0 1", true},
        {"king and knight", "8/8/4k3/8/8/4KN2/8/8 w - - 0 1", true},
        {"two knights", "8/8/4k3/8/8/3NKN2/8/8 w - - 0 1", false},
        {"king and pawn", "8/8/4k3/8/8/4KP2/8/8 w - - 0 1", false},
        {"bishop against knight", "8/8/4kn2/8/8/4KB2/8/8 w - - 0 1", false},
        {"bishops of both sides on one colour", "8/8/4kb2/8/8/4K1B1/8/B7 w - - 0 1", true},
        {"bishops on both colours", "8/8/4k3/8/8/4KBB1/8/8 w - - 0 1", false},
        {"rook", "8/8/4k3/8/8/4KR2/8/8 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessRules rules(c.fen);
        EXPECT_EQ(rules.insufficient_material(), c.insufficient);
        EXPECT_EQ(rules.game_over(), c.insufficient);
    }
}

TEST(ChessRulesGameEnd, FiftyMoveBoundary) {
    ChessRules at99("4k3/8/8/8/8/8/8/R3K3 w - - 99 80");
    EXPECT_FALSE(at99.is_draw_50_move());
    EXPECT_FALSE(at99.game_over());
    // The clock counts half-moves, so this quiet rook move takes it from 99 to 100, fifty moves by
    // each side.
    ASSERT_TRUE(Play(at99, {"a1a2"}));
    EXPECT_TRUE(at99.is_draw_50_move());
    EXPECT_TRUE(at99.game_over());
    at99.undo_move();
    EXPECT_FALSE(at99.game_over());
    // A capture or a pawn move resets the clock.
    ChessRules capture("4k3/8/8/8/8/8/r7/R3K3 w - - 99 80");
    ASSERT_TRUE(Play(capture, {"a1a2"}));
    EXPECT_FALSE(capture.is_draw_50_move());

    // The clock in the FEN is enough by itself; no played moves are needed.
    ChessRules loaded("4k3/8/8/8/8/8/8/R3K3 w - - 100 80");
    EXPECT_TRUE(loaded.game_over());
}

TEST(ChessRulesGameEnd, ThreefoldRepetitionAcrossMakeAndUndo) {
    ChessRules rules;
    // Four half-moves bring both knights home. The starting position counts as the first
    // occurrence, so one cycle makes two and the second cycle makes three.
    const std::vector<std::string> cycle = {"g1f3", "g8f6", "f3g1", "f6g8"};
    ASSERT_TRUE(Play(rules, cycle));
    EXPECT_FALSE(rules.in_threefold_repetition());
    ASSERT_TRUE(Play(rules, {"g1f3", "g8f6", "f3g1"}));
    EXPECT_FALSE(rules.game_over());
    ASSERT_TRUE(Play(rules, {"f6g8"}));
    EXPECT_TRUE(rules.in_threefold_repetition());
    EXPECT_TRUE(rules.game_over());
    rules.undo_move();
    EXPECT_FALSE(rules.in_threefold_repetition());
    EXPECT_FALSE(rules.game_over());
    ASSERT_TRUE(Play(rules, {"f6g8"}));
    EXPECT_TRUE(rules.game_over());

    // The position after a double step differs from the same placement reached otherwise.
    ChessRules ep;
    // The placement after e2e4 stands here for the third time, but the first time carried the en
    // passant square e3, so only two occurrences match. Four more half-moves supply the third.
    ASSERT_TRUE(Play(ep, {"e2e4", "g8f6", "g1f3", "f6g8", "f3g1", "g8f6", "g1f3", "f6g8", "f3g1"}));
    EXPECT_FALSE(ep.in_threefold_repetition());
    ASSERT_TRUE(Play(ep, {"g8f6", "g1f3", "f6g8", "f3g1"}));
    EXPECT_TRUE(ep.in_threefold_repetition());
}

TEST(ChessRulesGameEnd, CacheIsWorkedOutAgainAfterEachChange) {
    ChessRules rules("7k/5Q2/8/6K1/8/8/8/8 w - - 0 1");
    EXPECT_FALSE(rules.game_over());
    EXPECT_FALSE(rules.game_over());
    ASSERT_TRUE(Play(rules, {"g5g6"}));
    EXPECT_TRUE(rules.game_over());
    rules.undo_move();
    EXPECT_FALSE(rules.game_over());
    // The same stalemate that g5g6 produced, now reached by loading. The false answer just before
    // it would persist if load kept the cache.
    ASSERT_TRUE(rules.load("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"));
    EXPECT_TRUE(rules.game_over());
}

// Counted from White's side: a missing Black knight gives 3, and a missing White queen against a
// missing Black pawn gives 1 - 9 = -8.
TEST(ChessRulesGameEnd, MaterialBalance) {
    EXPECT_EQ(ChessRules().GetMaterialBalance(), 0);
    EXPECT_EQ(ChessRules("rnbqkb1r/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1").GetMaterialBalance(), 3);
    EXPECT_EQ(ChessRules("rnbqkbnr/ppppppp1/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1").GetMaterialBalance(), -8);
}
