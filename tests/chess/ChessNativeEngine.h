// The native engine behind the bridge, watched: tests can wait until a search has begun. There is
// one native engine per process, so every test of a binary shares this one computer opponent.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "chess/Chess.h"
#include "chess/UCIEngine.h"

class ObservedNativeEngine final : public UCIEngine::EngineInterface {
public:
    void RegisterUCIOutputCallback(std::function<void(const char*)> output) override {
        native->RegisterUCIOutputCallback(std::move(output));
    }
    int main_tms() override { return native->main_tms(); }
    int end_tms() override { return native->end_tms(); }
    const void* EngineId() const override { return native->EngineId(); }
    void uci_parse_cmd(const char* command) override {
        const bool go = std::string(command).rfind("go", 0) == 0;
        if (go) {
            std::lock_guard<std::mutex> guard(lock);
            ++searchesStarted;
            changed.notify_all();
        }
        native->uci_parse_cmd(command);
    }
    // Blocks until more than `count` searches have begun; false after the time-out.
    bool WaitForSearchesStarted(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, timeout, [&] { return searchesStarted > count; });
    }
    int SearchesStarted() {
        std::lock_guard<std::mutex> guard(lock);
        return searchesStarted;
    }

private:
    std::shared_ptr<UCIEngine::EngineInterface> native = UCIEngine::NativeEngine();
    std::mutex lock;
    std::condition_variable changed;
    int searchesStarted = 0;
};

struct NativeOpponent {
    std::shared_ptr<ObservedNativeEngine> engine = std::make_shared<ObservedNativeEngine>();
    Chess::Chess chess;
    // Started on the first test's runtime; the bridge outlives the runtime resets between tests.
    NativeOpponent() { chess.Init(engine); }
};

inline NativeOpponent& TheNativeOpponent() {
    static NativeOpponent opponent;
    return opponent;
}
