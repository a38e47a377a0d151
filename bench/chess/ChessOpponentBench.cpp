// The computer opponent's reply at level 20 and a hint (level 21) from middlegame positions, with
// the native engine, the engine's tables cleared before each request as at the start of a game.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

#include "chess/BookMoves.h"
#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

// The ends of the book's longest lines, and middlegames played on from openings.
std::vector<std::string> Positions() {
    std::vector<std::string> fens;
    for (const auto& line : Chess::BookMoves::bookMoves) {
        // Keeps book lines of at least 18 plies, and no more than the first eight of them.
        if (line.size() < 18) continue;
        ChessRules board;
        // Each book move is split into its from and to squares, "e2e4" into "e2" and "e4". The
        // result is used without a test, so the lines must hold legal moves.
        for (const auto& m : line) board.make_move(*board.getMove(m.substr(0, 2), m.substr(2, 2), std::nullopt, false), false);
        fens.push_back(board.generate_fen());
        if (fens.size() == 8) break;
    }
    fens.push_back("r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP1B2/2N1PN2/PPQ2PPP/R3KB1R w KQ - 2 9");
    fens.push_back("r1bq1rk1/1pp2pbp/p1np1np1/4p3/2PPP3/2N1BP2/PP1QN1PP/R3KB1R w KQ - 0 9");
    fens.push_back("2rq1rk1/pp1bppbp/3p1np1/8/3NP3/1BN1BP2/PPPQ2PP/R4RK1 w - - 5 12");
    fens.push_back("r4rk1/1bqnbppp/p2ppn2/1p6/3NPP2/P1N1BB2/1PP1Q1PP/R4R1K w - - 3 14");
    return fens;
}

// Setup that is too costly to repeat per benchmark. The constructor body runs after the members
// are built, so the positions exist before the runtime is reset and Init is called.
struct Shared {
    Shared() {
        rt::Debug::SetEcho(false);
        rt::Runtime::Reset();
        chess.Init();
    }
    Chess::Chess chess;
    std::vector<std::string> positions = Positions();
};

// Built on the first call, then shared by both benchmarks.
Shared& Instance() {
    static Shared shared;
    return shared;
}

// Times one request at a time, from the call until its answer arrives, and walks through the
// positions in turn.
void Reply(benchmark::State& state, int level) {
    auto& shared = Instance();
    size_t next = 0;
    std::mutex lock;
    std::condition_variable answered;
    for (auto _ : state) {
        // Building the board and resetting the engine stay outside the measured time.
        state.PauseTiming();
        ChessRules board(shared.positions[next++ % shared.positions.size()]);
        shared.chess.UCIReset();
        bool done = false;
        state.ResumeTiming();
        // Level 21 is the hint and sets the last flag. The callback writes done under the lock the
        // wait below uses, so an answer that arrives before the wait starts is not lost.
        shared.chess.FindNextBestMove(board, "bench", level, false, level == 21, [&](std::optional<Move>, const std::string&) {
            std::lock_guard<std::mutex> guard(lock);
            done = true;
            answered.notify_all();
        });
        std::unique_lock<std::mutex> guard(lock);
        answered.wait(guard, [&] { return done; });
    }
}

void BM_ComputerReplyLevel20(benchmark::State& state) { Reply(state, 20); }
void BM_HintLevel21(benchmark::State& state) { Reply(state, 21); }

// Wall time is used because the search may run on threads other than the one waiting here. With
// eight book lines there are 12 positions, so 24 iterations visit each twice and the 12 below
// visit each once.
BENCHMARK(BM_ComputerReplyLevel20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(24);
BENCHMARK(BM_HintLevel21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(12);

}  // namespace

BENCHMARK_MAIN();
