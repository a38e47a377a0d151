// Moves on a real 2D board under the manual clock: every kind of move, its timing, one
// post-processing, and whole random games that the board must follow square by square.
#include "BoardFixture.h"
#include "BoardMoveCases.h"

#include "core/ChessUtils_Position.h"
#include "runtime/Debug.h"

namespace {

using namespace boardtest;

// Plays moves on a board and compares it with a separate rules object that holds the same game.
// The move is taken from the rules while they still hold the old position, then given to the
// board, and only after the board has finished do the rules make it too, so the two can be
// compared. Instant moves report through the callback before the call returns; animated ones need
// frames to be run until it fires. Boards built inside loops are destroyed at the end of each
// pass.
class BoardMoves : public BoardFixture {};

TEST_F(BoardMoves, EveryKindOfMoveEndsWithTheRightPiecesAndOnePostProcessing) {
    const auto cases = AllMoveCases();
    // Twelve cases in four modes give 48 boards, each built fresh from the case's own position.
    for (bool fast : {false, true}) {
        for (bool instant : {true, false}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (instant ? " instant" : " animated") + (fast ? " fast" : ""));
                auto* board = MakeBoard(nullptr, c.fen);
                board->fastPieces = fast;
                ChessRules rules;
                ASSERT_TRUE(rules.load(std::string(c.fen)));
                // The rules must still hold the position before the move here; they make the move
                // themselves further down, once the board has shown it.
                const Move move = MoveOf(rules, c.from, c.to, c.promotion);
                int ready = 0;
                bool done = false;
                board->MovePiece(move, instant, [&] {
                    ++ready;
                    done = true;
                });
                if (instant) {
                    // No frame has run yet, so an instant move must have called back inside
                    // MovePiece itself.
                    EXPECT_EQ(ready, 1);
                } else {
                    EXPECT_EQ(ready, 0) << "nothing happens before the animation ends";
                    const int frames = FramesUntil(done);
                    // Fast pieces take half the time. Frames are whole, so the result may be off
                    // by up to one: 0.63 s is 37.8 frames and ends on the 38th, at about 0.633 s;
                    // halved, 0.09 s is 2.7 frames and ends on the third.
                    const float expected = c.seconds * (fast ? 0.5f : 1.0f);
                    EXPECT_NEAR(frames / 60.0f, expected, 1.0f / 60 + 1e-4);
                }
                // Another second of frames gives a repeated callback or a leftover animation the
                // time to show up before the checks.
                Frames(60);
                EXPECT_EQ(ready, 1) << "onReady runs once";
                EXPECT_EQ(Animations::CntActiveAnimations(), 0);
                for (const auto& [square, piece] : c.after) EXPECT_EQ(Show(*board, square), piece) << square;
                rules.make_move(move, false);
                // The case table lists just the squares of interest; this compares the board with
                // the rules after the same move.
                ExpectMatches(*board, rules);
                // Last-move markers on the mover's from- and to-square (the king's for castling).
                ASSERT_EQ(board->lastMoveSquares.size(), 2u);
                EXPECT_EQ(board->lastMoveSquares[0]->GetSquareLabel(), c.from);
                EXPECT_EQ(board->lastMoveSquares[1]->GetSquareLabel(), c.to);
                // The piece on the target stands in its square's centre.
                auto* piece = board->GetPiece(c.to);
                auto pos = rt::RectOf(piece->GetSceneObject())->localPosition();
                // Row and column come out of the value: g1 is 118 = 7 * 16 + 6, so its centre lies
                // 6.5 squares across and 7.5 down, with down being negative.
                const int v = ChessRules::getValueForSquareLabel(c.to);
                EXPECT_NEAR(pos.x, board->squareSize * (v % 16 + 0.5f), 1e-3);
                EXPECT_NEAR(pos.y, -board->squareSize * (v / 16 + 0.5f), 1e-3);
                // Destroying the parent takes the board with it, so the pointer must not be used
                // after this. The frame that follows keeps the removal from running into the next
                // pass.
                rt::SceneObject::Destroy(board->GetSceneObject()->Parent());
                Frame();
            }
        }
    }
}

TEST_F(BoardMoves, RandomGamesToTheirEndKeepTheBoardInStepWithTheRules) {
    // Seeded once before both loops, so the games do not all restart from the same seed.
    ChessUtils::GetRandomObject().seed(20261229);
    for (bool instant : {true, false}) {
        for (int game = 0; game < 3; ++game) {
            SCOPED_TRACE((instant ? "instant game " : "animated game ") + std::to_string(game));
            auto* board = MakeBoard(nullptr, ChessRules::DEFAULT_FEN);
            // Only game 1 of the three plays with fast pieces.
            board->fastPieces = game % 2 == 1;
            ChessRules rules;
            rules.load(ChessRules::DEFAULT_FEN);
            // Random play can drag on, so the number of plies is capped as well as ended by the
            // rules.
            for (int ply = 0; ply < 400 && !rules.game_over(); ++ply) {
                auto move = rules.GetRandomNextMove();
                ASSERT_TRUE(move);
                bool done = false;
                int calls = 0;
                board->MovePiece(*move, instant, [&] {
                    done = true;
                    ++calls;
                });
                if (!instant) {
                    // The limit is two seconds of frames. The longest slide in the move table,
                    // seven squares, takes 0.63 s or about 38 frames, so a move that needs 120 is
                    // stuck.
                    ASSERT_GT(FramesUntil(done, 120), 0);
                }
                ASSERT_EQ(calls, 1);
                rules.make_move(*move, false);
                // A fatal assertion inside a helper only leaves that helper. The wrapper turns it
                // into an end of the test at the first ply that differs, instead of a failure for
                // every ply after it.
                ASSERT_NO_FATAL_FAILURE(ExpectMatches(*board, rules)) << "after " << move->san.value_or("?");
            }
            EXPECT_EQ(Animations::CntActiveAnimations(), 0);
            rt::SceneObject::Destroy(board->GetSceneObject()->Parent());
            Frame();
        }
    }
}

