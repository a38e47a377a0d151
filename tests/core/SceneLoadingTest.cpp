// Loading the play scene for a new game, with stub scenes that register like the real ones;
// and the deferred calls that scene objects run.
#include "core/ChessUtils_Scene.h"

#include "RuntimeFixture.h"
#include "SceneLoadingTestStubs.h"
#include "core/Game.h"
#include "core/SceneHandler.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using scenestubs::Journal;
using scenestubs::StartMode;
using scenestubs::StubSceneMainMenu;
using scenestubs::StubScenePlay;
using testing::ElementsAre;

// Drives ChessUtils::LoadScenePlay from an open main menu and checks the outcome through one
// shared journal, to which the stub scenes and the scene-loaded subscription append in order. The
// registered factories build the stubs when a scene comes up and point menu or play at the newest
// one. A test makes its requests, runs frames until IsLoadingScenePlay turns false, then compares
// the journal, the scenes SceneHandler reports and the number of game starts. The last two tests
// cover delayed calls bound to a scene object: ExecuteAfterTime by scaled time and
// InvokeAfterFrames by frame count.
class SceneLoadingTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The factories and the subscription read this member when they run, so it has to be set
        // before the first load below.
        journal = std::make_shared<Journal>();
        rt::SceneManager::RegisterScene("MainMenu", [this] {
            menu = rt::SceneObject::Create("SceneMainMenu")->AddComponent<StubSceneMainMenu>(journal);
        });
        for (const char* name : {"Play", "PlayXR"}) {
            rt::SceneManager::RegisterScene(name, [this] {
                play = rt::SceneObject::Create("ScenePlay")->AddComponent<StubScenePlay>(journal);
                // Copied once, when the scene is built. A test must set nextStartMode before the
                // load; for a scene that is already open it changes play->startMode instead.
                play->startMode = nextStartMode;
            });
        }
        loaded = rt::SceneManager::SceneLoaded().Subscribe(
            [this](const std::string& name) { journal->push_back("scene loaded: " + name); });
        rt::SceneManager::LoadScene("MainMenu");
        Frames();
        // Drops what opening the menu wrote, so the expected lists hold only what the test itself
        // caused.
        journal->clear();
    }
    void TearDown() override {
        // Leaves no load half done for the next test.
        if (play) play->pendingStart.TrySetResult();
        RunUntil([] { return !ChessUtils::IsLoadingScenePlay(); }, 10);
        // The platform is not part of the fixture object, and the VR test ends with its last case
        // still set, so it is put back for the next test.
        Game::SetPlatform(Game::Platform::OTHER);
        RuntimeFixture::TearDown();
    }

    // True means only that no request is under way any more. That is also the case after a failed
    // start or an abandoned load, so tests check the journal or the log as well.
    bool LoadFinishes() {
        return RunUntil([] { return !ChessUtils::IsLoadingScenePlay(); }, 20);
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(journal->begin(), journal->end(), entry)); }

    std::shared_ptr<Journal> journal;
    // Neither pointer owns its scene, and neither is cleared when that scene is destroyed. Whether
    // a scene is still there has to be asked of SceneHandler.
    StubSceneMainMenu* menu = nullptr;
    StubScenePlay* play = nullptr;
    StartMode nextStartMode = StartMode::COMPLETE;
    rt::Subscription loaded;
};

TEST_F(SceneLoadingTest, TwoRequestsLoadTheSceneOnceAndStartTheGameOnce) {
    ChessUtils::LoadScenePlay(false);
    ChessUtils::LoadScenePlay(false);
    // Both later requests arrive while the first is under way and are dropped. This one asks for
    // the curtain, so an entry "menu: curtain" would show that it had been carried out.
    ChessUtils::LoadScenePlay(true);
    EXPECT_TRUE(ChessUtils::IsLoadingScenePlay());
    ASSERT_TRUE(LoadFinishes());
    // The flag given to LoadScenePlay decides about the curtain, not about the start: the request
    // passed false, yet StartGame receives true.
    EXPECT_THAT(*journal, ElementsAre("scene loaded: Play", "play: start game true"));
    EXPECT_EQ(SceneHandler::GetScenePlay(), play);
    EXPECT_EQ(SceneHandler::GetSceneMainMenu(), nullptr);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), play);
    // A start that was queued rather than dropped would come in these extra frames and raise the
    // count to 2.
    Frames(10);
    EXPECT_EQ(play->cntStartGame, 1);
}

