// Moves of a network game as the game-room socket and the state poll deliver them, with the
// sockets stood in: echoes, the opponent's next move, early and stale notifications, move texts
// from outside, rebuilds from the server's record and the analysis view after the game.
#include "NetworkGameFixture.h"

#include "core/GameRecords.h"

#include <chrono>
#include <future>

namespace {

using playtest::NetworkGameFixture;

const std::string kStart = ChessRules::DEFAULT_FEN;
// The en passant field names e3 though no black pawn can capture there. Tests compare these
// strings whole with Fen(), so they rely on the engine filling that field after a double pawn
// push. The three constants are half-moves 0, 1 and 2 of the same game.
const std::string kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
const std::string kAfterE5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";

class NetworkMovesTest : public NetworkGameFixture {
protected:
    size_t HistorySize() { return Rules().getHistory().size(); }
    // The defaults fit the fixture's game: "g1" is its UUID, and 111 and 222 differ from each
    // other and from the 300 seconds both clocks start with, so a check can tell whether a
    // notification set them and whether the sides were swapped.
    void Notify(const std::string& move, const std::string& color, const std::string& before, const std::string& after,
                int cntRetries = 50, const std::string& uuid = "g1", float white = 111, float black = 222) {
        Scene()->OnMoveNotificationReceived(move, color, before, after, white, black, uuid, cntRetries);
    }
    // Every square of the board view shows what the rules engine holds.
    void ExpectBoardMatchesEngine() {
        // Runs over all squares rather than over the pieces, so a piece left behind on a square
        // the engine holds empty fails too. The ASSERT also guards the dereferences below it, but
        // it leaves only this helper: the calling test goes on.
        for (const std::string& label : ChessRules::SQUARE_LABELS) {
            const std::optional<Piece> p = Rules().Get(label);
            PieceController* shown = Board()->GetPiece(label);
            ASSERT_EQ(p.has_value(), shown != nullptr) << label;
            if (!p) continue;
            EXPECT_EQ(shown->GetType(), p->type) << label;
            EXPECT_EQ(Board()->GetPieceColor(label),
                      p->color == ChessRules::WHITE ? PieceColors::WHITE : PieceColors::BLACK)
                << label;
        }
    }
    size_t ListedPlies() { return Board()->GetPGNExplorer()->GetPlies().size(); }
    static GameDataPublic Record(std::string initialFen, std::vector<std::string> moves, std::vector<int32_t> times) {
        GameDataPublic doc;
        doc.gameUUID = "g1";
        doc.initialFen = std::move(initialFen);
        doc.gameState.moves = std::move(moves);
        doc.gameState.moveTimes = std::move(times);
        return doc;
    }
};

// Our move goes to the server as it is played; the periodic state update only resends a lost one.
TEST_F(NetworkMovesTest, EachPlyIsHandedToTheServerAsItIsPlayedWithItsFensAndWhetherItEnds) {
    struct Sent {
        std::string uuid, move, before, after;
        bool over;
    };
    std::vector<Sent> sent;
    const ScenePlay::OnlineCalls saved = ScenePlay::Online();
    ScenePlay::Online().sendMove = [&](const std::string& uuid, const HistoryEntry& e, bool over) {
        // A FEN missing from the entry becomes an empty string, which then fails the comparison
        // with the expected position instead of throwing here.
        sent.push_back({uuid, ChessRules::getLabelForSquareValue(e.move.from) + ChessRules::getLabelForSquareValue(e.move.to),
                        e.fenBeforeTheMove.value_or(""), e.fenAfterTheMove.value_or(""), over});
    };
    StartNetworkGame(PieceColors::WHITE);
    PlayUserMove("e2", "e4");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].uuid, "g1");
    EXPECT_EQ(sent[0].move, "e2e4");
    EXPECT_EQ(sent[0].before, kStart);
    EXPECT_EQ(sent[0].after, kAfterE4);
    EXPECT_FALSE(sent[0].over);

    // The mating move says the game is over.
    sent.clear();
    // The position after 1.f3 e5 2.g4: the queen goes from d8 to h4 and mates along the open
    // diagonal h4-g3-f2-e1. The game is restarted with Black as our colour so that this is our own
    // move.
    const std::string beforeMate = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2";
    StartNetworkGame(PieceColors::BLACK, beforeMate);
    PlayUserMove("d8", "h4");
    ScenePlay::Online() = saved;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].move, "d8h4");
    EXPECT_EQ(sent[0].before, beforeMate);
    EXPECT_TRUE(sent[0].over);
}

