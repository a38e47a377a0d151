// The UCI bridge: permit, per-command output collection, reply handlers, cancel and stop.
#include "chess/UCIEngine.h"

#include <chrono>
#include <cstring>
#include <map>

#include "engine/uci_engine.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

// The native engine keeps a plain function pointer; its output goes to this trampoline.
void NativeOutputTrampoline(const char* text);

class NativeEngineInterface final : public UCIEngine::EngineInterface {
public:
    void RegisterUCIOutputCallback(std::function<void(const char*)> output) override {
        {
            std::lock_guard<std::mutex> guard(Slot().lock);
            Slot().output = std::move(output);
        }
        ::RegisterUCIOutputCallback(&NativeOutputTrampoline);
    }
    int main_tms() override { return ::main_tms(); }
    int end_tms() override { return ::end_tms(); }
    void uci_parse_cmd(const char* command) override { ::uci_parse_cmd(command); }
    const void* EngineId() const override { return &Slot(); }

    struct OutputSlot {
        std::mutex lock;
        std::function<void(const char*)> output;
    };
    static OutputSlot& Slot() {
        static OutputSlot slot;
        return slot;
    }
};

void NativeOutputTrampoline(const char* text) {
    std::function<void(const char*)> output;
    {
        std::lock_guard<std::mutex> guard(NativeEngineInterface::Slot().lock);
        output = NativeEngineInterface::Slot().output;
    }
    if (output) output(text);
}

bool StartsWith(const char* text, const std::string& prefix) {
    return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

// An engine prints on the thread of the call that prints, so its output belongs to the bridge
// whose call is running on this thread. Several bridges may share one engine.
thread_local UCIEngine* bridgeCalling = nullptr;

struct CallingBridge {
    UCIEngine* previous;
    explicit CallingBridge(UCIEngine* bridge) : previous(bridgeCalling) { bridgeCalling = bridge; }
    ~CallingBridge() { bridgeCalling = previous; }
};

void RouteOutput(const char* text) {
    if (bridgeCalling) bridgeCalling->OnUCIOutputCallback(text);
}

// The live bridges per engine. Starting and ending an engine happen under this lock, so a bridge
// made while the last one ends finds the engine either running or ended. Both are never
// destroyed: the computer opponent's singleton ends its bridge during static destruction, in an
// order across files that nothing fixes.
std::mutex& lifecycleLock = *new std::mutex;
std::map<const void*, int>& liveBridges = *new std::map<const void*, int>;

}  // namespace

std::shared_ptr<UCIEngine::EngineInterface> UCIEngine::NativeEngine() {
    static const auto native = std::make_shared<NativeEngineInterface>();
    return native;
}

UCIEngine::UCIEngine(std::shared_ptr<EngineInterface> engineInterface) : engine(std::move(engineInterface)) {
    std::lock_guard<std::mutex> guard(lifecycleLock);
    const bool first = liveBridges[engine->EngineId()]++ == 0;
    engine->RegisterUCIOutputCallback(&RouteOutput);
    if (first) {
        CallingBridge calling(this);
        engine->main_tms();
    }
}

UCIEngine::~UCIEngine() { Destroy(); }

void UCIEngine::Destroy() {
    {
        std::lock_guard<std::mutex> guard(stateLock);
        if (destroyed) return;
        destroyed = true;
    }
    rt::Debug::Log("destroying DLL");
    std::lock_guard<std::mutex> guard(lifecycleLock);
    const auto live = liveBridges.find(engine->EngineId());
    // Another bridge still talks to this engine: it keeps running for that one.
    if (live != liveBridges.end() && --live->second > 0) return;
    if (live != liveBridges.end()) liveBridges.erase(live);
    engine->end_tms();
    engine->RegisterUCIOutputCallback(nullptr);
}

rt::Task<bool> UCIEngine::SendUciCommand(std::string command, std::optional<std::string> endString,
                                         OnUCIOutputReady callback, std::optional<uint64_t> stopsSeen) {
    auto record = std::make_shared<Command>();
    record->stopsSeen = stopsSeen ? *stopsSeen : StopsSent();
    // A reply is awaited only with both an end string and a handler.
    if (endString && !endString->empty() && callback) {
        record->endString = *endString;
        record->callback = std::move(callback);
    }
    // A worker blocks for the permit: an asynchronous wait would resume it on the main thread,
    // where the next command (a whole search) would then run.
    if (rt::Runtime::IsMainThread())
        co_await uciLock.WaitAsync();
    else
        uciLock.Wait();
    co_return RunWithPermit(command, record);
}

