// The version-3 REST client against the local server over TLS.
#include <gtest/gtest.h>

#include "chess/ChessRules.h"
#include "core/GameAnalysis.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/SceneLoadingTestStubs.h"
#include "net/APIv3.h"
#include "net/RestFixture.h"
#include "play/ScenePlay.h"
#include "runtime/CrashReporter.h"
#include "net/APIv5.h"
#include "net/PushNotifications.h"
#include "runtime/SceneObject.h"

namespace {

using apitest::Header;
using apitest::Json;
using apitest::kApiPassword;

class APIv3Test : public apitest::RestFixture {};

Json Fields(const Json& report) { return report["fields"]; }

TEST_F(APIv3Test, ReportProblemSendsItsFieldsWithAndWithoutThePlayScene) {
    struct Case {
        const char* name;
        bool playScene;
        Json fields;
    };
    // The fields are compared as a list of pairs, so their order counts as well. The "&" in the
    // message shows that the text is encoded: sent raw, it would split the form into another
    // field.
    const Case cases[] = {
        {"outside the play scene", false, Json::array({{"pass", kApiPassword}, {"message", "board froze & vanished"}})},
        {"in the play scene", true,
         Json::array({{"pass", kApiPassword},
                      {"message", "board froze & vanished"},
                      {"gameUUID", "6f1c2b2e-0000-4000-8000-00000000abcd"},
                      {"gameType", "PLAYER_VS_PLAYER_NETWORK"},
                      {"gameCode1", "123456"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        rt::CrashReporter::Clear();
        scenestubs::StubScenePlay* play = nullptr;
        if (c.playScene) {
            GameData::fields().gameUUID = "6f1c2b2e-0000-4000-8000-00000000abcd";
            GameData::fields().gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
            GameData::fields().gameCode1 = "123456";
            // The three game fields are expected only while a play scene exists. The stub has to
            // be found through SceneHandler, or this row would test the same thing as the first.
            play = rt::SceneObject::Create("ScenePlay")->AddComponent<scenestubs::StubScenePlay>();
            ASSERT_EQ(SceneHandler::GetScenePlay(), play);
        }
        EXPECT_EQ(Wait(APIv3::ReportProblem("board froze & vanished", 3)), 0);
        auto reports = server_.Control("GET", "/v3/reports");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Fields(reports[0]), c.fields);
        auto requests = RequestsTo("report-problem");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["method"], "POST");
        // The doubled slash is what the client really sends, and the comparison is exact.
        EXPECT_EQ(requests[0]["url"], "/api//v3/report-problem");
        EXPECT_EQ(Header(requests[0], "Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(rt::CrashReporter::GetUserMetadata("latestProblemReport"), "board froze & vanished");
        // The report is also logged as an exception, even though sending it succeeded.
        EXPECT_TRUE(HasLog(rt::LogLevel::EXCEPTION, "ReportProblem"));
        // The scene is destroyed and two frames are run, so that the object is gone before the
        // test goes on.
        if (play) rt::SceneObject::Destroy(play->GetSceneObject());
        Frames(2);
    }
    ExpectNothingSecretLogged();
}

TEST_F(APIv3Test, ReportProblemRetriesTwoSecondsApartAndGivesUp) {
    struct Case {
        const char* name;
        int failures;
        int result;
        size_t requests;
    };
    // The second argument of ReportProblem counts the retries after the first request, so 3 allows
    // four requests. Two failures leave the third request to succeed, while ten outlast them all.
    const Case cases[] = {
        {"answer on the third request", 2, 0, 3},
        {"no answer to any of 1 + 3", 10, -1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.Reset();
        rt::CrashReporter::Clear();
        FailNext("v3/report-problem", c.failures);
        auto task = APIv3::ReportProblem("stuck", 3);
        EXPECT_EQ(RunRetries(task, std::string("report-problem"), 2000), c.requests);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(RequestsTo("report-problem").size(), c.requests);
        // The crash report's metadata is written only once the server has accepted the report.
        EXPECT_EQ(rt::CrashReporter::GetUserMetadata("latestProblemReport").has_value(), c.result == 0);
    }
}

TEST_F(APIv3Test, ReportProblemCountsOnlyATrueSuccess) {
    // A refusal (wrong password), a short body and "success" as text are all failures.
    setenv("CHESSAPP_API_PASSWORD", "otherpass1", 1);
    // Changing the environment has no effect by itself: the settings are read again by Reload. The
    // right password is put back before the loop below, so that there only the reply bodies can
    // cause the failure.
    rt::DeploymentSettings::Reload();
    EXPECT_EQ(Wait(APIv3::ReportProblem("x", 0)), -1);
    setenv("CHESSAPP_API_PASSWORD", kApiPassword, 1);
    rt::DeploymentSettings::Reload();
    for (const std::string body : {"{}", R"({"success":"true"})"}) {
        SCOPED_TRACE(body);
        // The status is 200 in both rows, so it is the body alone that decides. With no retries
        // allowed, the single bad reply is the final answer.
        FailNext("v3/report-problem", 1, 200, body);
        EXPECT_EQ(Wait(APIv3::ReportProblem("x", 0)), -1);
    }
    EXPECT_FALSE(rt::CrashReporter::GetUserMetadata("latestProblemReport").has_value());
}

// ---- hosting ----

TEST_F(APIv3Test, HostingSendsTheHostFormOnlyInAStateThatAllowsIt) {
    SignIn(SeedAccount("Host"));
    for (GameStates state : {GameStates::AWAITING_JOIN, GameStates::IN_PROGRESS}) {
        SCOPED_TRACE(ToString(state));
        GameData::fields().state = state;
        // -2 means the state of the game forbids hosting. The "(1)" in the log marks the check
        // made before anything is sent; the "(2)" further down belongs to the check after the
        // reply.
        EXPECT_EQ(Wait(APIv3::HostGameAsync(true, 600, 600, "white")), -2);
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, std::string("HostGameAsync called when GameData.GetState() is ") +
                                                  ToString(state) + " (1)"));
    }
    EXPECT_TRUE(RequestsTo("/v3/host").empty()) << "nothing is sent";

    GameData::fields().state = GameStates::ENDED;
    // The form carries the developer mode, so it is fixed here to make "devMode" predictable.
    Game::SetDeveloperMode(false);
    EXPECT_EQ(Wait(APIv3::HostGameAsync(true, 600, 180.5f, "black")), 0) << "hosted and joined";
    auto games = Games();
    ASSERT_EQ(games.size(), 1u);
    // Every value goes out as text: booleans as "True" and "False", and seconds without needless
    // decimals, so 600 stays "600" while 180.5 keeps its fraction.
    const Json expected = Json::array({{"pass", kApiPassword},
                                       {"deviceId", "N/A"},
                                       {"provider", std::to_string(static_cast<int>(PushNotifications::GetPushNotificationsProvider()))},
                                       {"appId", "com.quelsan.chess"},
                                       {"pnVersion", "2"},
                                       {"devMode", "False"},
                                       {"appVersionCode", std::to_string(Game::APP_VERSION_CODE)},
                                       {"platform", std::to_string(static_cast<int>(Game::GetPlatform()))},
                                       {"isPublic", "True"},
                                       {"initialWhiteTimerSeconds", "600"},
                                       {"initialBlackTimerSeconds", "180.5"},
                                       {"hostColor", "black"}});
    EXPECT_EQ(games[0]["hostForm"], expected);
    const std::string code1 = std::to_string(games[0]["gameCode1"].get<int64_t>());
    EXPECT_EQ(code1.size(), 6u) << "six-digit codes";
    ExpectNothingSecretLogged();
}

TEST_F(APIv3Test, HostingSignsInAGuestFirst) {
    // Signed out with no tokens: a guest account is made and signed in, then the game hosted
    // with the guest's token.
    ASSERT_FALSE(Zandrovia::User::HasAnonymousUserToken());
    EXPECT_EQ(Wait(APIv3::HostGameAsync(false, 0, 0, "random")), 0) << "hosted and joined";
    ASSERT_TRUE(Zandrovia::User::HasAnonymousUserToken());
    auto hosts = RequestsTo("/v3/host");
    ASSERT_EQ(hosts.size(), 1u);
    // The token in the host request has to be the new guest's, which proves that the sign-in
    // finished before the form was sent.
    EXPECT_EQ(Header(hosts[0], "Authorization"), "Bearer " + Zandrovia::User::authTokenAnonymous);
    // The join leaves the hosted game's codes, its gaming server and per-game token in GameData.
    auto games = Games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(GameData::GetGameUUID(), games[0]["gameUUID"].get<std::string>());
    // The server stores the codes as numbers and GameData keeps them as text, hence the
    // conversion.
    EXPECT_EQ(GameData::GetGameCode1(), std::to_string(games[0]["gameCode1"].get<int64_t>()));
    EXPECT_EQ(GameData::GetGameCode2(), std::to_string(games[0]["gameCode2"].get<int64_t>()));
    EXPECT_EQ(GameData::GetState(), GameStates::AWAITING_JOIN);
    EXPECT_EQ(GameData::GetGamingServerDomain(), "127.0.0.1:" + std::to_string(server_.Port()));
    ASSERT_TRUE(GameData::GetUserAuthToken().has_value());
    EXPECT_FALSE(GameData::GetUserAuthToken()->empty());
    auto joins = RequestsTo("/join");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["url"], "/api//v7/game/" + games[0]["gameUUID"].get<std::string>() + "/join");
    // While it awaits its opponent, hosting again sends nothing.
    EXPECT_EQ(Wait(APIv3::HostGameAsync(false, 0, 0, "random")), -2);
    // The first hosting left the state at AWAITING_JOIN, so the second call is turned away by the
    // state check and the count stays at one.
    EXPECT_EQ(RequestsTo("/v3/host").size(), 1u);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "HostGameAsync called when GameData.GetState() is AWAITING_JOIN (1)"));
    ExpectNothingSecretLogged(Zandrovia::User::authTokenAnonymous);
    // Checks the log for the per-game token as well, which is a different secret from the
    // account's token above.
    ExpectNothingSecretLogged(*GameData::GetUserAuthToken());

    // No guest can be made and no one signs in: no game is hosted.
    Wait(GameData::Reset(std::nullopt, std::nullopt));
    // GameData was reset so that the old state does not answer -2, and now the guest's tokens go
    // too. The call then has to make a new guest, fails on the refused connection and gives -1
    // without sending a host request.
    Zandrovia::User::ResetForTests();
    EndpointRefusesConnections();
    EXPECT_EQ(Wait(APIv3::HostGameAsync(false, 0, 0, "random")), -1);
    EXPECT_EQ(RequestsTo("/v3/host").size(), 1u);
}

TEST_F(APIv3Test, HostingRefusedOrOvertaken) {
    SignIn(SeedAccount("Host"));
    FailNext("v3/host", 1, 200, R"({"success":false,"code":"BUSY"})");
    // -15 stands for a reply that arrived but is no usable success, unlike -1 for not getting as
    // far as hosting.
    EXPECT_EQ(Wait(APIv3::HostGameAsync(false, 0, 0, "random")), -15);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, R"(HostGameSync error: {"success":false,"code":"BUSY"})"));
    // A success that names no game is no answer either.
    FailNext("v3/host", 1, 200, R"({"success":true,"gameUUID":7})");
    // The reply says success, but its gameUUID is a number instead of a string, so there is no
    // game to join.
    EXPECT_EQ(Wait(APIv3::HostGameAsync(false, 0, 0, "random")), -15);

    // A game started while the host request was out wins: nothing is joined.
    FailNext("v3/host", 1, 200, R"({"success":true,"gameUUID":"g-1"})", 300);
    auto task = APIv3::HostGameAsync(false, 0, 0, "random");
    // The request must have left before the state changes, or the first check would already
    // refuse. It is the third in this test, after the two that got -15. The delayed reply leaves
    // time for the change.
    ASSERT_TRUE(AwaitStill([&] { return RequestsTo("/v3/host").size() == 3; }));
    GameData::fields().state = GameStates::IN_PROGRESS;
    EXPECT_EQ(Wait(std::move(task)), -2);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "HostGameAsync called when GameData.GetState() is IN_PROGRESS (2)"));
}

