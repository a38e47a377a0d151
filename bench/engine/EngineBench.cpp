// Native engine speed: perft of its generator and search nodes per second at the hint budget,
// each beside the reference engine on the same machine and positions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "StockfishReference.h"
#include "engine/NativePerft.h"
#include "engine/Search.h"
#include "engine/uci_engine.h"

namespace {

// Compares two engines on the same work: counting the leaves of a move tree, and searching five
// positions with a fixed node budget. The native engine is called in this process, while the
// reference runs as a child process that StockfishReference times itself, so its benchmarks hand
// those seconds over as manual time. The perft pair takes its position and depth from one table
// through the benchmark argument. The search pair shares the position list and HINT_NODES, so a
// change to either table moves both sides alike.
struct PerftCase {
  const char* name;
  const char* fen;
  int depth;
};
constexpr PerftCase PERFT_CASES[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 7},
};

// Middlegame positions: queen's-gambit structures, an open Italian game and a tactical one.
constexpr const char* MIDDLEGAMES[] = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bqk2r/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQkq - 0 7",
    "2rq1rk1/pb2bppp/1pn1pn2/2pp4/3P4/1PNBPN2/PBQ2PPP/2R2RK1 w - - 0 12",
};
// Spent on each position, not on the whole list: five positions make up to about 8 million nodes
// per iteration.
constexpr uint64_t HINT_NODES = 1600000;

void NativePerft(benchmark::State& state) {
  const PerftCase& c = PERFT_CASES[state.range(0)];
  state.SetLabel(c.name);
  uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = engine::NativePerft(c.fen, c.depth);
    benchmark::DoNotOptimize(leaves);
  }
  state.counters["leaves"] = static_cast<double>(leaves);
  // leaves holds the count of one iteration, so this flag multiplies it by the iterations before
  // dividing by the time: 1000 leaves over 4 iterations in 2 s gives 2000 per second.
  state.counters["leaves_per_s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(NativePerft)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReferencePerft(benchmark::State& state) {
  const PerftCase& c = PERFT_CASES[state.range(0)];
  state.SetLabel(c.name);
  enginebench::StockfishReference reference;
  // The process is started once, before the loop, so its launch is not part of any measured time.
  if (!reference.Start(16)) {
    state.SkipWithError("/usr/games/stockfish is not available");
    return;
  }
  uint64_t leaves = 0;
  for (auto _ : state) {
    auto run = reference.Perft(c.fen, c.depth);
    if (!run) {
      state.SkipWithError("no perft answer");
      // SkipWithError does not leave a range-based loop by itself, so the return is needed; run is
      // empty here and must not be read.
      return;
    }
    leaves = run->nodes;
    state.SetIterationTime(run->seconds);
  }
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["leaves_per_s"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReferencePerft)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime();

// Takes the native engine's output and drops it, so printing does not weigh on the search times.
void Ignore(const char*) {}

// One iteration is one "go nodes 1600000" on each middlegame position, from a cleared table.
void NativeSearchAtHintBudget(benchmark::State& state) {
  RegisterUCIOutputCallback(Ignore);
  main_tms();
  uci_parse_cmd("uci");
  int64_t nodes = 0;
  double slowest = 0;
  for (auto _ : state) {
    for (const char* fen : MIDDLEGAMES) {
      state.PauseTiming();
      uci_parse_cmd("ucinewgame");
      uci_parse_cmd((std::string("position fen ") + fen).c_str());
      state.ResumeTiming();
      // The benchmark timer only gives a sum, so each search also has its own clock, from which
      // the slowest is kept.
      const auto start = std::chrono::steady_clock::now();
      uci_parse_cmd(("go nodes " + std::to_string(HINT_NODES)).c_str());
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      // Read straight after the command returns, before the next position can change these
      // counters. Main search and quiescence nodes are counted apart, so both are added.
      nodes += engine::g_search.nodes + engine::g_search.quiescenceNodes;
    }
  }
  end_tms();
  // nodes is already the total over all iterations, so a plain rate fits here, unlike the perft
  // counters.
  state.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["slowest_search_s"] = slowest;
}
BENCHMARK(NativeSearchAtHintBudget)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void ReferenceSearchAtHintBudget(benchmark::State& state) {
  enginebench::StockfishReference reference;
  if (!reference.Start(256)) {
    state.SkipWithError("/usr/games/stockfish is not available");
    return;
  }
  uint64_t nodes = 0;
  double slowest = 0;
  for (auto _ : state) {
    // Starts again at zero in each iteration and sums its five searches, whereas nodes and slowest
    // run on across iterations.
    double seconds = 0;
    for (const char* fen : MIDDLEGAMES) {
      auto run = reference.SearchNodes(fen, HINT_NODES);
      if (!run) {
        state.SkipWithError("no search answer");
        return;
      }
      nodes += run->nodes;
      seconds += run->seconds;
      slowest = std::max(slowest, run->seconds);
    }
    state.SetIterationTime(seconds);
  }
  state.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["slowest_search_s"] = slowest;
}
BENCHMARK(ReferenceSearchAtHintBudget)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
