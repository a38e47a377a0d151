// Start-up as the process lives it: Init after a failure, the log hook, keys pressed as a person
// would, and the application-state observer's clock, polling and quit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "RuntimeFixture.h"
#include "StartupTestScenes.h"
#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "core/ApplicationStateObserver.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/GameData_NetworkAPI.h"
#include "net/APIv6.h"
#include "core/RemoteConfig.h"
#include "platform/ChromeCast.h"
#include "runtime/Async.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Device.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/RectTransform.h"

using startupstubs::CountingMenu;
using startupstubs::CountingPlay;
using startupstubs::Spawn;

namespace {

// Drives Game::Init and the application-state observer through a simulated runtime, with a fake
// chess engine behind Game::startChessEngine. The tests spawn counting scenes, press keys, advance
// time or resize the screen, then read the counters, the captured log or the saved preferences.
// Where a test needs a scene, a preference, the television flag or a starting window size, it sets
// them before Init, because the expected results depend on Init finding them. Game, the screen,
// ChromeCast and the observer's Ui hooks are shared across tests, so SetUp, TearDown and some test
// bodies put them back.
class StartupTest : public rt::test::RuntimeFixture {
protected:
    // Game::ResetForTests has to run before mainThread and startChessEngine are assigned, or it
    // could wipe them again. The hook captures its own copy of the shared_ptr, so the fake engine
    // stays alive as long as the hook does, while tests can still reach it through the member.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Game::ResetForTests();
        rt::Screen::Reset();
        Game::mainThread = std::this_thread::get_id();
        engine = std::make_shared<UCIEngineFake>();
        Game::startChessEngine = [engine = engine] { Chess::Chess::GetInstance().Init(engine); };
    }
    // The base fixture goes down last, mirroring SetUp. Dropping the message sink matters because
    // the quit test installs one that refers to a vector local to its loop.
    void TearDown() override {
        Game::ResetForTests();
        ChromeCast::SetMessageSink({});
        ChromeCast::castAPIAvailable = false;
        RuntimeFixture::TearDown();
    }

