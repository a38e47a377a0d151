// A test fixture owning a fresh runtime on the manual clock, a private data directory and a log
// recorder. Any test folder can derive from it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace rt::test {

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string stackTrace;
};

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chessapp-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) FAIL() << "cannot create a temporary directory";
        dataDir_ = pattern;
        logs_ = std::make_shared<Logs>();
        auto logs = logs_;
        Debug::SetHook([logs](LogLevel level, const std::string& message, const std::string& trace) {
            std::lock_guard lock(logs->mutex);
            logs->entries.push_back({level, message, trace});
        });
        RuntimeOptions options = Options();
        options.clock = ClockMode::MANUAL;
        if (options.dataDir.empty()) options.dataDir = dataDir_;
        // Pinned, so the developer's environment language never changes what a test reads.
        if (options.locale.empty()) options.locale = "en";
        Runtime::Reset(options);
    }

    void TearDown() override {
        Runtime::Shutdown();
        Debug::SetHook({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Override to change the runtime's options (the clock stays manual).
    virtual RuntimeOptions Options() { return {}; }

    void Advance(int ms) { Runtime::Advance(ms); }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) Runtime::Step();
    }
    // Frames until the condition holds, letting the worker threads finish between frames; false
    // when it still does not hold after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Runtime::WaitForWorkers();
            Runtime::Step();
        }
        return condition();
    }

    std::vector<LogEntry> Logged() const {
        std::lock_guard lock(logs_->mutex);
        return logs_->entries;
    }
    // Whether a message at that level contains the text.
    bool HasLog(LogLevel level, const std::string& text) const {
        std::lock_guard lock(logs_->mutex);
        for (auto& e : logs_->entries)
            if (e.level == level && e.message.find(text) != std::string::npos) return true;
        return false;
    }
    void ClearLogs() {
        std::lock_guard lock(logs_->mutex);
        logs_->entries.clear();
    }
    const std::string& DataDir() const { return dataDir_; }

private:
    struct Logs {
        std::mutex mutex;
        std::vector<LogEntry> entries;
    };
    std::shared_ptr<Logs> logs_;
    std::string dataDir_;
};

}  // namespace rt::test
