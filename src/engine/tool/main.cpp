// uci-engine: the native engine as a standard UCI program on standard input and output.
// A worker thread carries out the commands in order; the reader forwards "stop" at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/uci_engine.h"

namespace {

std::mutex g_mutex;
std::condition_variable g_ready;
std::deque<std::string> g_queue;
bool g_closed = false;
int g_goQueued = 0;  // under g_mutex
int g_endlessQueued = 0;  // under g_mutex
std::atomic<bool> g_goRunning{false};
std::atomic<bool> g_endlessRunning{false};

void Output(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
}

bool IsGo(const std::string& line) { return line.rfind("go", 0) == 0; }

// A "go" that ends only on "stop": infinite, pondering, or with no limit at all.
bool IsEndlessGo(const std::string& line) {
  if (!IsGo(line)) return false;
  bool limited = false;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    if (word == "infinite" || word == "ponder") return true;
    if (word == "nodes" || word == "depth" || word == "wtime" || word == "btime") limited = true;
  }
  return !limited;
}

void Worker() {
  for (;;) {
    std::string command;
    {
      std::unique_lock<std::mutex> lock(g_mutex);
      g_ready.wait(lock, [] { return !g_queue.empty() || g_closed; });
      if (g_queue.empty()) return;
      command = std::move(g_queue.front());
      g_queue.pop_front();
      if (IsGo(command)) {
        --g_goQueued;
        g_goRunning = true;
      }
      if (IsEndlessGo(command)) {
        --g_endlessQueued;
        g_endlessRunning = true;
      }
    }
    uci_parse_cmd(command.c_str());
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      g_endlessRunning = false;
      g_goRunning = false;
    }
    if (command == "quit") return;
  }
}

void Enqueue(std::string command) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (IsGo(command)) ++g_goQueued;
  if (IsEndlessGo(command)) ++g_endlessQueued;
  g_queue.push_back(std::move(command));
  g_ready.notify_one();
}

// The engine drops a "stop" that comes before its search has begun, so it is repeated until
// every "go" sent so far has answered.
void StopSearches() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_goQueued == 0 && !g_goRunning) return;
    }
    uci_parse_cmd("stop");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Stops each endless search once it runs, until none is left running or queued. The stop goes
// out under the queue's lock, so the command after an endless search never receives it.
void StopEndlessSearches() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (g_endlessQueued == 0 && !g_endlessRunning) return;
      if (g_endlessRunning) uci_parse_cmd("stop");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// UCI expects "readyok" at once even while a search runs; when nothing else is waiting, the
// reader gives it itself instead of queueing it behind the search.
bool AnswerReadyDuringSearch() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_queue.empty() || !g_goRunning) return false;
  Output("readyok\n");
  return true;
}

}  // namespace

int main() {
  RegisterUCIOutputCallback(Output);
  main_tms();
  std::thread worker(Worker);
  std::string line;
  bool quit = false;
  while (!quit && std::getline(std::cin, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line == "stop") {
      StopSearches();
    } else if (line == "isready" && AnswerReadyDuringSearch()) {
    } else if (line == "quit") {
      StopSearches();
      Enqueue(line);
      quit = true;
    } else if (!line.empty()) {
      Enqueue(line);
    }
  }
  // Input that ends without "quit" lets the queued commands finish, but an endless search would
  // hold the program for ever, so it is stopped.
  if (!quit) StopEndlessSearches();
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_closed = true;
    g_ready.notify_one();
  }
  worker.join();
  end_tms();
  return 0;
}
