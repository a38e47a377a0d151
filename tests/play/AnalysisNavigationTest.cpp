// Moving through a finished game in the analysis view, by clicks, by the move table, by the
// remote's arrows and automatically, and the clocks of each shown position.
#include "AnalysisFixture.h"

#include "platform/Analytics.h"
#include "play/GameControlsDialog.h"
#include "play/PGNExplorerTree.h"
#include "core/SceneHandler.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputActions.h"

namespace {

using analysistest::AnalysisFixture;

// Opens a finished ten-half-move game in the analysis view and moves through it, checking after a
// step which half-move Shown() reports and whether the drawn pieces match the rules engine. Steps
// come from clicks on the navigation bar, from direct calls to its handlers, from the move table,
// from key taps or from the scene's one-second timer. A step may animate, so the tests let the
// scene come to rest with WaitIdle before they read the position. The clock tests open shorter
// games with move times and read both clocks at chosen half-moves.
constexpr const char* kGame = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O f6 *";  // 10 half-moves

class AnalysisNavigationTest : public AnalysisFixture {
protected:
    // The static string keeps the returned pointer valid after the call. The next call overwrites
    // it, so use one path before asking for another.
    const char* Nav(const char* button) {
        static std::string path;
        path = std::string("UI Layer Portrait/Navigation/") + button;
        return path.c_str();
    }
    // Waiting here means the checks that follow see the finished step. A test that wants to act in
    // the middle of a step has to call the handlers directly instead.
    void Click(const char* button) {
        ClickInScene(Nav(button));
        WaitIdle();
    }
    // Compares what is drawn with what the rules hold, since a step has to change both. A failure
    // names the half-move where they parted.
    void ExpectBoardIsTheRulesEngine() { EXPECT_EQ(BoardPlacement(), RulesPlacement()) << "at " << Shown(); }
    static std::string Clock(PieceColors color) {
        const float s = color == PieceColors::WHITE ? GameTimer::GetWhiteSecondsRemaining() : GameTimer::GetBlackSecondsRemaining();
        char text[16];
        // Adding a half before cutting off rounds to the nearest second, so 58.98 left reads 00:59
        // and not 00:58.
        const int whole = static_cast<int>(s + 0.5f);
        snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
        return text;
    }
};

TEST_F(AnalysisNavigationTest, ButtonsStepThroughTheGameWithTheBoardInStep) {
    OpenAnalysis(kGame);
    ASSERT_EQ(Shown(), 10u);
    EXPECT_TRUE(InScene("UI Layer Portrait/Navigation")->ActiveInHierarchy());

    // The game opens on its last position, so Next has nowhere to go.
    Click("Btn Next Move");
    EXPECT_EQ(Shown(), 10u) << "next at the end does nothing";
    Click("Btn First Move");
    EXPECT_EQ(Shown(), 0u);
    ExpectBoardIsTheRulesEngine();
    // With nothing selected, taking the selected move out of the line removes nothing, so both
    // texts are equal.
    EXPECT_EQ(MoveLine()->GetTextWithoutSelectedMove(), MoveLine()->content->text()) << "no move selected";
    Click("Btn Prev Move");
    EXPECT_EQ(Shown(), 0u) << "previous at the start does nothing";
    ExpectBoardIsTheRulesEngine();
    for (size_t k = 1; k <= 10; ++k) {
        Click("Btn Next Move");
        EXPECT_EQ(Shown(), k);
        ExpectBoardIsTheRulesEngine();
    }
    // The test compares before it decrements, so the body runs with k as 9, 8 and 7, which is what
    // is shown after one, two and three steps back from 10.
    for (size_t k = 10; k-- > 7;) {
        Click("Btn Prev Move");
        EXPECT_EQ(Shown(), k);
        ExpectBoardIsTheRulesEngine();
    }
    Click("Btn Last Move");
    EXPECT_EQ(Shown(), 10u);
    ExpectBoardIsTheRulesEngine();
    // The full FEN is compared here, so side to move, castling rights and counters must agree with
    // the whole game too, not just the pieces.
    EXPECT_EQ(Fen(), GameData::GetChessRulesWholePGN().generate_fen());
}

TEST_F(AnalysisNavigationTest, ClicksDuringAStepAreIgnored) {
    OpenAnalysis(kGame);
    Click("Btn First Move");
    // Called directly because Click would wait for the animation to end, and the point is to act
    // while it runs.
    UIInteractionsPlay::BtnNextMove_OnClick(true);
    ASSERT_TRUE(Scene()->processingMove) << "the move animates";
    UIInteractionsPlay::BtnNextMove_OnClick(true);
    UIInteractionsPlay::BtnLastMove_OnClick(true);
    UIInteractionsPlay::BtnPrevMove_OnClick(true);
    // Had one of these requests been obeyed or kept for later, the shown half-move would not end
    // at 1: another Next leads to 2, Last to 10, Prev to 0 and this jump to 7.
    UIInteractionsPlay::GoToPly(7);
    WaitIdle();
    EXPECT_EQ(Shown(), 1u);
    ExpectBoardIsTheRulesEngine();
}

TEST_F(AnalysisNavigationTest, TheMoveTableJumpsAndAnimatesOnlyTheNextHalfMove) {
    OpenAnalysis(kGame);
    Click("Btn First Move");
    // The next half-move animates like Next; any other is placed at once.
    UIInteractionsPlay::GoToPly(1);
    // Checked before the wait, as the animation count is back to zero once the scene is idle.
    EXPECT_GT(Animations::CntActiveAnimations(), 0);
    WaitIdle();
    EXPECT_EQ(Shown(), 1u);
    UIInteractionsPlay::GoToPly(6);
    // Lets background work finish and gives the jump two frames to appear, so an animation, if the
    // jump had started one, would be counted on the next line. After WaitIdle the count would
    // prove nothing.
    rt::Runtime::WaitForWorkers();
    Frames(2);
    EXPECT_EQ(Animations::CntActiveAnimations(), 0);
    WaitIdle();
    EXPECT_EQ(Shown(), 6u);
    ExpectBoardIsTheRulesEngine();
    // Half-move 6 is Black's third move, so the line selects a6 under number 3.
    EXPECT_EQ(SelectedMove(MoveLine()), "3.a6");
    // A jump backwards has to take moves back, here four of them from 6 to 2.
    UIInteractionsPlay::GoToPly(2);
    WaitIdle();
    EXPECT_EQ(Shown(), 2u);
    ExpectBoardIsTheRulesEngine();

    // The game controls' move table calls the same jump.
    UIInteractionsPlay::BtnShowGameControlsDialog_OnClick();
    GameControlsDialog* dialog = Scene()->CurrentGameControlsDialog();
    ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown && !dialog->isAnimating; }));
    // From 2 to 9 the jump passes both captures on c6 and ends on White's castling, where king and
    // rook have both moved.
    dialog->pgnExplorerTree->OnBtnPlyClicked(9);
    WaitIdle();
    EXPECT_EQ(Shown(), 9u);
    ExpectBoardIsTheRulesEngine();
}

