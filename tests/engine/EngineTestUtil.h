// Shared helpers of the native engine's tests: a captured output function and engine resets.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/uci_engine.h"

namespace enginetest {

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
