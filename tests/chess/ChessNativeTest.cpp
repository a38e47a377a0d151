// The computer opponent over the native engine: the bridge's replies, a legal answer at every
// level, and a reset that stops a real search.
#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "ChessNativeEngine.h"
#include "RuntimeFixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::vector<std::string> POSITIONS = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9",
    "2rq1rk1/pp1bppbp/3p1np1/8/3NP3/1BN1BP2/PPPQ2PP/R4RK1 b - - 5 12",
    "8/5pk1/6p1/3P4/1p3P2/1P4KP/8/8 w - - 0 45",
    "r3k2r/ppp2ppp/2n5/3qp3/1b1P2b1/2N1BN2/PPP1QPPP/R3K2R w KQkq - 0 10",
};

class ChessNativeTest : public rt::test::RuntimeFixture {
protected:
    NativeOpponent& opponent = TheNativeOpponent();

    // The answer of one request, after its worker has finished.
    std::optional<Move> Ask(const std::string& fen, int level) {
        ChessRules board(fen);
        std::optional<Move> answer;
        int calls = 0;
        opponent.chess.FindNextBestMove(board, "native", level, true, level == 21,
                                        [&](std::optional<Move> move, const std::string&) {
                                            answer = move;
                                            ++calls;
                                        });
        rt::Runtime::WaitForWorkers();
        EXPECT_EQ(calls, 1);
        return answer;
    }
};

TEST_F(ChessNativeTest, TheBridgeCarriesTheEnginesReplies) {
    UCIEngine& bridge = *opponent.chess.GetUCIEngine();
    Lines uci, ready;
    bridge.SendUciCommand("uci", "uciok", [&](const Lines& lines) { uci = lines; }).Result();
    ASSERT_EQ(uci.size(), 4u);
    EXPECT_EQ(uci[0], "id name Tamsel\n");
    EXPECT_EQ(uci[1].rfind("id author ", 0), 0u);
    EXPECT_EQ(uci[2], "option name Hash type spin default 256 min 1 max 2048\n");
    EXPECT_EQ(uci[3], "uciok\n");
    bridge.SendUciCommand("isready", "readyok", [&](const Lines& lines) { ready = lines; }).Result();
    EXPECT_EQ(ready, Lines{"readyok\n"});
}

TEST_F(ChessNativeTest, EveryLevelAnswersALegalMove) {
    for (int level = 2; level <= 21; ++level) {
        // The two largest budgets search one position each to keep the test short.
        const size_t positions = level >= 20 ? 1 : POSITIONS.size();
        for (size_t p = 0; p < positions; ++p) {
            const std::string& fen = POSITIONS[(p + level) % POSITIONS.size()];
            SCOPED_TRACE("level " + std::to_string(level) + " " + fen);
            auto move = Ask(fen, level);
            ASSERT_TRUE(move.has_value());
            ChessRules check(fen);
            EXPECT_TRUE(check.getMove(*move->fromPretty, *move->toPretty, move->promotion, false).has_value());
        }
    }
    EXPECT_FALSE(opponent.chess.IsSearchingForAMove());
}

TEST_F(ChessNativeTest, AResetStopsARunningHintSearchAndDropsItsAnswer) {
    ChessRules board(POSITIONS[0]);
    int calls = 0;
    const int before = opponent.engine->SearchesStarted();
    opponent.chess.FindNextBestMove(board, "stopped", 21, false, true,
                                    [&](std::optional<Move>, const std::string&) { ++calls; });
    ASSERT_TRUE(opponent.engine->WaitForSearchesStarted(before));
    opponent.chess.UCIReset();
    EXPECT_FALSE(opponent.chess.IsSearchingForAMove());
    rt::Runtime::WaitForWorkers();
    Advance(20);  // the new game's command waited for the stopped search
    EXPECT_EQ(calls, 0);

    auto next = Ask(POSITIONS[1], 5);
    EXPECT_TRUE(next.has_value());
}

// Bridges over the native engine share it: a second start of an opponent does nothing, and a
// bridge that ends, older or newer, leaves the engine answering the others.
TEST_F(ChessNativeTest, SecondBridgesOverTheNativeEngineLeaveItAnswering) {
    auto ready = [](UCIEngine& bridge) {
        Lines reply;
        bridge.SendUciCommand("isready", "readyok", [&](const Lines& lines) { reply = lines; }).Result();
        return reply == Lines{"readyok\n"};
    };
    Chess::Chess second;
    second.Init();
    UCIEngine* bridge = second.GetUCIEngine();
    second.Init();
    EXPECT_EQ(second.GetUCIEngine(), bridge);
    EXPECT_TRUE(ready(*bridge));

    auto older = std::make_unique<UCIEngine>();
    UCIEngine newer;
    older.reset();
    EXPECT_TRUE(ready(newer));
    { UCIEngine newest; }
    EXPECT_TRUE(ready(newer));
    EXPECT_TRUE(ready(*bridge));
    EXPECT_TRUE(Ask(POSITIONS[1], 5).has_value());
}

// A request whose bridge is gone answers once, with a random legal move, and clears the flag.
TEST_F(ChessNativeTest, ARequestWithoutReplyAnswersARandomMove) {
    Chess::Chess lone;
    lone.Init();
    lone.GetUCIEngine()->Destroy();
    ChessRules board(POSITIONS[2]);
    std::vector<std::optional<Move>> answers;
    lone.FindNextBestMove(board, "lone", 5, false, false,
                          [&](std::optional<Move> move, const std::string&) { answers.push_back(move); });
    rt::Runtime::WaitForWorkers();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_TRUE(board.getMove(*answers[0]->fromPretty, *answers[0]->toPretty, answers[0]->promotion, false));
    EXPECT_FALSE(lone.IsSearchingForAMove());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "FindNextBestMoveUCI: no \"readyok\", a random move instead"));
    // The shared engine still serves the other opponent.
    EXPECT_TRUE(Ask(POSITIONS[1], 5).has_value());
}

// A stop that reaches the engine after a search was decided on but before it entered the engine
// (a reset in that gap) still ends the search.
TEST_F(ChessNativeTest, AStopSentBeforeTheSearchEnteredTheEngineEndsIt) {
    UCIEngine& bridge = *opponent.chess.GetUCIEngine();
    const uint64_t stopsSeen = bridge.StopsSent();
    bridge.SendStop();
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    Lines reply;
    std::thread search([&] {
        bridge.SendUciCommand("go infinite", "bestmove", [&](const Lines& lines) { reply = lines; }, stopsSeen)
            .Result();
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        answered.notify_all();
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        EXPECT_TRUE(answered.wait_for(guard, std::chrono::seconds(10), [&] { return done; }))
            << "the search ran on after the stop";
    }
    // Ends a search that missed its stop, so the test finishes either way.
    while (true) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (done) break;
        }
        bridge.SendStop();
        std::this_thread::yield();
    }
    search.join();
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].rfind("bestmove ", 0), 0u);
}

}  // namespace
