// The frame loop. Order in a frame: dispatcher, due timers, Start of new behaviours, Update,
// routines, FixedUpdate per elapsed fixed step, LateUpdate, deferred destruction, scene load.
#include "runtime/Runtime.h"

#include <cxxabi.h>

#include <cmath>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <unordered_map>

#include "runtime/Debug.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/CrashReporter.h"
#include "runtime/Device.h"
#include "runtime/Localization.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Routine.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/SceneManager.h"
#include "runtime/platform/JavaBridge.h"

namespace rt {

namespace {

// Moves the game on one frame at a time: Step and Advance choose a time step, and RunFrame adds it
// to the clocks and runs the phases in their fixed order. Lists, queues and counters sit in one
// State without a lock, so they belong to the main thread; timers have a mutex, and the clocks and
// main thread id are atomic, so other threads can use those. Destruction is queued and carried out
// late in the frame, which lets a callback destroy objects while a phase is still looping. Reset
// clears the previous run and has to come before the first frame.
constexpr std::int64_t FIXED_STEP_MICROS = 20000;
// A stall longer than this counts as this much, so fixed steps never pile up without end.
constexpr std::int64_t MAX_FRAME_MICROS = 333333;

struct State {
    RuntimeOptions options;
    bool running = false;
    std::thread::id mainThread;
    std::int64_t frameStepMicros = 16667;
    int frameCount = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    bool inFixedStep = false;
    std::int64_t fixedSteps = 0;
    // Scaled time not yet spent on fixed steps; below FIXED_STEP_MICROS again once the loop in
    // RunFrame is done.
    std::int64_t fixedAccumulator = 0;
    // Unrounded sum of scaled time; scaledMicros is this value rounded to whole microseconds.
    double scaledExact = 0;
    bool inFrame = false;
    bool quitRequested = false;
    std::chrono::steady_clock::time_point lastRealFrame;
    std::vector<std::shared_ptr<SceneObject>> roots;
    // Not owning. A removed behaviour leaves a null here until the end of the frame, so the loops
    // must skip nulls.
    std::vector<Behaviour*> behaviours;
    bool behavioursHaveGaps = false;
    std::vector<Handle<Behaviour>> pendingStart;
    // Owning, so an object stays alive from the Destroy call until its teardown callbacks have
    // run.
    std::vector<std::shared_ptr<Object>> destroyQueue;
};

State state;
// Atomic because AddTimer reads the clocks from any thread. RunFrame moves them before its first
// phase, so time stands still for the rest of the frame.
std::atomic<std::int64_t> unscaledMicros{0};
std::atomic<std::int64_t> scaledMicros{0};
std::atomic<std::thread::id> mainThreadId{};

// Index 0 of byDue is the unscaled clock, 1 the scaled one. The key is due time, then id, so
// timers due at the same moment fire in the order they were added. The index maps an id back to
// its clock and due time, which is what RemoveTimer needs to rebuild the key; both maps must
// change under the same lock.
struct Timers {
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> byDue[2];
    std::unordered_map<std::uint64_t, std::pair<int, std::int64_t>> index;
};
Timers timers;

// Takes one timer at a time and calls it with the mutex released, so a callback can add or remove
// timers without deadlock. The due check is made afresh each round: a timer added with zero delay
// on the clock being served fires in this same pass.
void FireDueTimers() {
    for (int clock = 0; clock < 2; ++clock) {
        for (;;) {
            std::function<void()> fn;
            {
                std::lock_guard lock(timers.mutex);
                auto& due = timers.byDue[clock];
                std::int64_t now = clock == 0 ? unscaledMicros.load() : scaledMicros.load();
                if (due.empty() || due.begin()->first.first > now) break;
                // Gone from the index before it runs, so removing a timer from inside its own
                // callback does nothing.
                timers.index.erase(due.begin()->first.second);
                fn = std::move(due.begin()->second);
                due.erase(due.begin());
            }
            RuntimeAccess::Invoke(nullptr, "a timer", fn);
        }
    }
}

// Walks by index and reads the size each round, because a callback may register behaviours and
// make the vector reallocate. The checks come right before each call, so a behaviour that an
// earlier one disabled or destroyed in this pass is skipped.
template <class F>
void ForEachRunning(const char* what, F call) {
    for (size_t i = 0; i < state.behaviours.size(); ++i) {
        Behaviour* b = state.behaviours[i];
        if (!b || !b->IsActiveAndEnabled() || b->IsDestroyed()) continue;
        // A try block per call rather than Invoke: this loop runs for every behaviour every frame.
        try {
            call(b);
        } catch (...) {
            RuntimeAccess::LogCurrentException(b, what);
        }
    }
}

void StartPending() {
    // Taken out first: a behaviour queued while these Start calls run lands in the emptied list
    // and starts in the next frame.
    auto pending = std::move(state.pendingStart);
    state.pendingStart.clear();
    for (auto& handle : pending) {
        Behaviour* b = handle.Get();
        if (!b) continue;
        RuntimeAccess::Invoke(b, "Start", [b] { b->Start(); });
    }
}

// Does not update slot_ of the behaviours that move; UnregisterBehaviour copes with a stale slot.
void CompactBehaviours() {
    if (!state.behavioursHaveGaps) return;
    std::erase(state.behaviours, nullptr);
    state.behavioursHaveGaps = false;
}

}  // namespace

// Clocks move first, then the phases run in an order that callbacks depend on, such as Start
// before Update. A call from inside a frame is refused, since nested phases would work on the same
// lists and queues.
void RuntimeAccess::RunFrame(std::int64_t dtMicros) {
    if (state.inFrame) {
        Debug::LogError("Runtime: a frame was started inside a frame; ignored");
        return;
    }
    state.inFrame = true;
    ++state.frameCount;
    // Rounded from the exact total, so a time scale of 0.5 adds up to exactly half the time.
    state.scaledExact += static_cast<double>(dtMicros) * state.timeScale;
    // The step is the rounded total minus what was already handed out. With steps of 16667 at
    // scale 0.5 the total is 8333.5, giving 8334, then 16667, giving 8333: two frames add up to
    // 16667 with no drift.
    std::int64_t scaledDt = static_cast<std::int64_t>(std::llround(state.scaledExact)) - scaledMicros.load();
    state.unscaledDeltaTime = static_cast<float>(dtMicros / 1e6);
    state.deltaTime = static_cast<float>(scaledDt / 1e6);
    unscaledMicros += dtMicros;
    scaledMicros += scaledDt;

    Dispatcher::Drain();
    FireDueTimers();
    StartPending();
    ForEachRunning("Update", [](Behaviour* b) { b->Update(); });
    Routines::Tick();
    state.fixedAccumulator += scaledDt;
    // A frame may run no fixed step or several. A scaled step of 50000 with an empty accumulator
    // runs two and carries 10000 over to the next frame.
    while (state.fixedAccumulator >= FIXED_STEP_MICROS) {
        state.fixedAccumulator -= FIXED_STEP_MICROS;
        ++state.fixedSteps;
        state.inFixedStep = true;
        ForEachRunning("FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        state.inFixedStep = false;
    }
    ForEachRunning("LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
    // Before the load, so objects destroyed in this frame get their callbacks while the old scene
    // is still the active one. The second call below handles what the load itself queued.
    RuntimeAccess::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoad();
    RuntimeAccess::ProcessDestroyQueue();
    CompactBehaviours();
    state.inFrame = false;
}

// Order matters: the sources of new work stop first, then objects are marked destroyed, then
// released. OnDisable and OnDestroy are not called on this path.
void RuntimeAccess::TearDownEverything() {
    // Frames first: a suspended coroutine may hold handles and subscriptions.
    RuntimeAccess::StopWorkers();
    RuntimeAccess::ClearTimers();
    Dispatcher::Clear();
    RuntimeAccess::DestroyAllFrames();
    Routines::Clear();
    SceneManager::Clear();
    for (auto& root : state.roots) RuntimeAccess::MarkTreeDestroyed(root.get());
    state.destroyQueue.clear();
    state.pendingStart.clear();
    state.behaviours.clear();
    // Moved to a local so that destructors find an empty root list instead of one that is halfway
    // through being cleared.
    auto roots = std::move(state.roots);
    roots.clear();
    // Destructors of components may have queued more.
    state.destroyQueue.clear();
    state.roots.clear();
    Dispatcher::Clear();
    PlayerPrefs::Unload();
    DeploymentSettings::Reload();
    Localization::Unload();
    JavaBridge::ClearRegistrations();
}


std::vector<std::shared_ptr<SceneObject>>& RuntimeAccess::RootList() { return state.roots; }

void RuntimeAccess::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->slot_ = static_cast<int>(state.behaviours.size());
    state.behaviours.push_back(behaviour);
}

// Writes null instead of erasing, since this can be called from a callback inside ForEachRunning
// and erasing would shift entries under its index. The slot is trusted only if it still holds this
// behaviour: after [A, null, C] is compacted, C sits at 1 while its slot_ still says 2, so the
// search finds it.
void RuntimeAccess::UnregisterBehaviour(Behaviour* behaviour) {
    int slot = behaviour->slot_;
    if (slot >= 0 && slot < static_cast<int>(state.behaviours.size()) && state.behaviours[slot] == behaviour) {
        state.behaviours[slot] = nullptr;
        state.behavioursHaveGaps = true;
    } else if (slot >= 0) {
        // Slots move when the list is compacted; look it up then.
        auto it = std::find(state.behaviours.begin(), state.behaviours.end(), behaviour);
        if (it != state.behaviours.end()) {
            *it = nullptr;
            state.behavioursHaveGaps = true;
        }
    }
    behaviour->slot_ = -1;
}

void RuntimeAccess::QueueStart(Behaviour* behaviour) { state.pendingStart.emplace_back(behaviour); }

void RuntimeAccess::QueueDestroy(std::shared_ptr<Object> object) { state.destroyQueue.push_back(std::move(object)); }

void RuntimeAccess::ProcessDestroyQueue() {
    // Repeats until empty, because OnDisable and OnDestroy may destroy more objects. Each batch is
    // moved out first, so those additions do not disturb the loop over it.
    while (!state.destroyQueue.empty()) {
        auto queue = std::move(state.destroyQueue);
        state.destroyQueue.clear();
        for (auto& object : queue) {
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object.get())) {
                TearDownObject(sceneObject);
            } else if (auto* component = dynamic_cast<Component*>(object.get())) {
                TearDownComponent(component);
                if (SceneObject* owner = component->owner_) {
                    // The batch still holds a reference, so the component outlives its removal
                    // from the owner's list.
                    std::erase_if(owner->components_, [component](auto& a) { return a.component.get() == component; });
                }
            }
        }
    }
}

