// One frame of the loop with many idle behaviours and a full dispatcher queue (target: under 1 ms).
#include <benchmark/benchmark.h>

#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"

namespace {

struct Idle : rt::Behaviour {};

void SetUpScene(int behaviours) {
    rt::Runtime::Reset();
    for (int i = 0; i < behaviours / 10; ++i) {
        auto* parent = rt::SceneObject::Create("Row");
        for (int j = 0; j < 10; ++j) rt::SceneObject::Create("Cell", parent)->AddComponent<Idle>();
    }
    rt::Runtime::Step();  // Start them all
}

void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int actions = static_cast<int>(state.range(1));
    SetUpScene(behaviours);
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < actions; ++i) rt::Dispatcher::Enqueue([&ran] { ++ran; });
        state.ResumeTiming();
        rt::Runtime::Step();
    }
    benchmark::DoNotOptimize(ran);
    state.counters["behaviours"] = behaviours;
    state.counters["actions"] = actions;
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({10000, 0})->Args({0, 1000})->Unit(benchmark::kMicrosecond);

// Queueing from a worker thread costs the producer this much per action.
void BM_Enqueue(benchmark::State& state) {
    rt::Runtime::Reset();
    for (auto _ : state) {
        rt::Dispatcher::Enqueue([] {});
        if (rt::Dispatcher::PendingCount() > 100000) {
            state.PauseTiming();
            rt::Runtime::Step();
            state.ResumeTiming();
        }
    }
    rt::Runtime::Shutdown();
}
BENCHMARK(BM_Enqueue);

}  // namespace

BENCHMARK_MAIN();
