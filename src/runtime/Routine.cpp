// The routine runner: resumed once per frame after Update, on the main thread.
#include "runtime/Routine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"

namespace rt {

namespace {
// Keeps started coroutines in a list and resumes them from Tick. Start runs the first step at once
// and lists the routine only if it is unfinished; Tick then drops entries whose owner or starter
// is gone, skips those still waiting and resumes the rest. Stop and StopAll empty slots without
// shortening the list, so Tick's indexes stay valid, and Tick removes the empty slots at its end.
struct Running {
    // Lives as long as the entry: a RoutineHandle only watches it, so destroying the entry makes
    // the handle read as not running.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    Handle<SceneObject> owner;
    Handle<Behaviour> starter;
    // Tells a routine that never had a starter, which may go on, from one whose starter has been
    // destroyed, which must end.
    bool hasStarter = false;
    Routine routine;
    std::coroutine_handle<Routine::promise_type> handle;
};

std::vector<std::unique_ptr<Running>> running;

std::int64_t Micros(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * 1e6)); }

bool OwnerGone(const Running& r) {
    SceneObject* owner = r.owner.Get();
    // Inactivity ends the routine for good; activating the owner again does not bring it back.
    if (!owner || !owner->ActiveInHierarchy()) return true;
    return r.hasStarter && !r.starter;
}

// Runs one step; false once the routine has ended (or failed, which is logged).
bool Resume(Running& r) {
    r.handle.resume();
    if (r.handle.promise().error) {
        try {
            std::rethrow_exception(r.handle.promise().error);
        } catch (const std::exception& e) {
            // The step that threw may also have destroyed the owner, hence the check before its
            // path is read.
            Debug::LogException(e.what(), "in a routine on \"" + (r.owner ? r.owner->Path() : std::string("?")) + "\"");
        } catch (...) {
            Debug::LogException("unknown exception", "in a routine");
        }
        return false;
    }
    return !r.handle.done();
}
}  // namespace

WaitForSeconds::WaitForSeconds(double seconds) : seconds_(seconds), until_(0), armed_(true) {
    // The deadline is fixed on construction: 0.5 seconds at 2000000 gives 2500000, and the first
    // Tick at or after that time resumes the routine.
    until_ = static_cast<double>(Runtime::ScaledNowMicros() + Micros(seconds_));
}
bool WaitForSeconds::KeepWaiting() { return static_cast<double>(Runtime::ScaledNowMicros()) < until_; }

WaitForSecondsRealtime::WaitForSecondsRealtime(double seconds) : seconds_(seconds), until_(0), armed_(true) {
    until_ = static_cast<double>(Runtime::NowMicros() + Micros(seconds_));
}
bool WaitForSecondsRealtime::KeepWaiting() { return static_cast<double>(Runtime::NowMicros()) < until_; }

bool RoutineHandle::IsRunning() const { return !token_.expired(); }

RoutineHandle Routines::Start(SceneObject* owner, Routine routine, Behaviour* starter) {
    if (!routine.handle_) return {};
    if (!owner || owner->IsDestroyed() || !owner->ActiveInHierarchy()) {
        Debug::LogError("A routine could not start: its scene object is inactive or destroyed");
        return {};
    }
    auto entry = std::make_unique<Running>();
    entry->owner = owner;
    entry->starter = starter;
    entry->hasStarter = starter != nullptr;
    entry->handle = routine.handle_;
    entry->routine = std::move(routine);
    RoutineHandle handle(entry->token);
    if (!Resume(*entry)) return handle;  // ended in its first step; the handle is already expired
    running.push_back(std::move(entry));
    return handle;
}

void Routines::Stop(const RoutineHandle& handle) {
    auto token = handle.token_.lock();
    if (!token) return;
    for (auto& r : running)
        if (r && r->token == token) r.reset();
}

void Routines::StopAll(SceneObject* owner) {
    for (auto& r : running)
        if (r && r->owner == owner) r.reset();
}

void Routines::StopAll(Behaviour* starter) {
    // Handles compare by identity, so this matches even when the starter is already marked as
    // destroyed.
    for (auto& r : running)
        if (r && r->hasStarter && r->starter == Handle<Behaviour>(starter)) r.reset();
}

int Routines::RunningCount() {
    return static_cast<int>(std::count_if(running.begin(), running.end(), [](auto& r) { return r != nullptr; }));
}

void Routines::Tick() {
    // Routines started during the tick have run their first step already; they wait a frame.
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        if (!running[i]) continue;
        if (OwnerGone(*running[i])) {
            running[i].reset();
            continue;
        }
        auto& waiting = running[i]->handle.promise().waiting;
        // A routine with no wait object is resumed on the next Tick.
        if (waiting && waiting->KeepWaiting()) continue;
        // Resume may start or stop other routines; the entry is held while it runs.
        std::unique_ptr<Running> entry = std::move(running[i]);
        bool goesOn = Resume(*entry);
        // Put back by index, since routines started during the step may have made the list
        // reallocate.
        if (goesOn && !running[i]) running[i] = std::move(entry);
    }
    std::erase(running, nullptr);
}

// Both functions are taken by value and live in the coroutine's frame; anything they capture by
// reference must last until fn has run or the routine is stopped.
Routine Routines::While(std::function<bool()> condition, std::function<void()> fn) {
    co_yield WaitWhile(std::move(condition));
    fn();
}

void Routines::Clear() { running.clear(); }

Routine Routines::AfterTime(double seconds, std::function<void()> fn) {
    co_yield WaitForSeconds(seconds);
    fn();
}

Routine Routines::AfterFrames(int frames, std::function<void()> fn) {
    // With the count at 10 and frames at 3 the target is 13, so the wait holds through frame 12.
    int target = Runtime::FrameCount() + frames;
    co_yield WaitWhile([target] { return Runtime::FrameCount() < target; });
    fn();
}

Routine Routines::When(std::function<bool()> condition, std::function<void()> fn) {
    co_yield WaitUntil(std::move(condition));
    fn();
}

}  // namespace rt
