// The dialog base and stack: callback order, refused closes, stacking, input and focus, the
// page lock, HideAllDialogs, scene changes, and the two families' animations.
#include <gtest/gtest.h>

#include "TestDialogs.h"
#include "core/DialogService.h"
#include "runtime/Async.h"

namespace dialogtest {
namespace {

// Both dialogs sit on the same portrait layer and start out hidden, so a test decides the stacking
// by the order in which it shows them.
class DialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        menu = LoadMainMenu();
        ASSERT_NE(menu, nullptr);
        first = BuildTestDialog<TestModal>(menu->portrait.root.Get(), "First");
        second = BuildTestDialog<TestModal>(menu->portrait.root.Get(), "Second");
    }
    // Compares addresses without dereferencing d, so it can be asked in any phase of a dialog,
    // including the middle of a close.
    bool InStack(Dialog* d) {
        for (Dialog* s : Dialog::CurrentlyShownDialogs())
            if (s == d) return true;
        return false;
    }
    // Show takes three callbacks: one run when the dialog is shown, one awaited as a close starts,
    // and one called when the close has finished. Null means there is nothing to run.
    void ShowAndSettle(Dialog* d) {
        d->Show(nullptr, nullptr, nullptr);
        Settle();
    }

    TestSceneMainMenu* menu = nullptr;
    TestModal* first = nullptr;
    TestModal* second = nullptr;
};

TEST_F(DialogTest, CallbacksRunInOrderAroundTheStackAndTheScene) {
    // The scene writes its page events to this same journal. Letting the hooks write there too
    // puts dialog and page events in one sequence that can be compared as a whole.
    std::vector<std::string>& j = *menu->journal;
    // Holds the close hook open until the test sets the result, which makes the phase between
    // "close started" and "off the stack" long enough to look at.
    rt::TaskCompletionSource<> closeStartedGate;
    first->Show(
        [&]() -> rt::Task<> {
            j.push_back("shown");
            co_return;
        },
        [&]() -> rt::Task<> {
            // Still stacked and drawn while the hook runs.
            j.push_back(std::string("close started, stacked ") + (InStack(first) ? "yes" : "no") + ", active " +
                        (first->GetContainer()->ActiveInHierarchy() ? "yes" : "no"));
            co_await closeStartedGate.GetTask();
        },
        [&] {
            j.push_back(std::string("close finished, stacked ") + (InStack(first) ? "yes" : "no"));
        });
    // Show stacks the dialog at once, but isShown turns true at the end of the opening animation.
    // Until then isAnimating is the flag that tells it is on its way.
    EXPECT_TRUE(first->isAnimating);
    EXPECT_FALSE(first->isShown);
    EXPECT_EQ(Dialog::GetTopMostShownDialog(), first);
    Settle();
    EXPECT_TRUE(first->isShown);
    EXPECT_FALSE(first->isAnimating);
    // Drops what the opening wrote, so the comparison at the end covers the close alone.
    j.clear();
    // The task is kept instead of detached because the test asks twice whether it has completed:
    // before and after the gate opens.
    rt::Task<> hide = first->OnBtnClose_Clicked();
    EXPECT_FALSE(hide.IsCompleted()) << "the close waits for its hook";
    Settle();
    EXPECT_TRUE(InStack(first));
    // The waiting close resumes inside this call. No frame runs before the next checks, so leaving
    // the stack must not depend on a later update.
    closeStartedGate.SetResult();
    EXPECT_TRUE(hide.IsCompleted()) << "done once off the stack with the fade started";
    EXPECT_FALSE(InStack(first));
    EXPECT_TRUE(first->isShown) << "shown until the fade ends";
    Settle();
    EXPECT_FALSE(first->isShown);
    EXPECT_FALSE(first->GetContainer()->ActiveSelf());
    // The page is unlocked and focused as the dialog leaves the stack, before the fade has ended;
    // the finished callback comes last. Moving the unlock to the end of the fade would swap these
    // entries.
    const std::vector<std::string> expected = {"close started, stacked yes, active yes", "page unlocked", "focus page",
                                               "close finished, stacked no"};
    EXPECT_EQ(j, expected);
}

