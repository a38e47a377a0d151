// Message boxes: layout by orientation and button count, placement, answers (once per box, only
// once shown), the close icon, the automation answer, refused calls and core's forwarders.
#include <gtest/gtest.h>

#include "DialogTestScenes.h"
#include "core/DialogService.h"
#include "runtime/ui/LayoutGroup.h"

namespace dialogtest {
namespace {

using Pos = MessageDialog::MESSAGE_DIALOG_POSITIONS;

// Each test opens boxes over a freshly loaded main menu and lets time pass with Advance or Settle,
// because a box fades in, accepts answers only after that, and is destroyed after fading out.
// Callbacks count or record the answers, and handles show whether a box still exists.
class MessageDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use menu
        // without checking it.
        ASSERT_NE(menu, nullptr);
    }
    static float PanelWidth(MessageDialog* box) { return box->backgroundRectTransform->rect().width; }
    // Belongs to the loaded scene; the fixture only points to it and fetches it again for each
    // test.
    TestSceneMainMenu* menu = nullptr;
};

// Three buttons lower the minimum button width from 260 to 200. In portrait they also widen the
// panel from 850 to 900, while in landscape it is 950 for any count tested here.
TEST_F(MessageDialogTest, PanelWidthAndButtonMarginsFollowOrientationAndCount) {
    struct Case {
        Game::DeviceOrientation orientation;
        std::vector<std::string> titles;
        float width, minButton;
    };
    using O = Game::DeviceOrientation;
    const Case cases[] = {
        {O::Portrait, {"OK"}, 850, 260},
        {O::Portrait, {"YES", "NO"}, 850, 260},
        {O::Portrait, {"A", "B", "C"}, 900, 200},
        {O::Landscape, {"OK"}, 950, 260},
        {O::Landscape, {"A", "B", "C"}, 950, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.titles.size()) + (c.orientation == O::Landscape ? " landscape" : " portrait"));
        Turn(c.orientation);
        // The callbacks are empty because no button is pressed here, but there must be one per
        // title or ShowMessage refuses the call.
        std::vector<ChessUtils::Callback> callbacks(c.titles.size());
        MessageDialog* box = MessageDialog::ShowMessage("Hello", c.titles, callbacks);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetSceneObject()->IsChildOf(menu->Current().root.Get())) << "under the layer shown";
        Settle();
        EXPECT_FLOAT_EQ(PanelWidth(box), c.width);
        ASSERT_EQ(box->Buttons().size(), c.titles.size());
        for (size_t i = 0; i < c.titles.size(); ++i) {
            rt::SceneObject* b = box->Buttons()[i]->GetSceneObject();
            EXPECT_EQ(b->Name(), c.titles[i]);
            EXPECT_EQ(b->GetChild(0)->GetComponent<rt::Label>()->text(), c.titles[i]);
            // Allows one unit for rounding in the layout.
            EXPECT_GE(rt::RectOf(b)->rect().width, c.minButton - 1);
            EXPECT_FLOAT_EQ(b->GetComponent<rt::HorizontalLayoutGroup>()->padding.top, 0) << "narrow ones lose top margin";
        }
        box->OnBtnClose_Clicked().Detach();
        Settle();
        // The box must be gone before the next case turns the device and opens another.
        EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    }
}

// Positions are measured from the layer's centre, with the layer 1080 by 1920 in portrait and the
// reverse in landscape. A box 300 high at the top in portrait has its centre at 960 - 150 = 810,
// or 760 when the close icon needs its 50 units above the panel. Landscape adds no such gap. At
// the left in landscape, a width of 950 gives 475 - 960 = -485.
TEST_F(MessageDialogTest, PositionsStayInsideTheLayer) {
    struct Case {
        Game::DeviceOrientation orientation;
        Pos position;
        bool closeIcon;
        // The expected position depends on the panel's own size, which is known only once the box
        // exists, so each case stores a formula and not a number.
        float (*expectedX)(float w);
        float (*expectedY)(float h);
    };
    using O = Game::DeviceOrientation;
    const Case cases[] = {
        {O::Portrait, Pos::TOP_CENTER, true, [](float) { return 0.f; }, [](float h) { return 960 - h / 2 - 50; }},
        {O::Portrait, Pos::TOP_CENTER, false, [](float) { return 0.f; }, [](float h) { return 960 - h / 2; }},
        {O::Landscape, Pos::TOP_CENTER, true, [](float) { return 0.f; }, [](float h) { return 540 - h / 2; }},
        {O::Landscape, Pos::CENTER_LEFT, false, [](float w) { return w / 2 - 960; }, [](float) { return 0.f; }},
        {O::Portrait, Pos::CENTER_LEFT, false, [](float w) { return w / 2 - 540; }, [](float) { return 0.f; }},
        {O::Portrait, Pos::CENTER_CENTER, true, [](float) { return 0.f; }, [](float) { return 0.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.position)) + (c.orientation == O::Landscape ? " landscape" : " portrait") +
                     (c.closeIcon ? " icon" : ""));
        Turn(c.orientation);
        MessageDialog::MessageDialogOptions options;
        // Setting both positions makes the case's value apply whichever way the device is turned.
        options.PortraitPosition = options.LandscapePosition = c.position;
        options.ShowCloseIcon = c.closeIcon;
        MessageDialog* box = MessageDialog::ShowMessage("Where am I?", {"OK"}, {nullptr}, &options);
        ASSERT_NE(box, nullptr);
        rt::RectTransform* panel = box->backgroundRectTransform.Get();
        // Checked before Settle, so the box must already be in its place when ShowMessage returns
        // and not move there while fading in.
        EXPECT_NEAR(panel->anchoredPosition().x, c.expectedX(panel->rect().width), 0.5f);
        EXPECT_NEAR(panel->anchoredPosition().y, c.expectedY(panel->rect().height), 0.5f);
        EXPECT_EQ(box->closeIconParent->ActiveSelf(), c.closeIcon);
        Settle();
        box->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

TEST_F(MessageDialogTest, OneAnswerPerBoxAndOnlyOnceItIsShown) {
    std::vector<std::string> answers;
    MessageDialog* box = MessageDialog::ShowMessage("Resign?", {"YES", "NO"},
                                                    {[&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); }});
    // The handle turns false when the box is destroyed. The raw pointer gives no such sign and
    // must not be used after the last Settle.
    rt::Handle<MessageDialog> h(box);
    Advance(50);
    Click(box->Buttons()[0]->GetSceneObject());  // still fading in
    EXPECT_TRUE(answers.empty());
    Settle();
    Click(box->Buttons()[0]->GetSceneObject());
    EXPECT_EQ(answers, std::vector<std::string>{"yes"}) << "the callback runs in the click, while the box fades";
    EXPECT_TRUE(h);
    Advance(50);
    // Three more tries while the box fades: the other button by pointer, the same one by raising
    // its click directly, and the first button again. None may add an answer.
    Click(box->Buttons()[1]->GetSceneObject());
    box->Buttons()[1]->RaiseClick();
    Click(box->Buttons()[0]->GetSceneObject());
    Settle();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_FALSE(h) << "destroyed once closed";
    // The layer below is blocked while a box is open and must take input again once it has closed.
    EXPECT_TRUE(menu->portrait.IsInteractable());
}

