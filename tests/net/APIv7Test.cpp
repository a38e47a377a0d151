// The version-7 REST client: the join on the main endpoint, then the gaming server it names.
#include <gtest/gtest.h>

#include "net/APIv7.h"
#include "net/RestFixture.h"

namespace {

using apitest::Header;
using apitest::Json;
using Join = GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN;
using Offer = APIv7::OFFER_DRAW_RESPONSE_CODES;
using Reply = APIv7::REPLY_DRAW_RESPONSE_CODES;

// Calls to the gaming server take their token and domain from GameData::fields(), not from the
// signed-in account. Tests therefore choose who is acting by setting userAuthToken there.
class APIv7Test : public apitest::RestFixture {};

TEST_F(APIv7Test, JoinByCodeNamesTheGamingServerAndAPerGameToken) {
    const std::string host = SeedAccount("Host");
    SignIn(host);
    const Json game = HostGame();
    const std::string code1 = std::to_string(game["gameCode1"].get<int64_t>());

    SignIn(SeedAccount("Guest"));
    auto join = Wait(APIv7::JoinGame(code1));
    ASSERT_TRUE(join.has_value());
    EXPECT_TRUE(join->success);
    EXPECT_EQ(join->code, Join::JOINED_AS_PLAYER);
    // The local server plays both roles, so the domain it names is its own address with the port.
    EXPECT_EQ(join->gamingServerDomain, "127.0.0.1:" + std::to_string(server_.Port()));
    EXPECT_FALSE(join->userAuthToken.empty());
    ASSERT_TRUE(join->gameData.has_value());
    EXPECT_EQ(join->gameData->gameUUID, game["gameUUID"]);
    EXPECT_EQ(join->gameData->gameState.state, GAME_STATES_SERVER::IN_PROGRESS);
    auto request = RequestsTo("/join").back();
    // The raw URL is compared whole, so the double slash after "api" is part of what is expected.
    EXPECT_EQ(request["url"], "/api//v7/game/" + code1 + "/join");
    EXPECT_EQ(request["method"], "PUT");

    // A third user may watch only once the host allows it.
    SignIn(SeedAccount("Watcher"));
    // This join goes by the game's UUID instead of its numeric code; JoinGame takes either.
    auto refused = Wait(APIv7::JoinGame(game["gameUUID"]));
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->success);
    EXPECT_EQ(refused->code, Join::SPECTATORS_NOT_ALLOWED);
    EXPECT_EQ(Wait(APIv7::JoinGame("000000"))->code, Join::INVALID_GAME);

    // The per-game token, not the account's, opens the game on the gaming server.
    GameData::fields().gamingServerDomain = join->gamingServerDomain;
    // The test copies the domain and token over from the join reply itself before calling the
    // gaming server.
    GameData::fields().userAuthToken = join->userAuthToken;
    auto state = Wait(APIv7::GetGameState(game["gameUUID"]));
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->success);
    EXPECT_EQ(Header(RequestsTo("/state").back(), "Authorization"), "Bearer " + join->userAuthToken);
    // Only the token changes here, so the refusal can come from nothing else. It arrives as a
    // readable reply with success == false, not as an empty optional.
    GameData::fields().userAuthToken = Zandrovia::User::authTokenRegisteredUser;
    auto withAccountToken = Wait(APIv7::GetGameState(game["gameUUID"]));
    ASSERT_TRUE(withAccountToken.has_value());
    EXPECT_FALSE(withAccountToken->success);
    ExpectNothingSecretLogged(join->userAuthToken);

    EndpointRefusesConnections();
    EXPECT_FALSE(Wait(APIv7::JoinGame(code1)).has_value());
}

