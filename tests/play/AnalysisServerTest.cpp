// The analysis view against the local test server over TLS: a game played by clicks, ANALYZE,
// the progress, the arrived analysis stepped through against the server's own rows (which come
// from stockfish), the requests with their retries and failures, and books.
#include "AnalysisFixture.h"

#include "core/RemoteConfig.h"
#include "platform/ChromeCast.h"
#include "play/GameControlsDialog.h"
#include "play/PlayerStats.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/net/NetSettings.h"
#include "support/ApiServerFixture.h"
#include "ui/Snackbar.h"

#include <stdlib.h>

#include <algorithm>

#include <chrono>
#include <thread>

namespace {

using analysistest::AnalysisFixture;
using Json = nlohmann::json;

// Runs the analysis feature against a local server: a game is opened or played, the analysis is
// asked for, and the scene's two-second timer is ticked until the answer is in. Two kinds of time
// are kept apart. Manual time drives the app's timers and animations and moves when a test
// advances it, while real time has to pass for the server to answer. The tests steer the server
// through control requests that hold progress, leave out lines or make a route fail, and compare
// the texts, arrows and clocks shown with the rows the server stored.
constexpr const char* kApiPassword = "an4lysis7x";

class AnalysisServerTest : public rt::test::SuiteServerFixture<AnalysisFixture> {
protected:
    static void SetUpTestSuite() {
        // Set before the base class sets up the suite and removed after it has torn it down, so
        // the variable is there for all that happens between. The last argument lets it replace a
        // value already in the environment.
        setenv("CHESSAPP_API_PASSWORD", kApiPassword, 1);
        SuiteServerFixture::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        SuiteServerFixture::TearDownTestSuite();
        unsetenv("CHESSAPP_API_PASSWORD");
    }
    void TearDown() override {
        // The cast flags are static and would otherwise carry over from one test to the next.
        ChromeCast::ResetState();
        SuiteServerFixture::TearDown();
    }
    // Frames that take no manual time, with real time between them, until the condition holds.
    bool AwaitStill(const std::function<bool()>& condition, int realMs = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            rt::Runtime::WaitForWorkers();
            rt::RuntimeAccess::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    // Frames that take no manual time, with real time between them.
    void PumpStill(int realMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < deadline) {
            rt::Runtime::WaitForWorkers();
            rt::RuntimeAccess::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    Json RequestsTo(const std::string& route) {
        // Picks the recorded requests whose URL contains the route, in the order the server lists
        // them, so size() tells how often the app has asked.
        Json out = Json::array();
        for (auto& r : server_->Requests())
            if (r["url"].get<std::string>().find(route) != std::string::npos) out.push_back(r);
        return out;
    }
    static std::string Status() {
        // A missing, hidden or textless bar gives an empty string, so Status().empty() can stand
        // for a progress line that has gone.
        Snackbar* bar = Scene()->portrait_snackbar();
        return bar && bar->IsVisible() && bar->GetText() ? bar->GetText()->text() : std::string();
    }
    // The play scene's 2-second timer, until the condition holds.
    bool PollUntil(const std::function<bool()>& condition, int ticks = 30) {
        // A round advances the clock by the timer's period, ticks, waits in real time for the
        // running check to end, and gives its result two frames to show. Without that wait the
        // next tick would find the check still running and be wasted. The default 30 ticks cover
        // 60 s of manual time.
        for (int k = 0; k < ticks; ++k) {
            if (condition()) return true;
            Advance(2000);
            Scene()->OnTimer_2_Seconds();
            AwaitReal([&] { return !Scene()->analysisCheckRunning; }, 10000);
            Frames(2);
        }
        // The last tick may have brought the result, so the condition is asked once more.
        return condition();
    }
    // The analysis opens the game controls on the statistics; closed, the bar takes clicks.
    void CloseControls() {
        GameControlsDialog* controls = Scene()->CurrentGameControlsDialog();
        ASSERT_TRUE(AdvanceUntil([&] { return controls->isShown && !controls->isAnimating; }));
        rt::InputSystem::ClickAt(CenterOf(controls->btnClose->GetSceneObject()));
        ASSERT_TRUE(AdvanceUntil([&] { return !controls->isShown && !controls->isAnimating; }));
        Advance(300);
    }
    // Options stay in force on the server until they are changed; sending null for holdProgress
    // lets a held analysis run on.
    void Options(const Json& options) { server_->Control("POST", "/analysis/options", options); }
    Json StoredAnalysis(const std::string& uuid) { return server_->Control("GET", "/analysis/" + uuid); }
    void ClickAnalyse() { ClickInScene("UI Layer Portrait/Top Area/Background/Top Menu/Btn Analyze Game"); }
    bool AnalyseButtonShown() {
        return InScene("UI Layer Portrait/Top Area/Background/Top Menu/Btn Analyze Game")->ActiveSelf();
    }
    // A move played by clicks exactly 3 s after the one before (or the game's start).
    void MoveAfterThreeSeconds(const std::string& from, const std::string& to) {
        auto& f = GameData::fields();
        const int64_t since = f.moveTimes.empty() ? f.gelvoTimeGameWasStartedMS : f.gelvoTimeOfLastMoveMS;
        // Time already spent since the last move is taken off the wait: if 400 ms have passed, the
        // clock advances 2600. It relies on less than 3 s having gone by.
        Advance(static_cast<int>(3000 - (GameData::GetEngineTimeMS() - since)));
        PlayUserMove(from, to);
    }
    // Judgements run from 0 for the best move to 4 for a blunder. Another value, such as the -1 of
    // a row without judgement, gives an empty text.
    static std::string Name(int judgement) {
        const char* names[] = {"is the best move", "is a good move", "is an inaccuracy", "is a mistake", "is a blunder"};
        return judgement >= 0 && judgement < 5 ? names[judgement] : "";
    }
};

TEST_F(AnalysisServerTest, AFoolsMateOnOneScreenAnalysedAndSteppedThrough) {
    // The sink records what would go to a receiver. Casting is available but not connected, so the
    // list has to stay empty until the test connects.
    std::vector<std::string> cast;
    ChromeCast::SetMessageSink([&](const std::string& m) { cast.push_back(m); });
    ChromeCast::castAPIAvailable = true;
    StartFromMenu([] { return GameData::StartPVPSingleScreen(false, std::nullopt, std::nullopt, 60, 60, 2); });
    MoveAfterThreeSeconds("f2", "f3");
    MoveAfterThreeSeconds("e7", "e5");
    MoveAfterThreeSeconds("g2", "g4");
    MoveAfterThreeSeconds("d8", "h4");
    ASSERT_EQ(GameData::GetMoveTimes(), (std::vector<int32_t>{3000, 3000, 3000, 3000}));
    const std::string uuid = GameData::GetGameUUID().value_or("");
    // A game played on one screen gets an id of its own that starts with "offline-".
    ASSERT_EQ(uuid.rfind("offline-", 0), 0u);

    // The result box's ANALYZE reopens the game for analysis and asks the server.
    Options({{"holdProgress", 40}});
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown && !TopMessageBox()->isAnimating; }));
    rt::Button* analyse = nullptr;
    // The box has several possible buttons, so the right one is found by its label rather than by
    // its position.
    for (auto& b : TopMessageBox()->Buttons())
        if (b && b->GetSceneObject()->GetComponentInChildren<rt::Label>()->text() == "ANALYZE") analyse = b.Get();
    ASSERT_NE(analyse, nullptr);
    rt::InputSystem::ClickAt(CenterOf(analyse->GetSceneObject()));
    ASSERT_TRUE(AwaitReal([] { return Status() == "Analyzing..."; }));
    EXPECT_EQ(GameData::GetGameType(), GameTypes::ANALYZE);
    // The game keeps its id when it is reopened, so the stored analysis can be fetched with the id
    // from the played game.
    EXPECT_EQ(GameData::GetGameUUID(), uuid);
    EXPECT_FALSE(AnalyseButtonShown());
    const Json queued = RequestsTo("analysis/queue");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(Json::parse(queued[0]["body"].get<std::string>())["pgn"].get<std::string>().find("2. g4 Qh4#"),
              std::string::npos)
        << "a local game sends its PGN";

