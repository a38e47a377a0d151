// Move-tree counts of the positions the perft literature uses, and per-move counts of positions
// reached by random play checked against stockfish.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "ChessTestUtil.h"
#include "ChildProcess.h"
#include "PerftPositions.h"

namespace {

// The path is fixed. Where no such program exists the tests below fail with a message and are not
// skipped.
constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kKiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Splits the count of leaves by first move, in the form in which stockfish prints it. The depth
// must be at least 1, because one ply is spent here and the rest goes to Perft. Every move made is
// undone before the next, so the caller gets its position back.
std::map<std::string, uint64_t> Divide(ChessRules& rules, int depth) {
    std::map<std::string, uint64_t> counts;
    for (const Move& m : rules.generate_moves(-1, std::nullopt, true)) {
        // Passing false leaves the FEN strings out of the history entry, which saves work that
        // nobody reads here.
        rules.make_move(m, false);
        counts[Uci(m)] = Perft(rules, depth - 1);
        rules.undo_move();
    }
    return counts;
}

// The total stays empty when the output ended before the closing line, and that is how a caller
// tells a stopped engine from a finished count.
struct Split {
    std::map<std::string, uint64_t> perMove;
    std::optional<uint64_t> total;
};

// Stockfish's "go perft" answer: "move: N" lines, then "Nodes searched: N".
Split ReadStockfishSplit(ChildProcess& stockfish) {
    Split split;
    // Reading goes up to the "Nodes searched" line, so moves of this answer are not left over to
    // be mistaken for part of the next one.
    while (auto line = stockfish.ReadLine()) {
        // rfind with position 0 tests for a prefix. The prefix is 16 characters long, so
        // substr(16) starts at the number.
        if (line->rfind("Nodes searched: ", 0) == 0) {
            split.total = std::stoull(line->substr(16));
            break;
        }
        const size_t colon = line->find(": ");
        // A move is four characters long, or five with a promotion letter: the colon is at 4 in
        // "e2e4: 20" and at 5 in "e7e8q: 20". Other lines the engine prints are passed over.
        if (colon != std::string::npos && colon >= 4 && colon <= 5) {
            split.perMove[line->substr(0, colon)] = std::stoull(line->substr(colon + 2));
        }
    }
    return split;
}

}  // namespace

TEST(ChessRulesPerft, StandardPositions) {
    for (const perftpositions::Case& c : perftpositions::STANDARD) {
        SCOPED_TRACE(c.name);
        ChessRules rules(c.fen);
        EXPECT_EQ(Perft(rules, c.depth), c.leaves);
        // Counting leaves everything as it was.
        EXPECT_EQ(rules.generate_fen(), c.fen);
        // An empty history shows that every move made while counting was also undone.
        EXPECT_TRUE(rules.getHistory().empty());
    }
}