TEST_F(SceneLoadingTest, VRPlatformsLoadTheirOwnPlayScene) {
    struct Case {
        Game::Platform platform;
        const char* scene;
    } cases[] = {{Game::Platform::OCULUS_ANDROID, "PlayXR"}, {Game::Platform::OCULUS_WINDOWS, "PlayXR"},
                 {Game::Platform::ANDROID_TV, "Play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Game::SetPlatform(c.platform);
        // Back to the menu for each case, because a request made in an open play scene restarts
        // the game there and loads nothing.
        rt::SceneManager::LoadScene("MainMenu");
        Frames();
        journal->clear();
        ChessUtils::LoadScenePlay(false);
        ASSERT_TRUE(LoadFinishes());
        EXPECT_THAT(*journal, ElementsAre(std::string("scene loaded: ") + c.scene, "play: start game true"));
    }
}

TEST_F(SceneLoadingTest, FromTheMainMenuTheCurtainFallsBeforeTheSceneChanges) {
    ChessUtils::LoadScenePlay(true);
    // The stub menu keeps the callback until FinishCurtain, so no number of frames may move the
    // request past the curtain.
    Frames(30);
    EXPECT_THAT(*journal, ElementsAre("menu: curtain"));
    EXPECT_EQ(rt::SceneManager::GetActiveSceneName(), "MainMenu");
    ChessUtils::LoadScenePlay(false);  // dropped: the first request is still under way

    menu->FinishCurtain();
    ASSERT_TRUE(LoadFinishes());
    EXPECT_THAT(*journal,
                ElementsAre("menu: curtain", "menu: curtain opaque", "scene loaded: Play", "play: start game true"));
}

// A curtain that cannot fade (here an overlay without its fade group) calls back at once, so the
// game still starts and later starts are not dropped.
TEST_F(SceneLoadingTest, ACurtainThatCannotFadeStillLetsTheGameStart) {
    // With this set, the stub hands the callback to ChessUtils::FadeInCurtain instead of keeping
    // it. The test therefore needs no FinishCurtain, and "menu: curtain opaque" is missing from
    // the journal.
    menu->fadingCurtain = rt::SceneObject::Create("curtain without fade group");
    ChessUtils::LoadScenePlay(true);
    ASSERT_TRUE(LoadFinishes());
    EXPECT_THAT(*journal, ElementsAre("menu: curtain", "scene loaded: Play", "play: start game true"));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "FadeInCurtain: the curtain cannot fade"));
}

TEST_F(SceneLoadingTest, InTheOpenPlaySceneTheGameRestartsWithoutALoad) {
    ChessUtils::LoadScenePlay(false);
    ASSERT_TRUE(LoadFinishes());
    journal->clear();

    // The callback is now kept in curtainCallback, which lets the test look at the state between
    // the falling curtain and the restart.
    play->curtainCompletesAtOnce = false;
    ChessUtils::LoadScenePlay(true);
    Frames(5);
    EXPECT_THAT(*journal, ElementsAre("play: curtain"));
    ASSERT_TRUE(play->curtainCallback);
    play->curtainCallback();
    ASSERT_TRUE(LoadFinishes());
    EXPECT_THAT(*journal, ElementsAre("play: curtain", "play: start game true"));

    // Without the curtain the start is immediate.
    journal->clear();
    ChessUtils::LoadScenePlay(false);
    ASSERT_TRUE(LoadFinishes());
    EXPECT_THAT(*journal, ElementsAre("play: start game true"));
    // One start from the load, one behind the curtain and one without it. All three are counted by
    // the same stub, so the scene was not replaced in between.
    EXPECT_EQ(play->cntStartGame, 3);
}

TEST_F(SceneLoadingTest, RequestsWaitForTheStartToComplete) {
    nextStartMode = StartMode::WAIT;
    ChessUtils::LoadScenePlay(false);
    Frames(10);
    ASSERT_NE(play, nullptr);
    // StartGame has been called, but its task stays open until pendingStart is set. The request
    // counts as under way for that whole time, so the next one is dropped.
    EXPECT_EQ(play->cntStartGame, 1);
    ChessUtils::LoadScenePlay(false);
    Frames(2);
    EXPECT_EQ(play->cntStartGame, 1);
    EXPECT_TRUE(ChessUtils::IsLoadingScenePlay());

    play->pendingStart.TrySetResult();
    ASSERT_TRUE(LoadFinishes());
    play->startMode = StartMode::COMPLETE;
    ChessUtils::LoadScenePlay(false);
    // No frame runs between the request and this check: in an open scene without a curtain,
    // StartGame is called before LoadScenePlay returns.
    EXPECT_EQ(play->cntStartGame, 2);
}

