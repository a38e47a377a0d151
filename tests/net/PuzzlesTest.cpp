// Puzzles: the test server's fixture lines turned into positions (each level's start checked
// with stockfish), broken lines, and the cache of fetched puzzles against the local server.
#include <gtest/gtest.h>

#include <fstream>

#include "chess/ChessRules.h"
#include "chess/ChildProcess.h"
#include "core/DialogService.h"
#include "core/Puzzles.h"
#include "net/RestFixture.h"
#include "support/RuntimeFixture.h"

namespace {

using apitest::Header;
using Json = nlohmann::json;
// An absolute path, so PATH plays no part. The test that uses it fails rather than skips when the
// engine cannot be started.
constexpr const char* kStockfish = "/usr/games/stockfish";

Json FixtureLines() {
    // The path starts at the source directory given by the build, so the working directory does
    // not matter. The file is read anew on each call, and a missing one makes the parse throw.
    std::ifstream in(std::string(CHESSAPP_SOURCE_DIR) + "/tests/server/fixtures/puzzles.json");
    return Json::parse(in);
}

// Builds the puzzle through the API response type, so the tests go through the same constructor as
// a server's entry.
Puzzle MakePuzzle(const std::string& fen, const std::string& pv, bool whiteWins = true, int id = 1) {
    APIResponse_Puzzle r;
    r.id = id;
    r.fen = fen;
    r.pv = pv;
    r.whiteWins = whiteWins;
    return Puzzle(r);
}

Puzzle FromFixture(int id) {
    for (const auto& j : FixtureLines())
        if (j["id"] == id) return MakePuzzle(j["fen"], j["pv"], j["whiteWins"], id);
    // ASSERT macros need a function returning void, so the failure is recorded without leaving,
    // and an empty puzzle is returned.
    ADD_FAILURE() << "no fixture line " << id;
    return Puzzle();
}

void ExpectHintIs(const Puzzle& p, const std::string& fen, const std::string& uci) {
    auto hint = p.GetHintForFen(fen);
    ASSERT_TRUE(hint) << fen;
    // A move text is two squares and an optional letter: "e7e8q" gives "e7e8" here and, having
    // five characters, must also give a promotion.
    EXPECT_EQ(hint->from + hint->to, uci.substr(0, 4));
    EXPECT_EQ(hint->promotion.has_value(), uci.size() == 5) << uci;
}

class PuzzleTest : public rt::test::RuntimeFixture {};

// Stockfish's score for the side to move after a search for a mate in at most mateIn moves.
std::string Score(ChildProcess& sf, const std::string& fen, int mateIn) {
    sf.Send("position fen " + fen);
    sf.Send("go mate " + std::to_string(mateIn));
    std::string score;
    // The engine reports a score many times during a search. Each one overwrites the last, so the
    // final score before "bestmove" is returned. The loop also ends if the engine's output does.
    while (auto line = sf.ReadLine()) {
        const size_t at = line->find(" score ");
        if (at != std::string::npos) {
            // " score " is seven characters long, so at + 7 is where the kind begins: "... score
            // mate 2 nodes ..." gives "mate 2".
            std::istringstream words(line->substr(at + 7));
            std::string kind, value;
            words >> kind >> value;
            score = kind + " " + value;
        }
        // Reading up to this line leaves no output of this search behind to be taken for the next
        // one's.
        if (line->rfind("bestmove", 0) == 0) break;
    }
    return score;
}

TEST_F(PuzzleTest, EveryFixtureLineStartsItsLevelWhereTheLoserMovesIntoAForcedMate) {
    ChildProcess sf(kStockfish, {});
    ASSERT_TRUE(sf.Started()) << kStockfish << " could not be started; install the stockfish package";
    sf.Send("uci");
    // The engine answers "uci" with several lines, and they are read through "uciok" before any
    // position is sent.
    while (auto line = sf.ReadLine())
        if (*line == "uciok") break;
    const Json lines = FixtureLines();
    ASSERT_FALSE(lines.empty());
    for (const auto& j : lines) {
        const int level = j["level"];
        Puzzle p = MakePuzzle(j["fen"], j["pv"], j["whiteWins"], j["id"]);
        SCOPED_TRACE(p.id);
        const size_t moves = p.pvArr.size();
        // The start counts as a position as well, so a line of n moves gives n + 1.
        ASSERT_EQ(p.fens.size(), moves + 1) << "every move of the line fits";
        EXPECT_EQ(p.fens[0], p.fen);
        const auto start = p.GetFenForLevel(level);
        ASSERT_TRUE(start);
        // Each level is one move by either side, so level n starts 2n entries from the end: with 4
        // moves, level 1 starts at index 2 and level 2 at index 0.
        EXPECT_EQ(*start, p.fens[moves - 2 * level]);
        // The loser is to move; after the computer's move the winner mates in exactly `level`.
        EXPECT_NE(ChessRules(*start).isWhiteTurn(), p.whiteWins);
        // The index is one past the start, where the winner is to move. UCI gives mate scores from
        // the mover's side and in full moves, hence a positive number equal to the level.
        EXPECT_EQ(Score(sf, p.fens[moves - 2 * level + 1], level), "mate " + std::to_string(level));
        // A higher level exists only if the line has two more moves to go back. The 2u keeps the
        // comparison unsigned.
        EXPECT_EQ(p.GetFenForLevel(level + 1).has_value(), moves >= 2u * (level + 1));
        for (size_t i = 0; i < moves; ++i) ExpectHintIs(p, p.fens[i], p.pvArr[i]);
        EXPECT_FALSE(p.GetHintForFen(p.fens.back())) << "the mate ends the line";
        EXPECT_TRUE(ChessRules(p.fens.back()).in_checkmate());
        // A position that is not in the line has no hint.
        EXPECT_FALSE(p.GetHintForFen("8/8/8/8/8/8/8/K6k w - - 0 1"));
    }
    sf.Send("quit");
}

TEST_F(PuzzleTest, AnEightMoveLineStartsEachLevelTwoMovesFurtherBack) {
    const Puzzle p = FromFixture(110);
    ASSERT_EQ(p.pvArr.size(), 8u);
    ASSERT_EQ(p.fens.size(), 9u);
    // Eight moves put levels 1 to 4 at indexes 6, 4, 2 and 0. Level 5 would need ten moves, and 0
    // is no level.
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(p.GetFenForLevel(level), p.fens[8 - 2 * level]) << level;
    EXPECT_EQ(p.GetFenForLevel(4), p.fen) << "the server's own text";
    EXPECT_FALSE(p.GetFenForLevel(5));
    EXPECT_FALSE(p.GetFenForLevel(0));
    ExpectHintIs(p, p.fens[6], p.pvArr[6]);  // the computer's reply
    ExpectHintIs(p, p.fens[7], p.pvArr[7]);  // the mate
}

TEST_F(PuzzleTest, APromotionLetterGivesThePieceType) {
    const Puzzle p = FromFixture(120);
    ASSERT_EQ(p.pvArr.back(), "e7e8q");
    // The position at index 1 is the one before the second move, which here is the promotion.
    auto mate = p.GetHintForFen(p.fens[1]);
    ASSERT_TRUE(mate);
    EXPECT_EQ(mate->promotion, PieceTypes::QUEEN);
    auto first = p.GetHintForFen(p.fens[0]);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->promotion);
    // A second letter shows that the piece is read from the text and not simply taken to be a
    // queen.
    auto knight = Puzzle::ParseMove("e7e8n");
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->promotion, PieceTypes::KNIGHT);
}