TEST_F(AnalysisNavigationTest, AutoPlayStepsOnceASecondToTheEnd) {
    OpenAnalysis(kGame);
    Click("Btn First Move");
    Click("Btn Play");
    EXPECT_TRUE(Scene()->isPlayerAutoPlaying);
    // Play and Pause share one place on the bar, so exactly one of the two is active.
    EXPECT_FALSE(InScene(Nav("Btn Play"))->ActiveSelf());
    EXPECT_TRUE(InScene(Nav("Btn Pause"))->ActiveSelf());
    // The scene's one-second timer.
    auto second = [&] {
        // The test calls the timer itself, so time is moved on first and the step is allowed to
        // finish before the next tick.
        Advance(1000);
        Scene()->OnTimer_1_Second();
        WaitIdle();
    };
    for (size_t k = 1; k <= 10; ++k) {
        second();
        EXPECT_EQ(Shown(), k);
        EXPECT_EQ(BoardPlacement(), RulesPlacement());
    }
    // An eleventh tick at the end of the game must not move past half-move 10.
    second();
    EXPECT_EQ(Shown(), 10u);
    // The end shows the game's result again; closed, the bar takes clicks again.
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown && !TopMessageBox()->isAnimating; }));
    TopMessageBox()->btnClose->RaiseClick();
    ASSERT_TRUE(AdvanceUntil([] { return !Dialog::GetTopMostShownDialog(); }));
    Advance(500);
    // A button of the bar stops it.
    Click("Btn First Move");
    EXPECT_FALSE(Scene()->isPlayerAutoPlaying);
    EXPECT_TRUE(InScene(Nav("Btn Play"))->ActiveSelf());
    // One more tick shows that auto-play has really stopped: the position stays at 0.
    second();
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(AnalysisNavigationTest, ClocksShowTheTimeLeftAtTheShownHalfMove) {
    // 60 s + 2 s a move, 3 s for every half-move.
    OpenAnalysis("1. e4 e5 2. Nf3 *", {3000, 3000, 3000}, 60, 2);
    Click("Btn First Move");
    EXPECT_EQ(Clock(PieceColors::WHITE), "01:00");
    EXPECT_EQ(Clock(PieceColors::BLACK), "01:00");
    Click("Btn Next Move");
    // White's first move costs 3 s and earns 2 s: 60 - 3 + 2 = 59. Black has not moved yet and
    // keeps the full minute.
    EXPECT_EQ(Clock(PieceColors::WHITE), "00:59");
    EXPECT_EQ(Clock(PieceColors::BLACK), "01:00");
    Click("Btn Next Move");
    EXPECT_EQ(Clock(PieceColors::WHITE), "00:59");
    EXPECT_EQ(Clock(PieceColors::BLACK), "00:59");
}

