// The move loop from set positions, driven by square clicks: promotions, premoves, undo, clocks,
// stale replies and the move lock across games.
#include "PlayFixture.h"

#include "core/Puzzles.h"
#include "runtime/input/EventSystem.h"

namespace {

using playtest::PlayFixture;

class MoveLoopTest : public PlayFixture {
protected:
    size_t HistorySize() { return Rules().getHistory().size(); }
    // The computer's reply to our last move has been played and its animation has ended.
    bool WaitForReply(size_t expectedHistory, int maxMs = 10000) {
        return AdvanceUntil([&] { return HistorySize() == expectedHistory && !Scene()->processingMove; }, maxMs);
    }
    PromotionSelectorDialog* Selector() { return Scene()->portrait_promotionSelectorDialog.Get(); }
    std::optional<Piece> At(const char* label) { return Rules().Get(label); }
    void ExpectIdle() {
        EXPECT_EQ(LockCount(), 1);
        EXPECT_FALSE(Scene()->processingMove);
    }
};

TEST_F(MoveLoopTest, AKnightPickedInTheSelectorLandsAsAKnight) {
    StartPVC(PieceColors::WHITE, 1, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    ClickSquare("a7");
    ClickSquare("a8");
    ASSERT_TRUE(AdvanceUntil([&] { return Selector()->isShown; }));
    EXPECT_TRUE(Scene()->processingMove);
    EXPECT_FALSE(At("a8"));  // nothing is played before the answer
    ClickInScene("UI Layer Portrait/Promotion Selector/Background/Btn Knight");
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 1 && !Scene()->processingMove; }));
    ASSERT_TRUE(At("a8"));
    EXPECT_EQ(At("a8")->type, PieceTypes::KNIGHT);
    ASSERT_NE(Board()->GetPiece("a8"), nullptr);
    EXPECT_EQ(Board()->GetPiece("a8")->GetType(), PieceTypes::KNIGHT);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: Promotion | n"));
}

TEST_F(MoveLoopTest, ClosingTheSelectorWithoutAPieceCancelsTheMove) {
    StartPVC(PieceColors::WHITE, 1, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    ClickSquare("a7");
    ClickSquare("a8");
    ASSERT_TRUE(AdvanceUntil([&] { return Selector()->isShown; }));
    rt::InputSystem::ClickAt({40, 40});  // the dimmed overlay, outside the panel
    ASSERT_TRUE(AdvanceUntil([&] { return !Selector()->isShown && !Scene()->processingMove; }));
    EXPECT_EQ(HistorySize(), 0u);
    ASSERT_TRUE(At("a7"));
    EXPECT_EQ(At("a7")->type, PieceTypes::PAWN);
    EXPECT_TRUE(GameData::GetMoveTimes().empty());
    ExpectIdle();
    // The game goes on: the same move can be made again.
    ClickSquare("a7");
    ClickSquare("a8");
    ASSERT_TRUE(AdvanceUntil([&] { return Selector()->isShown; }));
    Selector()->btnRook->RaiseClick();
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() >= 1 && !Scene()->processingMove; }));
    EXPECT_EQ(At("a8")->type, PieceTypes::ROOK);
}

TEST_F(MoveLoopTest, AStoredPuzzleReplyWithoutALetterPromotesToAQueenWithoutAsking) {
    Puzzle puzzle;
    puzzle.fen = "k7/8/8/8/8/8/p7/4K2R w - - 0 1";
    puzzle.pv = "e1d2 a2a1 h1h8";
    puzzle.whiteWins = true;
    Puzzles::currentPuzzle = puzzle;
    StartFromMenu([&] { return GameData::StartPuzzle(PieceColors::WHITE, 2, puzzle.fen); });
    PlayUserMove("e1", "d2");
    ASSERT_TRUE(WaitForReply(2));
    ASSERT_TRUE(At("a1"));
    EXPECT_EQ(At("a1")->type, PieceTypes::QUEEN);
    EXPECT_FALSE(Selector()->isShown);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX | MovePiece: a promotion without a piece"));
    ExpectIdle();
    Puzzles::currentPuzzle.reset();
}