TEST_F(DialogTest, ShowTwiceKeepsTheFirstCallbacks) {
    int firstShown = 0, secondShown = 0;
    first->Show(
        [&]() -> rt::Task<> {
            ++firstShown;
            co_return;
        },
        nullptr, nullptr);
    // Arrives while the first opening is still running. It must be dropped whole: neither replace
    // the stored callbacks nor add a second stack entry, hence the size of 1 below.
    first->Show(
        [&]() -> rt::Task<> {
            ++secondShown;
            co_return;
        },
        nullptr, nullptr);
    Settle();
    EXPECT_EQ(firstShown, 1);
    EXPECT_EQ(secondShown, 0);
    EXPECT_EQ(Dialog::CurrentlyShownDialogs().size(), 1u);
}

// Every way of closing ends in OnBtnClose_Clicked, and every one is refused while the dialog is
// opening, while it is closing, and while it is not closeable.
TEST_F(DialogTest, ClosesAreRefusedWhileOpeningClosingOrNotCloseable) {
    // The dialog is passed in for the close button's sake; the overlay and Escape ways ignore it
    // and act on whatever is on top.
    struct Way {
        const char* name;
        std::function<void(TestModal*)> close;
    };
    const Way ways[] = {
        {"close button", [](TestModal* d) { Click(d->btnClose->GetSceneObject()); }},
        {"overlay", [](TestModal*) { ClickAt(Corner()); }},
        {"escape", [](TestModal*) { Tap(rt::KeyCode::ESCAPE); }},
    };
    // The ways share one dialog, so each pass has to end with it fully closed and closeable again,
    // or the next pass would start from the wrong state.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        first->Show(nullptr, nullptr, nullptr);
        // 50 ms is inside the opening animation. The Settle after the attempt then shows that the
        // refused close was not merely put off until the dialog was open.
        Advance(50);
        way.close(first);
        Settle();
        EXPECT_TRUE(first->isShown) << "refused while opening";

        first->SetCloseable(false);
        way.close(first);
        Settle();
        EXPECT_TRUE(first->isShown) << "refused while not closeable";
        first->SetCloseable(true);

        way.close(first);
        // Now 50 ms into the closing animation, with isAnimating set again. A Show honoured or
        // queued at this point would leave isShown true after the Settle.
        Advance(50);
        EXPECT_TRUE(first->isAnimating);
        first->Show(nullptr, nullptr, nullptr);  // refused while closing, too
        way.close(first);
        Settle();
        EXPECT_FALSE(first->isShown) << "closed";
        EXPECT_FALSE(first->isAnimating);
        EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    }
}

// A dialog that clears both flags before its Init stays up under overlay clicks and the back
// key; its own close button still closes it.
TEST_F(DialogTest, OverlayAndBackClosingCanBeSwitchedOff) {
    rt::SceneObject* layer = menu->portrait.root.Get();
    struct Holder {
        // Built by hand because the two flags have to be cleared between AddComponent and Init.
        // None of the layout fields is assigned, so btnClose, clicked further down, has to be
        // found through its object name "Btn Close".
        static TestModal* Build(rt::SceneObject* layer) {
            using namespace DialogWidgets;
            rt::SceneObject* root = CreateStretched(layer, "Sticky");
            auto* d = root->AddComponent<TestModal>();
            d->closeWhenClickingOnOverlay = false;
            d->closeWhenClickingBackButton = false;
            CreateOverlay(root);
            rt::SceneObject* bg = CreateRect(root, "Background", {800, 600});
            bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
            CreateButton(bg, "Btn Close", "X", {120, 120});
            d->Init();
            return d;
        }
    };
    TestModal* sticky = Holder::Build(layer);
    ShowAndSettle(sticky);
    ClickAt(Corner());
    Tap(rt::KeyCode::ESCAPE);
    Settle();
    EXPECT_TRUE(sticky->isShown);
    // The page adds this entry when the back key reaches it, so the dialog did not just ignore the
    // key but left it to the page.
    EXPECT_EQ(menu->journal->back(), "back on page") << "the back key went past the dialog";
    Click(sticky->btnClose->GetSceneObject());
    Settle();
    EXPECT_FALSE(sticky->isShown);
}