TEST_F(APIv3Test, SettersChangeTheHostedGameWithItsCodesReadForEachTry) {
    SignIn(SeedAccount("Host"));
    const Json game = HostGame();
    ASSERT_TRUE(game.is_object());
    // The two clocks, the increment, the colour and the Chess960 switch go out in one call, and
    // each is then looked up in the game the server has stored.
    EXPECT_TRUE(Wait(APIv3::SetGamePropertiesAsync(300, 240, 3, "black", true, "")));
    auto stored = Games().back();
    EXPECT_EQ(stored["initialTimerSeconds"], Json({{"white", 300}, {"black", 240}}));
    EXPECT_EQ(stored["incrementTimerSeconds"], 3);
    EXPECT_EQ(stored["hostColor"], "black");
    EXPECT_EQ(stored["isChess960"], "True");

    // The first try names a game the server does not know; the codes are right by the retry.
    const std::string code1 = *GameData::GetGameCode1();
    // A wrong code makes the server refuse the first try. The right one is kept in code1 for the
    // retry.
    GameData::fields().gameCode1 = "111111";
    const size_t before = RequestsTo("/v3/host").size();
    auto task = APIv3::SetHostColorAsync("white");
    // Waits for the first request to arrive, so that its body has surely been built with 111111
    // before the code is corrected.
    ASSERT_TRUE(AwaitStill([&] { return RequestsTo("/v3/host").size() == before + 1; }));
    PumpStill(150);
    GameData::fields().gameCode1 = code1;
    // The retry is due two seconds after the failure. The short pump before this lets the refusal
    // come in first, so that the wait has begun when the clock is moved on.
    Advance(2000);
    ASSERT_TRUE(AwaitStill([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.Result());
    auto tries = RequestsTo("/v3/host");
    ASSERT_EQ(tries.size(), before + 2);
    // The two bodies differ in the code, so the setter reads GameData anew for each try and does
    // not reuse the first form.
    EXPECT_NE(tries[before]["body"].get<std::string>().find("gameCode1=111111&"), std::string::npos);
    EXPECT_NE(tries[before + 1]["body"].get<std::string>().find("gameCode1=" + code1 + "&"), std::string::npos);
    EXPECT_EQ(Games().back()["hostColor"], "white");
}

TEST_F(APIv3Test, ASetterAgainstARefusedConnectionTriesSixTimesTwoSecondsApart) {
    Game::SetDeveloperMode(true);
    SignIn("acct-x");
    GameData::fields().gameCode1 = "123456";
    GameData::fields().gameCode2 = "99";
    EndpointRefusesConnections();
    auto task = APIv3::SetGameTypeAsync(true, "");
    // Nothing reaches the server here, so its request list cannot be counted. The reports of a
    // lost connection are counted instead: one for the first try and one for each of five retries.
    EXPECT_EQ(RunRetries(task, [&] { return LostRestApiReports(); }, 2000), 6u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "SetGamePropertiesAsync error: "));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "SendRequestAsync: url: https://127.0.0.1:1/api//v3/host method: PUT"));
    ExpectNothingSecretLogged("acct-x");
    // The mode is static and would otherwise carry over into the following tests.
    Game::SetDeveloperMode(false);
}