TEST(ChessRulesPerft, DivideMatchesStockfishOnRandomPositions) {
    ChildProcess stockfish(kStockfish, {});
    ASSERT_TRUE(stockfish.Started()) << kStockfish << " could not be started; install the stockfish package";
    stockfish.Send("uci");
    std::optional<std::string> line;
    // The greeting and the option lines are read away until "uciok". If the output ends first,
    // line is left empty and the assertion below reports it.
    while ((line = stockfish.ReadLine()) && *line != "uciok") {}
    ASSERT_TRUE(line) << kStockfish << " does not answer the UCI handshake";

    // A fixed seed makes every run visit the same positions, so a failure can be repeated.
    std::mt19937 random(20240611);
    int checked = 0;
    // The loop is bounded by the number of positions checked, not by the number of games. Games 2,
    // 5, 8 and so on start from the second position.
    for (int game = 0; checked < 300; ++game) {
        ChessRules rules(game % 3 == 2 ? kKiwipete : ChessRules::DEFAULT_FEN.c_str());
        // The remainder is 0 to 59, so a game gets between 4 and 63 plies unless it ends sooner.
        const int plies = 4 + static_cast<int>(random() % 60);
        for (int ply = 0; ply < plies; ++ply) {
            const auto moves = rules.generate_moves(-1, std::nullopt, true);
            // Mate or stalemate leaves no move to draw, and the remainder by moves.size() below
            // would divide by zero.
            if (moves.empty()) break;
            rules.make_move(moves[random() % moves.size()], true);
        }
        // Positions late in a game are sampled every few plies on the way back.
        for (int back = 0; back < 3 && checked < 300; ++back, ++checked) {
            const std::string fen = rules.generate_fen();
            SCOPED_TRACE(fen);
            stockfish.Send("position fen " + fen);
            stockfish.Send("go perft 3");
            std::map<std::string, uint64_t> expected;
            uint64_t total = 0;
            bool finished = false;
            while ((line = stockfish.ReadLine())) {
                if (line->rfind("Nodes searched: ", 0) == 0) {
                    total = std::stoull(line->substr(16));
                    finished = true;
                    break;
                }
                const size_t colon = line->find(": ");
                if (colon != std::string::npos && colon >= 4 && colon <= 5) {
                    expected[line->substr(0, colon)] = std::stoull(line->substr(colon + 2));
                }
            }
            ASSERT_TRUE(finished) << "stockfish stopped answering";
            const auto counts = Divide(rules, 3);
            // Comparing the maps names the move that is missing, extra or miscounted, which a bare
            // total would hide. The assertion ends the test at the first difference, with the FEN
            // in the trace.
            ASSERT_EQ(counts, expected);
            uint64_t sum = 0;
            for (const auto& [move, n] : counts) sum += n;
            EXPECT_EQ(sum, total);
            // Two plies back keeps the same side to move. One game therefore gives its last
            // position and those two and four plies earlier.
            for (int i = 0; i < 2; ++i) rules.undo_move();
        }
    }
    stockfish.Send("quit");
}

#ifdef PERFT_BINARY
// The perft tool's own --divide output, for both move generators, split as stockfish splits it.
TEST(ChessRulesPerft, PerftToolDivideMatchesStockfish) {
    ChildProcess stockfish(kStockfish, {});
    ASSERT_TRUE(stockfish.Started()) << kStockfish << " could not be started; install the stockfish package";
    for (const perftpositions::Case& c : perftpositions::STANDARD) {
        SCOPED_TRACE(c.name);
        stockfish.Send(std::string("position fen ") + c.fen);
        stockfish.Send("go perft 3");
        // One answer from stockfish serves both runs of the tool below, as the position and depth
        // are the same.
        const Split expected = ReadStockfishSplit(stockfish);
        ASSERT_TRUE(expected.total) << "stockfish stopped answering";
        for (const bool native : {false, true}) {
            SCOPED_TRACE(native ? "--native" : "rules engine");
            std::vector<std::string> args = {"--fen", c.fen, "--depth", "3", "--divide"};
            if (native) args.push_back("--native");
            ChildProcess perft(PERFT_BINARY, args);
            ASSERT_TRUE(perft.Started());
            // Closing the input lets a child that reads it see the end at once and not wait for
            // more.
            perft.CloseInput();
            std::vector<std::string> lines;
            while (auto line = perft.ReadLine()) lines.push_back(*line);
            ASSERT_FALSE(lines.empty());
            std::map<std::string, uint64_t> perMove;
            // The last line is the bare total and is left out here. Writing i + 1 < size avoids
            // subtracting from an unsigned size.
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                const size_t colon = lines[i].find(": ");
                // Every line but the last must be a "move: N" line. This is stricter than the
                // reading of stockfish's output, where unknown lines are ignored.
                ASSERT_NE(colon, std::string::npos) << lines[i];
                perMove[lines[i].substr(0, colon)] = std::stoull(lines[i].substr(colon + 2));
            }
            EXPECT_EQ(perMove, expected.perMove);
            EXPECT_EQ(lines.back(), std::to_string(*expected.total));
        }
    }
    stockfish.Send("quit");
}
#endif