    ASSERT_TRUE(PollUntil([] { return Status() == "Analyzing: 40%"; })) << Status() << StoredAnalysis(uuid).dump();
    Options({{"holdProgress", 75}});
    ASSERT_TRUE(PollUntil([] { return Status() == "Analyzing: 75%"; }));
    Options({{"holdProgress", nullptr}});
    ASSERT_TRUE(PollUntil([] { return GameData::GetGameAnalysis() != nullptr && Status().empty(); }));
    GameControlsDialog* controls = Scene()->CurrentGameControlsDialog();
    ASSERT_TRUE(AdvanceUntil([&] { return controls->isShown && !controls->isAnimating; }));
    EXPECT_TRUE(controls->tabStatistics->ActiveSelf()) << "the statistics open";
    rt::InputSystem::ClickAt(CenterOf(controls->btnClose->GetSceneObject()));
    ASSERT_TRUE(AdvanceUntil([&] { return !controls->isShown && !controls->isAnimating; }));
    Advance(300);

    // Row i describes the position before half-move i + 1, so four half-moves give five rows, and
    // rows[2] holds the judgement of g4.
    const Json rows = StoredAnalysis(uuid)["rows"];
    ASSERT_EQ(rows.size(), 5u) << "every position, the final one too";
    // Stockfish's truth: g4 loses at once, Black mates in one, and the mate is the best move.
    EXPECT_EQ(rows[2][0]["judgement"], 4);
    // A negative mate count means that Black mates, and "mate 0" on the final row that the mate is
    // already on the board.
    EXPECT_EQ(rows[3][0]["score"], "mate -1");
    EXPECT_EQ(rows[3][0]["bestMove"], "d8h4");
    EXPECT_EQ(rows[4][0]["score"], "mate 0");

