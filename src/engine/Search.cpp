// Alpha-beta with null move, futility and principal-variation search; quiescence with exchange pruning.
#include "engine/Search.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/Evaluate.h"
#include "engine/MoveGen.h"
#include "engine/MovePicker.h"
#include "engine/TranspositionTable.h"

namespace engine {

// Search clears this whole record at its start, killers and history included, while the limits
// live apart and are set one by one.
SearchState g_search;
SearchLimits g_limits;

namespace {

// Indexed by piece type. The zeros after the king are for codes beyond it, such as no captured
// piece.
constexpr int EXCHANGE_VALUE[8] = {100, 300, 300, 500, 900, 44444, 0, 0};
constexpr int FUTILITY_MARGIN[4] = {0, 150, 200, 400};
constexpr int DELTA_MARGIN = 900;

// Read at every poll, so the cheap coarse monotonic clock (a few milliseconds' resolution) where
// there is one; whole seconds are all the budget needs.
int64_t SteadyMilliseconds() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts;
  // A failed reading falls through to the standard steady clock.
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0) return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
#endif
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

MillisecondClock g_clock = SteadyMilliseconds;
// The tick: the budget at the start and the clock reading then; every poll turns the whole
// seconds elapsed since into the seconds left.
int64_t g_searchStartMs = 0;
int g_budgetSeconds = 0;

void Tick() {
  // Without a time limit `secondsLeft` keeps the value Search stored. Otherwise a budget of 5 with
  // 3999 ms gone leaves 2, and 5000 ms leaves 0, which makes Poll stop.
  if (g_budgetSeconds >= NO_TIME_LIMIT) return;
  const int64_t elapsed = (g_clock() - g_searchStartMs) / 1000;
  const int64_t left = std::max<int64_t>(0, g_budgetSeconds - elapsed);
  g_limits.secondsLeft.store(static_cast<int>(left), std::memory_order_relaxed);
}

}  // namespace

// Null brings the steady clock back. The start time and later polls must come from one clock, so
// change it only between searches.
void SetSearchClock(MillisecondClock clock) { g_clock = clock ? clock : SteadyMilliseconds; }

// Each test sees the value already raised by the one before: 300000 ms gives 12 seconds, while
// 1500000 ms gives 60, then 61, 62 and 63.
int TimeBudgetSeconds(int clockMs) {
  if (clockMs >= -999 && clockMs <= 999) return NO_TIME_LIMIT;
  int s = clockMs / 25000;
  if (s < 1) s = 1;
  if (s > 15) ++s;
  if (s > 30) ++s;
  if (s > 60) ++s;
  if (s > 120) ++s;
  return s;
}

// True means stop. A node limit of 0 means none.
bool Poll() {
  if (!g_limits.searching.load(std::memory_order_relaxed)) return true;
  if (g_limits.nodeLimit && g_search.nodes + g_search.quiescenceNodes > g_limits.nodeLimit) return true;
  Tick();
  return g_limits.secondsLeft.load(std::memory_order_relaxed) < 1;
}

bool IsRepetition(const EnginePosition& pos) {
  if (pos.keyCount < 10) return false;
  // After MakeMove the newest key is the current position's own, so the scan starts two plies
  // earlier and steps by two to keep the same side to move. A single earlier match is enough.
  for (int i = pos.keyCount - 3; i >= pos.lastCaptureIndex && i >= 0; i -= 2)
    if (pos.keyHistory[i] == pos.hash) return true;
  return false;
}

// `gain[d]` is the balance for the side making capture `d` if the exchange ended there. If a mover
// valued 900 takes a pawn guarded by a pawn, the gains are 100 and 800, and the way back turns
// `gain[0]` into -800.
int StaticExchange(const EnginePosition& pos, EngineMove m) {
  const int to = MoveTo(m);
  Bitboard attackers = AttackersOf(pos, to) & ~SquareBit(MoveFrom(m));
  int gain[40];
  gain[0] = EXCHANGE_VALUE[MoveCaptured(m)];
  if (!attackers) return gain[0];
  int valueAtRisk = MATERIAL_VALUE[MoveMoving(m)];
  int side = pos.side ^ 1;
  int d = 1;
  while (attackers && d < 40) {
    int type = PAWN;
    Bitboard own = 0;
    // The cheapest attacker recaptures first.
    for (; type <= KING; ++type) {
      own = attackers & pos.pieces[side][type];
      if (own) break;
    }
    if (!own) break;
    gain[d] = valueAtRisk - gain[d - 1];
    valueAtRisk = EXCHANGE_VALUE[type];
    attackers &= ~SquareBit(Lsb(own));
    ++d;
    side ^= 1;
  }
  // Going backwards, each side may choose to stop instead of making the next capture.
  for (int k = d - 1; k >= 1; --k) gain[k - 1] = -std::max(-gain[k - 1], gain[k]);
  return gain[0];
}

