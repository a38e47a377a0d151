// The native engine's command interface: the four C entry points and the UCI commands they carry out.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Evaluate.h"
#include "engine/MoveGen.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"
#include "engine/uci_engine.h"

namespace engine {

namespace {

std::atomic<UCIOutputCallback> g_output{nullptr};
// Serialises every command but "stop"; recursive because an output function may send the next
// command from inside the reply to the previous one.
std::recursive_mutex g_commandMutex;
std::unique_ptr<EnginePosition> g_position;

void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Print(const char* format, ...) {
  char buffer[5000];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (UCIOutputCallback out = g_output.load()) out(buffer);
}

bool IsBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// Cuts blank-separated tokens off the front of a text.
class Tokens {
 public:
  explicit Tokens(const char* text) : p_(text) {}
  std::string_view Next() {
    while (*p_ && IsBlank(*p_)) ++p_;
    const char* start = p_;
    while (*p_ && !IsBlank(*p_)) ++p_;
    return std::string_view(start, static_cast<size_t>(p_ - start));
  }
  const char* Rest() const { return p_; }
  void Advance(size_t n) { p_ += n; }

 private:
  const char* p_;
};

// The leading digits of a token, saturated at `max`; 0 when it starts with anything else.
int64_t LeadingNumber(std::string_view token, int64_t max) {
  int64_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') break;
    value = value > (max - (c - '0')) / 10 ? max : value * 10 + (c - '0');
  }
  return value;
}

int LeadingInt(std::string_view token) {
  return static_cast<int>(LeadingNumber(token, std::numeric_limits<int>::max()));
}

bool StartsWith(const char* line, const char* prefix) { return std::strncmp(line, prefix, std::strlen(prefix)) == 0; }

// A move from the "moves" list is played only when it is one of the moves the engine's own
// generator makes in the position, with the same promotion piece, captures no king and leaves
// the mover's king safe; anything else ends the list, since the record could no longer describe
// a position. Looser checks let a text move pieces the rules never move (a pawn backwards, a
// king across the board) onto squares the other side held.
bool PlayIfLegal(EnginePosition& pos, EngineMove m) {
  EngineMove captures[MAX_MOVES], quiets[MAX_MOVES];
  const int captureCount = GenerateCaptures(pos, captures);
  const int quietCount = GenerateQuietMoves(pos, quiets);
  auto same = [m](EngineMove g) {
    return MoveFrom(g) == MoveFrom(m) && MoveTo(g) == MoveTo(m) && MovePromotion(g) == MovePromotion(m);
  };
  const EngineMove* found = std::find_if(captures, captures + captureCount, same);
  if (found == captures + captureCount) {
    found = std::find_if(quiets, quiets + quietCount, same);
    if (found == quiets + quietCount) return false;
  }
  if (MoveCaptured(*found) == KING) return false;
  const EngineMove move = *found;
  const int mover = pos.side;
  MakeMove(pos, move, 0);
  if (KingAttacked(pos, mover)) {
    UnmakeMove(pos, move, 0);
    return false;
  }
  return true;
}

void SetPosition(EnginePosition& pos, const char* args) {
  ClearPosition(pos);
  Tokens tokens(args);
  const std::string_view first = tokens.Next();
  if (first == "startpos") {
    SetFromFen(pos, START_FEN);
  } else if (first == "fen") {
    const char* fen = tokens.Rest();
    while (*fen && IsBlank(*fen)) ++fen;
    tokens.Advance(static_cast<size_t>(fen - tokens.Rest()));
    tokens.Advance(SetFromFen(pos, fen));
  } else {
    return;
  }
  if (tokens.Next() != "moves") return;
  for (std::string_view token = tokens.Next(); !token.empty(); token = tokens.Next()) {
    char text[8] = {};
    std::memcpy(text, token.data(), std::min<size_t>(token.size(), 5));
    EngineMove m;
    if (!TextToMove(pos, text, m) || !PlayIfLegal(pos, m)) break;
  }
}

void Go(EnginePosition& pos, const char* args) {
  Tokens tokens(args);
  int wtime = 0, btime = 0, ponder = 0, depth = 0, infinite = 0;
  int64_t nodes = 0;
  for (std::string_view t = tokens.Next(); !t.empty(); t = tokens.Next()) {
    if (t == "wtime") wtime = LeadingInt(tokens.Next());
    else if (t == "btime") btime = LeadingInt(tokens.Next());
    else if (t == "ponder") ponder = 1;
    else if (t == "depth") depth = LeadingInt(tokens.Next());
    else if (t == "nodes") nodes = LeadingNumber(tokens.Next(), std::numeric_limits<int64_t>::max());
    else if (t == "infinite") infinite = 1;
  }
  g_limits.whiteClock = wtime;
  g_limits.blackClock = btime;
  g_limits.ponder = ponder;
  g_limits.infinite = infinite;
  const int ownClock = pos.side == WHITE ? wtime : btime;
  const int depthLimit = (infinite || depth == 0) ? DEFAULT_DEPTH_LIMIT : depth;
  const EngineMove best = Search(pos, depthLimit, nodes, ownClock);
  Print("bestmove %s\n", MoveToText(best).c_str());
}

void Identify() {
  Print("id name Tamsel\n");
  Print("id author the chessapp developers\n");
  Print("option name Hash type spin default %d min 1 max %d\n", HASH_MB_DEFAULT, HASH_MB_MAX);
  AllocateHashTable(HASH_MB_DEFAULT);
  Print("uciok\n");
}

}  // namespace

const EnginePosition* CurrentPosition() { return g_position.get(); }
bool IsSearching() { return g_limits.searching.load() != 0; }

}  // namespace engine

using namespace engine;

extern "C" void RegisterUCIOutputCallback(UCIOutputCallback callback) { g_output.store(callback); }

extern "C" int main_tms(void) {
  std::lock_guard<std::recursive_mutex> lock(g_commandMutex);
  InitAttackTables();
  InitHashKeys();
  AllocateEvalCache();
  Print("Engine starting\n");
  g_position = std::make_unique<EnginePosition>();
  ClearPosition(*g_position);
  return 0;
}

extern "C" int end_tms(void) {
  std::lock_guard<std::recursive_mutex> lock(g_commandMutex);
  g_position.reset();
  ReleaseHashTable();
  ReleaseEvalCache();
  return 0;
}

extern "C" void uci_parse_cmd(const char* command) {
  if (!command) return;
  if (std::strcmp(command, "stop") == 0) {
    g_limits.searching.store(0);
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(g_commandMutex);
  // Before start-up and after "quit" there is no position, and nothing is done.
  if (!g_position) return;
  EnginePosition& pos = *g_position;
  if (std::strcmp(command, "quit") == 0) {
    g_position.reset();
  } else if (std::strcmp(command, "isready") == 0) {
    Print("readyok\n");
  } else if (StartsWith(command, "setoption name Hash value ")) {
    AllocateHashTable(LeadingInt(command + std::strlen("setoption name Hash value ")));
  } else if (std::strcmp(command, "ucinewgame") == 0) {
    g_limits.searching.store(0);
    ClearHashTables();
  } else if (StartsWith(command, "go")) {
    Go(pos, std::strlen(command) > 3 ? command + 3 : "");
  } else if (StartsWith(command, "position")) {
    g_limits.searching.store(0);
    SetPosition(pos, std::strlen(command) > 9 ? command + 9 : "");
  } else if (std::strcmp(command, "uci") == 0) {
    Identify();
  }
}
