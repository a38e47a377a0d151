// Game clocks under the manual clock: running down, increments, display refreshes, time-up.
#include "core/GameTimer.h"

#include "RuntimeFixture.h"
#include "SceneLoadingTestStubs.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using scenestubs::StubScenePlay;

// GameTimer is driven here the way the play scene drives it. The stub scene records each clock
// text it is told to show, Frames moves the clock and the timer forward together, and the record
// callback collects the sides that ran out of time. GameTimer's state is static, so a test starts
// with Init, which sets both clocks and the callback, and then calls Start.
class GameTimerTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        scene = rt::SceneObject::Create("ScenePlay")->AddComponent<StubScenePlay>();
    }

    // Runs the clock as the play scene does: once per frame.
    void Frames(int ms) {
        // Sixty steps make one second, so 400 ms is 24 frames. The division rounds down, and a
        // duration shorter than one frame runs none.
        const int frames = ms * 60 / 1000;
        for (int i = 0; i < frames; ++i) {
            // The step comes first, so that UpdateTime sees the time of the new frame.
            rt::Runtime::Step();
            GameTimer::UpdateTime();
        }
    }

    // Keeps the texts in the order they were shown, so back() is what the player would currently
    // see for that colour.
    std::vector<std::string> Shown(PieceColors color) const {
        std::vector<std::string> texts;
        for (auto& [c, text] : scene->timers)
            if (c == color) texts.push_back(text);
        return texts;
    }

    StubScenePlay* scene = nullptr;
    std::vector<PieceColors> timeUps;
    GameTimer::OnTimeIsUpDelegate record = [this](PieceColors whose) { timeUps.push_back(whose); };
};

// Fractions are cut off, not rounded: 59.9 shows as 00:59. Minutes never turn into hours, so 10800
// seconds is 180:00.
TEST_F(GameTimerTest, SecondsToTimeStringTable) {
    struct Case {
        float seconds;
        const char* expected;
    } cases[] = {
        {0, "00:00"},     {9.99f, "00:09"},    {59.9f, "00:59"}, {60, "01:00"},
        {61, "01:01"},    {600, "10:00"},      {3599, "59:59"},  {10800, "180:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GameTimer::SecondsToTimeString(c.seconds), c.expected);
    }
    // Checked before the negative value below, which is expected to log this error while still
    // giving 00:00.
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "SecondsToTimeString"));

    EXPECT_EQ(GameTimer::SecondsToTimeString(-3), "00:00");
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "GameTimer: SecondsToTimeString < 0: -3, gameUUID:"));
}

TEST_F(GameTimerTest, InitShowsBothClocksWhiteFirstAndStaysStopped) {
    GameTimer::Init(300, 180, record);
    ASSERT_EQ(scene->timers.size(), 2u);
    EXPECT_EQ(scene->timers[0], std::make_pair(PieceColors::WHITE, std::string("05:00")));
    EXPECT_EQ(scene->timers[1], std::make_pair(PieceColors::BLACK, std::string("03:00")));

    // Three seconds of frames change neither clock and show nothing new, because Init alone does
    // not start the timer.
    Frames(3000);
    EXPECT_FLOAT_EQ(GameTimer::GetWhiteSecondsRemaining(), 300);
    EXPECT_FLOAT_EQ(GameTimer::GetBlackSecondsRemaining(), 180);
    EXPECT_EQ(scene->timers.size(), 2u);
}

TEST_F(GameTimerTest, RunsTheSideToMoveWithIncrementsAndRefreshesAboutOnceASecond) {
    GameTimer::Init(60, 60, record);
    GameTimer::Start();
    // Drops the two texts shown by Init, so that only refreshes made while running are counted.
    scene->timers.clear();

    Frames(10000);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 50, 0.01);
    EXPECT_FLOAT_EQ(GameTimer::GetBlackSecondsRemaining(), 60);
    const auto whiteShown = Shown(PieceColors::WHITE);
    // Ten seconds should give about ten refreshes. One either way is allowed, since the exact
    // frame of a refresh depends on rounding; showing the text on every frame would give 600.
    EXPECT_GE(whiteShown.size(), 9u);
    EXPECT_LE(whiteShown.size(), 11u);
    EXPECT_TRUE(Shown(PieceColors::BLACK).empty());

    // White moves: Black's clock runs, and White gets the 2 s increment as the play scene adds it.
    GameTimer::SetIsWhiteTurn(false);
    GameTimer::SetWhiteSecondsRemaining(GameTimer::GetWhiteSecondsRemaining() + 2);
    // No frame has run since the increment, so the setter itself must have refreshed the display.
    EXPECT_EQ(Shown(PieceColors::WHITE).back(), "00:52");
    Frames(5000);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 52, 0.01);
    EXPECT_NEAR(GameTimer::GetBlackSecondsRemaining(), 55, 0.01);
    EXPECT_EQ(Shown(PieceColors::BLACK).back(), "00:55");
    EXPECT_TRUE(timeUps.empty());
}

TEST_F(GameTimerTest, FollowsTheTimeScale) {
    GameTimer::Init(10, 10, record);
    GameTimer::Start();
    rt::Runtime::SetTimeScale(0.5f);
    // 120 frames at half speed are one second of game time, which takes the clock from 10 to 9.
    Frames(2000);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 9, 0.01);
}