    // A starts-with count: rfind from position 0 can match at the very start of the message and
    // nowhere else, so a line that merely mentions the prefix further on is not counted.
    int CountEvents(const std::string& prefix) const {
        int n = 0;
        for (auto& e : Logged())
            if (e.message.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    std::shared_ptr<UCIEngineFake> engine;
};

TEST_F(StartupTest, InitAfterAFailureBindsAndSubscribesOnce) {
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    int starts = 0;
    // Throws on the first call and starts the fake on the second, so the first Init stops part-way
    // and the second has to finish the job.
    Game::startChessEngine = [&] {
        if (++starts == 1) throw std::runtime_error("engine failed to start");
        Chess::Chess::GetInstance().Init(engine);
    };
    EXPECT_THROW(Game::Init(), std::runtime_error);
    EXPECT_FALSE(Game::IsInitialized());
    Game::Init();
    ASSERT_TRUE(Game::IsInitialized());
    EXPECT_EQ(starts, 2);

    // The observer is found by the name of its root object. One left over from the failed Init
    // would make the count 2.
    int observers = 0;
    for (auto* root : rt::SceneObject::Roots())
        if (root->Name() == "Application State Observer") ++observers;
    EXPECT_EQ(observers, 1);

    rt::InputSystem::KeyDown(rt::KeyCode::ESCAPE);
    rt::InputSystem::KeyUp(rt::KeyCode::ESCAPE);
    // One key press must give one cancel. Input handlers bound by both the failed and the
    // successful Init would give 2.
    EXPECT_EQ(menu->cntCancel, 1);
    RemoteConfig::onConfigsFetched().Raise();
    EXPECT_EQ(menu->cntApplyRemoteConfigs, 1);

    // A later Init does nothing at all.
    Game::Init();
    RemoteConfig::onConfigsFetched().Raise();
    // The event was raised twice in all, hence 2. If the third Init had subscribed again, the
    // second raise alone would have added 2 and the count would be 3.
    EXPECT_EQ(menu->cntApplyRemoteConfigs, 2);
}

TEST_F(StartupTest, StartUpLogsItsEventsInOrder) {
    // Stored before Init, because the fourth event below must report this value.
    rt::PlayerPrefs::SetInt("lastUsedBoardDesignIndex", 3);
    Game::Init();
    std::vector<std::string> events;
    for (auto& e : Logged())
        if (e.message.rfind("Analytics event: ", 0) == 0) events.push_back(e.message);
    // A fatal check, since the indexed reads below would run past the end of a shorter list.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "Analytics event: platform | ANDROID_MOBILE");
    EXPECT_EQ(events[1], "Analytics event: ScreenInfo | targetFPS: 60, refreshRate: 60");
    EXPECT_EQ(events[2], "Analytics event: version | " + std::to_string(Game::APP_VERSION_CODE));
    EXPECT_EQ(Game::APP_VERSION_CODE, 120) << "the shipped runtime-config";
    EXPECT_EQ(events[3], "Analytics event: lastUsedBoardDesignIndex | 3");
}

TEST_F(StartupTest, AWorkerExceptionBecomesOneCutExceptionEvent) {
    Game::Init();
    const std::string trace(1000, 't');
    std::thread worker([&] { rt::Debug::LogException("boom", trace); });
    // The join makes sure that LogException has returned, and that the worker is done with the
    // borrowed trace, before the log is read.
    worker.join();
    EXPECT_EQ(CountEvents("Analytics event: exception"), 0);  // not before the main thread runs it
    Frames(1);
    ASSERT_EQ(CountEvents("Analytics event: exception"), 1);
    for (auto& e : Logged())
        if (e.message.rfind("Analytics event: exception", 0) == 0) {
            // The cut leaves 600 characters of content: 4 for the message, 1 for the line break
            // and 595 of the 1000 in the trace. The "!!!! " mark in front of each of the two lines
            // is not part of that 600.
            const std::string expected = "Analytics event: exception | !!!! boom\n!!!! " + std::string(595, 't');
            EXPECT_EQ(e.message, expected);
        }
    // Errors and plain lines are not events; a main-thread exception is one, uncut when short.
    rt::Debug::LogError("just an error");
    rt::Debug::LogException("main", "short");
    EXPECT_EQ(CountEvents("Analytics event: exception"), 2);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: exception | main\nshort"));
}

TEST_F(StartupTest, AnUnobservedTaskFailureReachesTheHook) {
    Game::Init();
    // Detach leaves nobody to await the task, so its exception has no caller to land in. Advancing
    // by 50 goes well past the delay of 10, so the throw has happened by the time the log is read.
    rt::Launch([]() -> rt::Task<> {
        co_await rt::Delay(10);
        throw std::runtime_error("lost task");
    }).Detach();
    Advance(50);
    EXPECT_EQ(CountEvents("Analytics event: exception | lost task"), 1);
}

TEST_F(StartupTest, FirstArrowKeyStartsArrowKeyModeAndEnterEscapeActOnPress) {
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    Game::Init();
    // The flag has to be false here, otherwise the press below would not be the one that switches
    // the mode.
    ASSERT_FALSE(Game::WasArrowKeyPressed());

    rt::InputSystem::KeyDown(rt::KeyCode::DOWN_ARROW);
    rt::InputSystem::KeyUp(rt::KeyCode::DOWN_ARROW);
    EXPECT_TRUE(Game::WasArrowKeyPressed());
    EXPECT_EQ(menu->focusCalls, std::vector<bool>{false});
    // The press and the release both reach the scene (rows learn of their focus on the release).
    EXPECT_EQ(menu->cntNavigate, 2);

    // With something selected the next arrow only navigates.
    rt::SceneObject* selected = rt::SceneObject::Create("Selected");
    rt::EventSystem::SetSelectedGameObject(selected);
    rt::InputSystem::KeyDown(rt::KeyCode::UP_ARROW);
    rt::InputSystem::KeyUp(rt::KeyCode::UP_ARROW);
    // Still the one focus call from the first arrow, while the navigate count rises by 2 again for
    // the press and the release.
    EXPECT_EQ(menu->focusCalls.size(), 1u);
    EXPECT_EQ(menu->cntNavigate, 4);

    // Both keys go down and up, yet the counts below are 1, so just one of the two edges acts. An
    // arrow key, in contrast, reports both.
    for (auto key : {rt::KeyCode::RETURN, rt::KeyCode::ESCAPE}) {
        rt::InputSystem::KeyDown(key);
        rt::InputSystem::KeyUp(key);
    }
    EXPECT_EQ(menu->cntSubmit, 1);
    EXPECT_EQ(menu->cntCancel, 1);
}

TEST_F(StartupTest, OnTelevisionTheFirstArrowFocusesOnlyWithNothingSelected) {
    rt::Device::SetTelevision(true);
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    Game::Init();
    // On a television the mode is already on after Init, so here the arrow key's focus call
    // depends on the selection and not on a change of mode.
    ASSERT_TRUE(Game::WasArrowKeyPressed());
    rt::SceneObject* selected = rt::SceneObject::Create("Selected");
    rt::EventSystem::SetSelectedGameObject(selected);
    rt::InputSystem::KeyDown(rt::KeyCode::DOWN_ARROW);
    EXPECT_TRUE(menu->focusCalls.empty());
    rt::EventSystem::SetSelectedGameObject(nullptr);
    rt::InputSystem::KeyDown(rt::KeyCode::DOWN_ARROW);
    EXPECT_EQ(menu->focusCalls, std::vector<bool>{false});
    // Two presses without a release give 2. The first one, made while an object was selected,
    // still navigated although it moved no focus.
    EXPECT_EQ(menu->cntNavigate, 2);
}

TEST_F(StartupTest, ObserverRunsEveryHandlerInStepOneThenOnItsSeconds) {
    CountingPlay* play = Spawn<CountingPlay>("Play");
    Frames(1);
    Game::Init();
    // Both handlers run in this step, before a whole second has passed, so both counts start at 1.
    rt::Runtime::Step();  // the first fixed step after creation
    EXPECT_EQ(play->cnt1s, 1);
    EXPECT_EQ(play->cnt2s, 1);
    Advance(3600 * 1000);
    // One per whole second and one per even second over the hour, plus the first step's.
    EXPECT_NEAR(play->cnt1s, 3601, 1);
    // An hour holds 3600 whole seconds and 1800 even ones; with the first step that makes 3601 and
    // 1801. The tolerance of 1 allows for a tick that falls right at the end of the hour.
    EXPECT_NEAR(play->cnt2s, 1801, 1);
}

TEST_F(StartupTest, QuitAddsRoundedMinutesAndSaysGoodbye) {
    struct Case {
        // A half minute goes to the even neighbour: 90 s is 1.5 and gives 2, but 150 s is 2.5 and
        // also gives 2, where rounding halves up would give 3. 89 s is just under 1.5 and gives 1.
        int seconds, minutes;
    } cases[] = {{89, 1}, {90, 2}, {150, 2}};
    for (const auto& c : cases) {
        // The framework runs SetUp and TearDown once per test, so every case renews the fixture by
        // hand. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        std::vector<std::string> cast;
        ChromeCast::castAPIAvailable = true;
        ChromeCast::SetMessageSink([&](const std::string& m) { cast.push_back(m); });
        // Seeded before Init so that the lifetime total starts from 10 and the session's minutes
        // are added to it.
        rt::PlayerPrefs::SetInt("cntMinutesSpentLifetime", 10);
        Game::Init();
        Advance(c.seconds * 1000);
        rt::Runtime::Quit();
        EXPECT_EQ(Game::cntMinutesSpentLifetime, 10 + c.minutes) << c.seconds;
        std::ifstream file(rt::PlayerPrefs::FilePath());
        // With exceptions switched off, a missing or broken file parses to a discarded value,
        // which the is_object check turns into a test failure.
        auto saved = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(saved.is_object());
        // Comparing the dumped text also checks the type: 12 passes, while "12" in quotes, 12.0 or
        // an absent key, which dumps as null, does not.
        EXPECT_EQ(saved.value("cntMinutesSpentLifetime", nlohmann::json()).dump(), std::to_string(10 + c.minutes))
            << saved.dump();
        EXPECT_EQ(cast, std::vector<std::string>{"{\"type\": \"applicationQuit\" }"});
    }
}

TEST_F(StartupTest, AResizeTellsTheSceneOnceNeverOnTelevision) {
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    // Portrait before Init, so the start itself is no change of orientation and the count stays 0
    // until the first real resize.
    rt::Screen::SetSize(540, 960);
    Frames(1);
    Game::Init();
    Frames(2);
    EXPECT_EQ(menu->cntOrientationChanged, 0);
    rt::Screen::SetSize(960, 540);
    Frames(3);
    EXPECT_EQ(menu->cntOrientationChanged, 1);
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
    // Rotation forbidden (a dialog or the vs-computer page): no change.
    Game::isPlayVSComputerPageShown = [] { return true; };
    Game::ToggleScreenAutoRotation();
    rt::Screen::SetSize(540, 960);
    Frames(3);
    EXPECT_EQ(menu->cntOrientationChanged, 1);
    Game::isPlayVSComputerPageShown = {};
    // The window has been portrait since the forbidden resize, so lifting the ban is enough: the
    // next frame reports the change without another SetSize.
    Game::ToggleScreenAutoRotation();
    Frames(1);
    EXPECT_EQ(menu->cntOrientationChanged, 2);

    // A running tween holds the layout until it ends.
    rt::SceneObject* moving = rt::SceneObject::Create("Moving");
    moving->AddComponent<rt::RectTransform>();
    Animations::AnimateObject(moving, 100, Animations::Property::X, 0.5f, nullptr, Animations::SmoothingFunction::LERP);
    rt::Screen::SetSize(960, 540);
    Frames(3);
    EXPECT_EQ(menu->cntOrientationChanged, 2);
    // The scenes advance tweens once a frame.
    struct TweenDriver : rt::Behaviour {
        void Update() override { Animations::OnFrame(); }
    };
    // The driver joins after the check that the layout was held, so it cannot advance the tween
    // during those three frames. Once the tween is over, the pending resize is reported, which
    // takes the count from 2 to 3.
    moving->AddComponent<TweenDriver>();
    Advance(800);
    EXPECT_EQ(Animations::CntActiveAnimations(), 0);
    EXPECT_EQ(menu->cntOrientationChanged, 3);
}

TEST_F(StartupTest, OnTelevisionAResizeKeepsTheLayout) {
    rt::Device::SetTelevision(true);
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    Game::Init();
    // A portrait window on purpose: the orientation must stay Landscape even when the width is
    // smaller than the height.
    rt::Screen::SetSize(540, 960);
    Frames(3);
    EXPECT_EQ(menu->cntOrientationChanged, 0);
    EXPECT_EQ(Game::GetDeviceOrientation(), Game::DeviceOrientation::Landscape);
}

TEST_F(StartupTest, MinimisingClosesTheSearchDialogs) {
    CountingMenu* menu = Spawn<CountingMenu>("Menu");
    Frames(1);
    Game::Init();
    rt::Runtime::SetApplicationPause(true);
    // With neither a dialog shown nor a search running, a pause closes nothing. After that, either
    // condition alone is enough, and the resume at the end adds nothing even though the search
    // hook still answers true.
    EXPECT_EQ(menu->cntClosePlayOnline, 0);
    menu->playOnlineDialogShown = true;
    rt::Runtime::SetApplicationPause(true);
    EXPECT_EQ(menu->cntClosePlayOnline, 1);
    menu->playOnlineDialogShown = false;
    ApplicationStateObserver::Ui().isLookingForOnlineGames = [] { return true; };
    rt::Runtime::SetApplicationPause(true);
    EXPECT_EQ(menu->cntClosePlayOnline, 2);
    rt::Runtime::SetApplicationPause(false);
    EXPECT_EQ(menu->cntClosePlayOnline, 2);
    ApplicationStateObserver::Ui() = {};
}

TEST_F(StartupTest, ANetworkGameIsPolledOnlyWhileLiveAtItsInterval) {
    RemoteConfig::Init();
    Advance(20000);  // fixed-step time to spare
    const double now = rt::Runtime::FixedTime();
    struct Case {
        bool network;
        GameStates state;
        // The pairs sit just around the limits: 3.9 s is too early and 4.1 s is due while awaiting
        // a join, but 4.1 s is still too early once the game is in progress, where 8.1 s is due.
        // The rows with 100 s show that no wait is long enough for the other states or for a local
        // game.
        double secondsSinceUpdate;
        bool due;
    } cases[] = {
        {true, GameStates::AWAITING_JOIN, 4.1, true},  {true, GameStates::AWAITING_JOIN, 3.9, false},
        {true, GameStates::IN_PROGRESS, 4.1, false},   {true, GameStates::IN_PROGRESS, 8.1, true},
        {true, GameStates::ENDED, 100, false},         {true, GameStates::NOT_STARTED, 100, false},
        {false, GameStates::IN_PROGRESS, 100, false},
    };
    for (const auto& c : cases) {
        GameData::fields().isNetworkGame = c.network;
        GameData::fields().state = c.state;
        // The time is given as a point on the fixed-step clock, so an age of 4.1 s is stored as
        // now minus 4.1.
        GameData::NetworkAPI::SetTimeGameStateWasLastUpdated(static_cast<float>(now - c.secondsSinceUpdate));
        EXPECT_EQ(ApplicationStateObserver::NetworkGamePollIsDue(), c.due)
            << c.network << " " << static_cast<int>(c.state) << " " << c.secondsSinceUpdate;
    }
    GameData::fields().isNetworkGame = false;
    GameData::fields().state = GameStates::NOT_STARTED;
}

TEST_F(StartupTest, TheSearchRestartRuleCountsWallSecondsNotGameSeconds) {
    ChessUtils::DateTime wall = ChessUtils::UnixTimestampToDateTime(1'800'000'000);
    // The clock reads the local variable by reference, so assigning wall further down moves time.
    // For the same reason the clock must be reset before the variable goes out of scope.
    ChessUtils::SetWallClock([&] { return wall; });
    int restarts = 0;
    ApplicationStateObserver::Ui().isLookingForOnlineGames = [] { return true; };
    ApplicationStateObserver::Ui().restartLookingForOnlineGames = [&] { ++restarts; };
    APIv6::lastSuccessfulRGQPing = 1'800'000'000;
    Game::Init();
    rt::Runtime::SetTimeScale(20);
    Advance(3000);  // a minute of game time, no wall time
    EXPECT_EQ(restarts, 0);
    // 11 wall seconds after the last ping. The 200 ms below become 4 s of game time at scale 20,
    // enough to reach a 2-second tick.
    wall = ChessUtils::UnixTimestampToDateTime(1'800'000'011);
    Advance(200);  // the next 2-second tick
    // At least 1 and not exactly 1: the hook just counts and leaves the last ping time as it was,
    // so a further tick may ask again.
    EXPECT_GE(restarts, 1);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "RGQ: restarting search, due to lack of successful pings."));
    rt::Runtime::SetTimeScale(1);
    ChessUtils::SetWallClock({});
    ApplicationStateObserver::Ui() = {};
}

}  // namespace
