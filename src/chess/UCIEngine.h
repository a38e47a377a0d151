// The bridge to the UCI chess engine linked into this library: one command at a time, the
// engine's output lines collected per command and handed to that command's reply handler.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/SemaphoreSlim.h"
#include "runtime/Task.h"

class UCIEngine {
public:
    using OnUCIOutputReady = std::function<void(const std::vector<std::string>& output)>;
    using UCIOutputCallback = void (*)(const char* str);

    // The engine behind the bridge: the native entry points, or a test double. Every call but
    // a "stop" command comes from the thread that holds the bridge's permit.
    class EngineInterface {
    public:
        virtual ~EngineInterface() = default;
        // The engine prints through `output`, on the thread of the call that prints.
        virtual void RegisterUCIOutputCallback(std::function<void(const char*)> output) = 0;
        virtual int main_tms() = 0;
        virtual int end_tms() = 0;
        virtual void uci_parse_cmd(const char* command) = 0;
        // Which engine this is: bridges over interfaces that answer the same share one engine,
        // which the first of them starts and the last of them ends.
        virtual const void* EngineId() const { return this; }
    };
    // The native engine; there is one per process, whichever bridges run over it.
    static std::shared_ptr<EngineInterface> NativeEngine();

    static constexpr const char* DLLIMPORT_SOURCE = "__Internal";

    // Registers the output function and starts the engine, unless another bridge over the same
    // engine is alive and has started it already.
    explicit UCIEngine(std::shared_ptr<EngineInterface> engine = NativeEngine());
    ~UCIEngine();
    UCIEngine(const UCIEngine&) = delete;
    UCIEngine& operator=(const UCIEngine&) = delete;

    // Runs `command` in the engine once the permit is free. The reply handler gets the lines
    // printed up to and including the first that begins with `endString`; it runs on the
    // sending thread after the engine has returned, with the permit already released, so it
    // may send the next command. Completes with true once the command has run.
    // A "stop" sent after the first `stopsSeen` stops (by default, every stop sent before this
    // call) also ends this command, even when it was sent before the command reached the engine.
    rt::Task<bool> SendUciCommand(std::string command, std::optional<std::string> endString = std::nullopt,
                                  OnUCIOutputReady callback = nullptr,
                                  std::optional<uint64_t> stopsSeen = std::nullopt);

    // Sends "stop" at once, past the permit: it is the one command the engine takes while a
    // search runs on another thread, and it ends that search at its next check. A stop that
    // lands just before the search set its flag would be lost, so it is repeated from a worker
    // until the command that was inside the engine has returned.
    void SendStop();
    // How many stops were sent so far; a caller reads it before it decides to send a search.
    uint64_t StopsSent() const;

    // Drops the reply that the running or waiting command awaits. The permit stays with a
    // command that is still inside the engine, so the next command runs only after it returned.
    void CancelCurrentCommand();

    // The engine's output function.
    void OnUCIOutputCallback(const char* str);

    // Releases the engine's memory when no other bridge runs over the engine.
    void Destroy();

private:
    struct Command {
        std::string endString;
        OnUCIOutputReady callback;
        std::vector<std::string> outputLines;
        bool endLineArrived = false;
        bool cancelled = false;
        uint64_t stopsSeen = 0;
    };

    bool RunWithPermit(const std::string& command, const std::shared_ptr<Command>& record);

    // Which command is inside the engine; shared with the worker that repeats a stop.
    struct EngineExit {
        std::mutex lock;
        std::condition_variable returned;
        std::shared_ptr<Command> inside;
        uint64_t stopsSent = 0;
    };
    static void RepeatStopUntilReturned(std::shared_ptr<EngineExit> exit, std::shared_ptr<EngineInterface> engine,
                                        std::shared_ptr<Command> target);

    std::shared_ptr<EngineInterface> engine;
    std::shared_ptr<EngineExit> engineExit = std::make_shared<EngineExit>();
    rt::SemaphoreSlim uciLock{1};
    std::mutex stateLock;
    // The command inside the engine; output that arrives outside any command is dropped.
    std::shared_ptr<Command> current;
    bool destroyed = false;
};