// Subscriptions go first, so that events no longer reach the component while its last callbacks
// run. OnDisable is called only if the behaviour is active and OnDestroy only if it was awoken, so
// one that never became either ends silently.
void RuntimeAccess::TearDownComponent(Component* component) {
    component->subscriptions_.clear();
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    Routines::StopAll(b);
    if (b->isActive_) {
        // Cleared before the callback, so that OnDisable is not delivered twice.
        b->isActive_ = false;
        Invoke(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (b->awoken_) Invoke(b, "OnDestroy", [b] { b->OnDestroy(); });
    UnregisterBehaviour(b);
}

// Works on copies of the component and child lists, as callbacks may change the originals. The
// flag is set on entry and keeps a subtree from being torn down a second time.
void RuntimeAccess::TearDownTree(SceneObject* object) {
    object->tornDown_ = true;
    std::vector<std::shared_ptr<Component>> components;
    for (auto& attached : object->components_) components.push_back(attached.component);
    for (auto& component : components) TearDownComponent(component.get());
    auto children = object->children_;
    for (auto& child : children)
        if (!child->tornDown_) TearDownTree(child.get());
}

void RuntimeAccess::TearDownObject(SceneObject* object) {
    if (object->tornDown_) return;
    // Removing the object from its parent's list or the roots may drop the last other reference,
    // and parent_ is still written after that.
    std::shared_ptr<Object> keep = object->shared_from_this();
    Routines::StopAll(object);
    TearDownTree(object);
    auto& list = object->parent_ ? object->parent_->children_ : state.roots;
    auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
    if (it != list.end()) list.erase(it);
    object->parent_ = nullptr;
}

void RuntimeAccess::MarkTreeDestroyed(SceneObject* object) { object->MarkDestroyed(); }

// Yields text such as: Clock on "Canvas/Panel". The demangled name is allocated with malloc and
// must be freed; if demangling fails the mangled name is used.
std::string RuntimeAccess::Describe(const Component* component) {
    if (!component) return "";
    int status = 0;
    const char* mangled = typeid(*component).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    SceneObject* owner = component->GetSceneObject();
    return type + " on \"" + (owner ? owner->Path() : std::string("?")) + "\"";
}

// An empty function is covered too: calling it throws std::bad_function_call, which is logged like
// any other exception.
void RuntimeAccess::Invoke(const Component* where, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        LogCurrentException(where, what);
    }
}

void RuntimeAccess::LogCurrentException(const Component* where, const char* what) {
    std::string context = std::string("in ") + what + (where ? " of " + Describe(where) : std::string());
    try {
        // Rethrows to find out the type. With no exception being handled this would end the
        // process, so call it only from a catch block.
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e.what(), context + "\n" + Debug::StackTrace());
    } catch (...) {
        Debug::LogException("unknown exception", context + "\n" + Debug::StackTrace());
    }
}

