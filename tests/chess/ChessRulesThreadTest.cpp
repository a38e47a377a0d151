// One thread plays and takes back moves while another reads positions and history copies.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "chess/ChessRules.h"

TEST(ChessRulesThreads, ReaderSeesOnlyWholeMovesUnderTheMonitor) {
    ChessRules rules;
    std::atomic<bool> done{false};
    std::thread player([&] {
        std::mt19937 random(3);
        for (int i = 0; i < 1500; ++i) {
            const auto moves = rules.generate_moves(-1, std::nullopt, true);
            if (moves.empty() || rules.getHistory().size() > 40 || random() % 4 == 0) {
                rules.undo_move();
            } else {
                rules.make_move(moves[random() % moves.size()], true);
            }
        }
        done = true;
    });

    int reads = 0;
    while (!done || reads < 10) {
        rules.Lock();
        const std::vector<HistoryEntry> history = rules.getHistory();
        const std::string fen = rules.generate_fen();
        const bool over = rules.game_over();
        rules.ReleaseLock();
        (void)over;
        // The copy and the position belong together: the last entry led to this very FEN.
        if (history.empty()) {
            EXPECT_EQ(fen, ChessRules::DEFAULT_FEN);
        } else {
            ASSERT_TRUE(history.back().fenAfterTheMove.has_value());
            EXPECT_EQ(*history.back().fenAfterTheMove, fen);
        }
        ++reads;
    }
    player.join();
    EXPECT_GE(reads, 10);
}
