// Tasks as C++20 coroutines: they start at once, run synchronously until they first suspend, and
// may be awaited once or dropped (detached). A coroutine awaiting on the main thread always resumes
// on the main thread: a completion on another thread posts the continuation to the dispatcher.
#pragma once

#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "runtime/Cancellation.h"

namespace rt {

template <class T = void>
class Task;

namespace detail {

// Bumped by every runtime reset: continuations registered before it are dropped, never resumed.
std::uint64_t CurrentEpoch();
bool OnMainThread();
void PostToMain(std::function<void()> action);
// Every live coroutine frame is known, so a runtime reset can free the ones left suspended.
void RegisterFrame(void* address);
void UnregisterFrame(void* address);
void ReportUnobserved(std::exception_ptr error);

struct Continuation {
    std::coroutine_handle<> handle;
    std::uint64_t epoch = 0;
    bool toMain = false;
};

// The handle to resume at once on this thread, or a no-op handle when it was posted or is stale.
std::coroutine_handle<> Schedule(Continuation continuation);

struct StateBase {
    std::mutex mutex;
    bool done = false;
    bool observed = false;
    bool detached = false;
    // Set when a completion source claims the completion, before the continuation runs.
    bool claimed = false;
    std::exception_ptr error;
    Continuation continuation;
};

template <class T>
struct TaskState : StateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : StateBase {};

// Marks the state done; returns what to resume. Reports an error nobody can observe any more.
inline std::coroutine_handle<> Finish(StateBase& state) {
    Continuation continuation;
    std::exception_ptr unobserved;
    {
        std::lock_guard lock(state.mutex);
        state.done = true;
        continuation = std::exchange(state.continuation, Continuation{});
        if (!continuation.handle && state.detached && state.error && !state.observed) {
            state.observed = true;
            unobserved = state.error;
        }
    }
    if (unobserved) ReportUnobserved(unobserved);
    return Schedule(continuation);
}

inline void Resume(std::coroutine_handle<> handle) {
    if (handle && handle != std::noop_coroutine()) handle.resume();
}

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() {
        std::lock_guard lock(state->mutex);
        return state->done;
    }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        std::lock_guard lock(state->mutex);
        if (state->done) return false;
        assert(!state->continuation.handle && "a task is awaited once");
        state->continuation = Continuation{awaiting, CurrentEpoch(), OnMainThread()};
        return true;
    }
    T await_resume() {
        std::lock_guard lock(state->mutex);
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept {
            auto keep = frame.promise().state;
            frame.destroy();
            return Finish(*keep);
        }
        void await_resume() noexcept {}
    };

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        std::lock_guard lock(state->mutex);
        state->error = std::current_exception();
    }
};

template <class T>
struct Promise : PromiseBase<T> {
    Promise() { RegisterFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    ~Promise() { UnregisterFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    Task<T> get_return_object();
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        std::lock_guard lock(this->state->mutex);
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Promise() { RegisterFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    ~Promise() { UnregisterFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    // An invalid task; awaiting it is a programming error.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Dropping an unfinished task detaches it: it runs on, and an exception it ends with goes to
    // the unobserved-task handler.
    ~Task() { Release(); }

    void Detach() { Release(); }

    bool IsValid() const { return static_cast<bool>(state_); }
    bool IsCompleted() const { return Read([](auto& s) { return s.done; }); }
    bool IsFaulted() const { return Read([](auto& s) { return s.done && s.error; }); }
    bool IsCanceled() const {
        return Read([](auto& s) {
            if (!s.done || !s.error) return false;
            try {
                std::rethrow_exception(s.error);
            } catch (const OperationCanceledException&) {
                return true;
            } catch (...) {
                return false;
            }
        });
    }
    bool IsCompletedSuccessfully() const { return Read([](auto& s) { return s.done && !s.error; }); }
    std::exception_ptr Exception() const { return Read([](auto& s) { return s.error; }); }

    // For synchronous code and tests: the result of a completed task; rethrows its exception.
    decltype(auto) Result() const {
        assert(state_);
        std::lock_guard lock(state_->mutex);
        if (!state_->done) throw std::logic_error("Task::Result on an unfinished task");
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<T&>(*state_->value);
    }

    detail::TaskAwaiter<T> operator co_await() const {
        assert(state_ && "awaiting an invalid task");
        return detail::TaskAwaiter<T>{state_};
    }

    template <class U>
    static Task FromResult(U&& value)
        requires(!std::is_void_v<T>)
    {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->value.emplace(std::forward<U>(value));
        state->done = true;
        return Task(std::move(state));
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->done = true;
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->error = std::move(error);
        state->done = true;
        state->observed = true;
        return Task(std::move(state));
    }

private:
    template <class F>
    auto Read(F f) const {
        assert(state_);
        std::lock_guard lock(state_->mutex);
        return f(*state_);
    }
    void Release() {
        if (!state_) return;
        std::exception_ptr unobserved;
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->done) {
                state_->detached = true;
            } else if (state_->error && !state_->observed) {
                state_->observed = true;
                unobserved = state_->error;
            }
        }
        state_.reset();
        if (unobserved) detail::ReportUnobserved(unobserved);
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> detail::Promise<void>::get_return_object() { return Task<void>(this->state); }

// Completes its task once, from any thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    // Every call returns a task of the same completion; await only one of them.
    Task<T> GetTask() const { return Task<T>(state_); }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_convertible_v<U &&, T>)
    bool TrySetResult(U&& value) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done || state_->claimed) return false;
            state_->claimed = true;
            state_->value.emplace(std::forward<U>(value));
        }
        detail::Resume(detail::Finish(*state_));
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done || state_->claimed) return false;
            state_->claimed = true;
        }
        detail::Resume(detail::Finish(*state_));
        return true;
    }
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...))
            throw std::logic_error("TaskCompletionSource completed twice");
    }
    bool TrySetException(std::exception_ptr error) {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done || state_->claimed) return false;
            state_->claimed = true;
            state_->error = std::move(error);
        }
        detail::Resume(detail::Finish(*state_));
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceledException())); }
    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done || state_->claimed;
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace rt
