// Awaitable helpers on the runtime: delays on the runtime clock, worker threads, WhenAll.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Task.h"

namespace rt {

// Completes after ms of unscaled runtime time (the manual clock in tests), on the main thread.
// ms <= 0 completes at once. Cancelling completes it as cancelled.
Task<> Delay(int ms, CancellationToken token = {});
// The same on scaled game time: follows the time scale and stops while it is 0.
Task<> DelayScaled(int ms, CancellationToken token = {});
// Completes at the start of the next frame.
Task<> NextFrame();

namespace detail {
void PostToWorker(std::function<void()> job);
}

// Runs fn on the worker pool; the task completes with its result or exception. An awaiter on the
// main thread resumes on the main thread.
template <class F>
auto RunOnWorker(F&& fn) -> Task<std::invoke_result_t<std::decay_t<F>&>> {
    using R = std::invoke_result_t<std::decay_t<F>&>;
    TaskCompletionSource<R> source;
    auto task = source.GetTask();
    auto callable = std::make_shared<std::decay_t<F>>(std::forward<F>(fn));
    detail::PostToWorker([source, callable]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                (*callable)();
                source.TrySetResult();
            } else {
                source.TrySetResult((*callable)());
            }
        } catch (...) {
            source.TrySetException(std::current_exception());
        }
    });
    return task;
}

// Runs a coroutine lambda whose captures must outlive its first suspension. A lambda's captures live
// in the closure, not in the coroutine frame, so `[&]() -> Task<> {...}()` reads a dead closure
// after its first co_await; Launch keeps the closure in a frame of its own until the task ends.
template <class F>
auto Launch(F fn) -> std::invoke_result_t<F&> {
    using TaskType = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<typename TaskType::ValueType>) {
        co_await fn();
    } else {
        co_return co_await fn();
    }
}

// Waits for every task, even after one fails; then rethrows the first failure.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

template <class... T>
Task<> WhenAll(Task<T>&&... tasks) {
    std::vector<Task<>> waits;
    (waits.push_back([](Task<T> t) -> Task<> { co_await t; }(std::move(tasks))), ...);
    return WhenAll(std::move(waits));
}

// Where the unobserved exceptions of dropped tasks go (by default: the log, as an exception).
// Called on the thread where the task ended.
class TaskScheduler {
public:
    using UnobservedHandler = std::function<void(std::exception_ptr)>;
    static void SetUnobservedTaskExceptionHandler(UnobservedHandler handler);
};

}  // namespace rt