TEST_F(DialogTest, TopDialogIsDrawnHighestAndAloneTakesInput) {
    Game::setArrowKeyPressed();
    int clicksA = 0, pagePlays = 0;
    first->btnA->onClick.AddListener([&] { ++clicksA; });
    menu->portrait.btnPlay->onClick.AddListener([&] { ++pagePlays; });
    // The top panel off to one side, so the lower dialog's button lies under its overlay only.
    rt::RectOf(second->GetBackground())->SetAnchoredPosition({0, 650});
    ShowAndSettle(first);
    EXPECT_EQ(Selected(), first->btnClose->GetSceneObject()) << "first interactable button in arrow-key mode";
    ShowAndSettle(second);
    // Sorting orders follow the stack position: 20 for the bottom dialog and one more for the
    // next, so 21 here.
    EXPECT_EQ(first->GetCanvas()->sortingOrder(), 20);
    EXPECT_EQ(second->GetCanvas()->sortingOrder(), 21);
    EXPECT_EQ(Selected(), second->btnClose->GetSceneObject());
    EXPECT_FALSE(first->btnA->IsInteractable());
    EXPECT_FALSE(menu->portrait.btnPlay->IsInteractable());

    // The pointer: the lower dialog's button and the page sit under the top dialog's overlay.
    first->btnA->onClick.Invoke();  // a direct raise still works: only input is blocked
    // The direct raise above counted once; without the reset the check for 0 would fail.
    clicksA = 0;
    // The click goes to a screen position, not to a button, so it hits whatever is drawn highest
    // there. That is the second dialog's overlay, and the same click therefore closes that dialog.
    rt::InputSystem::ClickAt(CenterOf(first->btnA->GetSceneObject()));
    Frames(1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(pagePlays, 0);
    Settle();
    EXPECT_FALSE(second->isShown) << "that click landed on the top dialog's overlay";
    EXPECT_EQ(Selected(), first->btnClose->GetSceneObject()) << "the one below gets the focus";
    EXPECT_TRUE(first->btnA->IsInteractable());
    EXPECT_FALSE(menu->portrait.btnPlay->IsInteractable()) << "the page stays locked under a dialog";

    // Arrows stay inside the top dialog.
    for (rt::KeyCode k : {rt::KeyCode::DOWN_ARROW, rt::KeyCode::LEFT_ARROW, rt::KeyCode::DOWN_ARROW,
                          rt::KeyCode::RIGHT_ARROW, rt::KeyCode::DOWN_ARROW, rt::KeyCode::UP_ARROW}) {
        Tap(k);
        Frames(1);
        // Fatal on purpose, since the next line dereferences the selection.
        ASSERT_NE(Selected(), nullptr);
        EXPECT_TRUE(Selected()->IsChildOf(first->GetContainer())) << Selected()->Path();
    }
    first->OnBtnClose_Clicked().Detach();
    Settle();
    EXPECT_TRUE(menu->portrait.btnPlay->IsInteractable());
    EXPECT_EQ(Selected(), menu->portrait.btnPlay->GetSceneObject()) << "the page is refocused";
    // Locks and unlocks do not pair up: two locks, one unlock, and the page is usable again. The
    // page lock therefore has to be a state; a counter would still stand at 1. Closing the upper
    // dialog unlocked nothing, because another was still stacked.
    EXPECT_EQ(menu->cntPageLocks, 2);
    EXPECT_EQ(menu->cntPageUnlocks, 1);
}

// What opens while another dialog fades out is drawn over it and gets the clicks (the side
// menu still sliding out when the problem report's prompt opens).
TEST_F(DialogTest, ADialogFadingOutIsDrawnUnderTheStackAndLetsClicksThrough) {
    int clicksA = 0;
    first->btnA->onClick.AddListener([&] { ++clicksA; });
    ShowAndSettle(second);
    // Detached so that the other dialog can be shown in the same frame, while this one has just
    // begun to fade and is already off the stack.
    second->OnBtnClose_Clicked().Detach();
    first->Show(nullptr, nullptr, nullptr);
    EXPECT_LT(second->GetCanvas()->sortingOrder(), first->GetCanvas()->sortingOrder());
    // The two animations overlap: at 170 ms the old dialog is still fading out, and at 170 + 50 =
    // 220 ms the new one is open. The two fatal checks keep the click from proving nothing if the
    // timings change.
    Advance(170);
    ASSERT_TRUE(second->isShown) << "still fading out";
    Advance(50);
    ASSERT_TRUE(first->isShown);
    Click(first->btnA->GetSceneObject());
    EXPECT_EQ(clicksA, 1);
}

TEST_F(DialogTest, TouchModeSelectsNothingAndAFirstArrowSelectsTheDefault) {
    ShowAndSettle(first);
    EXPECT_EQ(Selected(), nullptr);
    // With nothing selected there is no control to move from, so the first arrow has to pick one
    // inside the dialog.
    Tap(rt::KeyCode::DOWN_ARROW);
    Frames(1);
    ASSERT_NE(Selected(), nullptr);
    EXPECT_TRUE(Selected()->IsChildOf(first->GetContainer()));
}

TEST_F(DialogTest, HideAllDialogsClosesTopFirstAndSkipsThoseStillOpening) {
    auto third = BuildTestDialog<TestModal>(menu->portrait.root.Get(), "Third");
    std::vector<std::string> order;
    // Makes a close hook that records its name. The name is copied, because the outer lambda's
    // parameter is gone once the hook runs; order outlives the dialogs' closing and is captured by
    // reference.
    auto started = [&](const char* name) {
        return [&order, name]() -> rt::Task<> {
            order.push_back(name);
            co_return;
        };
    };
    first->Show(nullptr, started("first"), nullptr);
    second->Show(nullptr, started("second"), nullptr);
    Settle();
    third->Show(nullptr, started("third"), nullptr);
    Advance(50);
    Dialog::HideAllDialogs();
    // Compared before any time passes, so the hooks must start within HideAllDialogs itself. Shown
    // as first, second, third, they close as second, first; the third is passed over because 50 ms
    // is still inside its opening.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    Settle();
    EXPECT_TRUE(third->isShown) << "it was still opening";
    EXPECT_EQ(Dialog::CurrentlyShownDialogs(), std::vector<Dialog*>{third});
}

TEST_F(DialogTest, FailingCloseStartedCallbackIsLoggedAndTheCloseFinishes) {
    bool finished = false;
    // The co_return after the throw is unreachable but needed: it makes the lambda a coroutine, so
    // the exception should travel through the task to whoever awaits it instead of leaving the
    // call directly.
    first->Show(
        nullptr, []() -> rt::Task<> { throw std::runtime_error("hook broke"); co_return; }, [&] { finished = true; });
    Settle();
    first->OnBtnClose_Clicked().Detach();
    Settle();
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "hook broke"));
    EXPECT_FALSE(first->isShown);
    EXPECT_FALSE(first->isAnimating);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    // An exception that cut the close short would skip the unlock and leave the page dead with no
    // dialog on it.
    EXPECT_TRUE(menu->portrait.IsInteractable()) << "the page is not locked for good";
}

