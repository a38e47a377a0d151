// The version-5 REST client against the local server over TLS.
#include <gtest/gtest.h>

#include "chess/ChessRules.h"
#include "net/APIv5.h"
#include "net/RestFixture.h"

namespace {

using apitest::Header;
using apitest::Json;
using Rematch = APIv5::RESPONSE_CODE_REMATCH_OFFER;
using Offer = APIv7::OFFER_DRAW_RESPONSE_CODES;
using Reply = APIv7::REPLY_DRAW_RESPONSE_CODES;

// Each test has one signed-in account at a time. A test that needs the other player calls SignIn
// again with that player's token, and the calls after it go out as that player.
class APIv5Test : public apitest::RestFixture {
protected:
    // A game in progress between the signed-in host and a guest; the host is signed in after.
    Json GameInProgress(std::string* guestToken = nullptr) {
        // The host signs in before HostGame because HostGame takes no token. The guest's token
        // goes straight to JoinAsGuest, so joining does not change who is signed in.
        const std::string host = SeedAccount("Host");
        SignIn(host);
        Json game = HostGame();
        const std::string guest = SeedAccount("Guest");
        JoinAsGuest(std::to_string(game["gameCode1"].get<int64_t>()), guest);
        if (guestToken) *guestToken = guest;
        return game;
    }
};

TEST_F(APIv5Test, RematchOfferCodes) {
    std::string guest;
    const std::string uuid = GameInProgress(&guest)["gameUUID"];
    EXPECT_EQ(Wait(APIv5::RematchOffer("no-such-game")), Rematch::NOT_FOUND);
    // The game is put into an ended state directly on the server, before the first offer made on
    // it.
    server_.Control("POST", "/games/" + uuid, {{"state", 7}});  // White resigned
    EXPECT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::OK);
    // A refusal with a code gives the code, whatever "success" says.
    EXPECT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::REMATCH_ALREADY_OFFERED);
    // A refusal without a code must not read as OK.
    FailNext("v5/game/:uuid/rematch/offer", 1, 200, R"({"success":false})");
    // The status is 200 here, so only the body can turn the result into an error.
    EXPECT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::GENERAL_ERROR);
    FailNext("v5/game/:uuid/rematch/offer", 1, 200, R"({"success":true,"code":"x"})");
    EXPECT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::GENERAL_ERROR) << "a code of the wrong type";

    // The guest declines for a reason, sent as the form.
    SignIn(guest);
    // The host made the offer, so the guest has to be signed in before answering it.
    auto declined = Wait(APIv5::RematchOfferDecline(uuid, "BROKEN"));
    ASSERT_TRUE(declined.has_value());
    EXPECT_TRUE(declined->success);
    auto decline = RequestsTo("/rematch/decline").back();
    EXPECT_EQ(decline["body"], "reason=BROKEN");
    EXPECT_EQ(Header(decline, "Content-Type"), "application/x-www-form-urlencoded");
    // Only one game was hosted in this test, so index 0 is that game. This reads what the server
    // stored, not just what was sent.
    EXPECT_EQ(Games()[0]["rematchDeclines"][0]["reason"], "BROKEN");
    // The decline used up the offer, so accepting now comes too late. The optional still holds a
    // value: empty means no usable reply, while success == false carries the server's own refusal
    // and its code.
    auto late = Wait(APIv5::RematchOfferAccept(uuid));
    ASSERT_TRUE(late.has_value()) << "a refusal is passed on";
    EXPECT_FALSE(late->success);
    EXPECT_EQ(late->code, APIv5::RESPONSE_CODE_REMATCH_OFFER_REPLY::REMATCH_OFFER_EXPIRED);

    // With no connection, RematchOffer has only its enum to report through and gives
    // GENERAL_ERROR, whereas the accept call returns an empty optional.
    EndpointRefusesConnections();
    EXPECT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::GENERAL_ERROR);
    EXPECT_FALSE(Wait(APIv5::RematchOfferAccept(uuid)).has_value());
}

TEST_F(APIv5Test, RematchAcceptedStartsANewGame) {
    std::string guest;
    const std::string uuid = GameInProgress(&guest)["gameUUID"];
    server_.Control("POST", "/games/" + uuid, {{"state", 6}});
    // An offer must be standing before the guest can accept it, so the test stops here if this
    // fails.
    ASSERT_EQ(Wait(APIv5::RematchOffer(uuid)), Rematch::OK);
    SignIn(guest);
    auto accepted = Wait(APIv5::RematchOfferAccept(uuid));
    ASSERT_TRUE(accepted.has_value());
    EXPECT_TRUE(accepted->success);
    EXPECT_FALSE(accepted->rematchGameUUID.empty());
    // The returned id is looked up as well, which shows that it names a real game, already running
    // without a further join.
    auto state = Wait(APIv5::GetGameState(accepted->rematchGameUUID));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->gameState.state, GAME_STATES_SERVER::IN_PROGRESS);
}

