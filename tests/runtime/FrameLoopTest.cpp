// The frame loop on the manual clock: order of work in a frame, fixed steps, time scale, errors.
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "runtime/Dispatcher.h"
#include "runtime/Routine.h"
#include "runtime/SceneObject.h"

namespace rt {
namespace {

// Drives the runtime by hand and compares what callbacks recorded with the expected order, counts
// and times. Behaviours write their phases into a log shared with the test, so dispatcher actions
// and frame phases can be compared in one sequence. Time moves when a test advances it, in frames
// of about 16.7 ms with fixed steps of 20 ms of game time. Routines are tested on the same clock,
// against their owner's life and against changing conditions.
struct Phases : Behaviour {
    std::vector<std::string>* log;
    int fixed = 0;
    explicit Phases(std::vector<std::string>* l) : log(l) {}
    void Update() override { log->push_back("Update"); }
    void FixedUpdate() override {
        ++fixed;
        log->push_back("FixedUpdate");
    }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

// Counts before it throws, so the count shows how often the loop came back to it after a failure.
struct Thrower : Behaviour {
    int calls = 0;
    void Update() override {
        ++calls;
        throw std::runtime_error("bad move");
    }
};

class FrameLoopTest : public test::RuntimeFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(FrameLoopTest, AFrameDrainsTheDispatcherFirstAndDestroysLast) {
    auto* object = SceneObject::Create("O");
    object->AddComponent<Phases>(&log);
    Frames(1);  // Start
    // The first frame has its own entries; clearing them leaves the log to the two frames under
    // test.
    log.clear();
    Dispatcher::Enqueue([&] {
        log.push_back("dispatched");
        // An action queued while the dispatcher drains waits for the next frame, so it is logged
        // after this frame's LateUpdate.
        Dispatcher::Enqueue([&] { log.push_back("queued while draining"); });
    });
    Runtime::Advance(20);  // 16.7 ms (a fixed step falls due: 33.3 ms so far), then 3.3 ms (none)
    EXPECT_EQ(log, (std::vector<std::string>{"dispatched", "Update", "FixedUpdate", "LateUpdate", "queued while draining",
                                             "Update", "LateUpdate"}));
    log.clear();
    // The destruction is requested at the start of the frame, before the updates. The object then
    // gets no further phase in that frame, just OnDestroy.
    Dispatcher::Enqueue([&] { SceneObject::Destroy(object); });
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"OnDestroy"});
}

TEST_F(FrameLoopTest, ClockAndFixedStepsFollowTheTimeScale) {
    auto* phases = SceneObject::Create("O")->AddComponent<Phases>(&log);
    Advance(1000);
    EXPECT_EQ(Runtime::FrameCount(), 60);
    EXPECT_DOUBLE_EQ(Runtime::Time(), 1.0);
    EXPECT_DOUBLE_EQ(Runtime::UnscaledTime(), 1.0);
    // One second holds 1000 / 20 = 50 fixed steps, though it has 60 frames, so some frames run
    // none.
    EXPECT_EQ(phases->fixed, 50);
    EXPECT_DOUBLE_EQ(Runtime::FixedTime(), 1.0);
    Runtime::SetTimeScale(0.5f);
    Advance(1000);
    EXPECT_DOUBLE_EQ(Runtime::Time(), 1.5);
    EXPECT_DOUBLE_EQ(Runtime::UnscaledTime(), 2.0);
    // At half speed the second real second adds 0.5 s of game time, which is 25 more steps: 50 +
    // 25 = 75.
    EXPECT_EQ(phases->fixed, 75);
    EXPECT_NEAR(Runtime::DeltaTime(), Runtime::UnscaledDeltaTime() / 2, 1e-6);
    // A scale of zero stops game time: frames still run, but their delta is zero and no fixed step
    // falls due.
    Runtime::SetTimeScale(0);
    Advance(500);
    EXPECT_EQ(phases->fixed, 75);
    EXPECT_EQ(Runtime::DeltaTime(), 0.0f);
}

TEST_F(FrameLoopTest, AThrowingCallbackIsLoggedAndTheLoopGoesOn) {
    auto* thrower = SceneObject::Create("Bad")->AddComponent<Thrower>();
    auto* phases = SceneObject::Create("Good")->AddComponent<Phases>(&log);
    Dispatcher::Enqueue([] { throw std::runtime_error("bad action"); });
    Advance(100);
    // 100 ms is six frames and five fixed steps. The thrower is called in all six, so an exception
    // neither removes it nor keeps the other object from its steps.
    EXPECT_EQ(thrower->calls, 6);
    EXPECT_EQ(phases->fixed, 5);
    EXPECT_TRUE(HasLog(LogLevel::EXCEPTION, "bad move"));
    EXPECT_TRUE(HasLog(LogLevel::EXCEPTION, "bad action"));
    bool traced = false;
    // Each matching entry overwrites the flag, so the last "bad move" logged decides.
    for (auto& entry : Logged())
        if (entry.message == "bad move") traced = entry.stackTrace.find("Update of") != std::string::npos &&
                                                  entry.stackTrace.find("\"Bad\"") != std::string::npos;
    EXPECT_TRUE(traced) << "the trace names the callback and the object";
}

TEST_F(FrameLoopTest, AfterTimeRunsOnceOnGameTimeUnlessItsOwnerGoes) {
    struct Case {
        const char* name;
        float timeScale;
        int advanceMs;
        int ownerChange;  // 0 none, 1 deactivate, 2 destroy (before the time is up)
        int expectedCalls;
    };
    const Case cases[] = {
        {"runs after 0.2 s", 1.0f, 200, 0, 1},
        {"not before", 1.0f, 183, 0, 0},
        {"game time: half speed needs 0.4 s", 0.5f, 300, 0, 0},
        {"game time: half speed", 0.5f, 400, 0, 1},
        {"deactivated owner", 1.0f, 500, 1, 0},
        {"destroyed owner", 1.0f, 500, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each case keeps the clock and routines of the previous case out of
        // the count.
        Runtime::Reset(Runtime::Options());
        Runtime::SetTimeScale(c.timeScale);
        auto* owner = SceneObject::Create("Owner");
        int calls = 0;
        auto handle = Routines::Start(owner, Routines::AfterTime(0.2, [&] { ++calls; }));
        EXPECT_TRUE(handle.IsRunning());
        // The owner changes 50 ms into the wait, while the routine is still pending.
        Advance(50);
        if (c.ownerChange == 1) owner->SetActive(false);
        if (c.ownerChange == 2) SceneObject::Destroy(owner);
        // The case's time is a total that includes the 50 ms above: 183 means 133 more, still
        // short of 200.
        Advance(c.advanceMs - 50);
        EXPECT_EQ(calls, c.expectedCalls);
        Advance(1000);
        // The extra second lets the cases that were too early finish, so they also end at one
        // call. At half speed it adds 0.5 s, more than the wait still needs.
        EXPECT_EQ(calls, c.ownerChange ? 0 : 1) << "once, and never after its owner went";
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(FrameLoopTest, RoutinesWaitForFramesAndConditionsAndCanBeStopped) {
    auto* owner = SceneObject::Create("Owner");
    int start = Runtime::FrameCount();
    int ranAt = -1;
    Routines::Start(owner, Routines::AfterFrames(3, [&] { ranAt = Runtime::FrameCount(); }));
    bool ready = false, whenRan = false, whileRan = false, stoppedRan = false;
    // When waits for its condition to become true and While for its condition to become false, so
    // one flag releases both in the same frame.
    Routines::Start(owner, Routines::When([&] { return ready; }, [&] { whenRan = true; }));
    Routines::Start(owner, Routines::While([&] { return !ready; }, [&] { whileRan = true; }));
    auto stopped = Routines::Start(owner, Routines::AfterFrames(1, [&] { stoppedRan = true; }));
    // Stopped before a frame has passed, so its action must not run although its one frame goes by
    // below.
    Routines::Stop(stopped);
    Frames(5);
    EXPECT_EQ(ranAt, start + 3);
    EXPECT_FALSE(whenRan);
    EXPECT_FALSE(whileRan);
    ready = true;
    Frames(1);
    EXPECT_TRUE(whenRan);
    EXPECT_TRUE(whileRan);
    EXPECT_FALSE(stoppedRan);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(FrameLoopTest, QuitAndFocusReachActiveBehaviours) {
    struct Life : Behaviour {
        std::vector<std::string> calls;
        void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { calls.push_back("quit"); }
    };
    auto* life = SceneObject::Create("Life")->AddComponent<Life>();
    auto* off = SceneObject::Create("Off");
    auto* offLife = off->AddComponent<Life>();
    off->SetActive(false);
    Runtime::SetApplicationFocus(false);
    Runtime::SetApplicationPause(true);
    Runtime::Quit();
    // The second request must not notify again: the log below holds a single "quit".
    Runtime::Quit();
    EXPECT_EQ(life->calls, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(offLife->calls.empty());
    EXPECT_TRUE(Runtime::QuitRequested());
}

}  // namespace
}  // namespace rt