// The engine writes a position its own way; a puzzle asked about at its start must still answer.
TEST_F(PuzzleTest, TheFirstPositionIsFoundAsTheEngineWritesIt) {
    // The text claims castling rights although there are no rooks on the board, which the rules
    // engine does not write back the same way.
    const std::string sent = "k7/4P3/1K6/8/8/8/8/8 b KQkq - 0 1";
    const Puzzle p = MakePuzzle(sent, "a8b8 e7e8q");
    ASSERT_EQ(p.fens.size(), 3u);
    EXPECT_EQ(p.fens[0], sent) << "kept as sent";
    const std::string engine = ChessRules(sent).generate_fen();
    ASSERT_NE(engine, sent) << "the case needs a text the engine rewrites";
    // Both spellings must lead to the first move, although only the sent one is stored in fens.
    ExpectHintIs(p, engine, "a8b8");
    ExpectHintIs(p, sent, "a8b8");
}

TEST_F(PuzzleTest, AMoveThatDoesNotFitEndsThePositionsWithoutACrash) {
    const std::string fen = "k7/4P3/1K6/8/8/8/8/8 b - - 0 1";
    struct Case {
        const char* name;
        std::string fen, pv;
        // The start counts as one: 2 means that a8b8 was played and the second move failed, 1 that
        // nothing was played.
        size_t positions;
        bool readableMoveAtEnd;  // a well-formed text the position refused still reads as a move
    };
    // Most cases spoil the second move of a good line. In "illegal move" the king would step to
    // a7, next to the white king on b6, so no move is played, yet a8a7 still reads as a move and
    // is given as the hint.
    const Case cases[] = {
        {"short text", fen, "a8b8 e7e", 2, false},
        {"square off the board", fen, "a8b8 e7e9", 2, false},
        {"file off the board", fen, "a8b8 e7i8", 2, false},
        {"unknown promotion letter", fen, "a8b8 e7e8x", 2, false},
        {"text past the promotion", fen, "a8b8 e7e8qq", 2, false},
        {"illegal move", fen, "a8a7 e7e8q", 1, true},
        {"empty line", fen, "", 1, false},
        {"double blank", fen, "a8b8  e7e8q", 2, false},
        {"refused position", "not a position", "a8b8 e7e8q", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the error of an earlier case would satisfy the log check of this one.
        ClearLogs();
        const Puzzle p = MakePuzzle(c.fen, c.pv);
        EXPECT_EQ(p.fens.size(), c.positions);
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "puzzle is broken!"));
        EXPECT_FALSE(p.GetFenForLevel(1)) << "fewer than two moves were played";
        // The last position reached is the one whose move failed, so the hint depends on whether
        // that text can be read at all.
        EXPECT_EQ(p.GetHintForFen(p.fens.back()).has_value(), c.readableMoveAtEnd);
    }
}

