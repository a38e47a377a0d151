// The menu's steps: the review prompt's conditions and answers, automated runs, and the
// configuration switch.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "NetFixture.h"
#include "OpenSslCli.h"
#include "core/Settings.h"
#include "platform/InAppReviews.h"
#include "RuntimeFixture.h"
#include "runtime/DeploymentSettings.h"
#include "StartupTestScenes.h"
#include "core/DialogService.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/MainMenuSteps.h"
#include "core/RemoteConfig.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/render/Screen.h"

using startupstubs::CountingMenu;
using startupstubs::Spawn;

namespace {

// Records message boxes and lets the test press their buttons.
class RecordingDialogs : public IDialogService {
public:
    std::vector<std::string> messages;
    // Titles and callbacks are those of the latest box only, while messages collects the text of
    // each box, so its size tells how many were shown.
    std::vector<std::string> titles;
    std::vector<ChessUtils::Callback> callbacks;
    bool ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                     const std::vector<ChessUtils::Callback>& btnClickCallbacks) override {
        messages.push_back(message);
        titles = btnTitles;
        callbacks = btnClickCallbacks;
        return true;
    }
    void SnackbarShow(const std::string&, std::optional<rt::Color>, std::optional<std::string>, int) override {}
    void SnackbarHide(std::optional<std::string>) override {}
    bool IsAnyDialogShown() override { return false; }
};

class MainMenuStepsTest : public rt::test::NetFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Game::ResetForTests();
        rt::Screen::Reset();
        Game::mainThread = std::this_thread::get_id();
        Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
        // The automated game's level is later checked against 2 to 19, which lies within this
        // maximum.
        Game::MAX_PVC_LEVEL = 20;
        DialogService::Register(&dialogs);
        RemoteConfig::Init();
        // The prompt test compares English texts, so the tables have to be loaded before a test
        // body starts.
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
    void TearDown() override {
        DialogService::Register(nullptr);
        Game::ResetForTests();
        // An automated run raises the scale to 20. Setting it back here also covers a test that
        // stopped early at a failed assertion.
        rt::Runtime::SetTimeScale(1);
        RuntimeFixture::TearDown();
    }
    // Game time past the start, at scale 1 on the manual clock.
    void PlayFor(int seconds) { Advance(seconds * 1000); }

    RecordingDialogs dialogs;
};

// The second row meets every condition, and most others change one value from it, so a failure
// points at the condition concerned. The limits are tried from both sides: 2000 s is too early and
// 2001 s is enough, 4 games in the session are too few and 5 are enough, 29 in the lifetime are
// too few and 30 are enough.
TEST_F(MainMenuStepsTest, ReviewConditions) {
    struct Case {
        double seconds;
        int session, lifetime, asked;
        Game::Platform platform;
        bool asks;
    } cases[] = {
        {2000, 5, 30, 0, Game::Platform::ANDROID_MOBILE, false},
        {2001, 5, 30, 0, Game::Platform::ANDROID_MOBILE, true},
        {2001, 4, 30, 0, Game::Platform::ANDROID_MOBILE, false},
        {2001, 5, 29, 0, Game::Platform::ANDROID_MOBILE, false},
        {3000, 10, 29, 0, Game::Platform::ANDROID_MOBILE, false},
        {2001, 35, 35, 0, Game::Platform::ANDROID_MOBILE, false},  // lifetime = session: first run
        {2001, 5, 30, 1, Game::Platform::ANDROID_MOBILE, false},
        {2001, 5, 30, 0, Game::Platform::IOS, true},
        {2001, 5, 30, 0, Game::Platform::HUAWEI_MOBILE, true},
        {2001, 5, 30, 0, Game::Platform::ANDROID_TV, false},
        {2001, 5, 30, 0, Game::Platform::AMAZON_MOBILE, false},
        {2001, 5, 30, 0, Game::Platform::OCULUS_ANDROID, false},
    };
    // The first jump stops about 2 ms short and single milliseconds cover the rest, so the 2000 s
    // row is not carried past its limit. The clock only runs forward: rows after the 3000 s one
    // name 2001 s but run at about 3000 s, which still meets the time condition.
    for (const auto& c : cases) {
        // To just below or at the case's game time.
        if (const int ms = static_cast<int>((c.seconds - rt::Runtime::Time()) * 1000) - 2; ms > 0) Advance(ms);
        while (rt::Runtime::Time() + 0.001 <= c.seconds) Advance(1);
        Game::cntGamesPlayedThisSession = c.session;
        Game::cntGamesPlayedLifetime = c.lifetime;
        Game::cntTimesUserWasAskedForReview = c.asked;
        Game::SetPlatform(c.platform);
        EXPECT_EQ(MainMenuSteps::ReviewConditionsHold(), c.asks)
            << c.seconds << " s, " << c.session << "/" << c.lifetime << ", " << ToString(c.platform);
    }
}