TEST_F(APIv5Test, GameStateLeaveAndCancel) {
    const Json game = GameInProgress();
    const std::string uuid = game["gameUUID"];
    auto state = Wait(APIv5::GetGameState(uuid));
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->success);
    EXPECT_EQ(state->gameUUID, uuid);
    // Both codes are compared as decimal text, so the integer type of the field does not matter.
    EXPECT_EQ(std::to_string(state->gameCode1), std::to_string(game["gameCode1"].get<int64_t>()));
    EXPECT_EQ(state->gameState.state, GAME_STATES_SERVER::IN_PROGRESS);
    // A field of the wrong type makes the reply unusable; it never throws.
    FailNext("v5/game/:uuid/state", 1, 200, R"({"success":true,"gameCode1":"12x"})");
    EXPECT_FALSE(Wait(APIv5::GetGameState(uuid)).has_value());
    // Nulls keep the defaults.
    FailNext("v5/game/:uuid/state", 1, 200, R"({"success":true,"gameUUID":null,"gameCode1":null})");
    auto nulls = Wait(APIv5::GetGameState(uuid));
    ASSERT_TRUE(nulls.has_value());
    EXPECT_EQ(nulls->gameCode1, 0);

    // Cancelling is for a game still waiting for an opponent. The refusal leaves this one running,
    // which is why LeaveGame succeeds next.
    EXPECT_FALSE(Wait(APIv5::HostGameCancel(uuid))) << "the game has started";
    EXPECT_TRUE(Wait(APIv5::LeaveGame(uuid)));
    // Leaving a running game counts as resigning it. The host is the one signed in and plays
    // White, hence WHITE_RESIGN.
    EXPECT_EQ(Wait(APIv5::GetGameState(uuid))->gameState.state, GAME_STATES_SERVER::WHITE_RESIGN);
    EXPECT_FALSE(Wait(APIv5::LeaveGame(uuid))) << "already over";

    // The second half needs a game that nobody has joined, so it starts over with a new host and
    // calls no JoinAsGuest.
    server_.Reset();
    SignIn(SeedAccount("Host2"));
    const std::string waiting = HostGame()["gameUUID"];
    EXPECT_TRUE(Wait(APIv5::HostGameCancel(waiting)));
    EndpointRefusesConnections();
    // The two bool calls give the same false for a lost connection as for a refusal by the server,
    // so a caller cannot tell the two apart.
    EXPECT_FALSE(Wait(APIv5::HostGameCancel(waiting)));
    EXPECT_FALSE(Wait(APIv5::LeaveGame(waiting)));
    EXPECT_FALSE(Wait(APIv5::GetGameState(waiting)).has_value());
}

// The 3 passed to OfferDraw counts retries after the first request, so at most 1 + 3 = 4 requests
// go out. A 503 or a body without a usable answer leads to another try, while a refusal that has a
// code ends the retries at once.
TEST_F(APIv5Test, DrawsRetryOneSecondApartUntilAnswered) {
    std::string guest;
    const std::string uuid = GameInProgress(&guest)["gameUUID"];
    struct Case {
        const char* name;
        int failures;
        int status;
        std::string body;
        size_t requests;
        Offer result;
    };
    // The order of the cases matters because they share one game. The first never gets past the
    // 503s, so no offer is recorded. The second fails once and then reaches the server, which
    // records the offer. The third also gets through on its second request and finds that offer
    // still pending.
    const Case cases[] = {
        {"503 to all four", 10, 503, "", 4, Offer::NETWORK_ERROR},
        {"an answer on the second request", 1, 503, "", 2, Offer::OK},
        {"a body of four characters is no answer", 1, 200, "{ }\n", 2, Offer::ANOTHER_OFFER_STILL_PENDING},
        {"a refusal without a code is no answer", 10, 200, R"({"success":false})", 4, Offer::NETWORK_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request log grows across the cases, so each one counts from its own start: 0, 4, 6
        // and 8 for the four cases in turn.
        const size_t before = RequestsTo("/draw/offer").size();
        // Ten failures are more than the four possible requests, so such a case never gets a real
        // answer. Six of them are then left over, which is what the reset at the end of the loop
        // clears.
        FailNext("v5/game/:uuid/draw/offer", c.failures, c.status, c.body);
        auto task = APIv5::OfferDraw(uuid, 3);
        // The task is started without waiting for it, so that RunRetries can step through the 1000
        // ms pauses and count the requests made.
        EXPECT_EQ(RunRetries(task, [&] { return RequestsTo("/draw/offer").size() - before; }, 1000), c.requests);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.result);
        // Whatever is left of the switch must not reach the next case.
        FailNext("v5/game/:uuid/draw/offer", 0);
    }
}