TEST_F(APIv3Test, AnUnknownPropertyIsAProgrammingErrorAndSendsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a debug build the statement must abort, and it runs in a child process whose log is not
    // visible here. With NDEBUG it runs in this process and has to return false without sending
    // anything, which is why the log is checked only in that build.
    EXPECT_DEBUG_DEATH(
        {
            auto task = APIv3::SetGamePropertiesAsync({{"hostColor", "white"}, {"chatEnabled", "True"}}, 0);
            EXPECT_TRUE(task.IsCompleted());
            EXPECT_FALSE(task.Result());
        },
        "");
    // "hostColor" is a known property, but it must not be sent on its own either: one unknown name
    // stops the whole call.
    EXPECT_TRUE(RequestsTo("/v3/host").empty());
#ifdef NDEBUG
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR,
                       "Property chatEnabled is not handled properly! Make sure it's set in GameData also"));
#endif
}

TEST_F(APIv3Test, SpectatorSwitch) {
    const std::string host = SeedAccount("Host");
    SignIn(host);
    ASSERT_TRUE(HostGame().is_object());
    EXPECT_EQ(Wait(APIv3::ToggleSpectatorAccessAsync(true)), 0);
    EXPECT_EQ(Games().back()["allowSpectators"], true);

    SignIn(SeedAccount("NotTheHost"));
    // The server's refusal comes back as its code, 403, and the stored switch keeps the value the
    // host gave it.
    EXPECT_EQ(Wait(APIv3::ToggleSpectatorAccessAsync(false)), 403);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "ToggleSpectatorAccessAsync error: "));
    EXPECT_EQ(Games().back()["allowSpectators"], true);

    // A refusal that names no code is no answer, never "done".
    FailNext("v3/host", 1, 200, R"({"success":false})");
    EXPECT_EQ(Wait(APIv3::ToggleSpectatorAccessAsync(false)), -1);
    FailNext("v3/host", 1, 200, R"({"success":false,"code":"x"})");
    // The code "x" is not a number, so it cannot be passed on and the result is -1. Taking it for
    // 0 would tell the caller that the switch was made.
    EXPECT_EQ(Wait(APIv3::ToggleSpectatorAccessAsync(false)), -1);

    EndpointRefusesConnections();
    EXPECT_EQ(Wait(APIv3::ToggleSpectatorAccessAsync(false)), -1);
}

