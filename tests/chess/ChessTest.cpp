// The computer opponent over a scripted engine: which source answers, the search exchange, the
// retries, hints, bad levels and the reset of a running search.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <set>
#include <thread>

#include "UCIEngineFake.h"
#include "chess/Chess.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

using Lines = std::vector<std::string>;

const std::string START = ChessRules::DEFAULT_FEN;
// A middlegame well past the book's half-moves.
const std::string MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 20";

struct Answer {
    std::optional<Move> move;
    std::string gameUUID;
    std::thread::id thread;
};

// Fixture for the computer opponent: each test gets its own scripted engine and opponent, sends a
// request through FindNextBestMove and then compares the commands the engine received with the
// answers the callback delivered. The callback may run on a worker thread, so it and the log hook
// write under the lock, and tests read through Answers and Errors. Answers and errors pile up over
// a test, so a loop that expects exactly one answer clears them each round, which is done without
// the lock because no worker is running then.
class ChessOpponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Runtime::Reset();
        rt::Debug::SetHook([this](rt::LogLevel level, const std::string& message, const std::string&) {
            std::lock_guard<std::mutex> guard(lock);
            if (level == rt::LogLevel::ERROR) errors.push_back(message);
        });
        chess.Init(fake);
        // Drops whatever Init sent, so the expected command lists start with the first request.
        fake->ClearCommands();
    }
    void TearDown() override {
        // Workers must finish before the hook goes and the fixture dies: the hook and the recorded
        // callbacks hold this and write to its members.
        rt::Runtime::WaitForWorkers();
        rt::Runtime::Shutdown();
        rt::Debug::SetHook(nullptr);
    }

    Chess::Chess::OnMoveFoundCallback Record() {
        return [this](std::optional<Move> move, const std::string& uuid) {
            std::lock_guard<std::mutex> guard(lock);
            // The thread id is taken inside the callback, so it names the thread that delivered
            // the answer, not the one that made the request.
            answers.push_back({move, uuid, std::this_thread::get_id()});
        };
    }
    std::vector<Answer> Answers() {
        std::lock_guard<std::mutex> guard(lock);
        return answers;
    }
    std::vector<std::string> Errors() {
        std::lock_guard<std::mutex> guard(lock);
        return errors;
    }
    // Runs the request's worker to its end.
    std::vector<Answer> Search(ChessRules& board, int level, bool useBook = true, bool reset = false) {
        chess.FindNextBestMove(board, "game-1", level, useBook, reset, Record());
        rt::Runtime::WaitForWorkers();
        return Answers();
    }
    // The four commands of one search, in order. A retry repeats all four with a larger budget, so
    // n searches give 4 * n lines.
    static Lines Exchange(const std::string& fen, int nodes) {
        return {"isready", "position fen " + fen, "isready", "go nodes " + std::to_string(nodes)};
    }

    // The test keeps its own pointer to the engine given to Init, so it can script answers and
    // read commands while chess uses it.
    std::shared_ptr<UCIEngineFake> fake = std::make_shared<UCIEngineFake>();
    Chess::Chess chess;
    std::mutex lock;
    std::vector<Answer> answers;
    std::vector<std::string> errors;
};

TEST_F(ChessOpponentTest, EngineLevelsSearchTheirBudgetAndAnswerOnAWorker) {
    for (int level : {2, 10, 20}) {
        SCOPED_TRACE(level);
        fake->ClearCommands();
        answers.clear();
        fake->ScriptBestMoves({"c4d5"});
        ChessRules board(MIDDLEGAME);
        // The book stays allowed here, yet the engine is asked, because move 20 lies beyond the
        // book.
        auto got = Search(board, level);
        // Levels count from 1 and the table from 0, so level 2 reads entry 1, which is 100 nodes.
        EXPECT_EQ(fake->CommandTexts(), Exchange(MIDDLEGAME, Chess::Chess::LEVEL_TO_NODES_MAPPING[level - 1]));
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0].move.has_value());
        // The engine only said c4d5. The SAN shows that the text was matched to a full move of the
        // board, here a pawn capture.
        EXPECT_EQ(got[0].move->san, "cxd5");
        EXPECT_EQ(got[0].gameUUID, "game-1");
        EXPECT_NE(got[0].thread, std::this_thread::get_id());
        EXPECT_FALSE(chess.IsSearchingForAMove());
    }
}