TEST_F(APIv7Test, DrawsAndLeavingOnTheGamingServer) {
    SignIn(SeedAccount("Host"));
    const Json game = HostGame();
    const std::string uuid = game["gameUUID"];
    // The host joins their own game by UUID, before the guest does, to obtain a per-game token as
    // well.
    const std::string hostToken = JoinAsGuest(uuid, Zandrovia::User::authTokenRegisteredUser)["token"];
    const Json guest = JoinAsGuest(std::to_string(game["gameCode1"].get<int64_t>()), SeedAccount("Guest"));

    GameData::fields().userAuthToken = hostToken;
    EXPECT_EQ(Wait(APIv7::OfferDraw(uuid, 3)), Offer::OK);
    // The pending offer is a real answer with a code, so the three allowed retries are not used.
    EXPECT_EQ(Wait(APIv7::OfferDraw(uuid, 3)), Offer::ANOTHER_OFFER_STILL_PENDING);
    GameData::fields().userAuthToken = guest["token"].get<std::string>();
    EXPECT_EQ(Wait(APIv7::ReplyDraw(uuid, false, 3)), Reply::OK);
    EXPECT_EQ(RequestsTo("/draw/reply").back()["body"], "accepted=0");
    // The guest leaves, which ends the game, so leaving a second time is refused.
    EXPECT_TRUE(Wait(APIv7::LeaveGame(uuid)));
    EXPECT_FALSE(Wait(APIv7::LeaveGame(uuid)));

    // ReplyDraw(uuid, true, 3) against 503s: four requests a second apart, then NETWORK_ERROR.
    FailNext("v7/game/:uuid/draw/reply", 10, 503);
    // The earlier decline is already in the log, so the count starts at 1 and ends at 5, a
    // difference of 4. The game is over by now, but the 503s answer before that could matter.
    const size_t before = RequestsTo("/draw/reply").size();
    auto task = APIv7::ReplyDraw(uuid, true, 3);
    EXPECT_EQ(RunRetries(task, [&] { return RequestsTo("/draw/reply").size() - before; }, 1000), 4u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), Reply::NETWORK_ERROR);
    EXPECT_EQ(RequestsTo("/draw/reply").back()["body"], "accepted=1");
}

// The domain comes from the join reply; only a host name or an IP literal with an optional port
// may receive the per-game token.
TEST_F(APIv7Test, HostileGamingServerDomainsSendNothing) {
    // Each entry breaks the host-and-port form in its own way: a path, query, fragment or user
    // part, a blank, an empty label, a leading hyphen, an unclosed bracket, a missing port, a port
    // above 65535, or a line break that would start another header. After "evil.test/x?", for
    // example, anything appended would become a query string.
    const char* hostile[] = {"evil.test/x?", "a@b", "", " ", "127.0.0.1:443/../", "host:99999", "host:",
                             "ex ample.test", "a..b", "-bad.test", "[::1", "x#y", "127.0.0.1\r\nX: y"};
    for (const char* domain : hostile) {
        SCOPED_TRACE(domain);
        EXPECT_FALSE(APIv7::IsValidGamingServerDomain(domain));
        GameData::fields().gamingServerDomain = domain;
        // A token is set so that a missing one cannot be the reason why nothing is sent.
        GameData::fields().userAuthToken = "game-token";
        // All four calls are tried, since each has to check the domain itself and report failure
        // in its own type: an empty optional, false or NETWORK_ERROR.
        EXPECT_FALSE(Wait(APIv7::GetGameState("g")).has_value());
        EXPECT_FALSE(Wait(APIv7::LeaveGame("g")));
        EXPECT_EQ(Wait(APIv7::OfferDraw("g", 3)), Offer::NETWORK_ERROR);
        EXPECT_EQ(Wait(APIv7::ReplyDraw("g", true, 3)), Reply::NETWORK_ERROR);
    }
    GameData::fields().gamingServerDomain.reset();
    EXPECT_FALSE(Wait(APIv7::GetGameState("g")).has_value()) << "no domain at all";
    // This test never signs in or hosts a game, so the whole request log must be empty, retries
    // included.
    EXPECT_TRUE(server_.Requests().empty());
    // Accepted forms include upper case, a hyphen inside a label, and an IPv6 literal in brackets
    // with a port.
    for (const char* domain : {"gs1.example.test", "127.0.0.1:8443", "localhost", "[::1]:443", "GS-2.Example"})
        EXPECT_TRUE(APIv7::IsValidGamingServerDomain(domain)) << domain;
}

TEST_F(APIv7Test, AHostileDomainInTheJoinReplyIsReadButNeverUsed) {
    SignIn(SeedAccount("Host"));
    const Json game = HostGame();
    // The domain has to be set before the guest joins, because the join reply carries it.
    server_.Control("POST", "/games/gaming-domain", {{"domain", "evil.test/steal?"}});
    SignIn(SeedAccount("Guest"));
    auto join = Wait(APIv7::JoinGame(std::to_string(game["gameCode1"].get<int64_t>())));
    // The join still succeeds with such a domain; it is the later call that checks it.
    ASSERT_TRUE(join.has_value());
    GameData::fields().gamingServerDomain = join->gamingServerDomain;
    GameData::fields().userAuthToken = join->userAuthToken;
    // Signing in and joining have already sent requests, so the log is compared with its size at
    // this point instead of with zero.
    const size_t before = server_.Requests().size();
    EXPECT_FALSE(Wait(APIv7::GetGameState(game["gameUUID"])).has_value());
    EXPECT_EQ(server_.Requests().size(), before);
}

}  // namespace
