// One frame of the tween list with many running tweens, and one frame of the game clock.
#include "core/Animations.h"
#include "core/GameTimer.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AnimationsOnFrame(benchmark::State& state) {
    rt::Runtime::Reset({});
    rt::Runtime::Step();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rt::SceneObject* o = rt::SceneObject::Create("tween " + std::to_string(i));
        o->AddComponent<rt::RectTransform>();
        o->AddComponent<rt::CanvasGroup>();
        // Long enough never to arrive while measured; a third of them each law and property.
        switch (i % 3) {
            case 0: Animations::AnimateObject(o, 1e6f, Animations::Property::X, 1e6f, nullptr); break;
            case 1: Animations::AnimateObject(o, 1e6f, 1e6f, Animations::Property::XY, 1e6f, nullptr,
                                              Animations::SmoothingFunction::LERP); break;
            default: Animations::AnimateObject(o, 1, Animations::Property::ALPHA, 1e6f, nullptr); break;
        }
    }
    for (auto _ : state) Animations::OnFrame();
    state.SetItemsProcessed(state.iterations() * count);
    Animations::CancelAll();
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_AnimationsOnFrame)->Arg(10)->Arg(100)->Arg(1000);

void BM_GameTimerUpdateTime(benchmark::State& state) {
    rt::Runtime::Reset({});
    rt::Runtime::Step();
    GameTimer::Init(1e9f, 1e9f, nullptr);
    GameTimer::Start();
    for (auto _ : state) GameTimer::UpdateTime();
    GameTimer::Stop();
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_GameTimerUpdateTime);

}  // namespace

BENCHMARK_MAIN();