TEST_F(ChessOpponentTest, AnIllegalAnswerIsSearchedAgainWithMoreNodesAtMostFiveTimes) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        int searches;
        std::optional<std::string> move;  // absent: any legal move
    };
    // The fake repeats its last script entry, so one illegal answer serves all five searches and
    // "c4d5x" also fills the fourth and fifth. In the first case e2e4 is illegal because a bishop
    // stands on e2.
    const std::vector<Case> cases = {
        {"legal at the third search", {"a1a1p", "e2e4", "c4d5"}, 3, "c4d5"},
        {"never legal", {"a1a1p"}, 5, std::nullopt},
        {"unreadable answers", {"", "e2", "c4d5x"}, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->ClearCommands();
        answers.clear();
        fake->ScriptBestMoves(c.script);
        ChessRules board(MIDDLEGAME);
        auto got = Search(board, 4);

        Lines expected;
        for (int i = 0; i < c.searches; ++i) {
            // Level 4 starts at 200 nodes and each retry adds 100: three searches use 200, 300 and
            // 400, five end at 600.
            auto exchange = Exchange(MIDDLEGAME, 200 + 100 * i);
            expected.insert(expected.end(), exchange.begin(), exchange.end());
        }
        EXPECT_EQ(fake->CommandTexts(), expected);
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0].move.has_value());
        const std::string played = *got[0].move->fromPretty + *got[0].move->toPretty;
        if (c.move) {
            EXPECT_EQ(played, *c.move);
        } else {
            // After five useless answers the opponent picks a legal move by itself. Which one is
            // not fixed, so only its legality is checked, on a fresh board.
            ChessRules check(MIDDLEGAME);
            EXPECT_TRUE(check.getMove(played.substr(0, 2), played.substr(2, 2), std::nullopt, false)) << played;
        }
    }
}

TEST_F(ChessOpponentTest, AnswerTextsTurnIntoMovesWithTheirPromotion) {
    const std::string promotion = "8/4P3/8/8/8/8/k7/4K3 w - - 0 40";
    struct Case {
        std::string bestmove;
        std::optional<PieceTypes> promotion;  // absent: no move at all
        bool isPromotion;
    };
    const std::vector<Case> cases = {
        {"e7e8q", PieceTypes::QUEEN, true},
        {"e7e8n", PieceTypes::KNIGHT, true},
        // Four letters ask for the move without a piece; the caller still has to choose one.
        {"e7e8", PieceTypes::PAWN, true},
        {"e1d2 ponder a2a1", PieceTypes::PAWN, false},
        {"(none)", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bestmove);
        fake->ClearCommands();
        answers.clear();
        errors.clear();
        fake->ScriptBestMoves({c.bestmove});
        ChessRules board(promotion);
        auto got = Search(board, 2);
        // The first budget of level 2 appears once, so neither a missing promotion piece nor
        // "(none)" starts a retry.
        EXPECT_EQ(fake->CommandTexts(), Exchange(promotion, 100)) << "one search only";
        ASSERT_EQ(got.size(), 1u);
        // "(none)" is taken as the end of the game: no retry and no substitute move, although this
        // position has legal moves. The callback still runs, with an empty move, and one error is
        // logged.
        if (!c.promotion) {
            EXPECT_FALSE(got[0].move.has_value());
            EXPECT_EQ(Errors(), Lines{"FindNextBestMoveUCI: failed: checkmate"});
            continue;
        }
        ASSERT_TRUE(got[0].move.has_value());
        EXPECT_EQ(got[0].move->promotion, *c.promotion);
        // PAWN in the promotion field covers two cases, an ordinary move (e1d2) and a promotion
        // whose piece is still open (e7e8). Only isPromotion tells them apart.
        EXPECT_EQ(got[0].move->isPromotion(), c.isPromotion);
    }
}

TEST_F(ChessOpponentTest, WithoutALegalMoveFiveSearchesEndInNoMove) {
    // White is checkmated by the queen on h4, so no engine answer can be legal and there is no
    // move to fall back on.
    const std::string mated = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
    fake->ScriptBestMoves({"a1a1p"});
    ChessRules board(mated);
    auto got = Search(board, 3);
    auto texts = fake->CommandTexts();
    // The budgets run 150, 250, 350, 450, 550, so 550 appearing once marks the fifth and last
    // search.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "go nodes 550"), 1) << "150 + 4 * 100";
    EXPECT_EQ(texts.size(), 20u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].move.has_value());
}

TEST_F(ChessOpponentTest, AHintSearchesTheHintBudgetAndStartsANewGameBeforeItsCallback) {
    fake->ScriptBestMoves({"e2e4"});
    ChessRules board;  // a book position, but a hint never asks the book
    Lines seenAtCallback;
    // The commands are copied inside the callback, because a copy taken after the wait could not
    // show that "ucinewgame" came first. The lambda refers to locals, so the workers must end
    // before the test returns.
    chess.FindNextBestMove(board, "game-2", 21, false, true, [&](std::optional<Move> move, const std::string&) {
        EXPECT_TRUE(move.has_value());
        seenAtCallback = fake->CommandTexts();
    });
    rt::Runtime::WaitForWorkers();
    Lines expected = Exchange(START, 1600000);
    expected.push_back("ucinewgame");
    EXPECT_EQ(seenAtCallback, expected);
}