int Quiescence(EnginePosition& pos, int ply, int alpha, int beta) {
  if (Poll()) return 0;
  ++g_search.quiescenceNodes;
  if (IsRepetition(pos)) return 0;
  const int standPat = Evaluate(pos);
  if (ply >= MAX_PLY - 1) return standPat;
  // With standPat 100 and alpha 1100, the margin of 900 cannot lift the score above alpha and the
  // node ends. A pawn one step from promotion doubles the margin, and the search goes on.
  const int delta = DELTA_MARGIN + ((pos.pieces[pos.side][PAWN] & RANK_BEFORE_PROMOTION[pos.side]) ? DELTA_MARGIN : 0);
  if (standPat + delta < alpha) return alpha;
  // The side to move may decline every capture, so the static score already serves as a lower
  // limit.
  if (standPat > alpha) {
    if (standPat >= beta) return beta;
    alpha = standPat;
  }
  EngineMove moves[MAX_MOVES];
  const int count = GenerateCaptures(pos, moves);
  if (count >= 2) OrderCaptures(moves, count, HashMove(pos.hash));
  for (int i = 0; i < count; ++i) {
    const EngineMove m = moves[i];
    // The exchange is worked out only when the capturer is worth more than its victim; pawn takes
    // knight goes straight through.
    if (EXCHANGE_VALUE[MoveMoving(m)] > EXCHANGE_VALUE[MoveCaptured(m)] && StaticExchange(pos, m) < 0) continue;
    MakeMove(pos, m, ply);
    if (KingAttacked(pos, pos.side ^ 1)) {
      UnmakeMove(pos, m, ply);
      continue;
    }
    const int score = -Quiescence(pos, ply + 1, -beta, -alpha);
    UnmakeMove(pos, m, ply);
    // A stopped child returns a meaningless score, so the poll comes before the score is used.
    if (Poll()) return alpha;
    if (score > alpha) {
      if (score >= beta) return beta;
      alpha = score;
    }
  }
  return alpha;
}

