// Pictures of the board-settings and game-controls dialogs in both orientations, drawn in
// software with the real font; each checks that the dialog's panel lies wholly on screen.
#include "PlayFixture.h"
#include "ScreenshotFixture.h"

#include "core/GameAnalysis.h"
#include "play/BoardSettingsDialog.h"
#include "play/GameControlsDialog.h"
#include "runtime/ui/UISystem.h"

#include <filesystem>

namespace {

using playtest::PlayFixture;

// The bool parameter is the orientation, true for landscape, so the one test body below runs twice
// and writes its pictures under different names.
class MenuDialogsScreenshotTest : public testshot::ScreenshotFixture<PlayFixture>, public ::testing::WithParamInterface<bool> {
protected:
    // The base set-up has to come first, since the landscape values are laid over what it
    // prepares. With a false parameter nothing is changed, and the portrait run uses the base
    // fixture's own screen.
    void SetUp() override {
        ScreenshotFixture::SetUp();
        if (GetParam()) {
            Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
            rt::Screen::SetSize(1920, 1080);
        }
    }
    // Layout is brought up to date before the corners are read, otherwise they could belong to an
    // earlier frame. Corner 0 is held against the lower bounds and corner 2 against the upper
    // ones, with one unit of slack for rounding: at 1920x1080 the right edge may reach 1921.
    static void ExpectOnScreen(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        o->GetComponent<rt::RectTransform>()->GetScreenCorners(c);
        EXPECT_GE(c[0].x, -1);
        EXPECT_GE(c[0].y, -1);
        EXPECT_LE(c[2].x, rt::Screen::width() + 1);
        EXPECT_LE(c[2].y, rt::Screen::height() + 1);
    }
    std::string Suffix() const { return GetParam() ? "landscape" : "portrait"; }
};

TEST_P(MenuDialogsScreenshotTest, BoardSettingsAndGameControls) {
    Game::arrowKeyPressed = true;
    StartOneScreen(std::nullopt, 300);
    PlayUserMove("e2", "e4");
    PlayUserMove("e7", "e5");
    PlayUserMove("g1", "f3");

    BoardSettingsDialog* settings = Scene()->CurrentBoardSettingsDialog();
    settings->Open();
    // Waiting for the animation to end as well as for the shown flag keeps a half-moved panel out
    // of the picture and the bounds check.
    ASSERT_TRUE(AdvanceUntil([&] { return settings->isShown && !settings->isAnimating; }));
    settings->FocusOnDefaultButton();
    Frames(2);
    ExpectOnScreen(settings->dialogBackground.Get());
    Shoot("menu-board-settings-" + Suffix());
    // The close handler returns a task that is detached here; the wait on the dialog's flags below
    // tells when it has closed, so the second dialog opens on a clear screen.
    settings->OnBtnClose_Clicked().Detach();
    ASSERT_TRUE(AdvanceUntil([&] { return !settings->isShown && !settings->isAnimating; }));

    GameControlsDialog* controls = Scene()->CurrentGameControlsDialog();
    controls->Open(0);
    ASSERT_TRUE(AdvanceUntil([&] { return controls->isShown && !controls->isAnimating; }));
    Advance(300);
    ExpectOnScreen(controls->dialogBackground.Get());
    Shoot("menu-game-controls-moves-" + Suffix());
    controls->OnBtnChangeTabStatistics_Clicked();
    Frames(2);
    Shoot("menu-game-controls-statistics-" + Suffix());
}

INSTANTIATE_TEST_SUITE_P(Orientations, MenuDialogsScreenshotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