TEST_F(AnalysisNavigationTest, ClocksOfAGameWhereBlackMovesFirst) {
    // Black to move first, then White; the fourth time is Black's unfinished move at the end.
    OpenAnalysis("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n\n12. ... Kd7 13. Kd2 Ke6 *",
                 {3000, 5000, 7000, 10000}, 60, 2);
    Click("Btn First Move");
    Click("Btn Next Move");
    EXPECT_EQ(Clock(PieceColors::BLACK), "00:59") << "Kd7 is Black's";
    EXPECT_EQ(Clock(PieceColors::WHITE), "01:00");
    Click("Btn Next Move");
    EXPECT_EQ(Clock(PieceColors::WHITE), "00:57") << "Kd2 is White's";
    Click("Btn Last Move");
    EXPECT_EQ(Clock(PieceColors::BLACK), "00:54") << "60 - 3 + 2 - 7 + 2";
    // A move that was not completed earns no increment, so the last 10 s come straight off White's
    // 57.
    EXPECT_EQ(Clock(PieceColors::WHITE), "00:47") << "White's unfinished move: 57 - 10";
}

TEST_F(AnalysisNavigationTest, MoveTimesThatDoNotFitTheGameLeaveTheClocks) {
    // One move time for three half-moves cannot be assigned, so the update must refuse as a whole.
    OpenAnalysis("1. e4 e5 2. Nf3 *", {3000}, 60, 2);
    // Twelve seconds cannot come from this game's 60 s start, so the clock check would notice a
    // rewrite.
    GameTimer::SetWhiteSecondsRemaining(12);
    EXPECT_FALSE(ScenePlay::UpdateAnalysisTimers());
    EXPECT_EQ(Clock(PieceColors::WHITE), "00:12");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "UpdateAnalysisTimers: counts mismatch!"));
}

TEST_F(AnalysisNavigationTest, OnATvArrowsAndEnterWorkTheNavigationBar) {
    // As start-up does on a TV: arrow-key mode and landscape.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    Game::arrowKeyPressed = true;
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    rt::Screen::SetSize(1920, 1080);
    // Connects the Navigate action to the current scene by hand. The id is kept so that the
    // listener can be removed at the end and does not stay on the shared action.
    auto id = rt::InputActions::Get("Navigate").performed.AddListener([](const rt::CallbackContext& ctx) {
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionNavigate_Performed(ctx);
    });
    auto tap = [&](rt::KeyCode key) {
        Tap(key);
        Frames(2);
    };
    auto selected = [] { return rt::EventSystem::currentSelectedGameObject(); };
    auto nav = [](const char* button) { return InScene((std::string("UI Layer Landscape/Navigation/") + button).c_str()); };
    OpenAnalysis(kGame);
    tap(rt::KeyCode::LEFT_ARROW);
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->Parent(), InScene("UI Layer Landscape/Navigation")) << "the focus is on the bar";
    // The first arrow press just brings the focus onto the bar, on a button the test leaves open,
    // so a known starting button is set here.
    rt::EventSystem::SetSelectedGameObject(nav("Btn First Move"));
    tap(rt::KeyCode::RETURN);
    WaitIdle();
    EXPECT_EQ(Shown(), 0u);
    tap(rt::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(selected(), nav("Btn Prev Move"));
    tap(rt::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(selected(), nav("Btn Play"));
    // Play hands the focus to Pause, which takes its place.
    tap(rt::KeyCode::RETURN);
    EXPECT_TRUE(Scene()->isPlayerAutoPlaying);
    EXPECT_EQ(selected(), nav("Btn Pause"));
    Advance(1000);
    Scene()->OnTimer_1_Second();
    WaitIdle();
    // Auto-play made its step while the focus stayed on Pause, which is why the next Enter stops
    // it.
    EXPECT_EQ(Shown(), 1u);
    tap(rt::KeyCode::RETURN);
    EXPECT_FALSE(Scene()->isPlayerAutoPlaying);
    EXPECT_EQ(selected(), nav("Btn Play"));
    tap(rt::KeyCode::RIGHT_ARROW);
    EXPECT_EQ(selected(), nav("Btn Next Move"));
    tap(rt::KeyCode::RETURN);
    WaitIdle();
    EXPECT_EQ(Shown(), 2u);
    EXPECT_EQ(BoardPlacement(), RulesPlacement());
    rt::InputActions::Get("Navigate").performed.RemoveListener(id);
}

}  // namespace
