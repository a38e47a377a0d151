// The native engine's command interface, driven one line at a time as its host drives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/Engine.h"
#include "engine/MoveGen.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

using namespace engine;
using enginetest::BestMove;
using enginetest::FromFen;
using enginetest::Output;
using enginetest::Send;
using Lines = std::vector<std::string>;

namespace {

// Works on a copy, because the engine hands out its position as const while the move generator
// wants one it may change. With no current position, as after "quit", no move counts as legal.
bool LegalInCurrentPosition(const std::string& text) {
  const EnginePosition* current = CurrentPosition();
  if (!current) return false;
  auto pos = std::make_unique<EnginePosition>(*current);
  for (EngineMove m : enginetest::LegalMoves(*pos))
    if (MoveToText(m) == text) return true;
  return false;
}

// Compares the key, the side to move and all 64 squares, but not the move clocks of the FEN, so
// rows may differ there. The last check computes the key from scratch, which catches a key that
// went wrong while moves were being played. The function returns void because ASSERT_NE needs
// that, and a failed ASSERT_NE leaves only this helper, not the test.
void ExpectCurrentPositionIs(const std::string& fen) {
  const EnginePosition* current = CurrentPosition();
  ASSERT_NE(current, nullptr);
  auto expected = FromFen(fen);
  EXPECT_EQ(current->hash, expected->hash);
  EXPECT_EQ(current->side, expected->side);
  for (int sq = 0; sq < 64; ++sq) EXPECT_EQ(current->typeBoard[sq], expected->typeBoard[sq]) << "square " << sq;
  EXPECT_EQ(current->hash, FullHashKey(*current));
}

class UciCommandTest : public ::testing::Test {
 protected:
  // Every test gets a newly started engine, so a hash size or position set by one test does not
  // reach the next.
  void SetUp() override { enginetest::RestartEngine(); }
  void TearDown() override { end_tms(); }
};

}  // namespace

TEST_F(UciCommandTest, Transcript) {
  // The engine that SetUp started is ended first, so that main_tms starts a new one whose greeting
  // and default hash size can be checked.
  end_tms();
  main_tms();
  EXPECT_EQ(Output::Take(), Lines{"Engine starting\n"});
  EXPECT_EQ(Send("uci"), (Lines{"id name Tamsel\n", "id author the chessapp developers\n",
                                "option name Hash type spin default 256 min 1 max 2048\n", "uciok\n"}));
  // 256 MB over 8388608 entries makes 32 bytes an entry. The same size gives 4 * 1048576 / 32 =
  // 131072 entries after the setoption below.
  EXPECT_EQ(HashTableEntries(), 8388608u);
  EXPECT_TRUE(Send("setoption name Hash value 4").empty());
  EXPECT_EQ(HashTableEntries(), 131072u);
  EXPECT_EQ(Send("isready"), Lines{"readyok\n"});
  EXPECT_TRUE(Send("ucinewgame").empty());
  EXPECT_TRUE(Send("position startpos").empty());
  const std::string move = BestMove(Send("go nodes 100"));
  EXPECT_TRUE(LegalInCurrentPosition(move)) << move;
}

