// A reset while a hint search runs, many times over: the stopped search's answer never arrives
// and the next request is answered. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>

#include "ChessNativeEngine.h"
#include "RuntimeFixture.h"
#include "UCIEngineFake.h"

namespace {

// Both tests run the same loop, one over a scripted engine and one over the native one: start a
// hint request tagged stale, wait for its search to begin, reset, then ask again under the tag
// fresh. A single Counts object lives through all rounds, so a stale answer that slips past its
// own round still fails a later check.
const std::string MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9";

class ChessResetThreadTest : public rt::test::RuntimeFixture {
protected:
    struct Counts {
        std::atomic<int> stale{0}, fresh{0};
    };
    // The callback holds a reference, so counts must outlive each request. A stale answer counts
    // even without a move, a fresh one only with a move.
    static Chess::Chess::OnMoveFoundCallback Count(Counts& counts) {
        return [&counts](std::optional<Move> move, const std::string& uuid) {
            if (uuid == "stale") ++counts.stale;
            else if (move) ++counts.fresh;
        };
    }
};

TEST_F(ChessResetThreadTest, AResetDuringAHintSearchDropsItsAnswerOverAScriptedEngine) {
    auto fake = std::make_shared<UCIEngineFake>();
    Chess::Chess chess;
    chess.Init(fake);
    fake->ScriptBestMoves({"c4d5"});
    ChessRules board(MIDDLEGAME);
    Counts counts;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        fake->HoldSearches(true);
        chess.FindNextBestMove(board, "stale", 21, false, true, Count(counts));
        ASSERT_TRUE(fake->WaitForSearch());
        chess.UCIReset();
        ASSERT_FALSE(chess.IsSearchingForAMove());
        rt::Runtime::WaitForWorkers();
        Advance(20);

        fake->HoldSearches(false);
        chess.FindNextBestMove(board, "fresh", 21, false, true, Count(counts));
        rt::Runtime::WaitForWorkers();
        // The total runs on over the rounds, 1 after round 0 and 100 after round 99, so a missing
        // or doubled answer fails.
        ASSERT_EQ(counts.fresh.load(), round + 1);
        ASSERT_EQ(counts.stale.load(), 0);
    }
}

TEST_F(ChessResetThreadTest, AResetStopsTheNativeEnginesHintSearch) {
    NativeOpponent& opponent = TheNativeOpponent();
    ChessRules board(MIDDLEGAME);
    Counts counts;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Read before the request: a later reading could already include this search, and the wait
        // for a higher count would then time out.
        const int before = opponent.engine->SearchesStarted();
        opponent.chess.FindNextBestMove(board, "stale", 21, false, true, Count(counts));
        ASSERT_TRUE(opponent.engine->WaitForSearchesStarted(before));
        opponent.chess.UCIReset();
        rt::Runtime::WaitForWorkers();
        Advance(20);

        opponent.chess.FindNextBestMove(board, "fresh", 3, false, false, Count(counts));
        rt::Runtime::WaitForWorkers();
        ASSERT_EQ(counts.fresh.load(), round + 1);
        ASSERT_EQ(counts.stale.load(), 0);
    }
}

}  // namespace