// A message box recorder in place of the dialogs.
class RecordingDialogs : public IDialogService {
public:
    bool ShowMessage(const std::string& message, const std::vector<std::string>&,
                     const std::vector<ChessUtils::Callback>&) override {
        // Only the text is kept. The buttons and their callbacks are ignored, so no choice is ever
        // made for the user.
        messages.push_back(message);
        return true;
    }
    void SnackbarShow(const std::string&, std::optional<rt::Color>, std::optional<std::string>, int) override {}
    void SnackbarHide(std::optional<std::string>) override {}
    bool IsAnyDialogShown() override { return false; }
    std::vector<std::string> messages;
};

class PuzzlesServerTest : public apitest::RestFixture {
protected:
    void SetUp() override {
        RestFixture::SetUp();
        // The service in place is remembered before it is replaced, so TearDown can put it back.
        previous_ = DialogService::Get();
        DialogService::Register(&dialogs_);
        Puzzles::ResetForTests();
        SignIn(SeedAccount("Solver"));
    }
    void TearDown() override {
        Puzzles::ResetForTests();
        // dialogs_ dies with the fixture, so the service must stop pointing at it first.
        DialogService::Register(previous_);
        RestFixture::TearDown();
    }
    int NextId() {
        auto p = Wait(Puzzles::GetRandomPuzzle(), 15000);
        // No puzzle is turned into -1, which lets the tests compare plain ids.
        return p ? p->id : -1;
    }
    // Counting requests at the server shows whether a puzzle came from the cache or from a new
    // fetch.
    size_t Fetches() { return RequestsTo("get-puzzles").size(); }
    bool SolvedSent(int id) {
        // MarkCurrentPuzzleSolved hands back nothing to wait on, so the request is awaited at the
        // server.
        return AwaitStill([&] { return RequestsTo("/v5/puzzle/" + std::to_string(id) + "/solved").size() == 1; });
    }

    RecordingDialogs dialogs_;
    IDialogService* previous_ = nullptr;
};

