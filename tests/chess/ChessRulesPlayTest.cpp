// Playing and taking back moves, the history, move lookups, move numbers and position counts.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>

#include "ChessTestUtil.h"

namespace {

int Sq(const char* label) {
    return ChessRules::getValueForSquareLabel(label);
}

// Holds what must be the same after a move and its undo. The FEN alone is not enough: it shows
// neither how often a position has occurred nor how long the history is. The defaulted comparison
// covers every member, so a field added later is compared without further work.
struct Snapshot {
    std::string fen;
    std::string ascii;
    int halfMove;
    bool threefold;
    size_t historySize;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(ChessRules& r) {
    return {r.generate_fen(), r.ascii(), r.getHalfMoveNumber(), r.in_threefold_repetition(), r.getHistory().size()};
}

}  // namespace

TEST(ChessRulesPlay, MakeAndUndoRestoreEverythingOnRandomGames) {
    std::mt19937 random(7);
    const char* starts[] = {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            ChessRules::DEFAULT_FEN.c_str(), "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"};
    for (const char* fen : starts) {
        ChessRules rules(fen);
        std::vector<Snapshot> before;
        std::vector<Move> played;
        // The loop relies on game_over() to stop it where no moves are left, since the remainder
        // by moves.size() below needs at least one.
        for (int ply = 0; ply < 80 && !rules.game_over(); ++ply) {
            const auto moves = rules.generate_moves(-1, std::nullopt, true);
            const Move m = moves[random() % moves.size()];
            // The snapshot is taken before the move, so before[i] is the position in which
            // played[i] was made. The two lists grow and shrink together.
            before.push_back(Take(rules));
            // Even plies store FENs in the history and odd plies do not, so undoing is tried on
            // both kinds of entry and has to work without the stored text.
            const auto entry = rules.make_move(m, ply % 2 == 0);
            ASSERT_TRUE(entry.has_value());
            EXPECT_EQ(entry->move, m);
            EXPECT_EQ(entry->fenBeforeTheMove.has_value(), ply % 2 == 0);
            played.push_back(m);
        }
        while (!played.empty()) {
            const auto undone = rules.undo_move();
            ASSERT_TRUE(undone.has_value());
            // undo_move returns the move it took back, which must be the last one played.
            EXPECT_EQ(*undone, played.back());
            EXPECT_EQ(Take(rules), before.back());
            played.pop_back();
            before.pop_back();
        }
        EXPECT_EQ(rules.generate_fen(), fen);
        // With nothing left to take back, undo_move gives an empty result and leaves the position
        // alone.
        EXPECT_FALSE(rules.undo_move().has_value());
    }
}

TEST(ChessRulesPlay, CastlingMovesTheRookAndClearsRights) {
    ChessRules rules("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    ASSERT_TRUE(Play(rules, {"e1g1"}));
    // Castling is given as the king's move, and the rook goes from h1 to f1 with it. White's two
    // rights vanish while Black's stay, and the half-move clock rises from 0 to 1, as no pawn
    // moved and nothing was taken.
    EXPECT_EQ(rules.generate_fen(), "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1");
    ASSERT_TRUE(Play(rules, {"e8c8"}));
    EXPECT_EQ(rules.generate_fen(), "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2");
    rules.undo_move();
    rules.undo_move();
    EXPECT_EQ(rules.generate_fen(), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
}

TEST(ChessRulesPlay, RookMovesAndCapturesWithdrawRights) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<std::string> moves;
        const char* castling;
    };
    // A right is lost when the rook leaves its corner or is taken there. The move a1a8 does both:
    // White loses Q and Black loses q, so KQkq becomes Kk. Coming back does not restore a right:
    // after h1h2, a8b8 and h2h1 all rooks but Black's are at home, and still only Qk is left.
    const Case cases[] = {
        {"rook leaves h1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"h1h5"}, "Qkq"},
        {"capture on a8", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8"}, "Kk"},
        {"rook comes back to its corner", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
         {"h1h2", "a8b8", "h2h1"}, "Qk"},
        {"king steps", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1f1"}, "kq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessRules rules(c.fen);
        ASSERT_TRUE(Play(rules, c.moves));
        std::istringstream fields(rules.generate_fen());
        std::string placement, side, castling;
        // Castling is the third field of a FEN; the first two are read only to get past them.
        fields >> placement >> side >> castling;
        EXPECT_EQ(castling, c.castling);
    }
}

TEST(ChessRulesPlay, EnPassantAndPromotionAndTheirUndo) {
    ChessRules rules("4k3/8/8/3Pp3/8/8/8/4K3 w - e6 3 10");
    ASSERT_TRUE(Play(rules, {"d5e6"}));
    // The taken pawn disappears from e5, not from the target square e6, and the clock falls from 3
    // to 0. The undo has to put back that pawn, the en passant square and the old clock.
    EXPECT_EQ(rules.generate_fen(), "4k3/8/4P3/8/8/8/8/4K3 b - - 0 10");
    rules.undo_move();
    EXPECT_EQ(rules.generate_fen(), "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 3 10");

    ChessRules promo("1n2k3/P7/8/8/8/8/8/4K3 w - - 5 30");
    ASSERT_TRUE(Play(promo, {"a7b8n"}));
    EXPECT_EQ(promo.Get("b8"), (Piece{PieceTypes::KNIGHT, ChessRules::WHITE}));
    EXPECT_EQ(promo.generate_fen(), "1N2k3/8/8/8/8/8/8/4K3 b - - 0 30");
    promo.undo_move();
    // Undoing a promotion has to turn the knight back into a pawn on a7 and return Black's knight
    // to b8, with the clock at 5 again.
    EXPECT_EQ(promo.generate_fen(), "1n2k3/P7/8/8/8/8/8/4K3 w - - 5 30");
}

TEST(ChessRulesPlay, DoubleStepSetsTheEnPassantSquareAndMoveNumberGrowsAfterBlack) {
    ChessRules rules;
    const auto entry = rules.getMove("e2", "e4", std::nullopt, false);
    ASSERT_TRUE(entry);
    rules.make_move(*entry, true);
    // The FEN names e3 after the double step although no Black pawn could take there.
    EXPECT_EQ(rules.generate_fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(rules.getMoveNumber(), 1);
    EXPECT_EQ(rules.getHalfMoveNumber(), 1);
    ASSERT_TRUE(Play(rules, {"e7e5"}));
    EXPECT_EQ(rules.getMoveNumber(), 2);
    EXPECT_EQ(rules.getHalfMoveNumber(), 2);
    ASSERT_TRUE(Play(rules, {"g1f3"}));
    EXPECT_EQ(rules.getHistoryAsString(), "e2e4 e7e5 g1f3");
    const auto history = rules.getHistory();
    ASSERT_EQ(history.size(), 3u);
    // An entry records the state before its own move. For g1f3 that is move 2, a clock of 0 after
    // Black's pawn move, and e6 as the en passant square.
    EXPECT_EQ(history[2].fenBeforeTheMove, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
    EXPECT_EQ(history[2].move_number, 2);
    EXPECT_EQ(history[2].half_moves, 0);
    EXPECT_EQ(history[2].ep_square, Sq("e6"));
    EXPECT_EQ(history[2].kingWhite, Sq("e1"));

    ChessRules fromFen("8/8/8/8/8/8/8/K6k b - - 0 7");
    // The half-move number counts plies from move 1: move 7 with Black to move gives 2 * (7 - 1) +
    // 1 = 13.
    EXPECT_EQ(fromFen.getHalfMoveNumber(), 13);
    EXPECT_EQ(ChessRules().getHistoryAsString(), "");
}

TEST(ChessRulesPlay, GetMoveAndUnchosenPromotion) {
    ChessRules rules("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const auto step = rules.getMove("e2", "e4", PieceTypes::QUEEN, true);
    ASSERT_TRUE(step);
    // A promotion piece passed along with an ordinary move is ignored, so callers may pass one
    // every time.
    EXPECT_EQ(step->flags, BITS::BIG_PAWN);
    EXPECT_EQ(step->san, "e4");
    EXPECT_EQ(step->fromPretty, "e2");
    EXPECT_EQ(step->toPretty, "e4");
    EXPECT_FALSE(rules.getMove("e2", "e5", std::nullopt, true));
    EXPECT_FALSE(rules.getMove("e9", "e4", std::nullopt, true));

    ChessRules promo("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    const auto unchosen = promo.getMove("e7", "e8", std::nullopt, true);
    ASSERT_TRUE(unchosen);
    EXPECT_TRUE(unchosen->isPromotion());
    // A promotion without a chosen piece comes back with PAWN as its mark, so a caller can see
    // that the choice is still open. A piece that cannot be chosen, such as the king, gives the
    // same mark.
    EXPECT_EQ(unchosen->promotion, PieceTypes::PAWN);
    EXPECT_EQ(unchosen->san, "e8=P");
    EXPECT_EQ(promo.getMove("e7", "e8", PieceTypes::KING, false)->promotion, PieceTypes::PAWN);
    const auto queen = promo.getMove("e7", "e8", PieceTypes::QUEEN, true);
    ASSERT_TRUE(queen);
    EXPECT_EQ(queen->promotion, PieceTypes::QUEEN);
    EXPECT_EQ(queen->san, "e8=Q");
    ChessRules checking("8/4P3/8/8/k7/8/8/4K3 w - - 0 1");
    // From e8 the new queen looks down the diagonal to a4, hence the plus sign. With the king on
    // a2, as above, it gives no check.
    EXPECT_EQ(checking.getMove("e7", "e8", PieceTypes::QUEEN, true)->san, "e8=Q+");

    // A promotion without its piece never reaches the board, and nor does a move from nowhere.
    const std::string fen = promo.generate_fen();
    EXPECT_FALSE(promo.make_move(*unchosen, true));
    Move king = *queen;
    king.promotion = PieceTypes::KING;
    EXPECT_FALSE(promo.make_move(king, true));
    Move fromEmpty = *queen;
    fromEmpty.from = Sq("d4");
    EXPECT_FALSE(promo.make_move(fromEmpty, true));
    fromEmpty.from = 200;
    EXPECT_FALSE(promo.make_move(fromEmpty, true));
    // A refused move must change neither the position nor the history. The last line then shows
    // that the engine still accepts a proper one.
    EXPECT_EQ(promo.generate_fen(), fen);
    EXPECT_TRUE(promo.getHistory().empty());
    EXPECT_TRUE(promo.make_move(*queen, true));
}

TEST(ChessRulesPlay, RandomMoveIsLegalAndPretty) {
    ChessRules rules;
    for (int i = 0; i < 20; ++i) {
        // The move is drawn but not played, so all twenty draws come from the start position.
        const auto m = rules.GetRandomNextMove();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->san.has_value());
        // getMove gives nothing for an illegal move, which makes it the test of legality here.
        EXPECT_TRUE(rules.getMove(*m->fromPretty, *m->toPretty, m->promotion, false).has_value());
    }
    ChessRules mated("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_FALSE(mated.GetRandomNextMove());
}

TEST(ChessRulesPlay, PlyAndMoveNumberConversions) {
    // The move number is ply / 2 + 1 in whole numbers, so plies 2 and 3 both belong to move 2, and
    // ply 10 to move 6.
    const std::pair<int, int> plyToMove[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {10, 6}};
    for (auto [ply, move] : plyToMove) EXPECT_EQ(ChessRules::CalculateMoveNumberFromPly(ply), move) << ply;
    // The other way round it is 2 * (move - 1), plus 1 when the second argument is false, meaning
    // Black's turn.
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(1, true), 0);
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(1, false), 1);
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(2, true), 2);
    // Numbers from outside input at the edge of the range saturate instead of wrapping.
    constexpr int MAX = std::numeric_limits<int>::max();
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(MAX, true), MAX);
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(MAX, false), MAX);
    // This is the largest move number that still fits for White: 2 * 1073741823 = 2147483646. The
    // next one would pass the range of int.
    EXPECT_EQ(ChessRules::CalculatePlyFromMoveNumber(1073741824, true), 2147483646);
    // Halving comes before adding 1, so even the largest ply cannot overflow: 1073741823 + 1.
    EXPECT_EQ(ChessRules::CalculateMoveNumberFromPly(MAX), 1073741824);
    EXPECT_EQ(ChessRules::CalculateMoveNumberFromPly(MAX - 1), 1073741824);
    ChessRules late("4k3/8/8/8/8/8/8/R3K3 b - - 0 2147483647");
    // A FEN can carry such a number into the engine, so its own half-move number has to saturate
    // as well.
    EXPECT_EQ(late.getHalfMoveNumber(), MAX);
}
