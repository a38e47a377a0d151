// The UCI bridge: permit, per-command output collection, reply handlers, cancel and stop.
#include "chess/UCIEngine.h"

#include <chrono>
#include <cstring>

#include "engine/uci_engine.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

// The native engine keeps a plain function pointer, so its output reaches the one bridge that
// registered through this process-wide slot.
std::mutex nativeOutputLock;
std::function<void(const char*)> nativeOutput;

void NativeOutputTrampoline(const char* text) {
    std::function<void(const char*)> output;
    {
        std::lock_guard<std::mutex> guard(nativeOutputLock);
        output = nativeOutput;
    }
    if (output) output(text);
}

class NativeEngineInterface final : public UCIEngine::EngineInterface {
public:
    void RegisterUCIOutputCallback(std::function<void(const char*)> output) override {
        {
            std::lock_guard<std::mutex> guard(nativeOutputLock);
            nativeOutput = std::move(output);
        }
        ::RegisterUCIOutputCallback(&NativeOutputTrampoline);
    }
    int main_tms() override { return ::main_tms(); }
    int end_tms() override { return ::end_tms(); }
    void uci_parse_cmd(const char* command) override { ::uci_parse_cmd(command); }
};

bool StartsWith(const char* text, const std::string& prefix) {
    return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

std::shared_ptr<UCIEngine::EngineInterface> UCIEngine::NativeEngine() {
    static const auto native = std::make_shared<NativeEngineInterface>();
    return native;
}

UCIEngine::UCIEngine(std::shared_ptr<EngineInterface> engineInterface) : engine(std::move(engineInterface)) {
    engine->RegisterUCIOutputCallback([this](const char* str) { OnUCIOutputCallback(str); });
    engine->main_tms();
}

UCIEngine::~UCIEngine() { Destroy(); }

void UCIEngine::Destroy() {
    {
        std::lock_guard<std::mutex> guard(stateLock);
        if (destroyed) return;
        destroyed = true;
    }
    rt::Debug::Log("destroying DLL");
    engine->end_tms();
    engine->RegisterUCIOutputCallback(nullptr);
}

rt::Task<bool> UCIEngine::SendUciCommand(std::string command, std::optional<std::string> endString,
                                         OnUCIOutputReady callback) {
    auto record = std::make_shared<Command>();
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
            Inside(EngineExit& e, const std::shared_ptr<Command>& record) : exit(e) {
                std::lock_guard<std::mutex> guard(exit.lock);
                exit.inside = record;
            }
            ~Inside() {
                {
                    std::lock_guard<std::mutex> guard(exit.lock);
                    exit.inside.reset();
                }
                exit.returned.notify_all();
            }
        } inside{*engineExit, record};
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
        target = engineExit->inside;
        engine->uci_parse_cmd("stop");
    }
    if (!target) return;
    rt::RunOnWorker([exit = engineExit, engine = engine, target] {
        std::unique_lock<std::mutex> guard(exit->lock);
        for (int repeat = 0; repeat < 5000; ++repeat) {
            if (exit->returned.wait_for(guard, std::chrono::milliseconds(2), [&] { return exit->inside != target; }))
                return;
            engine->uci_parse_cmd("stop");
        }
    }).Detach();
}
