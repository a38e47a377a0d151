// The book look-up when an allocation fails inside it: the failure reaches the caller and the
// board stays usable from other threads. Its own binary, since it replaces the global allocator.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <new>
#include <thread>

#include "chess/Chess.h"

namespace {

// Counts down the allocations of this thread; the one at zero fails.
thread_local long allocationsBeforeFailure = -1;

}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Whether another thread can read the board within a few seconds.
bool UsableFromAnotherThread(ChessRules& board) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> read = done->get_future();
    std::thread reader([&board, done] {
        board.generate_fen();
        done->set_value();
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        reader.detach();  // blocked for good on the board's lock
        return false;
    }
    reader.join();
    return true;
}

TEST(BookLookUpFailures, AFailedAllocationAnywhereLeavesTheBoardUnlocked) {
    Chess::Chess chess;
    // Left alive when a reader stays blocked on it.
    auto* board = new ChessRules();
    ASSERT_TRUE(board->load_pgn("1. e4 e5 2. Nf3"));
    int failures = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE(n);
        bool failed = false;
        allocationsBeforeFailure = n;
        try {
            chess.FindNextBestMove(*board, "game", 1, true, false, [](std::optional<Move>, const std::string&) {});
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        allocationsBeforeFailure = -1;
        ASSERT_TRUE(UsableFromAnotherThread(*board));
        if (!failed) break;
        ++failures;
    }
    EXPECT_GT(failures, 10);
    delete board;
}

}  // namespace
