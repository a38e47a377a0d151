// Every operation of the three REST clients as it reaches the local server: method, raw URL,
// body kind and content type, field and member order, and which token it carries.
#include <gtest/gtest.h>

#include <functional>

#include "net/APIv3.h"
#include "net/APIv5.h"
#include "net/APIv7.h"
#include "net/RestFixture.h"

namespace {

using apitest::Header;
using apitest::Json;
using apitest::kApiPassword;

// Drives the client functions of APIv3, APIv5 and APIv7 against the fixture's local server and
// compares what the server recorded with tables of expected requests. The first test signs in a
// host, hosts a game and lets a guest join, then runs the table from top to bottom on that one
// game, matching each call to the record it added. The second sends awkward path arguments and
// compares the raw URLs. Results of the calls are not examined: they are detached, and the
// server's record is the evidence. The last test needs no server and checks how booleans and
// floats are written as form text.
class RestOperationsTest : public apitest::RestFixture {};

// Decides which Content-Type the loop expects: none at all for NONE, the form type for both
// EMPTY_FORM and FORM, the JSON type for JSON. The body text is compared separately, so an empty
// form differs from no form only by its header.
enum class Body { NONE, EMPTY_FORM, FORM, JSON };

// One row of the table. `run` only starts the call and returns; the loop then waits for the
// request to arrive. Lambdas that need the UUID or a code capture it by value.
struct Operation {
    const char* name;
    std::function<void()> run;
    std::string method;
    std::string url;  // as it arrived, "https://127.0.0.1:<port>" left out
    Body kind;
    std::string body;
    bool gameToken;  // the per-game token rather than the account's
};

TEST_F(RestOperationsTest, EveryOperationSendsItsMethodUrlBodyAndToken) {
    // Developer mode logs more (failed requests with their URL); still nothing secret.
    Game::SetDeveloperMode(true);
    // The order matters: HostGame sends its request as the signed-in user, so the account must be
    // signed in first. This token is also the one expected on every row whose gameToken is false.
    const std::string account = SeedAccount("Host");
    SignIn(account);
    const Json game = HostGame();
    ASSERT_TRUE(game.is_object());
    const std::string uuid = game["gameUUID"];
    const std::string code1 = std::to_string(game["gameCode1"].get<int64_t>());
    const std::string code2 = std::to_string(game["gameCode2"].get<int64_t>());
    // JoinAsGuest swaps in the guest's token for the join only and then restores the host's.
    // Afterwards the account is still the host, while GameData holds the per-game token and gaming
    // server domain from the guest's join reply.
    const Json joined = JoinAsGuest(code1, SeedAccount("Guest"));
    ASSERT_TRUE(joined.is_object());
    const std::string gameToken = joined["token"];
    ASSERT_FALSE(gameToken.empty());
    ASSERT_EQ(joined["domain"], "127.0.0.1:" + std::to_string(server_.Port()));
    const std::string pass = std::string("pass=") + kApiPassword;
    // The code pair as the host calls send it. It is a separate piece because its place varies:
    // right after the password in most rows, but after allowSpectators in
    // ToggleSpectatorAccessAsync.
    const std::string game3 = "&gameCode1=" + code1 + "&gameCode2=" + code2;

    // URLs and bodies are compared as raw text, so the double slash in "/api//v3" and the order of
    // form fields are part of the expectation. The rows share one hosted game and the state in
    // GameData, so keep those that leave, resign or cancel at the end.
    const Operation ops[] = {
        {"GetDevHostedGameCode", [] { APIv3::GetDevHostedGameCode().Detach(); }, "POST",
         "/api//v3/get-dev-hosted-gamecode", Body::FORM, pass + "&deviceId=N%2FA", false},
        {"SetGamePropertiesAsync",
         [] { APIv3::SetGamePropertiesAsync(300, 180.5f, 2, "black", true, "8/8 w").Detach(); }, "PUT", "/api//v3/host",
         Body::FORM,
         pass + game3 +
             "&initialWhiteTimerSeconds=300&initialBlackTimerSeconds=180.5&incrementTimerSeconds=2&hostColor=black"
             "&isChess960=True&initialFen=8%2F8+w",
         false},
        {"SetGameTimerAsync", [] { APIv3::SetGameTimerAsync(600, 600, 0).Detach(); }, "PUT", "/api//v3/host",
         Body::FORM, pass + game3 + "&initialWhiteTimerSeconds=600&initialBlackTimerSeconds=600&incrementTimerSeconds=0",
         false},
        {"SetGameTypeAsync", [] { APIv3::SetGameTypeAsync(false, "").Detach(); }, "PUT", "/api//v3/host", Body::FORM,
         pass + game3 + "&isChess960=False&initialFen=", false},
        {"SetHostColorAsync", [] { APIv3::SetHostColorAsync("random").Detach(); }, "PUT", "/api//v3/host", Body::FORM,
         pass + game3 + "&hostColor=random", false},
        {"ToggleSpectatorAccessAsync", [] { APIv3::ToggleSpectatorAccessAsync(true).Detach(); }, "PUT",
         "/api//v3/host", Body::FORM, pass + "&allowSpectators=True" + game3, false},
        {"GetLeaderBoard", [] { APIv3::GetLeaderBoard("DE", 20, 2).Detach(); }, "GET",
         "/api//v5/leaderboard/DE?&pageSize=20&page=2", Body::NONE, "", false},
        {"PingServer",
         [] {
             // Requests to the product domain move this timestamp, and the rows above have just
             // sent some. Setting it back an hour makes the ping start from an old value, as SetUp
             // does for the whole test.
             APIv3::lastServerPing = ChessUtils::Now() - std::chrono::hours(1);
             APIv3::PingServer().Detach();
         },
         "POST", "/api//ping", Body::EMPTY_FORM, "", false},
        {"AnalyzeGameQueue", [uuid] { APIv3::AnalyzeGameQueue(uuid, "1. e4 *", 0).Detach(); }, "POST",
         "/api//v3/analysis/queue", Body::JSON,
         std::string(R"({"pass":")") + kApiPassword + R"(","gameUUID":")" + uuid + R"(","pgn":"1. e4 *"})", false},
        {"AnalyzeGameCheck",
         [uuid] {
             // The check is started with an analysis marked as running; SetUp leaves this flag
             // false.
             GameData::SetGameAnalysisInProgress(true);
             APIv3::AnalyzeGameCheck(uuid).Detach();
         },
         "POST", "/api//v3/analysis/check", Body::FORM, "gameUUID=" + uuid + "&" + pass, false},
        {"ReportProblem", [] { APIv3::ReportProblem("a b", 0).Detach(); }, "POST", "/api//v3/report-problem",
         Body::FORM, pass + "&message=a+b", false},
        {"APIv5::RematchOffer", [uuid] { APIv5::RematchOffer(uuid).Detach(); }, "POST",
         "/api//v5/game/" + uuid + "/rematch/offer", Body::NONE, "", false},
        {"APIv5::RematchOfferAccept", [uuid] { APIv5::RematchOfferAccept(uuid).Detach(); }, "PUT",
         "/api//v5/game/" + uuid + "/rematch/accept", Body::NONE, "", false},
        {"APIv5::RematchOfferDecline", [uuid] { APIv5::RematchOfferDecline(uuid, "BROKEN").Detach(); }, "PUT",
         "/api//v5/game/" + uuid + "/rematch/decline", Body::FORM, "reason=BROKEN", false},
        {"APIv5::GetPuzzles", [] { APIv5::GetPuzzles(1).Detach(); }, "POST", "/api//v5/get-puzzles", Body::JSON,
         R"({"selectedLevel":1})", false},
        {"APIv5::MarkPuzzleSolved", [] { APIv5::MarkPuzzleSolved(101).Detach(); }, "POST",
         "/api//v5/puzzle/101/solved", Body::NONE, "", false},
        {"APIv5::GetGameState", [uuid] { APIv5::GetGameState(uuid).Detach(); }, "GET",
         "/api//v5/game/" + uuid + "/state", Body::NONE, "", false},
        {"APIv5::OfferDraw", [uuid] { APIv5::OfferDraw(uuid, 0).Detach(); }, "PUT",
         "/api//v5/game/" + uuid + "/draw/offer", Body::EMPTY_FORM, "", false},
        {"APIv5::ReplyDraw", [uuid] { APIv5::ReplyDraw(uuid, false, 0).Detach(); }, "PUT",
         "/api//v5/game/" + uuid + "/draw/reply", Body::FORM, "accepted=0", false},
        {"APIv5::GetCountries", [] { APIv5::GetCountries().Detach(); }, "GET", "/api//countries", Body::EMPTY_FORM, "",
         false},
        {"APIv7::JoinGame", [code1] { APIv7::JoinGame(code1).Detach(); }, "PUT", "/api//v7/game/" + code1 + "/join",
         Body::EMPTY_FORM, "", false},
        {"APIv7::GetGameState", [uuid] { APIv7::GetGameState(uuid).Detach(); }, "GET",
         "/api/v7/game/" + uuid + "/state", Body::NONE, "", true},
        {"APIv7::OfferDraw", [uuid] { APIv7::OfferDraw(uuid, 0).Detach(); }, "PUT",
         "/api/v7/game/" + uuid + "/draw/offer", Body::EMPTY_FORM, "", true},
        {"APIv7::ReplyDraw", [uuid] { APIv7::ReplyDraw(uuid, true, 0).Detach(); }, "PUT",
         "/api/v7/game/" + uuid + "/draw/reply", Body::FORM, "accepted=1", true},
        {"APIv7::LeaveGame", [uuid] { APIv7::LeaveGame(uuid).Detach(); }, "PUT", "/api/v7/game/" + uuid + "/leave",
         Body::EMPTY_FORM, "", true},
        {"APIv5::LeaveGame", [uuid] { APIv5::LeaveGame(uuid).Detach(); }, "PUT", "/api//v5/game/" + uuid + "/resign",
         Body::EMPTY_FORM, "", false},
        {"APIv5::HostGameCancel", [uuid] { APIv5::HostGameCancel(uuid).Detach(); }, "DELETE",
         "/api//v5/game/" + uuid + "/host", Body::NONE, "", false},
    };
    // Each row must add exactly one record. With `before` records present, the row's own request
    // is at index `before`, for example index 5 when five were there.
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        const size_t before = server_.Requests().size();
        op.run();
        ASSERT_TRUE(AwaitStill([&] { return server_.Requests().size() > before; }));
        // Gives a surplus request 20 ms of real time to show up before the count is taken. The
        // manual clock stands still meanwhile, so a wait measured on it does not run out.
        PumpStill(20);
        const Json all = server_.Requests();
        // An ASSERT, since the next line indexes the record and the comparisons below mean nothing
        // if it is not this row's.
        ASSERT_EQ(all.size(), before + 1) << "one request per operation";
        const Json& r = all[before];
        EXPECT_EQ(r["method"], op.method);
        EXPECT_EQ(r["url"], op.url);
        EXPECT_EQ(r["body"], op.body);
        const auto type = Header(r, "Content-Type");
        switch (op.kind) {
            case Body::NONE: EXPECT_EQ(type, std::nullopt); break;
            case Body::EMPTY_FORM:
            case Body::FORM: EXPECT_EQ(type, "application/x-www-form-urlencoded"); break;
            case Body::JSON: EXPECT_EQ(type, "application/json"); break;
        }
        // The two tokens come from different sign-ins, so a call that picked the wrong one fails
        // here.
        EXPECT_EQ(Header(r, "Authorization"), "Bearer " + (op.gameToken ? gameToken : account));
    }
    // Called once per token because it takes one at a time; the password is searched for in both
    // calls. It runs while developer mode is still on, after all the rows have logged.
    ExpectNothingSecretLogged(account);
    ExpectNothingSecretLogged(gameToken);
    // RestFixture's own SetUp and TearDown leave this process-wide setting alone, so the test puts
    // it back itself.
    Game::SetDeveloperMode(false);
}

// Values from documents, pushes and typing are one path segment each: nothing in them reaches
// another path (and so takes a token there), while valid values pass unchanged.
TEST_F(RestOperationsTest, PathArgumentsAreEncodedAsOneSegment) {
    SignIn(SeedAccount("Host"));
    // Set by hand instead of through a join: only the URL is compared here, so the game need not
    // exist and the token can be any text.
    GameData::fields().gamingServerDomain = "127.0.0.1:" + std::to_string(server_.Port());
    GameData::fields().userAuthToken = "game-token";
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string url;
    };
    // Reserved characters become percent codes: "12 3%4" gives "12%203%254". Dots stay as they are
    // inside a longer segment, but an argument that is exactly ".." becomes "%2E%2E", as it would
    // otherwise be a step up the path. The leaderboard rows also show that page -10 adds no page
    // field, and that an empty country differs from none by one slash.
    const Case cases[] = {
        {"a UUID with a slash and a query", [] { APIv5::GetGameState("x/../../profile/me?a=b#c").Detach(); },
         "/api//v5/game/x%2F..%2F..%2Fprofile%2Fme%3Fa%3Db%23c/state"},
        {"a UUID of two dots", [] { APIv5::RematchOffer("..").Detach(); }, "/api//v5/game/%2E%2E/rematch/offer"},
        {"a code with a space and a percent", [] { APIv7::JoinGame("12 3%4").Detach(); },
         "/api//v7/game/12%203%254/join"},
        {"a gaming-server UUID", [] { APIv7::GetGameState("a/b").Detach(); }, "/api/v7/game/a%2Fb/state"},
        {"a country", [] { APIv3::GetLeaderBoard("DE/../x?", 5, -10).Detach(); },
         "/api//v5/leaderboard/DE%2F..%2Fx%3F?&pageSize=5"},
        {"an empty country still adds the slash", [] { APIv3::GetLeaderBoard("", 20, -10).Detach(); },
         "/api//v5/leaderboard/?&pageSize=20"},
        {"no country", [] { APIv3::GetLeaderBoard(std::nullopt, 20, -10).Detach(); }, "/api//v5/leaderboard?&pageSize=20"},
        {"a valid UUID unchanged", [] { APIv5::GetGameState("6f1c2b2e-0a1b-4c2d-8e3f-00000000abcd").Detach(); },
         "/api//v5/game/6f1c2b2e-0a1b-4c2d-8e3f-00000000abcd/state"},
        {"a six-digit code unchanged", [] { APIv7::JoinGame("654321").Detach(); }, "/api//v7/game/654321/join"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server_.Requests().size();
        c.run();
        ASSERT_TRUE(AwaitStill([&] { return server_.Requests().size() > before; }));
        EXPECT_EQ(server_.Requests()[before]["url"], c.url);
    }
}

// A plain TEST without the fixture, as these functions only turn a value into text.
TEST(RestFormText, BooleansAndFloats) {
    EXPECT_EQ(APIv3::FormBool(true), "True");
    EXPECT_EQ(APIv3::FormBool(false), "False");
    struct Case { float value; const char* text; };
    // The shortest plain decimal is expected: no trailing zeros (600), no float noise (0.1f is
    // "0.1") and no exponent (1e10f is written with all eleven digits).
    const Case cases[] = {{600, "600"}, {180.5f, "180.5"}, {0, "0"}, {0.1f, "0.1"}, {-3.25f, "-3.25"}, {1e10f, "10000000000"}};
    for (const auto& c : cases) EXPECT_EQ(APIv3::FormFloat(c.value), c.text) << c.value;
}

}  // namespace
