// "stop" from a second thread ends a running "go infinite" promptly.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "EngineTestUtil.h"
#include "engine/Engine.h"

using enginetest::BestMove;
using enginetest::Output;

TEST(UciStopTest, StopFromAnotherThreadEndsAnInfiniteSearch) {
  enginetest::RestartEngine();
  uci_parse_cmd("position startpos moves e2e4 c7c5");
  auto search = std::async(std::launch::async, [] {
    uci_parse_cmd("go infinite");
    return std::chrono::steady_clock::now();
  });
  // Wait until the search has begun: a "stop" before that is not meant to reach it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!engine::IsSearching() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(engine::IsSearching());
  EXPECT_EQ(search.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  const auto stopped = std::chrono::steady_clock::now();
  uci_parse_cmd("stop");
  ASSERT_EQ(search.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "search ignored stop";
  const auto answered = search.get();
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(answered - stopped).count(), 100);
  EXPECT_FALSE(BestMove(Output::Take()).empty());
  EXPECT_FALSE(engine::IsSearching());
  end_tms();
}

TEST(UciStopTest, OtherCommandsWaitForTheRunningSearch) {
  enginetest::RestartEngine();
  uci_parse_cmd("position startpos");
  auto search = std::async(std::launch::async, [] { uci_parse_cmd("go infinite"); });
  while (!engine::IsSearching()) std::this_thread::yield();
  // "isready" from here must not run inside the search; it answers after the bestmove.
  auto ready = std::async(std::launch::async, [] { uci_parse_cmd("isready"); });
  EXPECT_EQ(ready.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  uci_parse_cmd("stop");
  search.get();
  ready.get();
  const auto lines = Output::Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("bestmove ", 0), 0u);
  EXPECT_EQ(lines[1], "readyok\n");
  end_tms();
}
