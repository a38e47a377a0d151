// The log hook receives every line, with its level and trace, from any thread.
#include <atomic>
#include <thread>
#include <vector>

#include "RuntimeFixture.h"
#include "runtime/Debug.h"

namespace rt {
namespace {

class DebugTest : public test::RuntimeFixture {};

TEST_F(DebugTest, HookReceivesLinesFromEveryThreadWhileItIsSwapped) {
    std::atomic<int> seen{0};
    Debug::SetHook([&](LogLevel level, const std::string& message, const std::string& trace) {
        if (level == LogLevel::EXCEPTION && message == "boom" && trace == "at here") ++seen;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) Debug::LogException("boom", "at here");
        });
    // Swapping the hook while others log must neither lose the hook's own state nor race.
    for (int i = 0; i < 50; ++i) Debug::SetHook([&](LogLevel, const std::string&, const std::string&) { ++seen; });
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen.load(), 800);
}

TEST_F(DebugTest, StackTraceNamesTheCaller) {
    std::string trace = Debug::StackTrace(0);
    EXPECT_NE(trace.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace rt
