// The REST clients' tests: the local server over TLS (the server clients' fixture) with the API
// password and the product domain set, frames that take no manual time for timing checks, and
// helpers over the requests the server recorded.
#pragma once

#include <stdlib.h>
#include <strings.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/RemoteConfig.h"
#include "net/User.h"
#include "net/APIv3.h"
#include "net/APIv7.h"
#include "runtime/CrashReporter.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/net/NetSettings.h"
#include "support/ApiServerFixture.h"

namespace apitest {

using Json = nlohmann::json;

inline constexpr const char* kApiPassword = "t3stpass9z";

inline std::optional<std::string> Header(const Json& request, const std::string& name) {
    for (const auto& h : request["headers"]) {
        std::string n = h[0];
        if (strcasecmp(n.c_str(), name.c_str()) == 0) return h[1].get<std::string>();
    }
    return std::nullopt;
}

class RestFixture : public rt::test::ApiServerFixture {
protected:
    void SetUp() override {
        // Before the server starts: it checks "pass" against the same setting.
        setenv("CHESSAPP_API_PASSWORD", kApiPassword, 1);
        setenv("CHESSAPP_PRODUCT_DOMAIN", "127.0.0.1", 1);
        rt::DeploymentSettings::Reload();
        rt::CrashReporter::Clear();
        ApiServerFixture::SetUp();
        // The game data outlives a test within one process: start each from an empty game.
        auto& f = GameData::fields();
        f.state = GameStates::NOT_STARTED;
        f.gameUUID.reset();
        f.gameCode1.reset();
        f.gameCode2.reset();
        f.gamingServerDomain.reset();
        f.userAuthToken.reset();
        GameData::SetGameAnalysisInProgress(false);
        GameData::SetGameAnalysis(nullptr, {});
        APIv3::lastServerPing = ChessUtils::Now() - std::chrono::hours(1);
    }
    void TearDown() override {
        ApiServerFixture::TearDown();
        unsetenv("CHESSAPP_API_PASSWORD");
        unsetenv("CHESSAPP_PRODUCT_DOMAIN");
        rt::DeploymentSettings::Reload();
        rt::CrashReporter::Clear();
    }

    // A signed-in account on the server: its token (seeded through the accounts' control call
    // when the server has it; else any token names a guest of its own).
    std::string SeedAccount(const std::string& displayName) {
        auto r = server_.Control("POST", "/accounts/seed", {{"displayName", displayName}});
        if (r.is_object() && r.contains("token")) return r["token"].get<std::string>();
        return "acct-" + displayName;
    }
    // The current user signs in with the token (registered, with a guest token kept too).
    void SignIn(const std::string& token) {
        Zandrovia::User::authTokenAnonymous = "guest-" + token;
        Zandrovia::User::authTokenRegisteredUser = token;
        Zandrovia::User::GetCurrentUser()->loggedIn = true;
    }
    // The server's record of the games it holds.
    Json Games() { return server_.Control("GET", "/games"); }
    // A game the signed-in user hosts, its codes in GameData as the join would leave them.
    Json HostGame() {
        // A game joined earlier in the test would refuse the new host request.
        Wait(GameData::Reset(std::nullopt, std::nullopt));
        auto result = Wait(APIv3::HostGameAsync(false, 600, 600, "white"));
        EXPECT_EQ(result, 0) << "hosted, then joined as the host";
        auto games = Games();
        EXPECT_FALSE(games.empty());
        if (games.empty()) return Json();
        Json game = games.back();
        GameData::fields().gameUUID = game["gameUUID"].get<std::string>();
        GameData::fields().gameCode1 = std::to_string(game["gameCode1"].get<int64_t>());
        GameData::fields().gameCode2 = std::to_string(game["gameCode2"].get<int64_t>());
        return game;
    }
    // The per-game token and this server as the gaming server, as the join reply gives them.
    Json JoinAsGuest(const std::string& code, const std::string& guestToken) {
        const std::string saved = Zandrovia::User::authTokenRegisteredUser;
        Zandrovia::User::authTokenRegisteredUser = guestToken;
        auto join = Wait(APIv7::JoinGame(code));
        Zandrovia::User::authTokenRegisteredUser = saved;
        if (!join) return Json();
        GameData::fields().gamingServerDomain = join->gamingServerDomain;
        GameData::fields().userAuthToken = join->userAuthToken;
        return Json{{"code", static_cast<int>(join->code.value_or(
                                 GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN::UNKNOWN))},
                    {"domain", join->gamingServerDomain},
                    {"token", join->userAuthToken}};
    }