    // Every line the server sent plays through in the explorer, from its own position.
    {
        ChessRules position;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (const Json& line : rows[i]) {
                const std::string pv = line["pv"];
                // Moves in a line are separated by single spaces, so "d8h4" counts as one and an
                // empty line as none. Fewer plies than tokens would mean the explorer could not
                // play the line to its end.
                const size_t tokens = pv.empty() ? 0 : std::count(pv.begin(), pv.end(), ' ') + 1;
                EXPECT_EQ(PVLineExplorer::ReadLine(position.generate_fen(), pv).plies.size(), tokens) << i << ": " << pv;
            }
            const std::string played = rows[i][0]["playedMove"];
            // The move actually played, not the suggested one, leads on to the next row's
            // position. "f2f3" is split into its two squares; the final row has no played move, so
            // the replay ends there.
            if (!played.empty()) ASSERT_TRUE(position.make_move(*position.getMove(played.substr(0, 2), played.substr(2, 2), std::nullopt, true), false));
        }
    }
    EXPECT_TRUE(cast.empty()) << "no receiver, no messages";
    ClickInScene("UI Layer Portrait/Navigation/Btn First Move");
    WaitIdle();
    // At the start no move has been made, so there is nothing to judge and no arrow to draw.
    EXPECT_EQ(JudgementText(), "");
    EXPECT_EQ(ArrowCount(), 0);
    EXPECT_EQ(ScoreText(), "score: <b>" + rows[0][0]["score"].get<std::string>() + "</b>");
    const char* sans[] = {"f3", "e5", "g4", "Qh4#"};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        ClickInScene("UI Layer Portrait/Navigation/Btn Next Move");
        WaitIdle();
        // The judgement of move i comes from the row of the position before it, not from that of
        // the position now shown.
        const Json& before = rows[i - 1][0];
        const std::string judged = Name(before["judgement"].get<int>());
        EXPECT_NE(JudgementText().find(std::string("<b>") + sans[i - 1] + "</b> " + judged), std::string::npos)
            << JudgementText();
        EXPECT_EQ(BoardPlacement(), RulesPlacement());
        if (i == 2) {
            // Both sides have made one move by now: 60 - 3 + 2 = 59.
            EXPECT_EQ(PlayerStats::WhitePanel()->txtTimer->text(), "00:59");
            EXPECT_EQ(PlayerStats::BlackPanel()->txtTimer->text(), "00:59");
        }
    }
    // After the mate: the arrow d8h4, no "is best", no score text, the bar all Black's.
    EXPECT_TRUE(OnlyArrowIs("d8", "h4"));
    EXPECT_EQ(JudgementText().find("is best"), std::string::npos);
    EXPECT_EQ(ScoreText(), "");
    // The inset is Black's share of the bar, and 1080 is its whole length.
    EXPECT_NEAR(BarInset(), 1080, 1.0f);
    // The end of the game shows its result again, with its close icon.
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown && !TopMessageBox()->isAnimating; }));
    rt::InputSystem::ClickAt(CenterOf(TopMessageBox()->btnClose->GetSceneObject()));
    ASSERT_TRUE(AdvanceUntil([] { return !Dialog::GetTopMostShownDialog(); }));
    Advance(500);
    ClickInScene("UI Layer Portrait/Navigation/Btn Prev Move");
    WaitIdle();
    // One step back shows g4 judged by rows[2] and the score of rows[3], the mate in one that is
    // about to be played.
    EXPECT_NE(JudgementText().find("<b>g4</b> is a blunder"), std::string::npos) << JudgementText();
    EXPECT_EQ(ScoreText(), "Black mates in <b>1</b>");
    EXPECT_TRUE(cast.empty());

    // Connecting sends nothing by itself that the test relies on; the next step has to produce the
    // message.
    ChromeCast::isConnected = true;
    ClickInScene("UI Layer Portrait/Navigation/Btn Next Move");
    WaitIdle();
    bool analysisSent = false;
    for (const std::string& m : cast) analysisSent = analysisSent || m.find("setMoveAnalysis") != std::string::npos;
    EXPECT_TRUE(analysisSent) << "a connected receiver follows";
}