TEST_F(MoveLoopTest, APremoveMadeDuringTheThinkIsPlayedAfterTheReply) {
    StartPVC(PieceColors::WHITE, 1);
    PlayUserMove("e2", "e4");
    ASSERT_EQ(HistorySize(), 1u);
    // The computer thinks for at least 0.8 s; meanwhile our knight is premoved.
    ClickSquare("g1");
    ClickSquare("f3");
    Frames(2);
    EXPECT_EQ(Board()->GetPremove(), std::make_pair(ChessRules::getValueForSquareLabel("g1"),
                                                    ChessRules::getValueForSquareLabel("f3")));
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() >= 3; })) << Rules().getHistoryAsString();
    EXPECT_EQ(Rules().getHistory()[2].move.from, ChessRules::getValueForSquareLabel("g1"));
    EXPECT_EQ(Board()->GetPremove(), std::make_pair(-1, -1));
    ASSERT_TRUE(WaitForReply(4));
    ExpectIdle();
}

TEST_F(MoveLoopTest, AnIllegalPremoveIsDroppedAndAnyClickRemovesOne) {
    StartPVC(PieceColors::WHITE, 1);
    PlayUserMove("d2", "d4");
    // Onto our own pawn: a premove target, but never a legal move.
    ClickSquare("g1");
    ClickSquare("e2");
    Frames(2);
    ASSERT_EQ(Board()->GetPremove().second, ChessRules::getValueForSquareLabel("e2"));
    ASSERT_TRUE(WaitForReply(2));
    Advance(500);
    EXPECT_EQ(HistorySize(), 2u);
    EXPECT_EQ(Board()->GetPremove(), std::make_pair(-1, -1));
    ExpectIdle();

    PlayUserMove("e2", "e4");
    ClickSquare("b1");
    ClickSquare("c3");
    ASSERT_NE(Board()->GetPremove().first, -1);
    ClickSquare("h8");  // any click
    EXPECT_EQ(Board()->GetPremove(), std::make_pair(-1, -1));
    ASSERT_TRUE(WaitForReply(4));
}