TEST_F(NetworkMovesTest, OurEchoOnlySetsTheClocksAndOnlyInAGameInProgressWithClocks) {
    // We are White and the notification is for White, so it counts as an echo. The move was
    // deliberately not played here first: a history still at 0 shows that an echo never adds a
    // move itself.
    StartNetworkGame(PieceColors::WHITE);
    Notify("e2e4", "white", kStart, kAfterE4);
    Settle(100);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 111, 0.2);
    EXPECT_NEAR(GameTimer::GetBlackSecondsRemaining(), 222, 0.2);

    // Without clocks, and after the end, the echo leaves the clocks alone.
    GameData::fields().initialWhiteTimerSeconds = GameData::fields().initialBlackTimerSeconds = 0;
    // About 111 seconds remain from the first echo. Had the 5 seconds been taken, the clock would
    // drop far below the 100 checked next.
    Notify("e2e4", "white", kStart, kAfterE4, 50, "g1", 5, 5);
    EXPECT_GT(GameTimer::GetWhiteSecondsRemaining(), 100);
    GameData::fields().initialWhiteTimerSeconds = GameData::fields().initialBlackTimerSeconds = 300;
    GameData::fields().state = GameStates::ENDED;
    Notify("e2e4", "white", kStart, kAfterE4, 50, "g1", 5, 5);
    EXPECT_GT(GameTimer::GetWhiteSecondsRemaining(), 100);
}

TEST_F(NetworkMovesTest, TheNextMoveIsPlayedOnTheLocalPositionOnly) {
    // The first notification's FEN has no castling rights while the local start has KQkq. Both
    // mean White to move in move 1, so the half-move number alone would let it through.
    StartNetworkGame(PieceColors::BLACK);
    // The half-move numbers fit, but the move was made in another position.
    Notify("d2d4", "white", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", kAfterE4);
    // A move accepted by mistake would need workers and frames to reach the history, so the zero
    // is only meaningful after this wait.
    Settle(500);
    EXPECT_EQ(HistorySize(), 0u);
    // Wrong game, and a move too far behind or ahead, are dropped as well.
    Notify("e2e4", "white", kStart, kAfterE4, 50, "other");
    // White to move in move 9 is half-move (9 - 1) * 2 = 16, while the local game stands at 0 and
    // could only take the move leading to 1.
    Notify("e2e4", "white", kStart, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 9");
    Settle(500);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FIX | OnMoveNotificationReceived with wrong gameId! other - g1"));

    Notify("e2e4", "white", kStart, kAfterE4);
    // The history grows before the move is finished. Waiting for the flag and for the free lock as
    // well makes sure the board view has caught up before it is compared with the engine.
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 1 && !Scene()->processingMove && LockCount() == 1; }));
    EXPECT_EQ(Fen(), kAfterE4);
    ExpectBoardMatchesEngine();
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 111, 0.2);
    EXPECT_EQ(ListedPlies(), 1u);
}

TEST_F(NetworkMovesTest, AMoveTwoAheadIsPlayedAbout200msAfterOurOwnMoveIsIn) {
    // The notification leads to half-move 2 while the local game is at 0, so it can't be played
    // yet and has to wait for our own move.
    StartNetworkGame(PieceColors::WHITE);
    // Black's reply arrives before our e2e4 is in the rules engine.
    Notify("e7e5", "black", kAfterE4, kAfterE5);
    Settle(100);
    EXPECT_EQ(HistorySize(), 0u);
    // This brings the engine to kAfterE4, the position the waiting notification starts from. There
    // is no second Notify, so the reply can only come from the one kept waiting.
    PlayUserMove("e2", "e4");
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 2 && !Scene()->processingMove && LockCount() == 1; }));
    EXPECT_EQ(Fen(), kAfterE5);
    ExpectBoardMatchesEngine();
}

TEST_F(NetworkMovesTest, RetriesRunOutWithAFix) {
    StartNetworkGame(PieceColors::WHITE);
    // Our e2e4 is never played, so the position the reply needs never comes. The three retries
    // must be used up within the 1.5 seconds below, and the move is then given up with a log
    // entry.
    Notify("e7e5", "black", kAfterE4, kAfterE5, 3);
    Settle(1500);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FIX | OnMoveNotificationReceived, cntRetries == 0"));
}