TEST_F(AnalysisServerTest, AnOnlineGameSendsNoPgnAndTheServerUsesTheOneItHolds) {
    const std::string uuid = "b5f7c1d2-0000-4000-8000-000000000001";
    // The server is given the game beforehand, since the request is going to arrive without its
    // moves.
    server_->Control("POST", "/analysis/games/" + uuid, {{"pgn", "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0"}});
    OpenAnalysis("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0", {}, 0, 0, uuid);
    ASSERT_TRUE(AnalyseButtonShown());
    ClickAnalyse();
    ASSERT_TRUE(AwaitReal([] { return Status() == "Analyzing..."; }));
    const Json queued = RequestsTo("analysis/queue");
    ASSERT_EQ(queued.size(), 1u);
    // The id lacks the "offline-" prefix, and the field is still sent but holds null.
    EXPECT_TRUE(Json::parse(queued[0]["body"].get<std::string>())["pgn"].is_null());
    ASSERT_TRUE(PollUntil([] { return GameData::GetGameAnalysis() != nullptr; }));
    // Seven half-moves give eight positions, the mated one included.
    EXPECT_EQ(GameData::GetGameAnalysis()->plyLines.size(), 8u);
    EXPECT_NE(JudgementText().find("Qxf7#"), std::string::npos);
}

