// Iterative-deepening alpha-beta search of the native engine, its limits and time budget.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/Position.h"

namespace engine {

constexpr int WINDOW_BOUND = 99999999;
constexpr int MATE_SCORE = 66666666;
constexpr int MATE_FOUND = MATE_SCORE - 257;
constexpr int STALEMATE_SCORE = -10;
constexpr int DEFAULT_DEPTH_LIMIT = 200;
// Value of the "seconds left" when the own clock gives no budget.
constexpr int NO_TIME_LIMIT = 9999999;

struct Line {
  EngineMove moves[MAX_PLY];
  int length;
};

struct SearchState {
  int rootScore;
  int depth;
  int phase[MAX_PLY];
  int inCheck[MAX_PLY];
  int64_t nodes;
  int64_t quiescenceNodes;
  Line principalVariation;
  int64_t history[32768];
  EngineMove killers[MAX_PLY][2];
};

struct SearchLimits {
  int64_t nodeLimit = 0;
  std::atomic<int> searching{0};  // cleared by "stop" from another thread
  int whiteClock = 0;
  int blackClock = 0;
  int ponder = 0;
  int depthLimit = 0;
  int infinite = 0;
  std::atomic<int> secondsLeft{0};
};

extern SearchState g_search;
extern SearchLimits g_limits;

// Whole seconds a search may use with `clockMs` on the own clock.
int TimeBudgetSeconds(int clockMs);

// Searches `pos` and returns the first move of the root line (0 when no move raised alpha).
EngineMove Search(EnginePosition& pos, int depthLimit, int64_t nodeLimit, int ownClockMs);

// True when the running search must stop.
bool Poll();

int AlphaBeta(EnginePosition& pos, int depth, int ply, int alpha, int beta, bool nullAllowed, Line* line, bool pvNode);
int Quiescence(EnginePosition& pos, int ply, int alpha, int beta);
int StaticExchange(const EnginePosition& pos, EngineMove m);
bool IsRepetition(const EnginePosition& pos);

// Monotonic milliseconds; tests swap in a clock of their own. Passing nullptr restores the real one.
using MillisecondClock = int64_t (*)();
void SetSearchClock(MillisecondClock clock);

}  // namespace engine