TEST_F(APIv3Test, DevHostedGameCode) {
    EXPECT_EQ(Wait(APIv3::GetDevHostedGameCode()), 0) << "no game hosted from this device";
    SignIn(SeedAccount("Host"));
    const Json game = HostGame();
    // A device with a hosted game gets that game's first code. The 0 above means the server
    // answered that there is none, and -1 below means there was no usable answer.
    EXPECT_EQ(Wait(APIv3::GetDevHostedGameCode()), game["gameCode1"].get<int>());
    // A code that is not an integer makes the reply unusable.
    FailNext("v3/get-dev-hosted-gamecode", 1, 200, R"({"success":true,"gameCode1":"12x"})");
    EXPECT_EQ(Wait(APIv3::GetDevHostedGameCode()), -1);
    FailNext("v3/get-dev-hosted-gamecode", 1, 200, "{}");
    EXPECT_EQ(Wait(APIv3::GetDevHostedGameCode()), -1) << "shorter than 5 characters";
    EndpointRefusesConnections();
    EXPECT_EQ(Wait(APIv3::GetDevHostedGameCode()), -1);
}

// ---- leaderboard and ping ----

TEST_F(APIv3Test, LeaderBoardPages) {
    SignIn(SeedAccount("Reader"));
    auto page = Wait(APIv3::GetLeaderBoard(std::nullopt, 20, -10));
    ASSERT_TRUE(page.has_value());
    // The page asked for was -10, yet the answer is page 1: a page below the range is brought up
    // to the first.
    EXPECT_EQ((*page)["currentPage"], 1);
    EXPECT_TRUE((*page)["users"].is_array());
    EXPECT_GE((*page)["totalPages"].get<int>(), 1);
    FailNext("v5/leaderboard/:cc", 1, 200, R"({"success":false,"code":1})");
    // A refusal and a lost connection look the same to the caller, namely no page.
    EXPECT_FALSE(Wait(APIv3::GetLeaderBoard("DE", 20, 1)).has_value());
    EndpointRefusesConnections();
    EXPECT_FALSE(Wait(APIv3::GetLeaderBoard("DE", 20, 1)).has_value());
}