bool UCIEngine::RunWithPermit(const std::string& command, const std::shared_ptr<Command>& record) {
    struct PermitGuard {
        rt::SemaphoreSlim& permit;
        ~PermitGuard() { permit.Release(); }
    };
    {
        PermitGuard permit{uciLock};
        {
            std::lock_guard<std::mutex> guard(stateLock);
            if (destroyed) return false;
            current = record;
        }
        struct ClearCurrent {
            UCIEngine& bridge;
            const std::shared_ptr<Command>& record;
            ~ClearCurrent() {
                std::lock_guard<std::mutex> guard(bridge.stateLock);
                if (bridge.current == record) bridge.current.reset();
            }
        } clearCurrent{*this, record};
        struct Inside {
            EngineExit& exit;
            bool stopped = false;
            Inside(EngineExit& e, const std::shared_ptr<Command>& record) : exit(e) {
                std::lock_guard<std::mutex> guard(exit.lock);
                exit.inside = record;
                stopped = exit.stopsSent > record->stopsSeen;
            }
            ~Inside() {
                {
                    std::lock_guard<std::mutex> guard(exit.lock);
                    exit.inside.reset();
                }
                exit.returned.notify_all();
            }
        } inside{*engineExit, record};
        // A stop sent after this command was decided on, but before it got here, found nothing
        // to stop; it is repeated until the command has returned, like a stop that found it.
        if (inside.stopped) RepeatStopUntilReturned(engineExit, engine, record);
        CallingBridge calling(this);
        engine->uci_parse_cmd(command.c_str());
    }

    // The engine has returned and the permit is free: a handler that sends the next command
    // runs it on this thread, never inside the engine's call.
    OnUCIOutputReady handler;
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> guard(stateLock);
        if (record->cancelled || !record->endLineArrived || !record->callback) {
            if (record->callback && !record->cancelled)
                rt::Debug::LogError("SendUciCommand: no \"" + record->endString + "\" after " + command);
            return true;
        }
        handler = std::move(record->callback);
        lines = std::move(record->outputLines);
    }
    try {
        handler(lines);
    } catch (...) {
        // A failing handler must not take the bridge down with it.
    }
    return true;
}

void UCIEngine::OnUCIOutputCallback(const char* str) {
    if (str == nullptr || *str == '\0') {
        rt::Debug::LogError("OnUCIOutputCallback: string is null!");
        return;
    }
    std::lock_guard<std::mutex> guard(stateLock);
    // Lines after the end line belong to no reply; a cancelled command collects nothing.
    if (!current || current->cancelled || current->endLineArrived) return;
    current->outputLines.emplace_back(str);
    if (!current->endString.empty() && StartsWith(str, current->endString)) current->endLineArrived = true;
}

void UCIEngine::CancelCurrentCommand() {
    std::lock_guard<std::mutex> guard(stateLock);
    if (!current) return;
    current->cancelled = true;
    current->outputLines.clear();
    current.reset();
}

void UCIEngine::SendStop() {
    {
        std::lock_guard<std::mutex> guard(stateLock);
        if (destroyed) return;
    }
    std::shared_ptr<Command> target;
    {
        // Under the exit lock the command inside cannot hand the permit on, so this stop never
        // reaches the command after it.
        std::lock_guard<std::mutex> guard(engineExit->lock);
        ++engineExit->stopsSent;
        target = engineExit->inside;
        engine->uci_parse_cmd("stop");
    }
    if (target) RepeatStopUntilReturned(engineExit, engine, target);
}

uint64_t UCIEngine::StopsSent() const {
    std::lock_guard<std::mutex> guard(engineExit->lock);
    return engineExit->stopsSent;
}

void UCIEngine::RepeatStopUntilReturned(std::shared_ptr<EngineExit> exit, std::shared_ptr<EngineInterface> engine,
                                        std::shared_ptr<Command> target) {
    rt::RunOnWorker([exit = std::move(exit), engine = std::move(engine), target = std::move(target)] {
        std::unique_lock<std::mutex> guard(exit->lock);
        for (int repeat = 0; repeat < 5000; ++repeat) {
            if (exit->returned.wait_for(guard, std::chrono::milliseconds(2), [&] { return exit->inside != target; }))
                return;
            engine->uci_parse_cmd("stop");
        }
    }).Detach();
}