TEST_F(SceneLoadingTest, AFailedStartDoesNotBlockLaterRequests) {
    nextStartMode = StartMode::FAIL;
    ChessUtils::LoadScenePlay(true);
    menu->FinishCurtain();
    ASSERT_TRUE(LoadFinishes());
    // The text after the last colon is the message of the exception that the stub's StartGame puts
    // into its task.
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "LoadScenePlay: the game did not start: broken"));

    play->startMode = StartMode::COMPLETE;
    ChessUtils::LoadScenePlay(false);
    ASSERT_TRUE(LoadFinishes());
    // The failed start counts too, since the stub increments before it looks at startMode.
    EXPECT_EQ(play->cntStartGame, 2);
}

TEST_F(SceneLoadingTest, ALoadThatNeverBringsUpThePlaySceneIsGivenUp) {
    ChessUtils::LoadScenePlay(false);
    rt::SceneManager::LoadScene("MainMenu");  // a later load in the same frame wins
    ASSERT_TRUE(LoadFinishes());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "LoadScenePlay: the scene \"Play\" was replaced before it started"));
    // The factory for "Play" never ran, so the replaced load left no half-built scene behind.
    EXPECT_EQ(play, nullptr);

    // Between two scenes there is nothing to drop a curtain on or to start a game in.
    rt::SceneObject::Destroy(menu->GetSceneObject());
    Frames();
    EXPECT_EQ(SceneHandler::GetCurrentScene(), nullptr);
    ChessUtils::LoadScenePlay(true);
    // Checked without running a frame: with no scene the request must end inside the call, or it
    // would block the ones after it.
    EXPECT_FALSE(ChessUtils::IsLoadingScenePlay());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "LoadScenePlay: no scene is loaded"));
}

TEST_F(SceneLoadingTest, TheCurrentSceneIsTheMainMenuElseThePlaySceneElseNone) {
    ASSERT_NE(menu, nullptr);
    // Creates a play scene beside the open menu, so both are registered together and the order of
    // preference becomes visible.
    StubScenePlay* extra = rt::SceneObject::Create("ScenePlay")->AddComponent<StubScenePlay>(journal);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), menu);
    EXPECT_EQ(SceneHandler::GetScenePlay(), extra);

    // A destroyed scene reads as gone at once, before its own teardown clears the registration.
    rt::SceneObject::Destroy(menu->GetSceneObject());
    EXPECT_EQ(SceneHandler::GetSceneMainMenu(), nullptr);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), extra);

    // Only the second argument is null here, and that alone must make the scene read as absent.
    SceneHandler::SetScenePlay(extra, nullptr);
    EXPECT_EQ(SceneHandler::GetCurrentScene(), nullptr);
}

TEST_F(SceneLoadingTest, ASceneThatClosesBeforeItsCurtainFallsReleasesTheRequest) {
    ChessUtils::LoadScenePlay(true);
    // Copied, because the menu that holds the callback is destroyed before the test calls it.
    ChessUtils::Callback curtain = menu->curtainCallback;
    ASSERT_TRUE(curtain);
    rt::SceneObject::Destroy(menu->GetSceneObject());
    Frames(2);
    EXPECT_FALSE(ChessUtils::IsLoadingScenePlay());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "LoadScenePlay: the scene closed before its curtain fell"));

    // A late call of the old curtain's callback starts nothing.
    curtain();
    // Time for a load to show itself, had the late callback begun one.
    Frames(5);
    EXPECT_EQ(play, nullptr);
    EXPECT_THAT(*journal, ElementsAre("menu: curtain"));
}

// The stub counts how often, on which thread and in which frame it is asked whether it started.
class CountingScenePlay : public StubScenePlay {
public:
    using StubScenePlay::StubScenePlay;
    // Mutable because the const IsSceneStarted writes here. It adds one entry per call, so a frame
    // number that occurs twice means two questions in that frame.
    mutable std::vector<int> askedInFrames;
    mutable bool offMainThread = false;
    bool IsSceneStarted() const override {
        askedInFrames.push_back(rt::Runtime::FrameCount());
        if (std::this_thread::get_id() != rt::Runtime::MainThreadId()) offMainThread = true;
        return StubScenePlay::IsSceneStarted();
    }
};

