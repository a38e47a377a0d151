// Pictures of the analysis view and the line explorer in both orientations, drawn in software
// with the real font; each also checks that the view's texts and bar lie on the screen.
#include "AnalysisFixture.h"
#include "ScreenshotFixture.h"

#include "runtime/ui/UISystem.h"

#include <filesystem>

namespace {

using analysistest::AnalysisFixture;
using analysistest::Row;

// Opens a game with a hand-made analysis, goes to a position that has an arrow, and takes pictures
// of the view and then of the line explorer, once in portrait and once in landscape. Before a
// picture of the view, the analysis panel, the move line and the navigation bar of that
// orientation must lie within the screen; before one of the explorer, its background must.
// ShowAnalysedGame prepares the position for both tests, and the landscape test sets screen size
// and orientation before calling it.
class AnalysisScreenshotTest : public testshot::ScreenshotFixture<AnalysisFixture> {
protected:
    // The layout is brought up to date first, as the corners would otherwise be those of an
    // earlier layout. Two opposite corners are enough to bound the rectangle, and one pixel of
    // slack absorbs rounding.
    static bool OnScreen(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        o->GetComponent<rt::RectTransform>()->GetScreenCorners(c);
        return c[0].x >= -1 && c[0].y >= -1 && c[2].x <= rt::Screen::width() + 1 && c[2].y <= rt::Screen::height() + 1;
    }
    void ShowAnalysedGame() {
        OpenAnalysis("1. e4 e5 2. Nf3 Nc6 3. Bc4 Nd4 4. Nxe5 Qg5 *", {4000, 3000, 5000, 6000, 7000, 2000, 9000, 4000}, 300, 2);
        // Nine rows for eight half-moves, one per position. A row's judgement is about the move
        // played from it, so at half-move 7 the view judges Nxe5 by the seventh row and takes the
        // score from the eighth.
        GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4 e7e5", "e2e4"}, Row{"cp 35", "e7e5", 0, "e7e5 g1f3", "e7e5"},
                      Row{"cp 30", "g1f3", 0, "g1f3 b8c6", "g1f3"}, Row{"cp 40", "b8c6", 0, "b8c6 f1b5", "b8c6"},
                      Row{"cp 35", "f1c4", 1, "f1c4 g8f6", "f1c4"}, Row{"cp 60", "g8f6", 3, "g8f6 d2d3 f8c5", "c6d4"},
                      Row{"cp 120", "f3d4", 4, "f3d4 e5d4 e1g1 g8f6", "f3e5"},
                      Row{"cp -350", "d8g5", 2, "d8g5 e5f7 g5g2 h1f1", "d8g5"}, Row{"cp -380", "", -1, ""}});
        UIInteractionsPlay::GoToPly(7);
        WaitIdle();
        // The start's "White to move." has gone.
        Advance(4500);
    }
};

TEST_F(AnalysisScreenshotTest, PortraitViewAndExplorer) {
    ShowAnalysedGame();
    // The arrow is the better move f3d4 from the seventh row, as Nxe5 was judged a blunder.
    ASSERT_EQ(ArrowCount(), 1);
    EXPECT_TRUE(OnScreen(Scene()->portrait_analysisParent.Get()));
    EXPECT_TRUE(OnScreen(Scene()->portrait_analysisLine.Get()));
    EXPECT_TRUE(OnScreen(InScene("UI Layer Portrait/Navigation")));
    Shoot("analysis_portrait_view");
    Scene()->ShowLineExplorer();
    ASSERT_TRUE(AdvanceUntil([] { return PVLineExplorer::GetOpenedDialog() && !PVLineExplorer::GetOpenedDialog()->isAnimating; }));
    // The explorer goes one step on before its picture is taken, with 800 ms for the step to
    // settle.
    PVLineExplorer::GetOpenedDialog()->btnNavigationNext->RaiseClick();
    Advance(800);
    EXPECT_TRUE(OnScreen(PVLineExplorer::GetOpenedDialog()->GetBackground()));
    Shoot("analysis_portrait_explorer");
}

TEST_F(AnalysisScreenshotTest, LandscapeViewAndExplorer) {
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    ShowAnalysedGame();
    ASSERT_EQ(ArrowCount(), 1);
    // Landscape has its own panel, line and bar objects, so they are checked separately from the
    // portrait ones.
    EXPECT_TRUE(OnScreen(Scene()->landscape_analysisParent.Get()));
    EXPECT_TRUE(OnScreen(Scene()->landscape_analysisLine.Get()));
    EXPECT_TRUE(OnScreen(InScene("UI Layer Landscape/Navigation")));
    Shoot("analysis_landscape_view");
    Scene()->ShowLineExplorer();
    ASSERT_TRUE(AdvanceUntil([] { return PVLineExplorer::GetOpenedDialog() && !PVLineExplorer::GetOpenedDialog()->isAnimating; }));
    PVLineExplorer::GetOpenedDialog()->btnNavigationNext->RaiseClick();
    Advance(800);
    EXPECT_TRUE(OnScreen(PVLineExplorer::GetOpenedDialog()->GetBackground()));
    Shoot("analysis_landscape_explorer");
}

}  // namespace
