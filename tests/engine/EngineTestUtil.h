// Shared helpers of the native engine's tests: positions from FEN, move text, legal moves, a
// captured output function and engine resets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/MoveGen.h"
#include "engine/Position.h"
#include "engine/uci_engine.h"

namespace enginetest {

// A position set up from the FEN, on the heap like the engine's own (it carries its histories).
inline std::unique_ptr<engine::EnginePosition> FromFen(const std::string& fen) {
  auto pos = std::make_unique<engine::EnginePosition>();
  engine::SetFromFen(*pos, fen.c_str());
  return pos;
}

// The move the text names in the position; a text that names none fails the test.
inline engine::EngineMove Parse(const engine::EnginePosition& pos, const char* text) {
  engine::EngineMove m = 0;
  EXPECT_TRUE(engine::TextToMove(pos, text, m)) << text;
  return m;
}

// The generated moves that do not leave the mover's king attacked, in generation order.
inline std::vector<engine::EngineMove> LegalMoves(engine::EnginePosition& pos) {
  engine::EngineMove moves[2 * engine::MAX_MOVES];
  int n = engine::GenerateCaptures(pos, moves);
  n += engine::GenerateQuietMoves(pos, moves + n);
  std::vector<engine::EngineMove> legal;
  for (int i = 0; i < n; ++i) {
    engine::MakeMove(pos, moves[i], 0);
    if (!engine::KingAttacked(pos, pos.side ^ 1)) legal.push_back(moves[i]);
    engine::UnmakeMove(pos, moves[i], 0);
  }
  return legal;
}

// Every line the engine printed since the last Clear, as printed (newline included).
class Output {
 public:
  static void Callback(const char* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(text);
  }
  static std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::string> lines_;
};

// Starts a fresh engine with a small hash table and no pending output.
inline void RestartEngine(int hashMb = 4) {
  RegisterUCIOutputCallback(Output::Callback);
  end_tms();
  main_tms();
  uci_parse_cmd(("setoption name Hash value " + std::to_string(hashMb)).c_str());
  Output::Take();
}

// Sends one command and returns what it printed.
inline std::vector<std::string> Send(const std::string& command) {
  uci_parse_cmd(command.c_str());
  return Output::Take();
}

// The move text of a "bestmove" reply, or "" when the reply is something else.
inline std::string BestMove(const std::vector<std::string>& lines) {
  if (lines.size() != 1 || lines[0].rfind("bestmove ", 0) != 0 || lines[0].back() != '\n') return "";
  return lines[0].substr(9, lines[0].size() - 10);
}

}  // namespace enginetest
