// Pipes to the reference engine: start, send a line, read lines until an expected one.
#include "StockfishReference.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace enginebench {

// Runs the reference engine as a child process and talks UCI with it through two pipes. Start must
// succeed before Perft or SearchNodes is called, since it opens the pipes and completes the
// handshake. Both queries set the position, wait for "readyok", and only then start the clock and
// send "go". Replies come through ReadLine, which keeps unread bytes in buffer_ between calls. A
// closed pipe or read error surfaces as an empty result or false.
bool StockfishReference::Start(int hashMb) {
  if (access(PATH, X_OK) != 0) return false;
  int in[2], out[2];
  if (pipe(in) != 0) return false;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execl(PATH, PATH, static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit ends the child without running the exit handlers it
    // inherited from the parent.
    _exit(127);
  }
  // The parent drops its copies of the child's ends. If it kept out[1] open, reading would never
  // see end of file after the engine exits.
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (pid_ < 0) return false;
  Send("uci");
  if (!WaitFor("uciok")) return false;
  Send("setoption name Threads value 1");
  Send("setoption name Hash value " + std::to_string(hashMb));
  Send("isready");
  return WaitFor("readyok");
}

StockfishReference::~StockfishReference() {
  if (pid_ > 0) {
    Send("quit");
    // Closed before the wait, so the engine also meets end of input; waitpid then collects its
    // exit status and leaves no zombie.
    close(toChild_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (fromChild_ >= 0) close(fromChild_);
}

void StockfishReference::Send(const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    // write may accept only part of the text, so the loop goes on from the first unsent byte.
    const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::optional<std::string> StockfishReference::ReadLine() {
  for (;;) {
    const size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      // Only the returned line and its newline go: from "a\nb" the caller gets "a", and "b" stays
      // for the next call.
      buffer_.erase(0, nl + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = read(fromChild_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

bool StockfishReference::WaitFor(const std::string& prefix) {
  // Lines that do not begin with the prefix are read and discarded on the way.
  for (auto line = ReadLine(); line; line = ReadLine())
    if (line->rfind(prefix, 0) == 0) return true;
  return false;
}

std::optional<ReferenceRun> StockfishReference::Perft(const std::string& fen, int depth) {
  Send("position fen " + fen);
  Send("isready");
  if (!WaitFor("readyok")) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  Send("go perft " + std::to_string(depth));
  for (auto line = ReadLine(); line; line = ReadLine()) {
    if (line->rfind("Nodes searched: ", 0) == 0) {
      ReferenceRun run;
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // 16 is the length of "Nodes searched: ", so parsing begins at the first digit.
      run.nodes = std::strtoull(line->c_str() + 16, nullptr, 10);
      return run;
    }
  }
  return std::nullopt;
}

std::optional<ReferenceRun> StockfishReference::SearchNodes(const std::string& fen, uint64_t nodes) {
  Send("ucinewgame");
  Send("position fen " + fen);
  Send("isready");
  if (!WaitFor("readyok")) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  Send("go nodes " + std::to_string(nodes));
  ReferenceRun run;
  for (auto line = ReadLine(); line; line = ReadLine()) {
    if (line->rfind("info ", 0) == 0) {
      std::istringstream words(*line);
      std::string w;
      while (words >> w) {
        // Each info line overwrites the figures of the one before, so the values returned are the
        // last ones reported before "bestmove".
        if (w == "nodes") words >> run.nodes;
        if (w == "nps") words >> run.reportedNps;
      }
    } else if (line->rfind("bestmove", 0) == 0) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      return run;
    }
  }
  return std::nullopt;
}

}  // namespace enginebench