TEST_F(PuzzlesServerTest, OneFetchServesTheCacheInOrderUntilEverythingIsSolved) {
    Puzzles::SetSelectedLevel(1);
    std::vector<int> served;
    for (const auto& j : FixtureLines())
        if (j["level"] == 1) served.push_back(j["id"]);
    // With a single puzzle the step from one to the next would not be tested.
    ASSERT_GE(served.size(), 2u);

    EXPECT_EQ(NextId(), served[0]);
    EXPECT_EQ(NextId(), served[0]) << "unsolved, the same puzzle again";
    ASSERT_EQ(Fetches(), 1u);
    const Json request = RequestsTo("get-puzzles")[0];
    EXPECT_EQ(request["body"], R"({"selectedLevel":1})");
    EXPECT_EQ(Header(request, "Content-type"), "application/json");
    // The account's headers (the locale is the language table's, which loads on its own time).
    for (const auto& [name, value] : APIv3::Headers())
        if (name != "x-app-selected-locale") EXPECT_EQ(Header(request, name), value) << name;

    for (size_t i = 0; i < served.size(); ++i) {
        SCOPED_TRACE(served[i]);
        // The first puzzle has already been served above. Each later one must appear only because
        // its predecessor was marked solved.
        if (i > 0) EXPECT_EQ(NextId(), served[i]);
        ClearLogs();
        Puzzles::MarkCurrentPuzzleSolved();
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: Puzzles | solved, lvl 1"));
        ASSERT_TRUE(SolvedSent(served[i]));
        const Json solved = RequestsTo("/v5/puzzle/" + std::to_string(served[i]) + "/solved")[0];
        EXPECT_EQ(solved["method"], "POST");
        // The puzzle's id is in the path, so the request has no body and therefore no content
        // type.
        EXPECT_EQ(solved["body"], "");
        EXPECT_FALSE(Header(solved, "Content-type"));
    }
    // The whole list was served from the first fetch. Only solving the last puzzle empties the
    // cache and makes the next call fetch again.
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(NextId(), served[0]) << "after the last one, a new fetch";
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(PuzzlesServerTest, AnotherLevelEmptiesTheCacheAndTheSameKeepsIt) {
    Puzzles::SetSelectedLevel(2);
    const int first = NextId();
    // The fixture ids carry their level in the hundreds, and integer division turns 200 to 299
    // into 2.
    EXPECT_EQ(first / 100, 2);
    // Choosing the level that is already selected must not drop the cache, so the fetch count
    // stays at 1.
    Puzzles::SetSelectedLevel(2);
    EXPECT_EQ(NextId(), first);
    EXPECT_EQ(Fetches(), 1u);
    Puzzles::SetSelectedLevel(3);
    EXPECT_EQ(NextId() / 100, 3);
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_EQ(RequestsTo("get-puzzles")[1]["body"], R"({"selectedLevel":3})");
    // Solving with nothing cached for the puzzle sends nothing; the event is still reported.
    Puzzles::availablePuzzles.clear();
    ClearLogs();
    // The current puzzle is still set here but is no longer in the cache. The second call, after
    // the reset, has no current puzzle either.
    Puzzles::MarkCurrentPuzzleSolved();
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: Puzzles | solved, lvl 3"));
    Puzzles::currentPuzzle.reset();
    Puzzles::MarkCurrentPuzzleSolved();
    // A request would need time to arrive, so the check for none has to wait a little first.
    PumpStill(200);
    EXPECT_TRUE(RequestsTo("/solved").empty());
}

TEST_F(PuzzlesServerTest, FailuresShowTheirMessageAndAnswerNone) {
    const std::string network = "Network error. Please check your connection.";
    const std::string retry = "Something went wrong. Please try again in a moment.";
    const std::string good = FixtureLines()[0].dump();
    // One move only, while level 1 needs two, so this entry cannot be played at any level.
    const std::string tooShort = R"({"id":9,"fen":"k7/4P3/1K6/8/8/8/8/8 b - - 0 1","pv":"a8b8","whiteWins":true})";
    struct Case {
        const char* name;
        int level;
        // 0 makes the endpoint refuse connections, a positive value is sent as the next reply's
        // status, and -1 leaves the answer to the server itself.
        int status;
        std::string body;  // empty: the connection is refused
        // Empty means that no message box may appear.
        std::string message;
        int id;  // -1: none
    };
    // The code in the body counts as well as the HTTP status: a 200 carrying code 401 or 503 gives
    // the network message, while a successful reply without a usable puzzle gives the retry one.
    // The last case ends with neither puzzle nor message.
    const Case cases[] = {
        {"dropped connection", 1, 0, "", network, -1},
        {"not signed in", 1, 200, R"({"success":false,"code":401})", network, -1},
        {"temporarily unavailable", 1, 200, R"({"success":false,"code":503})", network, -1},
        {"unavailable as a status", 1, 503, R"({"success":false,"code":503})", network, -1},
        {"no puzzles", 1, 200, R"({"success":true,"code":200,"puzzles":[]})", retry, -1},
        {"no list", 1, 200, R"({"success":true,"code":200})", retry, -1},
        {"only a line too short for the level", 1, 200, R"({"success":true,"code":200,"puzzles":[)" + tooShort + "]}", retry, -1},
        {"a short line is left out", 1, 200, R"({"success":true,"code":200,"puzzles":[)" + tooShort + "," + good + "]}", "",
         FixtureLines()[0]["id"]},
        {"a malformed entry is skipped", 1, 200, R"({"success":true,"code":200,"puzzles":[{"id":"x"},)" + good + "]}", "",
         FixtureLines()[0]["id"]},
        {"level outside the server's", 5, -1, "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case cached, so each case has to fetch.
        Puzzles::ResetForTests();
        dialogs_.messages.clear();
        Puzzles::SetSelectedLevel(c.level);
        if (c.status == 0) EndpointRefusesConnections();
        // Replaces one reply only, so the next case starts with the server's normal answers.
        if (c.status > 0) FailNext("v5/get-puzzles", 1, c.status, c.body);
        EXPECT_EQ(NextId(), c.id);
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs_.messages.empty());
        } else {
            EXPECT_EQ(dialogs_.messages, std::vector<std::string>{c.message});
        }
        // In the two good cases the bad entry must not be cached beside the usable one, and after
        // a failure nothing may be.
        EXPECT_EQ(Puzzles::availablePuzzles.size(), c.id < 0 ? 0u : 1u);
        if (c.status == 0) {
            // The address is pointed back at the server, or every later case would be refused as
            // well.
            PointEndpointsAt(server_);
            RemoteConfig::Init();
        }
    }
}


}  // namespace