// Starts from the values of the passing row above (2001 s, 5 games in the session, 30 in the
// lifetime, Android mobile), so CheckForReview() gets as far as the prompt.
class ReviewPromptTest : public MainMenuStepsTest {
protected:
    void SetUp() override {
        MainMenuStepsTest::SetUp();
        menu = Spawn<CountingMenu>("Menu");
        PlayFor(2001);
        Game::cntGamesPlayedThisSession = 5;
        Game::cntGamesPlayedLifetime = 30;
    }
    // Borrowed from the scene: once a test destroys the menu's object, this pointer must not be
    // used again.
    CountingMenu* menu = nullptr;
};

TEST_F(ReviewPromptTest, LeavingTheMenuWithinHalfASecondAsksNothing) {
    MainMenuSteps::CheckForReview();
    // 200 ms falls inside the half second the prompt waits, so the menu disappears while the check
    // is still pending.
    Advance(200);
    rt::SceneObject::Destroy(menu->GetSceneObject());
    // A condition that never holds makes RunUntil use up its whole limit, which gives a late
    // prompt the chance to show before its absence is checked.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(Game::cntTimesUserWasAskedForReview, 0);
    // HasKey tells a missing key from a stored 0: nothing may have been written at all.
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("cntTimesUserWasAskedForReview"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ReviewPromptTest, SureStoresBothKeysAndOpensTheStorePage) {
    MainMenuSteps::CheckForReview();
    ASSERT_TRUE(RunUntil([&] { return !dialogs.messages.empty(); }));
    EXPECT_EQ(dialogs.messages[0], "Would you like to rate us in Google Play? Your feedback helps us a lot!");
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"SURE", "NOT NOW"}));
    // The count is already up, in memory and in the preferences, while the box is open and no
    // button has been pressed. Ignoring the box therefore counts as having been asked.
    EXPECT_EQ(Game::cntTimesUserWasAskedForReview, 1);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("cntTimesUserWasAskedForReview"), 1);
    EXPECT_FALSE(rt::PlayerPrefs::GetString("lastTimeUserWasAskedForReview").empty());
    // The first callback is called by index below, so the test must stop here if the list is
    // short.
    ASSERT_EQ(dialogs.callbacks.size(), 2u);
    // An opener that writes the link it was given.
    const auto dir = std::filesystem::path(rt::PlayerPrefs::DataDirectory());
    const auto record = dir / "opened.txt", opener = dir / "record-opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    ::chmod(opener.c_str(), 0700);
    rt::UrlOpener::SetOpenerProgram(opener.string());
    // The first callback goes with the first title, SURE.
    dialogs.callbacks[0]();
    std::string opened;
    // The script writes from its own process, so the file is reopened and read again until a first
    // line is there, which getline leaves in opened.
    EXPECT_TRUE(Await([&] {
        std::ifstream in(record);
        return static_cast<bool>(std::getline(in, opened));
    }));
    // The TearDown of this fixture does not reset the opener, so the test does it before the
    // remaining checks.
    rt::UrlOpener::SetOpenerProgram("xdg-open");
    EXPECT_EQ(opened, Settings::RATE_US_LINK_GOOGLE());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Asked user review | reply: sure"));
    // Asked once per installation.
    MainMenuSteps::CheckForReview();
    // Time, games and platform still meet the conditions, so the count of 1 is what keeps a second
    // box away.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ReviewPromptTest, WithInAppReviewsTheStoreDecidesAndNoBoxIsShown) {
    // The shipped deployment's key, so the document reads as a fetched one.
    const std::string plain = R"({"enableInAppReviews": true})";
    ASSERT_TRUE(RemoteConfig::ApplyResponse(
        nlohmann::json{{"data", testutil::OpensslEncrypt(plain, "db549a8ae6881f02e8b7450d5c586f4f2889f4e41707cf81e7160661da616389",
                                                         "d0ac2a6a0617d3f088aa36f272e90cf5")}}
            .dump(),
        true));
    RemoteConfig::UpdateValues();
    // Stops the test if the flag did not arrive, since the prompt would then take the message box
    // path and the later checks would fail for a misleading reason.
    ASSERT_TRUE(RemoteConfig::Get_enableInAppReviews());
    Game::SetDeveloperMode(true);  // the bridge's calls are logged
    InAppReviews::Init();
    MainMenuSteps::CheckForReview();
    // No box appears on this path, so the raised count is the sign that the prompt has run.
    ASSERT_TRUE(RunUntil([] { return Game::cntTimesUserWasAskedForReview == 1; }));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Asked user review | in-app-review-applicable"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "ShowIfApplicable"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(rt::PlayerPrefs::GetInt("cntTimesUserWasAskedForReview"), 1);
    Game::SetDeveloperMode(false);
}

