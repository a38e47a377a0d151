// Routines: steps that a scene object runs across frames, each suspended for a time, a number of
// frames or until a condition holds. They run on the main thread as part of the frame and end
// when their owner is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/Object.h"

namespace rt {

class SceneObject;
class Behaviour;

// What a routine waits on; KeepWaiting is asked once per frame.
class WaitInstruction {
public:
    virtual ~WaitInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

// Seconds of scaled game time.
class WaitForSeconds : public WaitInstruction {
public:
    explicit WaitForSeconds(double seconds);
    bool KeepWaiting() override;

private:
    double seconds_;
    double until_ = 0;
    bool armed_ = false;
};

class WaitForSecondsRealtime : public WaitInstruction {
public:
    explicit WaitForSecondsRealtime(double seconds);
    bool KeepWaiting() override;

private:
    double seconds_;
    double until_ = 0;
    bool armed_ = false;
};

// Until the condition holds.
class WaitUntil : public WaitInstruction {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return !condition_(); }

private:
    std::function<bool()> condition_;
};

// While the condition holds.
class WaitWhile : public WaitInstruction {
public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool KeepWaiting() override { return condition_(); }

private:
    std::function<bool()> condition_;
};

// The next frame.
struct NextFrameWait {};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<WaitInstruction> waiting;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }
        void return_void() {}
        template <class W>
            requires std::is_base_of_v<WaitInstruction, W>
        std::suspend_always yield_value(W wait) {
            waiting = std::make_shared<W>(std::move(wait));
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<WaitInstruction> wait) {
            waiting = std::move(wait);
            return {};
        }
        std::suspend_always yield_value(NextFrameWait) {
            waiting.reset();
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// Names a started routine so it can be stopped early; tests false once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<void> token) : token_(std::move(token)) {}
    std::weak_ptr<void> token_;
};

class Routines {
public:
    // Runs the routine's first step now (up to its first wait), then once per frame.
    // A routine started through a behaviour also ends when that behaviour is destroyed.
    static RoutineHandle Start(SceneObject* owner, Routine routine, Behaviour* starter = nullptr);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(SceneObject* owner);
    static void StopAll(Behaviour* starter);
    static int RunningCount();

    // Routines that call fn after seconds of game time / after frames / once the condition holds.
    static Routine AfterTime(double seconds, std::function<void()> fn);
    static Routine AfterFrames(int frames, std::function<void()> fn);
    static Routine When(std::function<bool()> condition, std::function<void()> fn);
    // Calls fn once the condition stops holding.
    static Routine While(std::function<bool()> condition, std::function<void()> fn);

private:
    friend class Runtime;
    friend struct RuntimeAccess;
    static void Tick();
    static void Clear();
};

}  // namespace rt