// The steps build on each other: a reply with no offer, the host's offer, the host replying to it,
// then the guest accepting. Zero retries means a single request.
TEST_F(APIv5Test, DrawReplies) {
    std::string guest;
    const std::string uuid = GameInProgress(&guest)["gameUUID"];
    EXPECT_EQ(Wait(APIv5::ReplyDraw(uuid, true, 0)), Reply::NO_APPLICABLE_DRAW_OFFER);
    ASSERT_EQ(Wait(APIv5::OfferDraw(uuid, 0)), Offer::OK);
    EXPECT_EQ(Wait(APIv5::ReplyDraw(uuid, true, 0)), Reply::REPLYING_OWN_OFFER);
    SignIn(guest);
    EXPECT_EQ(Wait(APIv5::ReplyDraw(uuid, true, 3)), Reply::OK);
    EXPECT_EQ(RequestsTo("/draw/reply").back()["body"], "accepted=1");
    // An accepted draw is stored under the side that offered it, here White, the host. That state
    // is final, so the guest's own offer below is refused.
    EXPECT_EQ(Wait(APIv5::GetGameState(uuid))->gameState.state, GAME_STATES_SERVER::DRAW_OFFERED_BY_WHITE);
    EXPECT_EQ(Wait(APIv5::OfferDraw(uuid, 0)), Offer::GAME_NOT_IN_PROGRESS);
}

TEST_F(APIv5Test, PuzzlesAreLegalMatesSentForTheLevel) {
    SignIn(SeedAccount("Solver"));
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        auto reply = Wait(APIv5::GetPuzzles(level), 30000);
        ASSERT_TRUE(reply.has_value());
        EXPECT_TRUE(reply->success);
        EXPECT_EQ(reply->code, APIv5::ApiResponse_Codes_Puzzles::OK);
        ASSERT_FALSE(reply->puzzles.empty());
        for (const auto& p : reply->puzzles) {
            SCOPED_TRACE(p.fen);
            EXPECT_EQ(ChessRules::validate_fen(p.fen), 0);
            // The line is legal from the position, where the losing side moves first, and ends in
            // mate after at least 2N half-moves.
            ChessRules rules(p.fen);
            // The side to move is the one that gets mated, so if White is to move, whiteWins must
            // be false.
            EXPECT_NE(rules.isWhiteTurn(), p.whiteWins);
            int plies = 0;
            std::string line = p.pv;
            // Splits the line at single spaces. For "g8h8 d1d8", find gives 4, the move is "g8h8"
            // and at becomes 5; the next find gives npos, so the rest is the move and at becomes
            // 9, the size, which ends the loop.
            for (size_t at = 0; at < line.size();) {
                size_t end = line.find(' ', at);
                std::string uci = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
                at = end == std::string::npos ? line.size() : end + 1;
                std::optional<PieceTypes> promotion;
                // A fifth character, as in "e7e8q", names the promotion piece. An unknown letter
                // makes at() throw, so it cannot pass as a plain move.
                if (uci.size() == 5) promotion = ChessRules::String2PieceTypes.at(uci.substr(4, 1));
                auto move = rules.getMove(uci.substr(0, 2), uci.substr(2, 2), promotion, false);
                ASSERT_TRUE(move.has_value()) << uci;
                // The move is played on the same board, so the next one is looked up in the
                // position it leaves. Going on after a failed move would test the wrong position.
                ASSERT_TRUE(rules.make_move(*move, false).has_value()) << uci;
                ++plies;
            }
            EXPECT_GE(plies, 2 * level);
            // The losing side moves first and the winning side gives mate, so the count is even;
            // level 3 needs at least 6.
            EXPECT_EQ(plies % 2, 0);
            EXPECT_TRUE(rules.in_checkmate());
        }
    }
    // The loop ended with level 3, so the newest request carries that level.
    auto request = RequestsTo("get-puzzles").back();
    EXPECT_EQ(request["body"], R"({"selectedLevel":3})");
    EXPECT_EQ(Header(request, "Content-Type"), "application/json");

    auto solved = Wait(APIv5::MarkPuzzleSolved(101));
    ASSERT_TRUE(solved.has_value());
    EXPECT_EQ(solved->code, APIv5::ApiResponse_Codes_Puzzles::OK);
    // An unknown puzzle still gets a reply with a code; only a failed connection or an unreadable
    // body leaves the optional empty.
    auto unknown = Wait(APIv5::MarkPuzzleSolved(99999));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_FALSE(unknown->success);
    EXPECT_EQ(unknown->code, APIv5::ApiResponse_Codes_Puzzles::NOT_FOUND);
    EndpointRefusesConnections();
    EXPECT_FALSE(Wait(APIv5::GetPuzzles(1)).has_value());
}

TEST_F(APIv5Test, Countries) {
    // No account is signed in for this test.
    auto countries = Wait(APIv5::GetCountries());
    ASSERT_TRUE(countries.has_value());
    EXPECT_TRUE(countries->success);
    ASSERT_FALSE(countries->countries.empty());
    for (const auto& c : countries->countries) EXPECT_EQ(c.iso2.size(), 2u) << c.name;
    // One malformed entry makes the whole reply unusable, as a wrong type anywhere does.
    FailNext("countries", 1, 200, R"({"success":true,"countries":[{"id":"one","name":"X","iso2":"XX"}]})");
    EXPECT_FALSE(Wait(APIv5::GetCountries()).has_value());
    EndpointRefusesConnections();
    EXPECT_FALSE(Wait(APIv5::GetCountries()).has_value());
}

}  // namespace