TEST_F(BoardMoves, ABoardOutOfStepWithItsPositionReportsAndStillFinishesTheMove) {
    struct Case {
        const char* name;
        const char* boardFen;  // what the board shows
        const char* rulesFen;  // what the move comes from
        const char* from;
        const char* to;
        std::optional<PieceTypes> promotion;
        const char* expectedAt;  // piece on the target afterwards
    };
    // Each move is legal in the rules' position, while the board lacks one piece it needs. If the
    // mover itself is missing, the target stays empty, and no queen appears for a missing pawn; if
    // only the captured piece or the rook is missing, the mover still arrives.
    const Case cases[] = {
        {"no moving piece", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e4",
         std::nullopt, ""},
        {"no captured piece", "4k3/8/8/8/4N3/8/8/4K3 w - - 0 1", "4k3/8/3p4/8/4N3/8/8/4K3 w - - 0 1", "e4", "d6",
         std::nullopt, "wn"},
        {"no castling rook", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1",
         std::nullopt, "wk"},
        {"no pawn taken en passant", "4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5",
         "d6", std::nullopt, "wp"},
        {"no promoting pawn", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8",
         PieceTypes::QUEEN, ""},
    };
    for (bool instant : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (instant ? " instant" : " animated"));
            auto* board = MakeBoard(nullptr, c.boardFen);
            ChessRules rules;
            rules.load(std::string(c.rulesFen));
            const Move move = MoveOf(rules, c.from, c.to, c.promotion);
            // Earlier passes of this test have logged the same kind of message, so only entries
            // from this point on may count as a report for the current case.
            const size_t logsBefore = Logged().size();
            int ready = 0;
            bool done = false;
            board->MovePiece(move, instant, [&] {
                ++ready;
                done = true;
            });
            if (!instant) FramesUntil(done, 60);
            Frames(30);
            EXPECT_EQ(ready, 1) << "the caller's move lock is freed exactly once";
            bool reported = false;
            for (size_t i = logsBefore; i < Logged().size(); ++i)
                reported |= Logged()[i].message.find("FIX") != std::string::npos;
            EXPECT_TRUE(reported);
            EXPECT_EQ(Show(*board, c.to), c.expectedAt);
            EXPECT_EQ(Show(*board, c.from), "");
            EXPECT_EQ(Animations::CntActiveAnimations(), 0);
            // The list must not keep handles to pieces that are gone.
            for (auto& p : board->pieces) EXPECT_TRUE(p);
            rt::SceneObject::Destroy(board->GetSceneObject()->Parent());
            Frame();
        }
    }
}

TEST_F(BoardMoves, RepositionPiecesPlacesAValidFenAndLeavesAnEmptyBoardForAnInvalidOne) {
    auto* board = MakeBoard(nullptr, "r3k2r/pp3ppp/8/8/8/8/PP3PPP/R3K2R w KQkq - 0 1");
    EXPECT_EQ(board->pieces.size(), 16u);
    EXPECT_EQ(board->GetWhiteKing(), board->GetPiece("e1"));
    EXPECT_EQ(board->GetBlackKing(), board->GetPiece("e8"));
    struct Case {
        const char* name;
        std::string fen;
    };
    // The nine-square ranks are rejected whether the excess comes from letters or digits: 4k4 is 4
    // + 1 + 4 = 9.
    const Case invalid[] = {
        {"no blank", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR"},
        {"rank longer than 8", "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1"},
        {"digits past the rank", "4k4/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"ninth rank", "4k3/8/8/8/8/8/8/4K3/8 w - - 0 1"},
        {"ninth rank of pieces", "4k3/8/8/8/8/8/8/8/PPPPPPPP w - - 0 1"},
        {"a letter that is no piece", "4k3/8/8/8/8/8/8/4X3 w - - 0 1"},
        {"a zero", "4k3/0/8/8/8/8/8/4K3 w - - 0 1"},
        {"empty", ""},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.name);
        // A full board comes first, so an empty one afterwards proves that the invalid text
        // cleared the old pieces rather than being skipped.
        board->RepositionPieces(ChessRules::DEFAULT_FEN);
        board->RepositionPieces(c.fen);
        EXPECT_TRUE(board->pieces.empty());
        // Clearing empties the squares but keeps all 64 entries of the map.
        EXPECT_EQ(board->board.size(), 64u);
        for (const auto& [label, piece] : board->board) EXPECT_FALSE(piece) << label;
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Chessboard.RepositionPieces(): invalid FEN: " + c.fen));
    }
    Frame();
    EXPECT_EQ(board->piecesParent->ChildCount(), 0) << "no piece object is left behind";
    // A short rank still places the next rank where it belongs.
    board->RepositionPieces("4k2/8/8/8/8/8/8/4K3 w - - 0 1");
    // The first rank describes only 4 + 1 + 2 = 7 squares and is accepted. If squares were simply
    // counted on, the white king would land on index 7 + 48 + 4 = 59, which is d1, instead of 60,
    // e1.
    EXPECT_EQ(Show(*board, "e8"), "bk");
    EXPECT_EQ(Show(*board, "e1"), "wk");
}

}  // namespace
