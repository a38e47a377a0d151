// One UI frame of a canvas with 500 widgets: layout, the draw list, hit-testing, and drawing in software.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"

namespace {

// 100 rows in a grid, each a panel with a label, a button (image and label) and a toggle: 500 widgets.
int BuildCanvas() {
    rt::SceneObject* canvas = rt::UIFactory::CreateCanvas("Canvas", {1080, 1920});
    rt::UIFactory::CreatePanel(canvas, "Background", rt::Color::FromRGBA8(40, 44, 52));
    rt::SceneObject* grid = rt::UIFactory::CreateObject(canvas, "Grid");
    rt::RectOf(grid)->StretchToParent();
    auto* g = grid->AddComponent<rt::GridLayoutGroup>();
    // Two cells across fill the 1080 canvas width exactly: 2 * 530 + 10 spacing + 5 + 5 padding.
    // In two columns the 100 rows need 50 * 90 + 49 * 6 + 10 = 4804 units of height, far more than
    // the 1920 of the canvas.
    g->cellSize = {530, 90};
    g->spacing = {10, 6};
    g->padding = {5, 5, 5, 5};
    // Counts the background and the grid but not the canvas itself, so the result is 2 + 100 * 5 =
    // 502.
    int widgets = 2;
    for (int i = 0; i < 100; ++i) {
        rt::SceneObject* row = rt::UIFactory::CreatePanel(grid, "Row " + std::to_string(i), rt::Color::FromRGBA8(60, 64, 72));
        auto* h = row->AddComponent<rt::HorizontalLayoutGroup>();
        h->spacing = 8;
        h->padding = {8, 8, 8, 8};
        rt::Label* l = rt::UIFactory::CreateLabel(row, "Name", "Player " + std::to_string(i) + " <b>1500</b>", 28,
                                                  rt::Color::White(), rt::TextAnchor::MIDDLE_LEFT);
        // Only the label is flexible. Of a 530 wide row, 16 go to padding, 16 to the two gaps and
        // 210 to the button and toggle, which leaves 288 for the name.
        l->GetSceneObject()->AddComponent<rt::LayoutElement>()->flexibleWidth = 1;
        rt::UIFactory::CreateButton(row, "Invite", "INVITE", {140, 70})
            ->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredWidth = 140;
        rt::UIFactory::CreateToggle(row, "Fav", "", {70, 70})
            ->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredWidth = 70;
        widgets += 5;  // row panel, label, button, its label, toggle
    }
    return widgets;
}

// Sets up and tears down state that is reached through static calls, so only one may be alive at a
// time. Each benchmark builds its own before its timed loop.
struct World {
    explicit World(int w, int h, bool realFont) {
        rt::RuntimeOptions o;
        o.clock = rt::ClockMode::MANUAL;
        o.dataDir = "/tmp/chessapp-ui-bench";
        rt::Runtime::Reset(o);
        rt::Screen::Reset();
        rt::Screen::SetSize(w, h);
        // The font is looked up only when asked for, and a failed lookup falls back to the null
        // measure. This has to be settled before the canvas is built and stepped, since layout
        // depends on text sizes.
        if (realFont && rt::FontCache::Get(16, false, false))
            rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
        else
            rt::TextMeasure::SetCurrent(nullptr);
        widgets = BuildCanvas();
        // One frame runs here so that first-frame work of the new objects stays out of the
        // timings.
        rt::Runtime::Step();
    }
    ~World() {
        rt::EventSystem::Reset();
        rt::Runtime::Shutdown();
        // The measure is process-wide and would otherwise carry over into whatever runs next.
        rt::TextMeasure::SetCurrent(nullptr);
    }
    int widgets;
};

void BM_LayoutAndDrawList(benchmark::State& state) {
    World world(1080, 1920, false);
    size_t items = 0;
    for (auto _ : state) {
        // Nothing changes between iterations, so this times repeated passes over an unchanged
        // canvas. Layout comes first because the draw list is built from its rectangles.
        rt::UISystem::UpdateLayout();
        rt::DrawList list = rt::UISystem::BuildDrawList();
        items = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["widgets"] = world.widgets;
    state.counters["draw_items"] = static_cast<double>(items);
}
BENCHMARK(BM_LayoutAndDrawList)->Unit(benchmark::kMillisecond);

// The frame's own UI pass (layout, size notices, tints) as the frame loop runs it.
void BM_RuntimeFrame(benchmark::State& state) {
    World world(1080, 1920, false);
    for (auto _ : state) rt::Runtime::Step();
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMillisecond);

void BM_PointerClick(benchmark::State& state) {
    World world(1080, 1920, false);
    for (auto _ : state) {
        // Press and release share one point and pointer id, making a whole click per iteration. No
        // frame is stepped in between, so work left to the frame loop is not timed.
        rt::EventSystem::PointerDown({700, 1000}, 0);
        rt::EventSystem::PointerUp({700, 1000}, 0);
    }
}
BENCHMARK(BM_PointerClick)->Unit(benchmark::kMillisecond);

// The whole frame as the software screenshot path draws it: layout, draw list, rasterising with text.
void BM_SoftwareFrame(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    World world(w, h, true);
    // Declared after the world, so it is destroyed before the runtime shuts down.
    auto renderer = rt::SdlRenderer::CreateSoftware(w, h);
    for (auto _ : state) {
        rt::UISystem::Render(*renderer);
        renderer->Present();
    }
    state.counters["widgets"] = world.widgets;
    state.counters["cached_texts"] = static_cast<double>(renderer->CachedTextCount());
}
// The smaller size has a quarter of the pixels for the same widgets, which helps separate
// per-pixel cost from per-widget cost.
BENCHMARK(BM_SoftwareFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