TEST_F(AnalysisServerTest, RefusedQueuesAreRetriedFiveTimesThenReported) {
    OpenAnalysis("1. e4 e5 *");
    // Six failures cover the first request and its five retries, so none of them succeeds.
    server_->Control("POST", "/rest/fail", {{"route", "v3/analysis/queue"}, {"count", 6}, {"status", 503}});
    ClickAnalyse();
    EXPECT_FALSE(AnalyseButtonShown());
    for (size_t sent = 1; sent <= 6; ++sent) {
        // Waits without moving manual time; otherwise the retry's two seconds could run out during
        // the wait.
        ASSERT_TRUE(AwaitStill([&] { return RequestsTo("analysis/queue").size() >= sent; })) << sent;
        // Gives the refusal real time to reach the app, so that its two-second delay has begun
        // before the clock is moved.
        PumpStill(150);
        if (sent < 6) {
            // Stops one millisecond short of the delay, then leaves real time for an early retry
            // to be recorded. The single millisecond afterwards lets the due one go out.
            Advance(1999);
            PumpStill(60);
            EXPECT_EQ(RequestsTo("analysis/queue").size(), sent) << "a retry before 2 s";
            Advance(1);
        }
    }
    ASSERT_TRUE(AwaitReal([] { return TopMessageBox() != nullptr; }));
    EXPECT_EQ(TopMessageText(), "Something went wrong. Please try again.");
    EXPECT_TRUE(AnalyseButtonShown()) << "the user can ask again";
    // The count is still six after the message, so giving up has not sent another request.
    EXPECT_EQ(RequestsTo("analysis/queue").size(), 6u);
    EXPECT_FALSE(GameData::IsGameAnalysisInProgress());
}

TEST_F(AnalysisServerTest, AFailedCheckIsReportedAndTheButtonComesBack) {
    OpenAnalysis("1. e4 e5 *");
    ClickAnalyse();
    ASSERT_TRUE(AwaitReal([] { return Status() == "Analyzing..."; }));
    // Armed once the queue request has been accepted, so the failure hits the first check after
    // that.
    server_->Control("POST", "/rest/fail", {{"route", "v3/analysis/check"}, {"count", 1}, {"status", 500}});
    ASSERT_TRUE(PollUntil([] { return TopMessageBox() != nullptr; }, 3));
    EXPECT_EQ(TopMessageText(), "Something went wrong. Please try again.");
    EXPECT_TRUE(AdvanceUntil([] { return Status().empty(); }, 1000)) << "the progress line is gone";
    EXPECT_TRUE(AnalyseButtonShown());
    EXPECT_FALSE(GameData::GetGameAnalysis());
}

TEST_F(AnalysisServerTest, FinishedWithoutTheAnalysisThenWithIt) {
    OpenAnalysis("1. d4 d5 2. c4 *");
    // Makes the server report a finished analysis once without delivering it.
    Options({{"withoutAnalysisOnce", true}});
    ClickAnalyse();
    ASSERT_TRUE(AwaitReal([] { return Status() == "Analyzing..."; }));
    // Let the server finish first, so that the first finished check is the one without it.
    ASSERT_TRUE(AwaitReal([&] { return !StoredAnalysis(kUuid)["rows"].is_null(); })) << StoredAnalysis(kUuid).dump();
    // Finished without rows counts as 100% but not as done: the app stays in progress and goes on
    // checking, and a later check brings the analysis.
    ASSERT_TRUE(PollUntil([] { return Status() == "Analyzing: 100%"; }, 3));
    EXPECT_TRUE(GameData::IsGameAnalysisInProgress());
    EXPECT_FALSE(GameData::GetGameAnalysis());
    ASSERT_TRUE(PollUntil([] { return GameData::GetGameAnalysis() != nullptr; }, 3));
    EXPECT_NE(JudgementText().find("BOOK"), std::string::npos) << "the Queen's Gambit";
    EXPECT_NE(JudgementText().find("Queen's Gambit"), std::string::npos) << JudgementText();
}

