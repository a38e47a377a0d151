// Perft speed of the rules engine, and stockfish's "go perft" on the same positions for reference.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "chess/ChessRulesPerft.h"

namespace {

// Measures how fast two move generators count the leaves of the same trees: the rules engine in
// this process and stockfish in a child process. Both functions report the leaf count and the
// leaves per second, so the paired cases at the end compare directly, and equal leaf counts also
// confirm that the two generators agree.
constexpr const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

void RulesPerft(benchmark::State& state, const char* fen, int depth) {
    ChessRules rules(fen);
    // Made once before the timed loop and handed to every Perft call, so setting up the array is
    // not measured.
    std::vector<std::vector<Move>> lists(depth + 1);
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(rules, depth, lists);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["leaves"] = static_cast<double>(nodes);
    // nodes holds the count of one pass, so it is multiplied by the iterations before the library
    // divides by the elapsed time.
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

void StockfishPerft(benchmark::State& state, const char* fen, int depth) {
    ChildProcess stockfish("/usr/games/stockfish", {});
    if (!stockfish.Started()) {
        state.SkipWithError("stockfish is not installed");
        return;
    }
    // Waiting for readyok keeps the engine's startup out of the timed loop.
    stockfish.Send("isready");
    while (auto line = stockfish.ReadLine()) {
        if (*line == "readyok") break;
    }
    uint64_t nodes = 0;
    for (auto _ : state) {
        stockfish.Send(std::string("position fen ") + fen);
        stockfish.Send("go perft " + std::to_string(depth));
        while (auto line = stockfish.ReadLine()) {
            // The lines before the total are skipped. The prefix has 16 characters, so "Nodes
            // searched: 400" yields 400.
            if (line->rfind("Nodes searched: ", 0) == 0) {
                nodes = std::stoull(line->substr(16));
                break;
            }
        }
    }
    stockfish.Send("quit");
    state.counters["leaves"] = static_cast<double>(nodes);
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK_CAPTURE(RulesPerft, start_depth5, ChessRules::DEFAULT_FEN.c_str(), 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RulesPerft, kiwipete_depth4, kKiwipete, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
// The work happens in another process, whose CPU time this one does not see, so only wall time
// gives a meaningful rate.
BENCHMARK_CAPTURE(StockfishPerft, start_depth5, ChessRules::DEFAULT_FEN.c_str(), 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(StockfishPerft, kiwipete_depth4, kKiwipete, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