TEST_F(NetworkMovesTest, AnUpperCasePromotionLetterPromotesToThatPiece) {
    const std::string before = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";
    for (const auto& [text, piece] : std::vector<std::pair<std::string, PieceTypes>>{{"e7e8Q", PieceTypes::QUEEN},
                                                                                     {"e7e8n", PieceTypes::KNIGHT}}) {
        SCOPED_TRACE(text);
        StartNetworkGame(PieceColors::BLACK, before);
        // The position after the move shows a queen in both rounds, even for "e7e8n", where a
        // knight is expected: the piece has to come from the letter in the move text.
        Notify(text, "white", before, "k3Q3/8/8/8/8/8/8/4K3 b - - 0 1");
        ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 1 && !Scene()->processingMove; }));
        ASSERT_TRUE(Rules().Get("e8"));
        EXPECT_EQ(Rules().Get("e8")->type, piece);
        ExpectBoardMatchesEngine();
    }
}

TEST_F(NetworkMovesTest, MoveTextsThatAreNotAMoveAreDropped) {
    StartNetworkGame(PieceColors::BLACK);
    // Upper case is refused for squares, although the promotion letter may have it. The log is
    // checked straight after each call with no frame in between, so the refusal has to happen
    // within the call.
    for (const char* text : {"e2e4x", "e2e", "i2i4", "e2e4qq", "e2-e4", "E2E4", ""}) {
        Notify(text, "white", kStart, kAfterE4);
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, std::string("Analytics event: FIX | OnMoveNotificationReceived: not a move: ") + text))
            << text;
    }
    // The push and the state poll hand over squares and a letter.
    for (const auto& [from, to, promo] : std::vector<std::tuple<std::string, std::string, std::optional<std::string>>>{
             {"e2", "e4", "x"}, {"e2", "e4", "qq"}, {"e2x", "e4", std::nullopt}, {"e2", "z9", std::nullopt}}) {
        // This entry point gets its squares separately and so needs its own checks. A refused move
        // must still complete its task and give back the lock, which the checks after the loop
        // confirm.
        auto task = Scene()->OnOpponentMoved(from, to, promo, 0, 0, std::nullopt);
        ASSERT_TRUE(AdvanceUntil([&] { return task.IsCompleted(); }));
    }
    Settle(500);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_EQ(LockCount(), 1);
    EXPECT_FALSE(Scene()->processingMove);
}

TEST_F(NetworkMovesTest, ARebuildTakesPositionListAndTimesFromTheServer) {
    StartNetworkGame(PieceColors::WHITE);
    PlayUserMove("e2", "e4");
    auto& f = GameData::fields();
    // Our colour is switched for one move so that Black's reply can be clicked in as a user move
    // as well.
    f.ourColor = PieceColors::BLACK;
    PlayUserMove("e7", "e5");
    f.ourColor = PieceColors::WHITE;
    PlayUserMove("g1", "f3");
    ASSERT_EQ(HistorySize(), 3u);

    // The record repeats the three plies already played, so a history of 6 rather than 9 shows
    // that the list is replaced, not extended. The "p" after e2e4 is tolerated: the pawn move is
    // replayed as usual.
    Scene()->RecreateBoardFromGameData(Record(kStart, {"e2e4p", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"},
                                              {1000, 2000, 3000, 4000, 5000, 6000}));
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 6 && LockCount() == 1; }));
    EXPECT_EQ(Fen(), "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4");
    ExpectBoardMatchesEngine();
    EXPECT_EQ(ListedPlies(), 6u);
    EXPECT_NE(Board()->GetPGNExplorer()->content->text().find("<color=#ACFF78>a6</color>"), std::string::npos)
        << "the last move is marked in the list";
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "PGNExplorer: couldn't find the move!"));
    EXPECT_EQ(GameData::GetMoveTimes(), (std::vector<int32_t>{1000, 2000, 3000, 4000, 5000, 6000}));
    // White is to move after the rebuild, so White's clock runs.
    const float white = GameTimer::GetWhiteSecondsRemaining(), black = GameTimer::GetBlackSecondsRemaining();
    // Within these two seconds White's clock must lose more than one while Black's stays within
    // 0.05, so a rebuild that starts the wrong clock, or none, fails.
    Settle(2000);
    EXPECT_LT(GameTimer::GetWhiteSecondsRemaining(), white - 1);
    EXPECT_NEAR(GameTimer::GetBlackSecondsRemaining(), black, 0.05);
}

