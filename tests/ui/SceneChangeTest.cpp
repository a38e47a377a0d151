// The framework across scene changes and window turns: a message box, an awaited prompt and a
// side menu open when the scene goes leave an empty stack and a live page, the prompt gives
// none, and nothing destroyed is used (the sanitizer run checks that); a window turned while a
// dialog is open keeps its layout until the stack is empty.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "core/ApplicationStateObserver.h"

namespace dialogtest {
namespace {

class SceneChangeTest : public DialogFixture {};

TEST_F(SceneChangeTest, OpenBoxPromptAndSideMenuGoWithTheScene) {
    Game::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER);
    TestSceneMainMenu* menu = LoadMainMenu();
    menu->BtnMenu_OnClick();
    Settle();
    int answered = 0;
    MessageDialog::ShowMessage("Still here?", {"YES"}, {[&] { ++answered; }});
    Snackbar::Show("searching", std::nullopt, "loading", 3000);
    // A caller awaiting the prompt, as the problem report does, and using the answer after.
    std::optional<std::optional<std::string>> got;
    rt::Task<> caller = rt::Launch([&]() -> rt::Task<> {
        got = co_await InputDialog::Open("Name?", std::string("typed"), rt::ContentType::STANDARD);
        if (*got) MessageDialog::ShowMessage("You said " + rt::RichText::Escape(**got));
    });
    Advance(100);  // the prompt mid-fade, the box's automation answer still pending
    ASSERT_EQ(Dialog::CurrentlyShownDialogs().size(), 3u);
    TestScenePlay* play = LoadPlay();
    ASSERT_NE(play, nullptr);
    Advance(3000);
    Settle();
    EXPECT_TRUE(caller.IsCompleted());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, std::nullopt) << "a prompt that went with its scene gives none";
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    EXPECT_EQ(answered, 0) << "the box's automation step stopped with the box";
    EXPECT_TRUE(play->portrait.IsInteractable());
    EXPECT_TRUE(Game::IsScreenAutoRotationEnabled());
    // The new scene's framework works as new.
    MessageDialog* box = MessageDialog::ShowMessage("In play", {"OK"}, {nullptr});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetSceneObject()->IsChildOf(play->portrait.root.Get()));
}

TEST_F(SceneChangeTest, AWindowTurnedWithADialogOpenKeepsItsLayoutUntilTheStackEmpties) {
    rt::SceneObject* observerObject = rt::SceneObject::Create("Observer");
    rt::SceneObject::DontDestroyOnLoad(observerObject);
    observerObject->AddComponent<ApplicationStateObserver>();
    TestSceneMainMenu* menu = LoadMainMenu();
    MessageDialog* box = MessageDialog::ShowMessage("Turn me", {"OK"}, {nullptr});
    Settle();
    rt::Screen::SetSize(1920, 1080);
    Frames(5);
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Portrait);
    EXPECT_TRUE(menu->portrait.root->ActiveSelf());
    EXPECT_TRUE(box->GetSceneObject()->ActiveInHierarchy());
    box->OnBtnClose_Clicked().Detach();
    Settle();
    Frames(2);
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
    EXPECT_TRUE(menu->landscape.root->ActiveSelf());
    EXPECT_FALSE(menu->portrait.root->ActiveSelf());
    rt::SceneObject::Destroy(observerObject);
}

}  // namespace
}  // namespace dialogtest
