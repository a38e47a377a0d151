// The UCI bridge over a scripted engine: replies per command, handlers after the engine returned,
// the permit, cancel and the stop that reaches a running search.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "UCIEngineFake.h"
#include "chess/UCIEngine.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

using Lines = std::vector<std::string>;

// Each test builds its bridge as a local over the shared fake, so the bridge is gone before
// TearDown shuts the runtime down.
class UCIEngineBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::Reset();
        // Some tests send from threads of their own and a message may come from any of them, so
        // both lists are filled under the lock. Levels other than ERROR all land in logs.
        rt::Debug::SetHook([this](rt::LogLevel level, const std::string& message, const std::string&) {
            std::lock_guard<std::mutex> guard(logLock);
            if (level == rt::LogLevel::ERROR) errors.push_back(message);
            else logs.push_back(message);
        });
    }
    void TearDown() override {
        // The hook outlives the shutdown, so messages logged by it are still recorded. It captures
        // this and has to be cleared before the fixture goes.
        rt::Runtime::Shutdown();
        rt::Debug::SetHook(nullptr);
    }
    // Returns a copy, so the caller can look through it without holding the lock.
    std::vector<std::string> Errors() {
        std::lock_guard<std::mutex> guard(logLock);
        return errors;
    }

    // The fixture keeps its own reference, which lets a test read the counters after the bridge
    // has been destroyed.
    std::shared_ptr<UCIEngineFake> fake = std::make_shared<UCIEngineFake>();
    std::mutex logLock;
    std::vector<std::string> errors, logs;
};

TEST_F(UCIEngineBridgeTest, ReplyHoldsTheLinesUpToTheEndLineAndArrivesBeforeTheSendCompletes) {
    UCIEngine bridge(fake);
    // Constructing the bridge is enough to start the engine; no command has been sent yet.
    EXPECT_EQ(fake->Starts(), 1);
    fake->PrintAfter("isready", {"info string late\n"});

    // The expected lines keep their newline, although the end string is given without one.
    struct Case {
        const char* command;
        const char* endString;
        Lines reply;
    };
    const std::vector<Case> cases = {
        // "Engine starting" from the start-up belongs to no command.
        {"uci", "uciok",
         {"id name Fake\n", "id author Tests\n", "option name Hash type spin default 256 min 1 max 2048\n",
          "uciok\n"}},
        {"isready", "readyok", {"readyok\n"}},
        // The late line of the previous reply does not leak into this one.
        {"isready", "readyok", {"readyok\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Lines reply;
        // A default id matches no running thread, so the comparison below also fails if the
        // handler never ran.
        std::thread::id handlerThread;
        auto sent = bridge.SendUciCommand(c.command, c.endString, [&](const Lines& lines) {
            reply = lines;
            handlerThread = std::this_thread::get_id();
        });
        // No frame is stepped in this test: with the permit free, a command is complete when the
        // call returns.
        ASSERT_TRUE(sent.IsCompleted());
        EXPECT_TRUE(sent.Result());
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(handlerThread, std::this_thread::get_id());
    }
}

TEST_F(UCIEngineBridgeTest, CommandsWithoutAnAwaitedReplyCompleteAndFreeThePermit) {
    UCIEngine bridge(fake);
    int handlerCalls = 0;
    auto count = [&](const Lines&) { ++handlerCalls; };

    EXPECT_TRUE(bridge.SendUciCommand("position fen 8/8/8/8/8/8/8/K6k w - - 0 1").Result());
    // An end string without a handler, and a handler without an end string, await nothing.
    EXPECT_TRUE(bridge.SendUciCommand("isready", "readyok").Result());
    EXPECT_TRUE(bridge.SendUciCommand("isready", std::nullopt, count).Result());
    // An empty end string counts as none. The fake does answer isready, yet count must not run.
    EXPECT_TRUE(bridge.SendUciCommand("isready", "", count).Result());
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_TRUE(Errors().empty());

    // The engine has returned without the end line: it will never come, so the handler is
    // dropped with an error and the next command is not kept waiting.
    auto silent = bridge.SendUciCommand("ucinewgame", "readyok", count);
    ASSERT_TRUE(silent.IsCompleted());
    EXPECT_EQ(handlerCalls, 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("ucinewgame"), std::string::npos);
    // Completion on return shows that the silent command gave the permit back; otherwise this send
    // would wait for a frame.
    auto next = bridge.SendUciCommand("isready", "readyok", count);
    EXPECT_TRUE(next.IsCompleted());
    EXPECT_EQ(handlerCalls, 1);
}

TEST_F(UCIEngineBridgeTest, AHandlerSendsTheNextCommandOnlyAfterTheEngineReturned) {
    UCIEngine bridge(fake);
    fake->ScriptBestMoves({"e2e4"});
    Lines best;
    // The handler cannot wait for its own sends, so it detaches them. The position still has to
    // reach the engine before the go.
    bridge.SendUciCommand("isready", "readyok", [&](const Lines&) {
        bridge.SendUciCommand("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1").Detach();
        bridge.SendUciCommand("go nodes 100", "bestmove", [&](const Lines& lines) { best = lines; }).Detach();
    }).Result();

    // Read straight after the outer Result(), so both detached commands have finished by then.
    EXPECT_EQ(best, Lines{"bestmove e2e4\n"});
    auto received = fake->Commands();
    ASSERT_EQ(received.size(), 3u);
    for (const auto& r : received) {
        // A nested command would mean that the handler ran while the engine was still inside the
        // previous call.
        EXPECT_FALSE(r.nested) << r.command;
        EXPECT_EQ(r.thread, std::this_thread::get_id()) << r.command;
    }
}

TEST_F(UCIEngineBridgeTest, AThrowingHandlerLeavesTheBridgeWorking) {
    UCIEngine bridge(fake);
    auto failing = bridge.SendUciCommand("isready", "readyok", [](const Lines&) { throw std::runtime_error("x"); });
    // The exception stays in the bridge and the send still counts as successful. The second send
    // then proves that the permit was freed.
    EXPECT_TRUE(failing.Result());
    Lines reply;
    bridge.SendUciCommand("isready", "readyok", [&](const Lines& lines) { reply = lines; }).Result();
    EXPECT_EQ(reply, Lines{"readyok\n"});
}

TEST_F(UCIEngineBridgeTest, StopReachesARunningSearchPastThePermitAndTheNextCommandWaitsForIt) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "stopped only");
        // Both passes share one fake, and the full command list is compared below.
        fake->ClearCommands();
        UCIEngine bridge(fake);
        // The fake keeps the go command from returning until a stop arrives, which makes the
        // overlap certain instead of a matter of timing.
        fake->HoldSearches(true);
        fake->ScriptBestMoves({"d2d4"});

        // The counter and the reply are written on the search thread. The plain Lines may be read
        // only after the join.
        std::atomic<int> searchReplies{0};
        Lines searchReply;
        std::thread search([&] {
            bridge.SendUciCommand("go nodes 1600000", "bestmove", [&](const Lines& lines) {
                searchReply = lines;
                ++searchReplies;
            }).Result();
        });
        // Without this wait isready could take the permit first, or the stop could arrive before
        // there is a search to end.
        ASSERT_TRUE(fake->WaitForSearch());

        // Sent from the main thread while the search holds the permit: it waits for a frame
        // after the search returned.
        Lines readyReply;
        auto ready = bridge.SendUciCommand("isready", "readyok", [&](const Lines& lines) { readyReply = lines; });
        EXPECT_FALSE(ready.IsCompleted());

        // The cancel has to come before the stop. The other way round, the search could return and
        // deliver its reply before the handler is dropped.
        if (cancel) bridge.CancelCurrentCommand();
        bridge.SendStop();
        search.join();
        // The permit is free after the join, but the waiting send resumes only when the runtime
        // advances.
        EXPECT_FALSE(ready.IsCompleted());
        rt::Runtime::Advance(20);
        ASSERT_TRUE(ready.IsCompleted());

        // The stop overtakes isready, which was sent earlier but was still waiting for the permit.
        EXPECT_EQ(fake->CommandTexts(), (Lines{"go nodes 1600000", "stop", "isready"}));
        EXPECT_EQ(readyReply, Lines{"readyok\n"});
        EXPECT_EQ(searchReplies.load(), cancel ? 0 : 1);
        if (!cancel) {
            EXPECT_EQ(searchReply, Lines{"bestmove d2d4\n"});
        }
        fake->HoldSearches(false);
    }
}