// The caller must have set `inCheck[ply]` beforehand. `line` may be null when the best line is not
// wanted.
int AlphaBeta(EnginePosition& pos, int depth, int ply, int alpha, int beta, bool nullAllowed, Line* line, bool pvNode) {
  if (Poll()) return alpha;
  ++g_search.nodes;
  // The root skips both shortcuts, because it has to produce a move and not just a score.
  if (ply > 0) {
    if (IsRepetition(pos)) return 0;
    int score;
    if (ProbeHash(pos.hash, depth, alpha, beta, score)) return score;
  }
  if (depth <= 0) {
    // Quiescence counts this node itself.
    --g_search.nodes;
    if (line) line->length = 0;
    return Quiescence(pos, ply, alpha, beta);
  }
  // Long checking lines must not run off the per-ply arrays.
  if (ply >= MAX_PLY - 1) return Evaluate(pos);
  const bool inCheck = g_search.inCheck[ply] != 0;

  // Lets the opponent move twice and asks only whether the score still reaches beta. Depth 6
  // leaves 3 for the reply, and so does depth 7. Passing false prevents two null moves in a row.
  if (depth >= 3 && nullAllowed && !inCheck) {
    const int reduction = depth <= 6 ? 2 : 3;
    MakeNullMove(pos, ply);
    g_search.inCheck[ply + 1] = 0;
    const int score = -AlphaBeta(pos, depth - reduction - 1, ply + 1, -beta, -beta + 1, false, nullptr, false);
    UnmakeNullMove(pos, ply);
    if (score >= beta) return beta;
  }

  // The depth test comes first because it also keeps the index within the four margins.
  const bool futile = depth <= 3 && !inCheck && MaterialScore(pos) + FUTILITY_MARGIN[depth] <= alpha;

  g_search.phase[ply] = PHASE_HASH_MOVE;
  EngineMove best = 0;
  int bound = BOUND_UPPER;
  int searched = 0;
  bool raised = false;
  EngineMove batch[MAX_MOVES];
  int count;
  while (NextBatch(pos, batch, count, ply, depth)) {
    // NextBatch advances the phase before it returns, so PHASE_DONE here marks the quiet batch.
    const bool quietBatch = g_search.phase[ply] == PHASE_DONE;
    for (int i = 0; i < count; ++i) {
      const EngineMove m = batch[i];
      MakeMove(pos, m, ply);
      if (KingAttacked(pos, pos.side ^ 1)) {
        UnmakeMove(pos, m, ply);
        continue;
      }
      const bool givesCheck = KingAttacked(pos, pos.side);
      g_search.inCheck[ply + 1] = givesCheck;
      // At least one move must have been searched before any is skipped, or the test for no legal
      // moves after the loop would report a false mate or stalemate.
      if (futile && searched > 0 && !givesCheck && quietBatch) {
        UnmakeMove(pos, m, ply);
        continue;
      }
      const int newDepth = depth - 1 + (givesCheck ? 1 : 0);
      Line child;
      child.length = 0;
      int score;
      if (!raised || depth < 3 || !pvNode) {
        score = -AlphaBeta(pos, newDepth, ply + 1, -beta, -alpha, true, &child, pvNode);
      } else {
        // Once a move has raised alpha, the others are only asked whether they beat it, and one
        // that does is searched again with the full window.
        score = -AlphaBeta(pos, newDepth, ply + 1, -alpha - 1, -alpha, true, nullptr, false);
        if (score > alpha) score = -AlphaBeta(pos, newDepth, ply + 1, -beta, -alpha, true, &child, true);
      }
      UnmakeMove(pos, m, ply);
      // Leaves before the unfinished score can reach the hash table, killers or history.
      if (Poll()) return alpha;
      ++searched;
      if (score > alpha) {
        if (score >= beta) {
          StoreHash(pos.hash, beta, depth, BOUND_LOWER, m);
          UpdateHistory(m, depth);
          UpdateKillers(m, ply);
          return beta;
        }
        alpha = score;
        if (line) {
          line->moves[0] = m;
          // The cap leaves room for `m` at the front of the line.
          const int n = std::min(child.length, MAX_PLY - 1);
          std::memcpy(line->moves + 1, child.moves, n * sizeof(EngineMove));
          line->length = n + 1;
        }
        best = m;
        if (ply == 0) g_search.rootScore = score;
        bound = BOUND_EXACT;
        raised = true;
      }
    }
  }
  // Adding the ply makes a later mate less bad for the losing side, so the winner prefers the
  // shortest one.
  if (searched == 0) alpha = inCheck ? -MATE_SCORE + ply : STALEMATE_SCORE;
  StoreHash(pos.hash, alpha, depth, bound, best);
  UpdateKillers(best, ply);
  return alpha;
}

EngineMove Search(EnginePosition& pos, int depthLimit, int64_t nodeLimit, int ownClockMs) {
  std::memset(static_cast<void*>(&g_search), 0, sizeof g_search);
  g_limits.nodeLimit = nodeLimit;
  g_budgetSeconds = TimeBudgetSeconds(ownClockMs);
  // The start time and budget must be in place before the first Poll, which measures against both.
  g_searchStartMs = g_clock();
  g_limits.secondsLeft.store(g_budgetSeconds);
  g_limits.depthLimit = depthLimit;
  g_limits.searching.store(1);

  g_search.inCheck[0] = KingAttacked(pos, pos.side);
  // A depth limit below 2 still searches one iteration, so a move comes back.
  for (int depth = std::min(2, std::max(1, depthLimit)); depth <= std::max(depthLimit, 1); ++depth) {
    // A limit of 5 runs depths 2 to 5; a limit of 1 or less runs only depth 1.
    g_search.depth = depth;
    AlphaBeta(pos, depth, 0, -WINDOW_BOUND, WINDOW_BOUND, false, &g_search.principalVariation, true);
    // An interrupted iteration may already have replaced the principal variation, but only with a
    // root move whose search was completed.
    if (Poll()) break;
    if (g_search.rootScore > MATE_FOUND || g_search.rootScore < -MATE_FOUND) break;
  }
  g_limits.searching.store(0);
  // The result is 0 when there is no legal move or the search stopped before any root move was
  // finished.
  return g_search.principalVariation.length > 0 ? g_search.principalVariation.moves[0] : 0;
}

}  // namespace engine