TEST_F(MessageDialogTest, CloseIconOverlayAndBackCloseWithoutAnswering) {
    struct Way {
        const char* name;
        // Takes the box because the close icon is found through it; the other two ways act on the
        // screen or the keyboard.
        std::function<void(MessageDialog*)> close;
    };
    const Way ways[] = {
        {"close icon", [](MessageDialog* b) { Click(b->btnClose->GetSceneObject()); }},
        {"overlay", [](MessageDialog*) { ClickAt(Corner()); }},
        {"back", [](MessageDialog*) { Tap(rt::KeyCode::BACK); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Declared inside the loop, so each way of closing is counted on its own.
        int answered = 0;
        MessageDialog::MessageDialogOptions options;
        options.ShowCloseIcon = true;
        MessageDialog* box = MessageDialog::ShowMessage("Close me", {"OK"}, {[&] { ++answered; }}, &options);
        rt::Handle<MessageDialog> h(box);
        Settle();
        way.close(box);
        Settle();
        EXPECT_FALSE(h);
        EXPECT_EQ(answered, 0);
    }
}

// The second is counted from when the box is fully shown: after Settle, 700 ms bring no answer,
// and 400 more make 1100 and bring exactly one, from the first button.
TEST_F(MessageDialogTest, AutomationAnswersWithTheFirstButtonAfterASecond) {
    Game::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER);
    int first = 0, second = 0;
    MessageDialog::ShowMessage("Auto", {"A", "B"}, {[&] { ++first; }, [&] { ++second; }});
    Settle();
    Advance(700);
    EXPECT_EQ(first, 0);
    Advance(400);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Closed before its second: nothing answers.
    MessageDialog* closed = MessageDialog::ShowMessage("Gone", {"A"}, {[&] { ++second; }});
    Settle();
    // This box's callback adds to second, which is still 0, so an answer arriving after the close
    // would show up there.
    closed->OnBtnClose_Clicked().Detach();
    Advance(2000);
    EXPECT_EQ(second, 0);
    // With no buttons it stays.
    rt::Handle<MessageDialog> empty(MessageDialog::ShowMessage("Stays", {}, {}));
    // Three times the usual wait; with no first button to press, the automation must leave the box
    // open.
    Advance(3000);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty->isShown);
}

TEST_F(MessageDialogTest, RefusedCallsLogAndReturnNone) {
    // Two titles with one callback are refused before anything is shown, so the caller must be
    // ready for a null result.
    EXPECT_EQ(MessageDialog::ShowMessage("x", {"A", "B"}, {nullptr}), nullptr);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "2 titles but 1 callbacks"));
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    rt::SceneManager::LoadScene("Nowhere");  // unknown: stays
    // With the root of the portrait layer destroyed, the next message has no parent to go under.
    // The frame below lets the destruction take effect first.
    rt::SceneObject::Destroy(menu->portrait.root.Get());
    Frames(1);
    EXPECT_EQ(MessageDialog::ShowMessage("lost"), nullptr);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "without a layer"));
}

// Core code knows only DialogService and gets a bool where MessageDialog::ShowMessage gives a
// pointer; the box itself has to be fetched as the topmost dialog.
TEST_F(MessageDialogTest, CoreShowsMessagesThroughTheRegisteredService) {
    ASSERT_NE(DialogService::Get(), nullptr);
    EXPECT_TRUE(DialogService::ShowMessage("From core"));
    Dialog* top = Dialog::GetTopMostShownDialog();
    ASSERT_NE(dynamic_cast<MessageDialog*>(top), nullptr);
    auto* box = static_cast<MessageDialog*>(top);
    // No titles were passed, so the single button comes from the defaults.
    ASSERT_EQ(box->Buttons().size(), 1u);
    EXPECT_EQ(box->txtMessage->text(), "From core");
    EXPECT_TRUE(DialogService::IsAnyDialogShown());
    // One title without a callback is refused as in a direct call, and the null result arrives
    // here as false.
    EXPECT_FALSE(DialogService::ShowMessage("x", {"A"}, {}));
}

}  // namespace
}  // namespace dialogtest