TEST_F(SceneLoadingTest, TheWaitForThePlaySceneRunsOnTheMainThreadOncePerFrame) {
    CountingScenePlay* counting = nullptr;
    // Takes the place of the fixture's factory for "Play". The member play stays null in this
    // test, so the results are read from counting.
    rt::SceneManager::RegisterScene("Play", [&] {
        counting = rt::SceneObject::Create("ScenePlay")->AddComponent<CountingScenePlay>(journal);
    });
    ChessUtils::LoadScenePlay(false);
    ASSERT_TRUE(LoadFinishes());
    ASSERT_NE(counting, nullptr);
    EXPECT_FALSE(counting->offMainThread);
    ASSERT_FALSE(counting->askedInFrames.empty());
    std::vector<int> frames = counting->askedInFrames;
    // Entries are in call order and frame numbers do not fall, so a repeated frame would sit next
    // to itself: 7, 8, 9 passes and 7, 8, 8 fails.
    EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end());
    EXPECT_EQ(counting->cntStartGame, 1);
}

TEST_F(SceneLoadingTest, ExecuteAfterTimeFollowsTheTimeScaleAndDiesWithItsOwner) {
    // The delay of 0.2 s is in scaled time, so the real wait is 200 ms divided by the scale: 200
    // at scale 1, 400 at 0.5 and 100 at 2. Each window leaves 20 ms on either side.
    struct Case {
        const char* name;
        float timeScale;
        int beforeMs, afterMs;  // not yet called at beforeMs, called by afterMs
    } cases[] = {{"normal", 1, 180, 220}, {"half speed", 0.5f, 380, 420}, {"double speed", 2, 80, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Runtime::SetTimeScale(c.timeScale);
        rt::SceneObject* owner = rt::SceneObject::Create("owner");
        int calls = 0;
        rt::Routines::Start(owner, ChessUtils::ExecuteAfterTime(0.2f, [&] { ++calls; }));
        Advance(c.beforeMs);
        EXPECT_EQ(calls, 0);
        Advance(c.afterMs - c.beforeMs);
        EXPECT_EQ(calls, 1);
        // Far longer than the delay in every case, so a routine that repeated would be caught.
        Advance(1000);
        EXPECT_EQ(calls, 1);
        rt::SceneObject::Destroy(owner);
    }
    // The loop ends at double speed, where 0.2 s would be over after 100 ms and both routines
    // below could fire before their owners are touched.
    rt::Runtime::SetTimeScale(1);

    int calls = 0;
    rt::SceneObject* destroyed = rt::SceneObject::Create("destroyed");
    rt::SceneObject* deactivated = rt::SceneObject::Create("deactivated");
    rt::Routines::Start(destroyed, ChessUtils::ExecuteAfterTime(0.2f, [&] { ++calls; }));
    rt::Routines::Start(deactivated, ChessUtils::ExecuteAfterTime(0.2f, [&] { ++calls; }));
    Advance(100);
    rt::SceneObject::Destroy(destroyed);
    // Halfway through the delay. Deactivating ends the routine rather than pausing it: after
    // reactivation 500 ms pass, more than the 100 ms that were left, and still nothing is called.
    deactivated->SetActive(false);
    Advance(100);
    deactivated->SetActive(true);
    Advance(500);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneLoadingTest, InvokeAfterFramesCallsOnceAfterThatManyFrames) {
    rt::SceneObject* context = rt::SceneObject::Create("context");
    std::vector<int> calledInFrames;
    const int start = rt::Runtime::FrameCount();
    {
        // The object goes out of scope before the target frame, so the pending call must not
        // depend on it.
        ChessUtils::InvokeAfterFrames wait(context, [&] { calledInFrames.push_back(rt::Runtime::FrameCount()); }, 3);
        EXPECT_EQ(wait.m_TargetFrameCount, start + 3);
    }
    // Reaches start + 2, one frame short of the target.
    Frames(2);
    EXPECT_TRUE(calledInFrames.empty());
    Frames(5);
    EXPECT_EQ(calledInFrames, std::vector<int>{start + 3});

    rt::SceneObject* gone = rt::SceneObject::Create("gone");
    // The context is destroyed before the second frame, so the -1 must never be recorded and the
    // size stays at 1.
    ChessUtils::InvokeAfterFrames(gone, [&] { calledInFrames.push_back(-1); }, 2);
    rt::SceneObject::Destroy(gone);
    Frames(5);
    EXPECT_EQ(calledInFrames.size(), 1u);
}

}  // namespace
