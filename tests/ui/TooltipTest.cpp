// Tooltips show once per selection of their control, only in arrow-key mode.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "ui/Tooltip.h"

namespace dialogtest {
namespace {

// Drives a tooltip on the portrait play button by moving the event system's selection and stepping
// the fixture's clock. SetUp loads a fresh menu and runs one frame before a test selects anything,
// and the tests then read the shown flag and the canvas alpha.
class TooltipTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
        tip = Tooltip::Create(menu->portrait.btnPlay->GetSceneObject(), "Play against the computer");
        Frames(1);
    }
    void Select(rt::Button* b) { rt::EventSystem::SetSelectedGameObject(b->GetSceneObject()); }
    TestSceneMainMenu* menu = nullptr;
    Tooltip* tip = nullptr;
};

TEST_F(TooltipTest, NeverInTouchMode) {
    Select(menu->portrait.btnPlay.Get());
    Advance(500);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(TooltipTest, ShowsOncePerSelectionForItsTime) {
    Game::setArrowKeyPressed();
    Select(menu->portrait.btnPlay.Get());
    Frames(1);
    EXPECT_TRUE(tip->IsShown());
    Advance(250);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 1);
    // 250 + 1650 = 1900 ms in, the tip must still be up; the next 200 make 2100, so its end has to
    // fall between those two checks.
    Advance(1650);
    EXPECT_TRUE(tip->IsShown());
    Advance(200);
    EXPECT_FALSE(tip->IsShown());
    Advance(5000);
    EXPECT_FALSE(tip->IsShown()) << "not again while the control stays selected";
    Select(menu->portrait.btnOther.Get());
    Frames(1);
    Select(menu->portrait.btnPlay.Get());
    Frames(1);
    EXPECT_TRUE(tip->IsShown()) << "again after moving away and back";
    Select(menu->portrait.btnOther.Get());
    Frames(1);
    EXPECT_FALSE(tip->IsShown()) << "hidden when the selection leaves";
    // The flag is checked before this and alpha only after it, which leaves time for a fade-out to
    // finish.
    Settle();
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha, 0);
}

}  // namespace
}  // namespace dialogtest
