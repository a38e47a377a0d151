// The analytics facade's log lines, exactly as the debug log receives them.
#include "platform/Analytics.h"
#include "runtime/Debug.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps its own copy of the text, since the hook receives the message only by reference.
struct LogLine {
    rt::LogLevel level;
    std::string text;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook may run on several threads at once, so each append takes the mutex.
        rt::Debug::SetHook([this](rt::LogLevel level, const std::string& message, const std::string&) {
            std::lock_guard lock(mutex);
            lines.push_back({level, message});
        });
    }
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { rt::Debug::SetHook(nullptr); }

    std::mutex mutex;
    std::vector<LogLine> lines;
};

// A name alone gets no separator, but any second argument does, even an empty or null one: "Ads"
// with "" gives "Analytics event: Ads | ".
TEST_F(AnalyticsTest, WritesOneLinePerEventAtTheOrdinaryLevel) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one fixes
        // the argument types under test.
        void (*log)();
        const char* expected;
    };
    const Case cases[] = {
        {"name only", [] { Analytics::LogEvent("GameStarted"); }, "Analytics event: GameStarted"},
        {"name and argument", [] { Analytics::LogEvent("FIX", "OnOpponentMoved with wrong gameId! a - b"); },
         "Analytics event: FIX | OnOpponentMoved with wrong gameId! a - b"},
        {"empty argument keeps the separator", [] { Analytics::LogEvent("Ads", ""); }, "Analytics event: Ads | "},
        {"null argument keeps the separator",
         [] { Analytics::LogEvent("Ads", static_cast<const char*>(nullptr)); }, "Analytics event: Ads | "},
        {"null name", [] { Analytics::LogEvent(static_cast<const char*>(nullptr)); }, "Analytics event: "},
        {"std::string arguments", [] { Analytics::LogEvent(std::string("savedGamesDialog"), std::string("open")); },
         "Analytics event: savedGamesDialog | open"},
        {"no escaping", [] { Analytics::LogEvent("x \"q\"", "a | b"); }, "Analytics event: x \"q\" | a | b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook keeps appending, so lines from the previous case must go before counting.
        lines.clear();
        c.log();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.expected);
        EXPECT_EQ(lines[0].level, rt::LogLevel::LOG);
    }
}

// Covers a stop before any Init() and a repeated Init() with the flag switched.
TEST_F(AnalyticsTest, LifecycleCallsWriteNothing) {
    Analytics::SessionStop();
    Analytics::Init("id", true);
    Analytics::SessionStart();
    Analytics::Init("id", false);
    Analytics::SessionStart();
    Analytics::SessionStop();
    EXPECT_TRUE(lines.empty());
    // Shows that the hook was listening all along, so the silence above is real.
    Analytics::LogEvent("after");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Analytics event: after");
}

TEST_F(AnalyticsTest, AcceptsEventsFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // t is captured by value, because the loop changes it while the threads run.
            for (int i = 0; i < 50; ++i) Analytics::LogEvent("worker", std::to_string(t));
        });
    // After the joins nobody appends any more, so lines can be read without the lock.
    for (auto& th : threads) th.join();
    // 4 threads with 50 events each give 200 lines; their order is not fixed, so only the common
    // beginning is compared.
    ASSERT_EQ(lines.size(), 200u);
    for (const auto& line : lines) EXPECT_EQ(line.text.rfind("Analytics event: worker | ", 0), 0u);
}

}  // namespace
