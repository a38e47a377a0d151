// The main thread's frame loop and clock. One runtime per process; tests make a fresh one per test.
#pragma once

#include <cstdint>
#include <string>
#include <thread>

namespace rt {

enum class ClockMode { REAL, MANUAL };

struct RuntimeOptions {
    // Manual: time moves only through Advance/Step, one frame step at a time.
    ClockMode clock = ClockMode::MANUAL;
    int frameRate = 60;
    // Preferences live here; empty: $XDG_DATA_HOME/chessapp (or ~/.local/share/chessapp).
    std::string dataDir;
    int workerThreads = 0;  // 0: chosen from the machine, 2 to 4
    // Assets; empty: $CHESSAPP_ASSETS, next to the executable, then the source tree.
    std::string assetsDir;
    // Deployment settings override file's directory; empty: $XDG_CONFIG_HOME/chessapp (or ~/.config/chessapp).
    std::string configDir;
    // Locale to select at start; empty: the remembered one, else the environment's, else "en".
    std::string locale;
};

class Runtime {
public:
    // Tears down whatever ran before (objects, tasks, timers, queued actions, workers) without
    // callbacks, and starts afresh; the calling thread becomes the main thread.
    static void Reset(const RuntimeOptions& options = {});
    // The same teardown, leaving no runtime behind.
    static void Shutdown();
    static bool IsRunning();
    static const RuntimeOptions& Options();

    // Manual clock: runs every frame of the next ms, each at most one frame step long.
    static void Advance(int ms);
    // One frame: a frame step on the manual clock, the time since the last frame on the real one.
    static void Step();
    // Frames as the application runs them: real clock, paced to the frame rate.
    static void RunFrames(int count);

    // Delivers the application callbacks to every active behaviour.
    static void SetApplicationFocus(bool hasFocus);
    static void SetApplicationPause(bool paused);
    // OnApplicationQuit to every active behaviour, preferences saved; then QuitRequested is true.
    static void Quit();
    static bool QuitRequested();

    static int FrameCount();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds of scaled game time since the start.
    static double Time();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static constexpr float FixedDeltaTime() { return 0.02f; }
    // Seconds of fixed-step time: the number of fixed steps so far times the step.
    static double FixedTime();
    static bool InFrame();

    static bool IsMainThread();
    static std::thread::id MainThreadId();
    // Blocks until the worker pool has nothing queued or running (tests, between frames).
    static void WaitForWorkers();

    // Unscaled runtime clock in microseconds (the timers' clock).
    static std::int64_t NowMicros();
    static std::int64_t ScaledNowMicros();
};

}  // namespace rt