TEST_F(ChessOpponentTest, BookAndLevelOneAnswerOnTheCallingThreadWithoutTheEngine) {
    // The book may pick any of several replies, so the tests check membership in a set, not one
    // fixed move.
    const std::set<std::string> firstMoves = {"g1f3", "c2c4", "d2d4", "e2e4", "g2g3"};
    const std::set<std::string> repliesToE4 = {"g8f6", "c7c6", "c7c5", "d7d6", "d7d5", "e7e6", "e7e5", "g7g6"};
    struct Case {
        const char* name;
        std::string fen;
        Lines played;
        int level;
        bool useBook;
        std::set<std::string> allowed;  // empty: any legal move
    };
    const std::vector<Case> cases = {
        {"book at the start", START, {}, 5, true, firstMoves},
        {"book after e4", START, {"e2e4"}, 20, true, repliesToE4},
        {"level 1 from the book", START, {"e2e4"}, 1, true, repliesToE4},
        {"level 1 without the book", START, {}, 1, false, {}},
        {"level 1 past the book", MIDDLEGAME, {}, 1, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        ChessRules board(c.fen);
        for (const auto& m : c.played) board.make_move(*board.getMove(m.substr(0, 2), m.substr(2, 2), std::nullopt, false), true);
        // Called directly and not through Search, whose wait for the workers would also let a late
        // answer pass.
        chess.FindNextBestMove(board, "game-3", c.level, c.useBook, false, Record());
        auto got = Answers();  // before any worker could have run
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].thread, std::this_thread::get_id());
        ASSERT_TRUE(got[0].move.has_value());
        const std::string played = *got[0].move->fromPretty + *got[0].move->toPretty;
        if (!c.allowed.empty()) {
            EXPECT_EQ(c.allowed.count(played), 1u) << played;
        }
        EXPECT_TRUE(got[0].move->san.has_value());
    }
    // The commands are not cleared between cases, so this covers all of them: even level 20 sent
    // nothing while the book had a reply.
    EXPECT_TRUE(fake->Commands().empty());
    EXPECT_FALSE(chess.IsSearchingForAMove());
}

TEST_F(ChessOpponentTest, TheBookAnswersOnlyInGamesFromTheStandardStart) {
    struct Case {
        const char* name;
        std::string fen;
        std::string engineMove;
    };
    const std::vector<Case> cases = {
        // The book's first moves would be legal in each of these.
        {"puzzle set up at move 1", "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3"},
        {"handicap without the queen's knight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR w KQkq - 0 1", "e2e4"},
        {"Chess960", "nrbbqkrn/pppppppp/8/8/8/8/PPPPPPPP/NRBBQKRN w - - 0 1", "e2e4"},
        {"the start position at move 13", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 13", "e2e4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->ClearCommands();
        answers.clear();
        fake->ScriptBestMoves({c.engineMove});
        ChessRules board(c.fen);
        // The engine is sent the board's own FEN. This makes sure that it equals the input, so the
        // exchange below can be compared with c.fen.
        ASSERT_EQ(board.generate_fen(), c.fen);
        auto got = Search(board, 6);
        // This is what proves the source: g1f3 and e2e4 are book moves too, so the move alone
        // would not show who chose it.
        EXPECT_EQ(fake->CommandTexts(), Exchange(c.fen, 300));
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0].move.has_value());
        EXPECT_EQ(*got[0].move->fromPretty + *got[0].move->toPretty, c.engineMove);
    }
}

TEST_F(ChessOpponentTest, ALevelOutsideOneToTwentyOneIsRefused) {
    // 0 and 22 lie just outside the valid range of 1 to 21.
    for (int level : {0, 22, -5}) {
        SCOPED_TRACE(level);
        errors.clear();
        ChessRules board(MIDDLEGAME);
        // The level is rejected in the call itself, so the exception reaches the caller and the
        // callback is never used.
        EXPECT_THROW(chess.FindNextBestMove(board, "game-4", level, true, false, Record()), std::out_of_range);
        EXPECT_EQ(Errors(), Lines{"AI Level broken: " + std::to_string(level)});
    }
    rt::Runtime::WaitForWorkers();
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(fake->Commands().empty());
}