TEST_F(APIv3Test, PingOncePerIntervalAndNotWhileOtherRequestsGoOut) {
    auto wall = std::make_shared<ChessUtils::DateTime>(ChessUtils::Now());
    // The lambda shares ownership of the time, so it can be read for as long as the clock stays
    // installed, and moving *wall moves the client's clock.
    ChessUtils::SetWallClock([wall] { return *wall; });
    // lastServerPing is static and may hold the time of an earlier test. Set an hour back, it
    // makes the first call ping at once.
    APIv3::lastServerPing = *wall - std::chrono::hours(1);
    const int interval = RemoteConfig::Get_pingIntervalSeconds();
    // Called every second, as the one-second timer does.
    for (int second = 0; second < 2 * interval + 5; ++second) {
        // The result is true as well in the seconds when no ping is due, so callers cannot tell
        // from it whether a request was sent.
        EXPECT_TRUE(Wait(APIv3::PingServer()));
        *wall += std::chrono::seconds(1);
    }
    // With an interval of 30, for example, the loop would run for 65 seconds and ping at 0, 30 and
    // 60; the extra 5 seconds leave room to notice a ping too many.
    EXPECT_EQ(RequestsTo("/ping").size(), 3u) << "at 0, at the interval and at twice it";

    server_.Reset();
    for (int second = 0; second < 2 * interval + 5; ++second) {
        // Another request goes out just before each check, so the server has been contacted within
        // the interval every time and no ping becomes due.
        Wait(APIv5::GetCountries());
        EXPECT_TRUE(Wait(APIv3::PingServer()));
        *wall += std::chrono::seconds(1);
    }
    EXPECT_TRUE(RequestsTo("/ping").empty());
    // Gives the real clock back, since the replacement holds for the whole process.
    ChessUtils::SetWallClock(nullptr);
}