TEST_F(MainMenuStepsTest, ComputerRunStartsAGameAfterItsWaitOnlyFromTheMenu) {
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER);
    EXPECT_EQ(rt::Runtime::TimeScale(), 20.0f);
    // After 1400 ms the run is still waiting, so no game may have been set up yet.
    Advance(1400);
    EXPECT_NE(GameData::GetGameType(), GameTypes::COMPUTER_VS_COMPUTER);
    ASSERT_TRUE(RunUntil([] { return GameData::GetGameType() == GameTypes::COMPUTER_VS_COMPUTER; }, 200));
    // The level is not fixed in advance, so only its bounds are checked; 19 is one below the
    // maximum set in SetUp.
    EXPECT_GE(GameData::GetAILevel(), 2);
    EXPECT_LE(GameData::GetAILevel(), 19);

    // Left during the wait: nothing starts.
    GameData::Reset(std::nullopt, std::nullopt).Detach();
    // Lets the detached reset take effect, because the last check needs NONE as its starting
    // point.
    RunUntil([] { return GameData::GetGameType() == GameTypes::NONE; }, 50);
    // The run type is still COMPUTER_VS_COMPUTER, so calling the handler directly begins another
    // wait.
    MainMenuSteps::HandleAutomationTestingStuff().Detach();
    // Well inside the wait, which the first half showed to last longer than 1400 ms.
    Advance(200);
    rt::SceneObject::Destroy(menu->GetSceneObject());
    // Goes well beyond the 1400 ms mark, so a start that had not been called off would show by
    // now.
    Advance(2000);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::NONE);

    MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::NONE);
    EXPECT_EQ(rt::Runtime::TimeScale(), 1.0f);
}

// A run keeps the screen awake in both modes. Stopping it must not simply restore the system
// setting, because developer mode keeps the screen awake by itself.
TEST_F(MainMenuStepsTest, StopUndoesTheRunsSleepChoice) {
    for (bool developer : {false, true}) {
        Game::SetDeveloperMode(developer);
        MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::COMPUTER_RANDOM);
        EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::NEVER_SLEEP);
        MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::NONE);
        EXPECT_EQ(rt::Screen::sleepTimeout(),
                  developer ? rt::SleepTimeout::NEVER_SLEEP : rt::SleepTimeout::SYSTEM_SETTING);
        EXPECT_EQ(rt::Runtime::TimeScale(), 1.0f);
    }
}

TEST_F(MainMenuStepsTest, ASecondSwitchDuringTheFirstIsIgnored) {
    // Both documents at a closed port: each fetch fails at once, offline.
    ::setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "http://127.0.0.1:1/rc-prod.json", 1);
    ::setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV", "http://127.0.0.1:1/rc-dev.json", 1);
    // The settings are reloaded after the variables change. The same is done after they are
    // removed at the end, or later tests would keep the closed port.
    rt::DeploymentSettings::Reload();
    // The starting configuration is remembered rather than assumed, so the test works from either
    // one.
    const bool prod = RemoteConfig::GetUsesProdJSON();
    int labels = 0;
    MainMenuSteps::ToggleRemoteConfigURL([&] { ++labels; }).Detach();
    // Read between the two calls and asserted afterwards. Had the first switch already ended, the
    // second call would be an ordinary one and the label count would prove nothing.
    const bool underWay = MainMenuSteps::IsConfigurationSwitchUnderWay();
    MainMenuSteps::ToggleRemoteConfigURL([&] { ++labels; }).Detach();
    ASSERT_TRUE(underWay);
    // One label call and one flip show that the second call did nothing. Had it been accepted
    // there would be 2 calls, and the configuration would be back at prod.
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(RemoteConfig::GetUsesProdJSON(), !prod);
    // The switch has to end even though neither document can be fetched, or a later one would be
    // ignored for good.
    ASSERT_TRUE(Await([] { return !MainMenuSteps::IsConfigurationSwitchUnderWay(); }));
    // Once it has ended a switch goes through again, back to the first configuration.
    MainMenuSteps::ToggleRemoteConfigURL([&] { ++labels; }).Detach();
    ASSERT_TRUE(Await([] { return !MainMenuSteps::IsConfigurationSwitchUnderWay(); }));
    EXPECT_EQ(labels, 2);
    EXPECT_EQ(RemoteConfig::GetUsesProdJSON(), prod);
    ::unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD");
    ::unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV");
    rt::DeploymentSettings::Reload();
}

}  // namespace