TEST_F(UCIEngineBridgeTest, CancelWhileIdleKeepsCommandsOneAtATime) {
    UCIEngine bridge(fake);
    // With nothing running there is no permit to give back. A cancel that released one anyway
    // would let two commands into the engine at once.
    bridge.CancelCurrentCommand();
    std::atomic<int> inside{0}, most{0};
    fake->onCommand = [&](const std::string&) {
        int now = ++inside;
        // Raises most to now unless another thread has stored a higher value. A failed exchange
        // reloads seen, so with now at 2 and most already at 3 the loop ends without writing.
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        // Giving up the time slice inside the command makes an overlap more likely to show.
        std::this_thread::yield();
        --inside;
    };
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 50; ++i) bridge.SendUciCommand("isready", "readyok", [](const Lines&) {}).Result();
        });
    for (auto& s : senders) s.join();
    EXPECT_EQ(most.load(), 1);
    // Four threads with 50 sends each: no command was lost or sent twice.
    EXPECT_EQ(fake->Commands().size(), 200u);
}

TEST_F(UCIEngineBridgeTest, DestroyEndsTheEngineOnceAndTheOutputGoesNowhere) {
    {
        UCIEngine bridge(fake);
        bridge.Destroy();
        EXPECT_EQ(fake->Ends(), 1);
        // After Destroy a send completes with false instead of waiting, and its handler is not
        // called.
        EXPECT_FALSE(bridge.SendUciCommand("isready", "readyok", [](const Lines&) { FAIL(); }).Result());
    }
    // The destructor has run as well by now and must not end the engine a second time.
    EXPECT_EQ(fake->Ends(), 1);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "destroying DLL"), 1);
}

TEST_F(UCIEngineBridgeTest, AnEmptyOutputTextIsNotCollected) {
    UCIEngine bridge(fake);
    fake->PrintAfter("isready", {""});
    Lines reply;
    fake->ScriptBestMoves({});
    bridge.OnUCIOutputCallback(nullptr);
    bridge.SendUciCommand("isready", "readyok", [&](const Lines& lines) { reply = lines; }).Result();
    EXPECT_EQ(reply, Lines{"readyok\n"});
    // One error comes from the null pointer passed directly, the other from the empty text printed
    // after readyok. Both give the same message.
    EXPECT_EQ(Errors(), (Lines{"OnUCIOutputCallback: string is null!", "OnUCIOutputCallback: string is null!"}));
}

}  // namespace
