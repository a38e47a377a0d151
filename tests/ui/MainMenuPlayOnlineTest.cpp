// The random-opponent search and its clock choice in the main menu, with a queue socket that
// cannot connect: the pending join, the failed join, closing, and the stored minutes.
#include "MainMenuFixture.h"

#include "core/ApplicationStateObserver.h"
#include "core/GameData.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/KeyCode.h"
#include "runtime/render/Screen.h"
#include "ui/DropdownCustom.h"
#include "ui/PlayOnlineDialog.h"
#include "ui/PlayOnlineSettingsDialog.h"

namespace mmtest {
namespace {

using rt::KeyCode;

class PlayOnlineDialogTest : public MainMenuFixture {
protected:
    // The order matters: the base comes first, the endpoint and the configuration next, and
    // LoadMenu() last, so that the menu starts with the dead address in place.
    void SetUp() override {
        MainMenuFixture::SetUp();
        // Nothing listens there: the queue socket's connect fails.
        setenv(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str(), "http://127.0.0.1:9/api/v6/", 1);
        rt::DeploymentSettings::Reload();
        RemoteConfig::Init();
        // A static flag that an earlier test may have left set. It is cleared before the menu
        // loads, so the scene does not start with a search marked as running.
        PlayOnlineDialog::isLookingForOnlineGames = false;
        LoadMenu();
    }
    void TearDown() override {
        unsetenv(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str());
        MainMenuFixture::TearDown();
    }
    PlayOnlineDialog* Search() { return Shown().playOnlineDialog.Get(); }
    std::string SearchText() { return TextOf(Search()->playOnlineDialog_text); }
    // Looks through the parents as well, so a button that is itself active inside a hidden dialog
    // does not count as shown.
    bool CloseShown() { return Search()->btnClose && Search()->btnClose->GetSceneObject()->ActiveInHierarchy(); }
    // Alternates between finishing the workers and advancing time by 100, for at most 200 rounds.
    // It returns false when the dialog is still not closeable by then, which the caller turns into
    // a failure.
    bool WaitForJoinAnswer() {
        for (int i = 0; i < 200 && !Search()->isCloseable; ++i) {
            rt::Runtime::WaitForWorkers();
            Advance(100);
        }
        return Search()->isCloseable;
    }
};

TEST_F(PlayOnlineDialogTest, APendingJoinCannotBeClosedAndAFailedOneShowsTheNetworkError) {
    Click(Shown().pageMainBtnPlayOnline);
    Frames(2);
    // Two frames after the click the dialog may still be opening, so either flag counts as open.
    ASSERT_TRUE(Search()->isShown || Search()->isAnimating);
    EXPECT_EQ(SearchText(), "Preparing...");
    EXPECT_FALSE(CloseShown());
    EXPECT_FALSE(Search()->isCloseable);
    // The screen must stay awake for as long as the search runs. The matching check at the end
    // expects the system's own setting again after the dialog has closed.
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::NEVER_SLEEP);
    Tap(KeyCode::ESCAPE);
    Frames(2);
    EXPECT_TRUE(Search()->isShown || Search()->isAnimating) << "Back is refused while preparing";

    ASSERT_TRUE(WaitForJoinAnswer());
    Settle();
    EXPECT_EQ(SearchText(), "Network error. Please check your connection.");
    EXPECT_TRUE(CloseShown());
    EXPECT_FALSE(PlayOnlineDialog::IsLookingForOnlineGames());

    // A second start on the copy already shown changes nothing: it stays closeable.
    PlayOnlineDialog::StartLookingForOnlineGames();
    // Gives a wrongly restarted join the frames it needs to put "Preparing..." back and take the
    // close button away.
    Frames(2);
    EXPECT_TRUE(Search()->isCloseable);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(SearchText(), "Network error. Please check your connection.");

    // The same key that was refused during the join now closes the dialog, because the failed join
    // has made it closeable.
    Tap(KeyCode::ESCAPE);
    AdvanceAndSettle(500);
    EXPECT_FALSE(Search()->isShown);
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::SYSTEM_SETTING);
    EXPECT_EQ(GameData::GetState(), GameStates::NOT_STARTED);
}

TEST_F(PlayOnlineDialogTest, TheObserverSeesNoSearchWhileTheFlagIsSetButNoCopyIsShown) {
    // The flag alone must not count as a search: the query also asks whether a copy of the dialog
    // is shown, and none is open here.
    PlayOnlineDialog::isLookingForOnlineGames = true;
    EXPECT_FALSE(PlayOnlineDialog::IsLookingForOnlineGames());
    // The observer reaches the UI through hooks that can be unset, so this one is tested before it
    // is called.
    ASSERT_TRUE(ApplicationStateObserver::Ui().isLookingForOnlineGames);
    EXPECT_FALSE(ApplicationStateObserver::Ui().isLookingForOnlineGames());
    // Not searching: a restart opens nothing.
    PlayOnlineDialog::isLookingForOnlineGames = false;
    ApplicationStateObserver::Ui().restartLookingForOnlineGames();
    // Time passes before the check, so that an opening begun by mistake would have become visible.
    Advance(1000);
    EXPECT_FALSE(Search()->isShown || Search()->isAnimating);
}

TEST_F(PlayOnlineDialogTest, TheClockChoiceIsPreselectedStoredAtOnceAndRaised) {
    PlayOnlineSettingsDialog* settings = Shown().playOnlineSettingsDialog.Get();
    ASSERT_TRUE(settings && settings->ddSelectedTime);
    // The expected indexes below rest on these two options, so a changed configuration stops the
    // test here with a clear reason.
    ASSERT_EQ(RemoteConfig::Get_randomGamesEnabledTimerOptions(), (std::vector<int>{10, 15}));
    struct Case {
        int stored;
        int index;
    };
    // 15 is the second option and gives index 1, 10 is the first and gives 0, and 20 is not on
    // offer and falls back to 0.
    for (Case c : {Case{15, 1}, Case{20, 0}, Case{10, 0}}) {
        SCOPED_TRACE(c.stored);
        settings->PopulateTimerOptions(c.stored);
        EXPECT_EQ(settings->ddSelectedTime->value(), c.index);
        // Still two after repeated calls: filling the list replaces the old options and does not
        // append to them.
        EXPECT_EQ(settings->ddSelectedTime->options.size(), 2u);
    }
    EXPECT_EQ(settings->ddSelectedTime->options[1].text, "15 min");

    // Stored before Open(), which has to preselect it: 15 minutes is index 1.
    rt::PlayerPrefs::SetInt(PlayOnlineSettingsDialog::PREF_KEY, 15);
    settings->Open();
    AdvanceAndSettle(300);
    EXPECT_TRUE(settings->isShown);
    EXPECT_EQ(settings->ddSelectedTime->value(), 1);
    int raised = 0;
    // The counter is declared before the subscription, so it is destroyed after it and the
    // captured reference stays valid for as long as the handler can run.
    auto subscription = PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().Subscribe([&] { ++raised; });
    // Index 0 is the 10-minute option, so the preference changes from 15 to 10 and the event is
    // raised once, both without closing the dialog. The -1 default would reveal a missing entry.
    settings->ddSelectedTime->SetValue(0);
    EXPECT_EQ(rt::PlayerPrefs::GetInt(PlayOnlineSettingsDialog::PREF_KEY, -1), 10);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace mmtest