// The due time is fixed here from the clock's current value: at 1000000, a delay of 500 gives
// 1000500. A timer on the scaled clock does not come due while the time scale is 0.
std::uint64_t RuntimeAccess::AddTimer(bool scaled, std::int64_t delayMicros, std::function<void()> fn) {
    std::lock_guard lock(timers.mutex);
    int clock = scaled ? 1 : 0;
    std::int64_t due = (scaled ? scaledMicros.load() : unscaledMicros.load()) + delayMicros;
    std::uint64_t id = timers.nextId++;
    timers.byDue[clock].emplace(std::make_pair(due, id), std::move(fn));
    timers.index.emplace(id, std::make_pair(clock, due));
    return id;
}

void RuntimeAccess::RemoveTimer(std::uint64_t id) {
    // Declared outside the lock's scope so the callback is destroyed after the mutex is released;
    // destroying what it captured may lead back into the timer functions, and the mutex is not
    // recursive.
    std::function<void()> dropped;
    {
        std::lock_guard lock(timers.mutex);
        auto it = timers.index.find(id);
        if (it == timers.index.end()) return;
        auto& due = timers.byDue[it->second.first];
        auto entry = due.find(std::make_pair(it->second.second, id));
        if (entry != due.end()) {
            dropped = std::move(entry->second);
            due.erase(entry);
        }
        timers.index.erase(it);
    }
}

