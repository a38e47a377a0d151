// Start-up: from a fresh runtime to the first frame of the main menu, headless, with the
// computer opponent's engine left out; and the engine's own start, measured apart.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "chess/UCIEngine.h"
#include "core/Game.h"
#include "core/SceneHandler.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/render/Screen.h"
#include "ui/SceneMainMenu.h"

namespace {

// Times a start from a reset runtime until the menu scene exists and the app is initialised, plus
// one frame, and separately the life of one UCIEngine. The first benchmark makes a single
// temporary data directory, which all its iterations share, so whatever one start stores there is
// still present for the next. Both benchmarks work on the global runtime: each resets it before
// use and shuts it down after its loop.
std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chessapp-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_StartupToFirstMainMenuFrame(benchmark::State& state) {
    rt::Debug::SetEcho(false);
    const std::string dir = TempDir();
    for (auto _ : state) {
        rt::RuntimeOptions options;
        options.dataDir = dir;
        rt::Runtime::Reset(options);
        rt::Screen::SetSize(540, 960);
        Game::ResetForTests();
        Game::startChessEngine = [] {};
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
        rt::SceneManager::LoadScene("MainMenu");
        int frames = 0;
        // Ten frames at most, so a start that never completes ends in the error below instead of
        // hanging the run.
        while (!(SceneHandler::GetSceneMainMenu() && Game::IsInitialized()) && frames < 10) {
            rt::Runtime::Step();
            ++frames;
        }
        rt::Runtime::Step();  // the menu's first frame after its start
        if (!Game::IsInitialized()) state.SkipWithError("the main menu did not start the app");
    }
    Game::ResetForTests();
    rt::Runtime::Shutdown();
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up cannot end the benchmark
    // program.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartupToFirstMainMenuFrame)->Unit(benchmark::kMillisecond);

void BM_NativeEngineStart(benchmark::State& state) {
    rt::Debug::SetEcho(false);
    rt::Runtime::Reset({});
    for (auto _ : state) {
        // The engine is also destroyed inside the iteration, so the figure covers its start and
        // its teardown together.
        UCIEngine bridge(UCIEngine::NativeEngine());
        benchmark::DoNotOptimize(&bridge);
    }
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_NativeEngineStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