// ---- analysis ----

constexpr const char* kGamePgn = "[Event \"t\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 *\n";

// The play scene must not declare its own event of this name: it would hide the interface's, and
// the check's Raise would reach no one who subscribed on the scene.
static_assert(std::is_same_v<decltype(&ScenePlay::onAnalysisReady),
                             rt::Event<std::shared_ptr<GameAnalysis>> IScenePlay::*>);

// A play scene that listens for finished analyses the way real subscribers do. It keeps every one
// it receives, so an event raised twice shows up as two entries.
class AnalysisScene : public scenestubs::StubScenePlay {
public:
    std::vector<std::shared_ptr<GameAnalysis>> received;
    void Awake() override {
        StubScenePlay::Awake();
        // The subscription is handed to KeepSubscription because the handler captures this scene
        // and must stay connected after Awake returns.
        KeepSubscription(onAnalysisReady.Subscribe([this](std::shared_ptr<GameAnalysis> a) { received.push_back(a); }));
    }
};

TEST_F(APIv3Test, AnalysisQueuedThenCheckedUntilItArrives) {
    SignIn(SeedAccount("Analyst"));
    auto* scene = rt::SceneObject::Create("ScenePlay")->AddComponent<AnalysisScene>();
    const std::string uuid = "offline-3b1c";
    ASSERT_EQ(Wait(APIv3::AnalyzeGameQueue(uuid, std::string(kGamePgn), 5)), 0);
    EXPECT_TRUE(GameData::IsGameAnalysisInProgress());
    int progress = 0, checks = 0;
    // Ends at 100 percent or after 600 checks, so an analysis that never finishes fails the test
    // instead of hanging it.
    while (progress < 100 && checks < 600) {
        progress = Wait(APIv3::AnalyzeGameCheck(uuid));
        // A negative result is a failed check. It has to stop the test here, as the loop condition
        // alone would go on asking.
        ASSERT_GE(progress, 0);
        ++checks;
        if (progress < 100) {
            EXPECT_TRUE(GameData::IsGameAnalysisInProgress());
            Pump(20);  // the server's engines work meanwhile
        }
    }
    ASSERT_EQ(progress, 100);
    EXPECT_GE(checks, 3) << "progress climbs over a few checks";
    // The flag falls only when the analysis itself has arrived, together with the event and the
    // entry in GameData checked next.
    EXPECT_FALSE(GameData::IsGameAnalysisInProgress());
    auto analysis = GameData::GetGameAnalysis();
    ASSERT_TRUE(analysis);
    ASSERT_EQ(scene->received.size(), 1u);
    // The scene and GameData hold the same object, not two equal ones.
    EXPECT_EQ(scene->received[0], analysis);
    EXPECT_EQ(analysis->gameUUID, uuid);

    ChessRules rules;
    ASSERT_TRUE(rules.load_pgn(std::string(kGamePgn)));
    auto history = rules.getHistory();
    // The game has ten half-moves, so eleven lines are expected: one before each move and one for
    // the final position.
    ASSERT_EQ(analysis->plyLines.size(), history.size() + 1) << "one line per position, the final one too";
    ASSERT_TRUE(analysis->plyLines.back().has_value());
    EXPECT_EQ(analysis->plyLines.back()->playedMove, "") << "nothing is played from the final position";
    for (size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(analysis->plyLines[i].has_value());
        // The played move is written as origin and target square, so the opening move e4 reads
        // "e2e4".
        EXPECT_EQ(analysis->plyLines[i]->playedMove,
                  ChessRules::getLabelForSquareValue(history[i].move.from) + ChessRules::getLabelForSquareValue(history[i].move.to));
        EXPECT_FALSE(analysis->plyLines[i]->bestMove.empty());
    }
    ASSERT_TRUE(GameData::GetUsedOpenings().has_value());
    EXPECT_FALSE(GameData::GetUsedOpenings()->empty());
    ExpectNothingSecretLogged();
}