TEST_F(ChessOpponentTest, AResetDuringASearchDropsItsAnswerAndTheNextRequestWorks) {
    fake->HoldSearches(true);
    // Two different moves, so that an answer left over from the first search cannot pass for that
    // of the second.
    fake->ScriptBestMoves({"c4d5", "d1b3"});
    ChessRules board(MIDDLEGAME);
    chess.FindNextBestMove(board, "old", 21, false, true, Record());
    // Without this wait the reset could come before "go" and would not meet a running search.
    ASSERT_TRUE(fake->WaitForSearch());
    EXPECT_TRUE(chess.IsSearchingForAMove());

    chess.UCIReset();
    // The flag falls at once, without waiting for the stopped search to return.
    EXPECT_FALSE(chess.IsSearchingForAMove());
    rt::Runtime::WaitForWorkers();
    rt::Runtime::Advance(20);  // the new game's command waited for the stopped search
    EXPECT_TRUE(Answers().empty());

    fake->HoldSearches(false);
    auto got = Search(board, 21, false, true);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].gameUUID, "game-1");
    // d1b3 is the second script entry, so this answer comes from the new search and not from the
    // dropped one.
    EXPECT_EQ(*got[0].move->san, "Qb3");

    Lines expected = Exchange(MIDDLEGAME, 1600000);
    // The reset adds one "stop", as CommandTexts folds repeats, and one "ucinewgame". The second
    // request then adds its own "ucinewgame", because it also asks for a reset.
    expected.insert(expected.end(), {"stop", "ucinewgame"});
    for (const auto& line : Exchange(MIDDLEGAME, 1600000)) expected.push_back(line);
    expected.push_back("ucinewgame");
    EXPECT_EQ(fake->CommandTexts(), expected);
}

TEST_F(ChessOpponentTest, AResetBetweenTheCommandsOfARequestEndsIt) {
    std::mutex gate;
    std::condition_variable changed;
    bool arrived = false, resume = false;
    // Holds the worker inside "position", after the engine's reply and before "go". The fake calls
    // this hook without holding its own lock, so the main thread can still send and read commands
    // meanwhile.
    fake->onCommand = [&](const std::string& command) {
        if (command.rfind("position", 0) != 0) return;
        std::unique_lock<std::mutex> guard(gate);
        arrived = true;
        changed.notify_all();
        changed.wait(guard, [&] { return resume; });
    };
    fake->ScriptBestMoves({"c4d5"});
    ChessRules board(MIDDLEGAME);
    chess.FindNextBestMove(board, "old", 8, true, false, Record());
    {
        std::unique_lock<std::mutex> guard(gate);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(5), [&] { return arrived; }));
    }
    // Comes while the worker is still held, so the request is cancelled before it has sent "go".
    chess.UCIReset();
    {
        std::lock_guard<std::mutex> guard(gate);
        resume = true;
    }
    changed.notify_all();
    // The new game's command waits on the main thread for the permit that the worker still holds.
    for (int frame = 0; frame < 500 && fake->CommandTexts().back() != "ucinewgame"; ++frame) {
        rt::Runtime::Step();
        // Waits up to 10 ms for one more command, which gives the worker time between frames. 500
        // frames bound the loop at roughly five seconds.
        fake->WaitForCommands(fake->Commands().size(), std::chrono::milliseconds(10));
    }
    rt::Runtime::WaitForWorkers();

    EXPECT_TRUE(Answers().empty());
    EXPECT_FALSE(chess.IsSearchingForAMove());
    // There is no "go": the worker noticed the reset once "position" returned and gave up without
    // a search.
    EXPECT_EQ(fake->CommandTexts(), (Lines{"isready", "position fen " + MIDDLEGAME, "stop", "ucinewgame"}));
}

// An engine that throws inside a command of the exchange: the request still answers once, with a
// random legal move of its position, and the search flag is cleared.
TEST_F(ChessOpponentTest, AnEngineThatThrowsEndsTheRequestWithARandomMove) {
    for (const char* failing : {"isready", "position", "go"}) {
        SCOPED_TRACE(failing);
        answers.clear();
        // The fake replies before it calls the hook, so in the "go" round the best move has
        // already been printed when the exception leaves the engine.
        fake->onCommand = [failing](const std::string& command) {
            if (command.rfind(failing, 0) == 0) throw std::runtime_error("engine fault");
        };
        ChessRules board(MIDDLEGAME);
        auto got = Search(board, 5, false);
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0].move.has_value());
        EXPECT_TRUE(board.getMove(*got[0].move->fromPretty, *got[0].move->toPretty, got[0].move->promotion, false));
        EXPECT_FALSE(chess.IsSearchingForAMove());
    }
    const auto logged = Errors();
    // Errors are not cleared between rounds, so three entries mean one for each failing command.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "FindNextBestMoveUCI: the engine failed: engine fault"), 3);
}

}  // namespace