TEST_F(MoveLoopTest, UndoOnOurTurnTakesBackTwoHalfMovesAndReopensAMate) {
    StartPVC(PieceColors::WHITE, 1, "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 300);
    PlayUserMove("g2", "g3");
    ASSERT_TRUE(WaitForReply(2));
    ASSERT_EQ(GameData::GetMoveTimes().size(), 2u);
    ASSERT_EQ(Board()->GetPGNExplorer()->GetPlies().size(), 2u);
    const float whiteBefore = GameTimer::GetWhiteSecondsRemaining();
    Scene()->BtnUndo_OnClick();
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_EQ(GameData::GetMoveTimes().size(), 0u);
    EXPECT_TRUE(Board()->GetPGNExplorer()->GetPlies().empty());
    EXPECT_EQ(Fen(), "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    ASSERT_NE(Board()->GetPiece("g2"), nullptr);
    EXPECT_EQ(Board()->GetPiece("g3"), nullptr);
    EXPECT_GE(GameTimer::GetWhiteSecondsRemaining(), whiteBefore - 0.1f);
    ExpectIdle();

    // Our mate ends the game; undo reopens it and the hint buttons come back.
    PlayUserMove("a1", "a8");
    ASSERT_TRUE(Rules().in_checkmate());
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    Frames(3);
    EXPECT_FALSE(Scene()->portrait_btnHint->interactable());
    TopMessageBox()->OnBtnClose_Clicked().Detach();
    Advance(500);
    Scene()->BtnUndo_OnClick();
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
    EXPECT_TRUE(Scene()->gameStarted);
    Frames(3);
    EXPECT_TRUE(Scene()->portrait_btnHint->interactable());
    ExpectIdle();
}

TEST_F(MoveLoopTest, ClocksShortGamesAreFastOurFlagFallsAndNoReplyFollowsATimeOut) {
    StartPVC(PieceColors::WHITE, 1, std::nullopt, 60);
    EXPECT_TRUE(Board()->fastPieces);
    Advance(61000);
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    EXPECT_EQ(TopMessageText(), ChessUtils::GetLocalizedString("message.gameOver.youTimeoutBlackWins", std::nullopt));
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
}

TEST_F(MoveLoopTest, TheComputersFlagFallingDuringItsThinkEndsTheGameOnce) {
    StartPVC(PieceColors::WHITE, 1, std::nullopt, 180);
    EXPECT_FALSE(Board()->fastPieces);
    PlayUserMove("e2", "e4");
    GameTimer::SetBlackSecondsRemaining(0.3f);
    Scene()->OnTimer_2_Seconds();
    EXPECT_TRUE(Board()->fastPieces);
    Advance(5000);
    EXPECT_EQ(HistorySize(), 1u);
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    ASSERT_NE(TopMessageBox(), nullptr);
    EXPECT_EQ(TopMessageText(), ChessUtils::GetLocalizedString("message.gameOver.blackTimeoutYouWin", std::nullopt));
    EXPECT_EQ(Dialog::CurrentlyShownDialogs().size(), 1u);
    ExpectIdle();
}

TEST_F(MoveLoopTest, APromotionAnsweredAfterOurFlagFellPlaysNothing) {
    StartPVC(PieceColors::WHITE, 1, "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", 60);
    ClickSquare("a7");
    ClickSquare("a8");
    ASSERT_TRUE(AdvanceUntil([&] { return Selector()->isShown; }));
    // The clock runs out while the selector waits: the end closes it, the move is given up.
    ASSERT_TRUE(AdvanceUntil([] { return GameData::GetState() == GameStates::ENDED; }, 62000));
    Selector()->OnPieceTypeSelected("q");  // an answer that comes too late
    Advance(2000);
    EXPECT_FALSE(Selector()->isShown);
    EXPECT_EQ(HistorySize(), 0u);
    ASSERT_TRUE(At("a7"));
    EXPECT_EQ(Dialog::CurrentlyShownDialogs().size(), 1u);
    ASSERT_NE(TopMessageBox(), nullptr);
    ExpectIdle();
}

TEST_F(MoveLoopTest, AnUnsupportedModeStaysEndedAfterTheCurtain) {
    StartPVC(PieceColors::WHITE, 3);
    GameData::fields().gameType = GameTypes::NONE;
    Scene()->StartGame(false).Detach();
    Advance(1500);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX | game mode not supported: NONE"));
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    EXPECT_FALSE(Scene()->gameStarted);
    ExpectIdle();
}

TEST_F(MoveLoopTest, AReplyForAnotherPositionIsDroppedEvenWithTheSameGameAndHalfMove) {
    // Black, the computer, is to move after 1.d4 d5 2.Nf3.
    StartPVC(PieceColors::WHITE, 1, "rnbqkbnr/ppp1pppp/8/3p4/3P4/5N2/PPP1PPPP/RNBQKB1R b KQkq - 1 2");
    const std::string uuid = *GameData::GetGameUUID();
    // A reply found after 1.e4 e5 2.Nf3 in a game of the same UUID (a restart keeps it), at the
    // same half-move: the bishop's way is open there, blocked here.
    const std::string staleFen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
    ChessRules stale(staleFen);
    const std::optional<Move> bishop = stale.getMove("f8", "c5", std::nullopt, true);
    ASSERT_TRUE(bishop);
    Scene()->OnComputerIsReadyToMove(bishop, uuid, 3, staleFen);
    ASSERT_TRUE(WaitForReply(1));
    Advance(3000);
    EXPECT_EQ(HistorySize(), 1u);
    EXPECT_NE(Rules().getHistory()[0].move.from, ChessRules::getValueForSquareLabel("f8"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX | OnComputerIsReadyToMove with a wrong halfMoveNumber"));
    ExpectIdle();
}

TEST_F(MoveLoopTest, ARestartWithAClickAndAnAnimationWaitingLeavesOneLockAndTouchesNothing) {
    StartPVC(PieceColors::WHITE, 1);
    PlayUserMove("e2", "e4");
    // The reply is animating (it holds the lock); our click waits for the lock.
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 2 && Animations::CntActiveAnimations() > 0; }));
    ASSERT_EQ(LockCount(), 0);
    ClickSquare("d2");
    ClickSquare("d4");
    Frames(1);
    // Restart: the same game again, in the open scene.
    auto restart = GameData::StartPVC(PieceColors::WHITE, 1, false, std::nullopt, std::nullopt, 0, 0, -1);
    ASSERT_TRUE(RunUntil([&] { return restart.IsCompleted(); }));
    auto started = Scene()->StartGame(false);
    ASSERT_TRUE(AdvanceUntil([&] { return Scene()->gameStarted; }));
    Advance(3000);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_EQ(Fen(), ChessRules::DEFAULT_FEN);
    ExpectIdle();
    // The new game takes moves as usual.
    PlayUserMove("d2", "d4");
    ASSERT_TRUE(WaitForReply(2));
    ExpectIdle();
}

}  // namespace