TEST_F(APIv3Test, AnalysisChecksThatChangeNothingOrFail) {
    // Nothing queued: no request.
    GameData::SetGameAnalysisInProgress(false);
    // The flag in GameData decides whether the server is asked at all; while it is down, the call
    // gives -1 at once.
    EXPECT_EQ(Wait(APIv3::AnalyzeGameCheck("g")), -1);
    EXPECT_TRUE(RequestsTo("analysis").empty());

    // Finished, but the analysis is not in the reply yet: the flag stays for the next check.
    GameData::SetGameAnalysisInProgress(true);
    // Progress 100 without the analysis is not the end: the caller gets 100, but keeping the flag
    // up is what allows another check to fetch the result.
    FailNext("v3/analysis/check", 1, 200, R"({"success":true,"progress":100})");
    EXPECT_EQ(Wait(APIv3::AnalyzeGameCheck("g")), 100);
    EXPECT_TRUE(GameData::IsGameAnalysisInProgress());
    EXPECT_FALSE(GameData::GetGameAnalysis());

    // A failed check ends the analysis.
    FailNext("v3/analysis/check", 1, 503);
    EXPECT_EQ(Wait(APIv3::AnalyzeGameCheck("g")), -1);
    // After a failure the flag is down, so further checks send nothing until an analysis is queued
    // again.
    EXPECT_FALSE(GameData::IsGameAnalysisInProgress());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "AnalyzeGameCheck failed: "));
}

TEST_F(APIv3Test, AnalysisQueueRetriesThenGivesUp) {
    // Set beforehand so that the check below shows the flag being cleared by the failure, not
    // merely never set.
    GameData::SetGameAnalysisInProgress(true);
    FailNext("v3/analysis/queue", 10, 503);
    auto task = APIv3::AnalyzeGameQueue("g", std::nullopt, 2);
    // Two retries make three requests, two seconds apart. The ten failures prepared outlast them,
    // so the result is -1.
    EXPECT_EQ(RunRetries(task, std::string("analysis/queue"), 2000), 3u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), -1);
    EXPECT_FALSE(GameData::IsGameAnalysisInProgress());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "AnalyzeGameQueue failed: "));
    // The missing PGN is written as null.
    EXPECT_EQ(RequestsTo("analysis/queue")[0]["body"],
              std::string(R"({"pass":")") + kApiPassword + R"(","gameUUID":"g","pgn":null})");
}

TEST(APIv3Pass, IsADeploymentSettingOfTenLowerCaseLettersAndDigits) {
    unsetenv("CHESSAPP_API_PASSWORD");
    rt::DeploymentSettings::Reload();
    // Without the environment variable a built-in value is used. Only its length and characters
    // are checked, so the test need not spell it out.
    const std::string builtIn = APIv3::API_PASS();
    EXPECT_EQ(builtIn.size(), 10u);
    EXPECT_EQ(builtIn.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    setenv("CHESSAPP_API_PASSWORD", "abcdefghij", 1);
    rt::DeploymentSettings::Reload();
    EXPECT_EQ(APIv3::API_PASS(), "abcdefghij");
    // Removes the variable and reloads, so that the value set here does not stay in force after
    // the test.
    unsetenv("CHESSAPP_API_PASSWORD");
    rt::DeploymentSettings::Reload();
}

}  // namespace