TEST_F(DialogTest, AutoRotationIsOffFromTheFirstShowToTheLastHide) {
    // Without this starting state, the check at the end that rotation is back on would say little.
    ASSERT_TRUE(Game::IsScreenAutoRotationEnabled());
    first->Show(nullptr, nullptr, nullptr);
    // Switched off within Show, before the opening animation has run, so the screen cannot turn
    // halfway through it.
    EXPECT_FALSE(Game::IsScreenAutoRotationEnabled());
    EXPECT_TRUE(DialogService::IsAnyDialogShown());
    Settle();
    ShowAndSettle(second);
    second->OnBtnClose_Clicked().Detach();
    Settle();
    // One dialog has closed but another is still stacked; rotation returns when the stack is
    // empty, not with each close.
    EXPECT_FALSE(Game::IsScreenAutoRotationEnabled());
    first->OnBtnClose_Clicked().Detach();
    Settle();
    EXPECT_TRUE(Game::IsScreenAutoRotationEnabled());
    EXPECT_FALSE(DialogService::IsAnyDialogShown());
}

TEST_F(DialogTest, ResetShownDialogsLeavesFlagsAndAClosedDialogStillRunsItsHooks) {
    bool finished = false;
    first->Show(nullptr, nullptr, [&] { finished = true; });
    Settle();
    // Empties the stack without closing anything: isShown stays true, and the dialog must still be
    // able to close normally although it is no longer listed.
    Dialog::ResetShownDialogs();
    EXPECT_EQ(Dialog::GetTopMostShownDialog(), nullptr);
    EXPECT_TRUE(first->isShown);
    first->OnBtnClose_Clicked().Detach();
    Settle();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(first->isShown);
}