// The side whose clock runs out is the side whose clock runs, whatever the idle clock reads.
TEST_F(GameTimerTest, TimeUpOnceForTheRunningSide) {
    // The last two rows give the idle side 0 seconds, meaning it has no clock. That zero must not
    // be taken for a loss by the side that is not running.
    struct Case {
        const char* name;
        float white, black;
        bool whiteTurn;
        PieceColors expected;
    } cases[] = {
        {"white runs out", 0.5f, 30, true, PieceColors::WHITE},
        {"black runs out", 30, 0.5f, false, PieceColors::BLACK},
        {"black runs out, white has no clock", 0, 0.5f, false, PieceColors::BLACK},
        {"white runs out, black has no clock", 0.5f, 0, true, PieceColors::WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timeUps.clear();
        GameTimer::Init(c.white, c.black, record);
        // Init always leaves the turn with White, so only Black's rows need to change it.
        if (!c.whiteTurn) GameTimer::SetIsWhiteTurn(false);
        GameTimer::Start();
        scene->timers.clear();

        // 0.4 of the 0.5 seconds has passed, so nothing may be reported yet. The next 0.2 seconds
        // carry the clock past zero.
        Frames(400);
        EXPECT_TRUE(timeUps.empty());
        EXPECT_FALSE(GameTimer::DidSomeoneRunOutOfTime());
        Frames(200);
        ASSERT_EQ(timeUps, std::vector<PieceColors>{c.expected});
        EXPECT_TRUE(GameTimer::DidSomeoneRunOutOfTime());
        ASSERT_FALSE(scene->timers.empty());
        EXPECT_EQ(scene->timers.back(), std::make_pair(c.expected, std::string("00:00")));

        const float white = GameTimer::GetWhiteSecondsRemaining();
        const float black = GameTimer::GetBlackSecondsRemaining();
        // The clock stops at exactly 0 although the last frames overshoot it, so no negative time
        // is ever shown or read.
        EXPECT_EQ(c.expected == PieceColors::WHITE ? white : black, 0);
        // Two more seconds must neither repeat the callback nor move either clock.
        Frames(2000);
        EXPECT_EQ(timeUps.size(), 1u);
        EXPECT_EQ(GameTimer::GetWhiteSecondsRemaining(), white);
        EXPECT_EQ(GameTimer::GetBlackSecondsRemaining(), black);
    }
}

// Time-up needs a clock that runs down from above zero. A side that starts at 0 has no clock, so
// running it raises nothing and leaves Black's time alone.
TEST_F(GameTimerTest, ARunningClockAlreadyAtZeroRaisesNothing) {
    GameTimer::Init(0, 30, record);
    GameTimer::Start();
    Frames(2000);
    EXPECT_TRUE(timeUps.empty());
    EXPECT_FALSE(GameTimer::DidSomeoneRunOutOfTime());
    EXPECT_EQ(GameTimer::GetWhiteSecondsRemaining(), 0);
    EXPECT_FLOAT_EQ(GameTimer::GetBlackSecondsRemaining(), 30);
}

// The callback calls Init and Start while UpdateTime is still working on the finished game. The
// timer must not overwrite the new state once the callback returns, or the new game would start
// stopped or already lost.
TEST_F(GameTimerTest, TimeUpCallbackMayStartTheNextGame) {
    GameTimer::OnTimeIsUpDelegate restart = [this](PieceColors whose) {
        timeUps.push_back(whose);
        GameTimer::Init(5, 5, record);
        GameTimer::Start();
    };
    // White's 0.1 seconds run out after about six frames, leaving some 0.9 seconds of the run for
    // the new game. Its clock must therefore read below 5, which shows that it really started.
    GameTimer::Init(0.1f, 5, restart);
    GameTimer::Start();
    Frames(1000);
    EXPECT_EQ(timeUps, std::vector<PieceColors>{PieceColors::WHITE});
    EXPECT_FALSE(GameTimer::DidSomeoneRunOutOfTime());
    EXPECT_LT(GameTimer::GetWhiteSecondsRemaining(), 5);
}

TEST_F(GameTimerTest, StopKeepsTheValues) {
    GameTimer::Init(20, 20, record);
    GameTimer::Start();
    Frames(1000);
    GameTimer::Stop();
    const float white = GameTimer::GetWhiteSecondsRemaining();
    Frames(5000);
    EXPECT_EQ(GameTimer::GetWhiteSecondsRemaining(), white);
    // Starting again continues from the kept value. The five stopped seconds must not be taken off
    // at once, so one more second costs exactly one.
    GameTimer::Start();
    Frames(1000);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), white - 1, 0.01);
}

TEST_F(GameTimerTest, SettingTheSameTurnLogsAndKeepsIt) {
    GameTimer::Init(20, 20, record);
    GameTimer::SetIsWhiteTurn(false);
    // Both calls so far really change the turn and log nothing; the third repeats it, which is
    // logged and otherwise has no effect.
    GameTimer::SetIsWhiteTurn(true);
    EXPECT_FALSE(HasLog(rt::LogLevel::LOG, "GameTimer.SetTurn()"));
    GameTimer::SetIsWhiteTurn(true);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "GameTimer.SetTurn() called setting the same turn: True == True"));

    GameTimer::Start();
    Frames(1000);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 19, 0.01);
    EXPECT_FLOAT_EQ(GameTimer::GetBlackSecondsRemaining(), 20);
}

TEST_F(GameTimerTest, ShowsNothingWhileNoPlaySceneIsLoaded) {
    rt::SceneObject::Destroy(scene->GetSceneObject());
    // One step lets the destruction take effect before the timer is used without a play scene.
    rt::Runtime::Step();
    GameTimer::Init(20, 20, record);
    GameTimer::Start();
    Frames(2000);
    // The clock still runs from 20 to 18 with nowhere to show it, so timekeeping does not depend
    // on the scene.
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 18, 0.01);
}

}  // namespace