    // Frames that take no time on the manual clock, with real time between them for the I/O
    // thread, until the condition holds; false after realMs. Timing tests wait with this.
    bool AwaitStill(const std::function<bool()>& condition, int realMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        for (;;) {
            if (condition()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            rt::RuntimeAccess::RunFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    void PumpStill(int realMs) {
        AwaitStill([] { return false; }, realMs);
    }
    // Runs an operation that retries every delayMs to its end: each request must go out exactly
    // delayMs after the answer to the previous one on the manual clock. The number sent.
    template <class T>
    size_t RunRetries(rt::Task<T>& task, const std::function<size_t()>& sentSoFar, int delayMs, size_t maxRequests = 12) {
        size_t sent = 0;
        while (sent < maxRequests) {
            EXPECT_TRUE(AwaitStill([&] { return sentSoFar() > sent || task.IsCompleted(); }));
            sent = sentSoFar();
            // The answer reaches the client, which either ends or starts its wait (generous real
            // time: the machine may be busy).
            PumpStill(150);
            if (task.IsCompleted()) break;
            Advance(delayMs - 1);
            PumpStill(60);
            EXPECT_EQ(sentSoFar(), sent) << "a retry before " << delayMs << " ms";
            if (sentSoFar() != sent) break;
            Advance(1);
        }
        EXPECT_TRUE(AwaitStill([&] { return task.IsCompleted(); }));
        return sentSoFar();
    }
    template <class T>
    size_t RunRetries(rt::Task<T>& task, const std::string& urlPart, int delayMs, size_t maxRequests = 12) {
        return RunRetries(task, [&] { return RequestsTo(urlPart).size(); }, delayMs, maxRequests);
    }
    // The endpoint leads to a port where nothing listens.
    void EndpointRefusesConnections() {
        setenv(rt::DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), "https://127.0.0.1:1/api/", 1);
        rt::DeploymentSettings::Reload();
        RemoteConfig::Init();
    }
    size_t LostRestApiReports() {
        return static_cast<size_t>(
            Game::GetCntTimesConnectionProblemHasBeenReported(Game::NetworkConnectionProblems::LOST_REST_API));
    }

    // Recorded requests whose URL contains the text.
    Json RequestsTo(const std::string& part) {
        Json out = Json::array();
        for (const auto& r : server_.Requests())
            if (r["url"].get<std::string>().find(part) != std::string::npos) out.push_back(r);
        return out;
    }
    // The next `count` requests to the route pattern fail with the status (and body).
    void FailNext(const std::string& route, int count, int status = 503, const std::string& body = "",
                  int delayMs = 0) {
        server_.Control("POST", "/rest/fail",
                        {{"route", route}, {"count", count}, {"status", status}, {"body", body}, {"delayMs", delayMs}});
    }
    std::string Base() const { return server_.BaseUrl(); }

    // No log line holds the API password or the token.
    void ExpectNothingSecretLogged(const std::string& token = "") {
        for (const auto& e : Logged()) {
            EXPECT_EQ(e.message.find(kApiPassword), std::string::npos) << e.message;
            if (!token.empty()) {
                EXPECT_EQ(e.message.find(token), std::string::npos) << e.message;
            }
        }
    }

};

}  // namespace apitest