TEST_F(DialogTest, MissingLayoutFieldsAreLoggedAndFoundByName) {
    // Clears messages from SetUp, so the error found next comes from building this dialog.
    ClearLogs();
    // The last argument leaves the layout fields unset. The dialog has to report that and then
    // look its parts up by object name, after which it must open and close like a wired one.
    auto* d = BuildTestDialog<TestModal>(menu->portrait.root.Get(), "Unwired", false);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "FIXME: Unwired"));
    ASSERT_TRUE(d->btnClose);
    EXPECT_EQ(d->btnClose->GetSceneObject()->Name(), "Btn Close");
    ASSERT_NE(d->GetOverlay(), nullptr);
    ShowAndSettle(d);
    Click(d->btnClose->GetSceneObject());
    Settle();
    EXPECT_FALSE(d->isShown);
}

// A scene change with a dialog open, closing and awaiting its hook: the stack is empty after,
// nothing of the old scene is called, and the new page is live.
TEST_F(DialogTest, SceneChangeMidCloseLeavesAnEmptyStackAndALivePage) {
    bool finished = false;
    // Lives in the test and not in the scene, so it can still be completed after the scene with
    // the waiting close is gone.
    rt::TaskCompletionSource<> gate;
    first->Show(nullptr, [&]() -> rt::Task<> { co_await gate.GetTask(); }, [&] { finished = true; });
    ShowAndSettle(second);
    first->OnBtnClose_Clicked().Detach();  // awaits its hook
    second->OnBtnClose_Clicked().Detach();
    Advance(100);  // mid-fade
    TestScenePlay* play = LoadPlay();
    ASSERT_NE(play, nullptr);
    // Lets the old hook go on after its scene was replaced. The rest of that close must not run,
    // or finished would turn true.
    gate.TrySetResult();
    Settle();
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(play->portrait.IsInteractable());
}

TEST_F(DialogTest, FullScreenDialogSlidesByTheReferenceWidth) {
    for (auto orientation : {Game::DeviceOrientation::Portrait, Game::DeviceOrientation::Landscape}) {
        const bool l = orientation == Game::DeviceOrientation::Landscape;
        SCOPED_TRACE(l ? "landscape" : "portrait");
        // The turn comes first because Current() returns the layer for the present orientation,
        // and the dialog takes its mode from the layer it is built on.
        Turn(orientation);
        Layer& layer = menu->Current();
        auto* d = BuildTestDialog<TestFullScreen>(layer.root.Get(), "Full");
        EXPECT_EQ(d->IsPortraitMode(), !l);
        const float width = l ? 1920 : 1080;
        rt::RectTransform* bg = rt::RectOf(d->GetBackground());
        // Parked one full width to the side before the first Show: 1080 in portrait, 1920 in
        // landscape. A wrong width would leave part of the panel visible or change the length of
        // the slide.
        EXPECT_FLOAT_EQ(bg->anchoredPosition().x, width);
        d->Show(nullptr, nullptr, nullptr);
        // The slide in takes longer than 280 ms, while the slide out takes 150: at 100 ms it is
        // still shown, at 100 + 70 = 170 ms it is gone.
        Advance(280);
        EXPECT_FALSE(d->isShown);
        Settle();
        EXPECT_TRUE(d->isShown);
        EXPECT_NEAR(bg->anchoredPosition().x, 0, 0.5f);
        d->OnBtnClose_Clicked().Detach();
        Advance(100);
        EXPECT_TRUE(d->isShown) << "0.15 s out";
        Advance(70);
        EXPECT_FALSE(d->isShown);
        // Back at its parking position, so that a later Show can slide in from the same place.
        EXPECT_FLOAT_EQ(bg->anchoredPosition().x, width);
    }
}

}  // namespace
}  // namespace dialogtest
