// The popup menu: the lock on the top dialog, one action per click (none while fading out),
// overlay and back, a quick reopen, and the selection in each input mode.
#include <gtest/gtest.h>

#include "TestDialogs.h"

namespace dialogtest {
namespace {

// gtest makes a new fixture object for each test, so actions starts empty and SetUp loads the menu
// again. The raw pointers point into that scene.
class ContextMenuTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        // A fatal failure here returns from SetUp, and gtest then skips the test body, which uses
        // menu without a check.
        ASSERT_NE(menu, nullptr);
        popup = menu->portrait.contextMenu.Get();
        friends = BuildTestDialog<TestModal>(menu->portrait.root.Get(), "Friends");
    }
    // Read anew on each call, leaving out buttons that are destroyed but still listed as children,
    // so the count is that of the live entries.
    std::vector<rt::Button*> Entries() {
        std::vector<rt::Button*> out;
        for (rt::SceneObject* c : popup->contextMenuButtons->Children())
            if (!c->IsDestroyed()) out.push_back(c->GetComponent<rt::Button>());
        return out;
    }
    // Titles and callbacks pair up by index: a click on UNFRIEND should append "unfriend".
    void ShowTwo() {
        popup->Show({"INVITE TO A GAME", "UNFRIEND"}, {[this] { actions.push_back("invite"); },
                                                        [this] { actions.push_back("unfriend"); }});
    }
    TestSceneMainMenu* menu = nullptr;
    ContextMenu* popup = nullptr;
    TestModal* friends = nullptr;
    std::vector<std::string> actions;
};

TEST_F(ContextMenuTest, LocksTheTopDialogUntilFadedOutThenRefocusesIt) {
    // Set before anything opens, because the input mode decides whether opening preselects a
    // control.
    Game::setArrowKeyPressed();
    friends->Show(nullptr, nullptr, nullptr);
    Settle();
    ShowTwo();
    Settle();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(friends->btnA->IsInteractable());
    EXPECT_EQ(Selected(), Entries()[0]->GetSceneObject()) << "first entry in arrow-key mode";
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[1]->GetComponentInChildren<rt::Label>()->text(), "UNFRIEND");
    popup->Hide();
    // 100 ms has to fall inside the fade-out, or the lock would already be gone at the next check.
    Advance(100);
    EXPECT_FALSE(friends->btnA->IsInteractable()) << "locked until the fade-out ends";
    Settle();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(friends->btnA->IsInteractable());
    EXPECT_EQ(Selected(), friends->btnClose->GetSceneObject());
}

TEST_F(ContextMenuTest, AnEntryRunsItsActionOnceAndTheMenuStopsTakingInput) {
    ShowTwo();
    Settle();
    EXPECT_EQ(Selected(), nullptr) << "nothing preselected in touch mode";
    rt::SceneObject* invite = Entries()[0]->GetSceneObject();
    rt::SceneObject* unfriend = Entries()[1]->GetSceneObject();
    Click(invite);
    Click(invite);  // a double click
    // Raised on the button itself instead of through Click, so blocking the pointer alone would
    // not be enough to pass.
    Entries()[1]->RaiseClick();
    Click(unfriend);
    ClickAt(Corner());
    EXPECT_EQ(actions, std::vector<std::string>{"invite"});
    // The list is compared again after the fade, since a postponed action would show up here.
    Settle();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(actions, std::vector<std::string>{"invite"});
}

TEST_F(ContextMenuTest, OverlayAndBackHideWithoutAction) {
    for (auto close : {std::function<void()>([] { ClickAt(Corner()); }), std::function<void()>([] {
             Tap(rt::KeyCode::ESCAPE);
         })}) {
        friends->Show(nullptr, nullptr, nullptr);
        Settle();
        ShowTwo();
        Settle();
        close();
        Settle();
        EXPECT_FALSE(popup->IsShown());
        EXPECT_TRUE(friends->isShown) << "back hides the popup first, not the dialog under it";
        EXPECT_TRUE(actions.empty());
        // The next pass begins with its own Show of friends, so this one has to be closed first.
        friends->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

TEST_F(ContextMenuTest, AQuickReopenShowsTheNewEntries) {
    ShowTwo();
    Settle();
    popup->Hide();
    // Leaves the fade-out unfinished, so the new Show has to take over from it.
    Advance(100);
    popup->Show({"ONE"}, {[this] { actions.push_back("one"); }});
    Settle();
    EXPECT_TRUE(popup->IsShown());
    // Fails if the interrupted fade-out still switches the container off when its time is up.
    EXPECT_TRUE(popup->GetContainer()->ActiveSelf());
    ASSERT_EQ(Entries().size(), 1u);
    Click(Entries()[0]->GetSceneObject());
    EXPECT_EQ(actions, std::vector<std::string>{"one"});
}

TEST_F(ContextMenuTest, WithoutADialogItLocksNothingAndUnequalListsAreRefused) {
    ShowTwo();
    Settle();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    popup->Hide();
    Settle();
    // The second list holds one empty callback, so the counts are 2 and 1 and the popup must stay
    // closed.
    popup->Show({"A", "B"}, {nullptr});
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "2 titles but 1 callbacks"));
    Settle();
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace dialogtest