void RuntimeAccess::ClearTimers() {
    // Swapped out and destroyed after unlocking, for the same reason as in RemoveTimer. nextId
    // keeps counting, so an id kept from before cannot match a later timer.
    std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> unscaled, scaled;
    {
        std::lock_guard lock(timers.mutex);
        unscaled.swap(timers.byDue[0]);
        scaled.swap(timers.byDue[1]);
        timers.index.clear();
    }
}

// Tears down first, while the old options still apply, and only then sets the new options and
// zeroes the clocks.
void Runtime::Reset(const RuntimeOptions& options) {
    RuntimeAccess::TearDownEverything();
    state.options = options;
    state.running = true;
    state.mainThread = std::this_thread::get_id();
    mainThreadId = state.mainThread;
    // Rounded to the nearest microsecond: 60 gives 1000030 / 60 = 16667. A rate of zero or less
    // falls back to the same value.
    state.frameStepMicros = options.frameRate > 0 ? (1000000 + options.frameRate / 2) / options.frameRate : 16667;
    state.frameCount = 0;
    state.deltaTime = 0;
    state.unscaledDeltaTime = 0;
    state.timeScale = 1;
    state.fixedSteps = 0;
    state.fixedAccumulator = 0;
    state.scaledExact = 0;
    state.inFrame = false;
    state.quitRequested = false;
    // Without this, the first Step on the real clock would count time from before the reset.
    state.lastRealFrame = std::chrono::steady_clock::now();
    unscaledMicros = 0;
    scaledMicros = 0;
    PlayerPrefs::Init(options.dataDir);
    Localization::Init(options.locale);
    Device::Reset();
    CrashReporter::Clear();
}