TEST_F(NetworkMovesTest, ABadStartFenReplaysFromTheStandardStart) {
    StartNetworkGame(PieceColors::WHITE);
    Scene()->RecreateBoardFromGameData(Record("not a fen", {"e2e4", "e7e5"}, {10, 20}));
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 2 && LockCount() == 1; }));
    EXPECT_EQ(Fen(), kAfterE5);
    ExpectBoardMatchesEngine();
}

TEST_F(NetworkMovesTest, AnIllegalEntryStopsTheRebuildWithBoardListAndTimesFromTheEngine) {
    StartNetworkGame(PieceColors::WHITE);
    // The first is well formed but illegal, the second has a trailing letter that is no piece, and
    // the third holds no squares. The g1f3 after each would be legal, yet it must not be played:
    // the replay stops instead of skipping the entry.
    for (const char* bad : {"e2e5", "e7e5x", "zz"}) {
        SCOPED_TRACE(bad);
        ClearLogs();
        Scene()->RecreateBoardFromGameData(Record(kStart, {"d2d4", "d7d5", bad, "g1f3"}, {10, 20, 30, 40}));
        ASSERT_TRUE(AdvanceUntil([&] { return LockCount() == 1 && HistorySize() == 2; }));
        // From the second round on, the two plies of the round before already satisfy the count
        // awaited above, so the rebuild gets some extra time here.
        Settle(100);
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG,
                           std::string("Analytics event: FIX | RecreateBoardFromMoveArray: invalid move, the game is broken! ") + bad));
        EXPECT_EQ(Fen(), "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 2");
        ExpectBoardMatchesEngine();
        EXPECT_EQ(ListedPlies(), 2u);
        EXPECT_EQ(GameData::GetMoveTimes(), (std::vector<int32_t>{10, 20}));
    }
}

TEST_F(NetworkMovesTest, ARebuildWaitingForAMoveDoesNotHoldTheEnginesLock) {
    StartNetworkGame(PieceColors::WHITE);
    std::shared_ptr<rt::SemaphoreSlim> lock = Scene()->movePieceLock;
    // The test takes the move lock itself, as a move in progress would, so the rebuild started
    // below has to wait for it.
    auto held = lock->WaitAsync();
    ASSERT_TRUE(held.IsCompleted());
    Scene()->RecreateBoardFromGameData(Record(kStart, {"e2e4"}, {10}));
    Settle(50);
    // A worker reading the game meanwhile is not blocked by the waiting rebuild.
    auto reader = std::async(std::launch::async, [] { return GameData::GetChessRules().generate_fen(); });
    // The result is only stored here and checked after the release. If the reader were blocked,
    // leaving the test now would hang, since the future of std::async waits for its thread when
    // destroyed.
    const bool readerDone = reader.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    lock->Release();
    ASSERT_TRUE(AdvanceUntil([&] { return HistorySize() == 1 && LockCount() == 1; }));
    reader.wait();
    EXPECT_TRUE(readerDone);
    EXPECT_EQ(Fen(), kAfterE4);
}

TEST_F(NetworkMovesTest, TheAnalysisViewAfterTheGameTakesNothing) {
    StartNetworkGame(PieceColors::BLACK);
    // After the game the same UUID stays on screen as an analysis, still IN_PROGRESS.
    auto& f = GameData::fields();
    f.gameType = GameTypes::ANALYZE;
    f.isNetworkGame = false;
    const float white = GameTimer::GetWhiteSecondsRemaining();
    Notify("e2e4", "white", kStart, kAfterE4);
    Notify("e2e4", "black", kStart, kAfterE4, 50, "g1", 5, 5);
    Scene()->AdjustPlayerClocks("g1", 5, 5);
    // The UUID matches the game on screen, so the refusal can't come from a wrong id: it has to
    // come from the mode.
    auto task = Scene()->OnOpponentMoved("e2", "e4", std::nullopt, 5, 5, "g1");
    Scene()->RecreateBoardFromGameData(Record(kStart, {"d2d4"}, {10}));
    Settle(1000);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_EQ(Fen(), kStart);
    // The tolerance allows for a clock running during the one-second wait, but not for a jump from
    // about 300 to 111 or 5.
    EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), white, 1.1);
    EXPECT_EQ(LockCount(), 1);
}

}  // namespace
