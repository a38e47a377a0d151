// Drives the reference engine (/usr/games/stockfish) over pipes for side-by-side figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace enginebench {

struct ReferenceRun {
  uint64_t nodes = 0;
  double seconds = 0;  // wall time from the "go" line to its answer
  uint64_t reportedNps = 0;  // the engine's own last "nps" figure (search only)
};

class StockfishReference {
 public:
  static constexpr const char* PATH = "/usr/games/stockfish";
  // Starts the engine single-threaded with the given hash size; false when it is not installed.
  bool Start(int hashMb);
  ~StockfishReference();
  std::optional<ReferenceRun> Perft(const std::string& fen, int depth);
  std::optional<ReferenceRun> SearchNodes(const std::string& fen, uint64_t nodes);

 private:
  void Send(const std::string& line);
  std::optional<std::string> ReadLine();
  bool WaitFor(const std::string& prefix);

  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string buffer_;
};

}  // namespace enginebench
