// The main menu headless: an idle frame drawn into a 1080x1920 software surface, and loading
// "MainMenu" (its layouts built afresh, the start sequence, the first frame drawn).
#include <benchmark/benchmark.h>

#include "HeadlessWorld.h"

#include "core/Animations.h"
#include "core/Game.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/SceneMainMenu.h"

#include <cstdlib>
#include <stdexcept>

namespace {

struct World {
    World() {
        // No configuration server: a closed port fails at once.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "http://127.0.0.1:9/rc.json", 1);
        benchworld::StartRuntime("/tmp/chessapp-main-menu-bench");
        Game::ResetForTests();
        // The engine's start is measured with the engine.
        Game::startChessEngine = [] {};
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
        Load();
    }
    ~World() {
        benchworld::StopRuntime();
    }
    static void Load() {
        rt::SceneManager::LoadScene("MainMenu");
        for (int i = 0; i < 10 && !SceneMainMenu::instance; ++i) rt::Runtime::Step();
        if (!SceneMainMenu::instance) throw std::runtime_error("no main menu");
    }
    static void Settle() { benchworld::Settle(); }
};

using benchworld::Frame;

void BM_MainMenuIdleFrame(benchmark::State& state) {
    World world;
    World::Settle();
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    Frame(*renderer);
    for (auto _ : state) Frame(*renderer);
    // What a frame draws: items, and the screen area they cover (in screens).
    rt::DrawList list = rt::UISystem::BuildDrawList();
    double area = 0;
    for (const auto& item : list) {
        rt::Rect r = item.transform.Bounds(item.rect);
        if (item.kind == rt::DrawItem::Kind::QUAD) area += r.width * r.height;
    }
    state.counters["items"] = static_cast<double>(list.size());
    state.counters["unchanged"] = static_cast<double>(renderer->UnchangedFrames());
    state.counters["screens_filled"] = area / (1080.0 * 1920.0);
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMillisecond);

// The same frame drawn in full every time, as a menu that changes is: the clearing makes the
// renderer forget the last frame (and adds one fill of the screen).
void BM_MainMenuFrameDrawnAnew(benchmark::State& state) {
    World world;
    World::Settle();
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    Frame(*renderer);
    for (auto _ : state) {
        renderer->Clear(rt::Color::Black());
        Frame(*renderer);
    }
    state.counters["unchanged"] = static_cast<double>(renderer->UnchangedFrames());
}
BENCHMARK(BM_MainMenuFrameDrawnAnew)->Unit(benchmark::kMillisecond);

// The frame's work without drawing, to tell the scene's and layout's share from the renderer's.
void BM_MainMenuIdleStep(benchmark::State& state) {
    World world;
    World::Settle();
    for (auto _ : state) rt::Runtime::Step();
}
BENCHMARK(BM_MainMenuIdleStep)->Unit(benchmark::kMillisecond);

void BM_LoadMainMenuToFirstFrame(benchmark::State& state) {
    World world;
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    for (auto _ : state) {
        const int starts = SceneMainMenu::CntStarts();
        rt::SceneManager::LoadScene("MainMenu");
        for (int i = 0; i < 10 && SceneMainMenu::CntStarts() == starts; ++i) rt::Runtime::Step();
        rt::UISystem::Render(*renderer);
        renderer->Present();
    }
}
BENCHMARK(BM_LoadMainMenuToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