void Runtime::Shutdown() {
    RuntimeAccess::TearDownEverything();
    state.running = false;
}

bool Runtime::IsRunning() { return state.running; }
const RuntimeOptions& Runtime::Options() { return state.options; }

// The last frame takes the remainder: 100 ms at 16667 is five full frames and one of 16665. Zero
// or negative ms runs nothing.
void Runtime::Advance(int ms) {
    std::int64_t remaining = static_cast<std::int64_t>(ms) * 1000;
    while (remaining > 0) {
        std::int64_t dt = std::min(remaining, state.frameStepMicros);
        RuntimeAccess::RunFrame(dt);
        remaining -= dt;
    }
}

void Runtime::Step() {
    if (state.options.clock == ClockMode::MANUAL) {
        RuntimeAccess::RunFrame(state.frameStepMicros);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    auto dt = std::chrono::duration_cast<std::chrono::microseconds>(now - state.lastRealFrame).count();
    state.lastRealFrame = now;
    // Time above the cap is dropped, not made up later, because lastRealFrame has already moved: a
    // stall of 2 s counts as 333333 microseconds.
    RuntimeAccess::RunFrame(std::clamp<std::int64_t>(dt, 0, MAX_FRAME_MICROS));
}

void Runtime::RunFrames(int count) {
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < count && !state.quitRequested; ++i) {
        Step();
        // The deadline grows from the starting time, not from when the frame ended, so sleep
        // errors do not add up. After a slow frame the sleep returns at once until the schedule is
        // met again.
        next += std::chrono::microseconds(state.frameStepMicros);
        if (state.options.clock == ClockMode::REAL) std::this_thread::sleep_until(next);
    }
}

void Runtime::SetApplicationFocus(bool hasFocus) {
    ForEachRunning("OnApplicationFocus", [hasFocus](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}

void Runtime::SetApplicationPause(bool paused) {
    ForEachRunning("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Runtime::Quit() {
    if (state.quitRequested) return;
    // Set before the callbacks, so a Quit from inside OnApplicationQuit returns at once. Saving
    // comes last to include preferences those callbacks write. Nothing is torn down here;
    // RunFrames just stops before its next frame.
    state.quitRequested = true;
    ForEachRunning("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
    PlayerPrefs::Save();
}

bool Runtime::QuitRequested() { return state.quitRequested; }
int Runtime::FrameCount() { return state.frameCount; }
// Inside FixedUpdate this is the fixed step, so the same movement code works in both kinds of
// update.
float Runtime::DeltaTime() { return state.inFixedStep ? FixedDeltaTime() : state.deltaTime; }
float Runtime::UnscaledDeltaTime() { return state.unscaledDeltaTime; }
double Runtime::Time() { return scaledMicros.load() / 1e6; }
double Runtime::UnscaledTime() { return unscaledMicros.load() / 1e6; }
float Runtime::TimeScale() { return state.timeScale; }
// Negative values become 0, which stops scaled time and fixed steps while Update keeps running.
// RunFrame reads the scale at its start, so a change made during a frame counts from the next one.
void Runtime::SetTimeScale(float scale) { state.timeScale = std::max(0.0f, scale); }
double Runtime::FixedTime() { return state.fixedSteps * (FIXED_STEP_MICROS / 1e6); }
bool Runtime::InFrame() { return state.inFrame; }
bool Runtime::IsMainThread() { return std::this_thread::get_id() == mainThreadId.load(); }
std::thread::id Runtime::MainThreadId() { return mainThreadId.load(); }
std::int64_t Runtime::NowMicros() { return unscaledMicros.load(); }
std::int64_t Runtime::ScaledNowMicros() { return scaledMicros.load(); }

}  // namespace rt