TEST_F(UciCommandTest, MateInOneAndNoMove) {
  struct Case {
    const char* name;
    const char* fen;
    const char* go;
    const char* best;
  };
  const Case cases[] = {
      // "go" alone has no limit at all: the found mate ends it.
      {"mate in one", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go", "a1a8"},
      {"mate in one with a budget", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go nodes 20000", "a1a8"},
      {"stalemated", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "go nodes 1000", "a1a1p"},
      {"mated", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "go nodes 1000", "a1a1p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send(std::string("position fen ") + c.fen);
    // A position without a legal move still gets its "bestmove" line, with the empty move a1a1p,
    // so a host waiting for the answer is not left hanging.
    EXPECT_EQ(BestMove(Send(c.go)), c.best);
  }
}

TEST_F(UciCommandTest, IgnoredLinesPrintNothingAndChangeNothing) {
  const uint64_t entries = HashTableEntries();
  // Commands and option names are matched exactly: another case ("Go", "hash") or a trailing space
  // makes a line unknown. A "stop" with no search running is silent too, and must not print a
  // second bestmove.
  for (const char* line : {"setoption name hash value 1", "SETOPTION name Hash value 1", "Go nodes 10", "isready ",
                           "uci ", "", "   ", "debug on", "register later", "ponderhit", "stop"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Send(line).empty());
  }
  // Had one of the two setoption lines been obeyed, the table would now have the 32768 entries of
  // a 1 MB table.
  EXPECT_EQ(HashTableEntries(), entries);
}

TEST_F(UciCommandTest, HashSizeIsClamped) {
  struct Case {
    const char* value;
    uint64_t entries;
  };
  // Zero, negative numbers and text without digits all end at the minimum of 1 MB. Digits at the
  // front are used and the rest is dropped, so "16MB" gives 16 * 32768 = 524288 entries.
  const Case cases[] = {{"1", 32768}, {"0", 32768}, {"-64", 32768}, {"abc", 32768}, {"16MB", 524288}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Send(std::string("setoption name Hash value ") + c.value);
    EXPECT_EQ(HashTableEntries(), c.entries);
  }
}

TEST_F(UciCommandTest, GoParameters) {
  struct Case {
    const char* name;
    const char* position;
    const char* go;
    int secondsLeft;
    int64_t counted;  // nodes + quiescence nodes at the end, or -1 when not checked
  };
  // The clock of the side to move sets the budget: 300000 ms gives White 12 seconds, and after
  // e2e4 the 800000 ms of Black give 34. The few hundred nodes are searched within the first
  // second, so secondsLeft still shows the full budget. The count is one above the node limit, as
  // the search stops at the first poll past it. A clock too large for 32 bits is capped and so
  // yields a long budget instead of a wrapped one.
  const Case cases[] = {
      {"white's clock", "position startpos", "go wtime 300000 btime 800000 nodes 300", 12, 301},
      {"black's clock", "position startpos moves e2e4", "go wtime 300000 btime 800000 nodes 300", 34, 301},
      {"increments are skipped as tokens", "position startpos", "go winc 5000 binc 5000 nodes 50", NO_TIME_LIMIT, 51},
      {"ponder flag has no effect", "position startpos", "go ponder nodes 80", NO_TIME_LIMIT, 81},
      {"huge values saturate", "position startpos", "go wtime 99999999999999 nodes 70", 85903, 71},
      {"depth limit", "position startpos", "go depth 3", NO_TIME_LIMIT, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the hash table, so that no row starts from what the previous one searched.
    Send("ucinewgame");
    Send(c.position);
    const std::string move = BestMove(Send(c.go));
    EXPECT_TRUE(LegalInCurrentPosition(move)) << move;
    EXPECT_EQ(g_limits.secondsLeft.load(), c.secondsLeft);
    if (c.counted >= 0) {
      EXPECT_EQ(g_search.nodes + g_search.quiescenceNodes, c.counted);
    }
  }
  // g_search keeps the figures of the latest search, so this reads the "depth limit" row, which
  // has to stay the last one in the table.
  EXPECT_EQ(g_search.depth, 3);
}

TEST_F(UciCommandTest, PositionWithMoves) {
  Send("position startpos moves e2e4 e7e5 g1f3");
  ExpectCurrentPositionIs("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  // A king's two-square step must bring its rook along: h1 to f1 for White, a8 to d8 for Black.
  Send("position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1g1 e8c8");
  ExpectCurrentPositionIs("2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2");
  // The captured pawn stands on d5, not on the target square d6, so the en passant capture has to
  // clear a square the move text does not name.
  Send("position fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1 moves e5d6");
  ExpectCurrentPositionIs("4k3/8/3P4/8/8/8/8/4K3 b - - 0 1");
}

TEST_F(UciCommandTest, MalformedPositionsStayInsideTheRecord) {
  struct Case {
    const char* name;
    std::string line;
    const char* fen;  // the position expected afterwards
  };
  std::string shuffles = "position startpos moves";
  // 150 rounds of four plies make 600 moves that end in the starting position, so the expected
  // board is simply START_FEN however long the list gets.
  for (int i = 0; i < 150; ++i) shuffles += " g1f3 g8f6 f3g1 f6g8";
  // The first move that cannot be played ends the list: what came before it stays on the board and
  // what follows is dropped, even if it would be legal. In "a move into check" the last token e1f1
  // is legal in the given position, so it would show up if the list went on after the refused
  // e1d2. Where no position can be read at all, the result is an empty board with White to move,
  // not the position of the previous row.
  const Case cases[] = {
      {"a bad token ends the list", "position startpos moves e2e4 zz e7e5", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"no piece on the origin", "position startpos moves e3e4 e7e5", START_FEN},
      {"the other side's piece", "position startpos moves e7e5", START_FEN},
      {"onto an own piece", "position startpos moves d1d2", START_FEN},
      {"castling without the right", "position fen r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1 moves e1g1", "r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1"},
      {"castling through a piece", "position fen r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1 moves e1g1", "r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1"},
      // Found by fuzzing: a second king two files from its start "castled" with another rank's
      // rook, and the rook landed on a square the other side held.
      // Found by fuzzing: a fifth letter made any move a promotion, a knight's or a pawn's in
      // mid-board too, and the promoted piece stood on a square the other side held.
      {"promotion letter on a knight move", "position startpos moves g1f3n", START_FEN},
      {"promotion letter on a pawn's first step", "position startpos moves e2e4q", START_FEN},
      {"unknown promotion letter", "position fen 8/P7/8/8/8/8/8/k6K w - - 0 1 moves a7a8x", "8/P7/8/8/8/8/8/k6K w - - 0 1"},
      {"promotion to a king", "position fen 8/P7/8/8/8/8/8/k6K w - - 0 1 moves a7a8k", "8/P7/8/8/8/8/8/k6K w - - 0 1"},
      // Found by fuzzing: moves that no piece can make were played as long as the origin held
      // a piece of the mover and the target none of its own.
      {"a pawn moving backwards", "position startpos moves e2e4 e7e5 e4e3", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"},
      {"a king across the board", "position startpos moves e2e4 e8e6", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"a king taken", "position fen 4k3/4R3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8", "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1"},
      {"a move into check", "position fen 4k3/8/8/8/8/8/4r3/4K3 w - - 0 1 moves e1d2 e8d8 e1f1", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1"},
      {"castling by a king away from home", "position fen r3k3/8/8/8/8/8/8/K3k3 b q - 0 1 moves e1c1", "r3k3/8/8/8/8/8/8/K3k3 b q - 0 1"},
      {"600 moves", shuffles, START_FEN},
      {"unknown first token", "position somewhere moves e2e4", "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"nothing after position", "position", "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"fen without text", "position fen", "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"runaway ranks", "position fen ///////////////////////////////////////////////////// w", "8/8/8/8/8/8/8/8 w - - 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Send(c.line);
    ExpectCurrentPositionIs(c.fen);
    // The 600-move row is the one that presses on this bound: the keys recorded for it must not
    // run past the history array.
    EXPECT_LE(CurrentPosition()->keyCount, KEY_HISTORY_SIZE);
  }
  // The engine still searches the long game and answers legally.
  Send(shuffles);
  // The long game had to be sent again because the last row left an empty board. Its repeated
  // positions are now the history the search starts from.
  const std::string move = BestMove(Send("go nodes 2000"));
  EXPECT_TRUE(LegalInCurrentPosition(move)) << move;
}

TEST_F(UciCommandTest, ClocksOfTheFenDoNotMatter) {
  Send("ucinewgame");
  Send("position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  // Limited by nodes, not time, so that both searches do the same work on any machine.
  // "ucinewgame" before each of them keeps the second from finding the entries of the first.
  const std::string first = BestMove(Send("go nodes 5000"));
  Send("ucinewgame");
  Send("position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 47 90");
  EXPECT_EQ(BestMove(Send("go nodes 5000")), first);
}

TEST_F(UciCommandTest, NewGameClearsTheHashTable) {
  Send("position startpos");
  Send("go nodes 3000");
  const uint64_t key = CurrentPosition()->hash;
  // The search leaves the current position as it was, so its key is the root's, and the table must
  // hold a move for it. HashMove gives 0 when it has none.
  EXPECT_NE(HashMove(key), 0u);
  Send("ucinewgame");
  EXPECT_EQ(HashMove(key), 0u);
}

TEST_F(UciCommandTest, NothingAfterQuit) {
  Send("position startpos");
  EXPECT_TRUE(Send("quit").empty());
  // "quit" drops the position, and from then on even "isready" goes unanswered until main_tms
  // starts the engine again.
  EXPECT_EQ(CurrentPosition(), nullptr);
  for (const char* line : {"isready", "uci", "position startpos", "go nodes 10", "ucinewgame", "quit"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Send(line).empty());
  }
  end_tms();
  main_tms();
  EXPECT_EQ(Output::Take(), Lines{"Engine starting\n"});
  EXPECT_EQ(Send("isready"), Lines{"readyok\n"});
}

namespace {

// Sends the next search from inside the reply to the previous one, as the host's reply handler may.
int g_nestedReplies = 0;
// Records the text first, so the lines stay in the order they were sent. The counter goes up with
// each bestmove: the first and second reply each start another search, and the third makes it 3
// and ends the chain, which gives three lines in all. The commands are sent while the outer "go"
// is still inside its call, so the thread that runs a search must not wait for that search to
// finish.
void ChainingOutput(const char* text) {
  Output::Callback(text);
  if (std::string(text).rfind("bestmove", 0) == 0 && ++g_nestedReplies < 3) {
    uci_parse_cmd("position startpos moves d2d4");
    uci_parse_cmd("go nodes 200");
  }
}

}  // namespace

TEST_F(UciCommandTest, CommandsSentFromTheOutputFunctionRunNested) {
  g_nestedReplies = 0;
  RegisterUCIOutputCallback(ChainingOutput);
  uci_parse_cmd("position startpos");
  uci_parse_cmd("go nodes 200");
  // Puts the plain recorder back, so that later output cannot start further searches.
  RegisterUCIOutputCallback(Output::Callback);
  const Lines lines = Output::Take();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("bestmove ", 0), 0u) << line;
}

TEST(UciEngineProgramTest, SameMoveInTwoProcesses) {
  // Named after this process: other builds may run the same test at the same time.
  const std::string dir = ::testing::TempDir() + "/uci_engine_determinism." + std::to_string(getpid());
  const std::string input = dir + ".in";
  {
    // The inner block closes the file before the program is started, so all lines are on disk by
    // then. There is no "quit": the end of the input is what lets the program exit.
    std::ofstream in(input);
    in << "uci\nsetoption name Hash value 8\nucinewgame\n"
          "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8\n"
          "go nodes 20000\n";
  }
  std::vector<std::string> answers;
  for (int run = 0; run < 2; ++run) {
    const std::string output = dir + "." + std::to_string(run) + ".out";
    // The paths are quoted for the shell, since the temporary directory may contain spaces.
    const std::string command = std::string("'") + UCI_ENGINE_BINARY + "' < '" + input + "' > '" + output + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(output);
    std::string line, best;
    while (std::getline(out, line))
      if (line.rfind("bestmove ", 0) == 0) best = line;
    // A run without an answer must fail here; otherwise two empty strings would count as the same
    // move.
    ASSERT_FALSE(best.empty());
    answers.push_back(best);
  }
  EXPECT_EQ(answers[0], answers[1]);
  std::remove(input.c_str());
  for (int run = 0; run < 2; ++run) std::remove((dir + "." + std::to_string(run) + ".out").c_str());

  // The library in this process, with a hash table of the same size, agrees.
  enginetest::RestartEngine(8);
  Send("ucinewgame");
  Send("position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8");
  // The node limit, the table size of 8 and the cleared table all match the program's input,
  // because each of them can change the move found. The prefix is added back as answers holds
  // whole lines while BestMove gives only the move.
  EXPECT_EQ("bestmove " + BestMove(Send("go nodes 20000")), answers[0]);
  end_tms();
}

TEST(UciEngineProgramTest, StopRightAfterGoIsNotLost) {
  // The lines arrive together, so "stop" (or the end of the input) reaches the program before its
  // search has begun; it must still end the search with an answer and let the program exit (an
  // endless search would hit the time-out).
  struct Case {
    const char* name;
    const char* tail;
    std::vector<std::string> after;  // the lines after "bestmove"
  };
  // In the first case "readyok" must come after the bestmove, which shows that the lines behind
  // "stop" are still read, and in order. In the second, nothing but the end of the input can end
  // the infinite search.
  const std::vector<Case> cases = {
      {"stop", "stop\nisready\n", {"readyok"}},
      {"end of input", "", {}},
  };
  const std::string base = ::testing::TempDir() + "/uci_engine_stop." + std::to_string(getpid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream in(base + ".in");
      in << "setoption name Hash value 1\nposition startpos\ngo infinite\n" << c.tail;
    }
    const std::string command =
        std::string("timeout 60 '") + UCI_ENGINE_BINARY + "' < '" + base + ".in' > '" + base + ".out'";
    // "timeout" exits with a status other than 0 when it has to end the program, so a search that
    // never stops fails here instead of blocking the test run.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(base + ".out");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    // The greeting and the bestmove make two lines, and the setoption and position lines print
    // nothing. This has to be an ASSERT, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 2 + c.after.size());
    EXPECT_EQ(lines[0], "Engine starting");
    EXPECT_EQ(lines[1].rfind("bestmove ", 0), 0u) << lines[1];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.after);
  }
  std::remove((base + ".in").c_str());
  std::remove((base + ".out").c_str());
}