TEST_F(AnalysisServerTest, WithoutTheFinalPositionsLineTheLastPositionShowsNoScore) {
    OpenAnalysis("1. e4 e5 2. Nf3 *");
    Options({{"leaveOutFinalLine", true}});
    ClickAnalyse();
    ASSERT_TRUE(PollUntil([] { return GameData::GetGameAnalysis() != nullptr; }));
    // Three half-moves have four positions, and with the final one left out three lines remain.
    EXPECT_EQ(GameData::GetGameAnalysis()->plyLines.size(), 3u);
    EXPECT_EQ(ScoreText(), "") << "no line for the shown position";
    EXPECT_EQ(JudgementText(), "") << "nothing past the lines";
    CloseControls();
    ClickInScene("UI Layer Portrait/Navigation/Btn Prev Move");
    WaitIdle();
    // At half-move 2 the score comes from rows[2], the last line there is, while e5 is judged by
    // the row before it.
    EXPECT_EQ(ScoreText(), "score: <b>" + StoredAnalysis(kUuid)["rows"][2][0]["score"].get<std::string>() + "</b>");
    EXPECT_NE(JudgementText().find("<b>e5</b>"), std::string::npos) << JudgementText();
}

// A check may take seconds; a tick meanwhile must not start a second one (whose late failure
// could undo an analysis that arrived through the other).
TEST_F(AnalysisServerTest, OneCheckAtATime) {
    OpenAnalysis("1. e4 e5 *");
    ClickAnalyse();
    ASSERT_TRUE(AwaitReal([] { return Status() == "Analyzing..."; }));
    // The check is held for 1500 ms of real time before it fails. Advancing manual time does not
    // shorten that, so the second tick falls within it.
    server_->Control("POST", "/rest/fail",
                     {{"route", "v3/analysis/check"}, {"count", 1}, {"status", 500}, {"delayMs", 1500}});
    Advance(2000);
    Scene()->OnTimer_2_Seconds();
    ASSERT_TRUE(AwaitReal([&] { return RequestsTo("analysis/check").size() == 1; }));
    Advance(2000);
    Scene()->OnTimer_2_Seconds();
    // 400 ms are enough for a second request to show up and still well inside the first one's
    // delay.
    PumpStill(400);
    EXPECT_EQ(RequestsTo("analysis/check").size(), 1u) << "no second check while one runs";
    // Now the delayed failure arrives and ends the analysis, so the tick that follows must not
    // send a check either.
    ASSERT_TRUE(AwaitReal([] { return TopMessageBox() != nullptr; }));
    Advance(2000);
    Scene()->OnTimer_2_Seconds();
    PumpStill(300);
    EXPECT_EQ(RequestsTo("analysis/check").size(), 1u) << "a failed analysis is not checked again";
}

TEST_F(AnalysisServerTest, ABookGameThenABlunderFromATaggedPgn) {
    OpenAnalysis("[Event \"Club\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 Qh4 4. Nxh4 *");
    ClickAnalyse();
    ASSERT_TRUE(PollUntil([] { return GameData::GetGameAnalysis() != nullptr; }));
    const Json rows = StoredAnalysis(kUuid)["rows"];
    ASSERT_EQ(rows.size(), 8u);
    CloseControls();
    // Half-move 5 is Bb5, the last one in the book; half-move 6 is Qh4, which loses the queen to
    // the knight on f3.
    UIInteractionsPlay::GoToPly(5);
    WaitIdle();
    EXPECT_EQ(JudgementText(), "<color=#C6C1B8><b>Bb5</b> BOOK</color>\nSpanish Game");
    EXPECT_EQ(ArrowCount(), 0);
    ClickInScene("UI Layer Portrait/Navigation/Btn Next Move");
    WaitIdle();
    EXPECT_EQ(rows[5][0]["judgement"], 4) << "stockfish: the queen is lost";
    // Position zero means that the text starts with the judgement; a second line naming the best
    // move may follow.
    EXPECT_EQ(JudgementText().find("<color=#FF4E4A><b>Qh4</b> is a blunder</color>"), 0u) << JudgementText() << rows.dump();
    EXPECT_EQ(ArrowCount(), 1);
}

}  // namespace
