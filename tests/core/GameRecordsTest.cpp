// Reading the server's network-game document and profile records.
#include "core/GameRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nlohmann::json;

// The sample puts the awkward shapes in one document: a code beyond 32 bits, a flag sent as text,
// fractional seconds, a null player, a null entry among the spectators and an unknown member.
// FromJSON has to accept all of it, so "somethingNew" checks that unknown members are ignored
// instead of failing the read.
const char* kFullGame = R"({
  "gameUUID": "g-1", "gameCode1": 123456, "gameCode2": 9876543210123,
  "gameState": {"fen": "8/8/8/8/8/8/8/K6k w - - 0 1", "state": 2, "moves": ["e2e4p", "e7e5p", "g1f3"],
                "moveTimes": [1200, 800, 3000]},
  "chatEnabled": true, "isPublic": false, "isChess960": "True", "initialFen": "start",
  "initialTimerSeconds": {"white": 300, "black": 300.5},
  "secondsRemaining": {"white": 12.25, "black": 290},
  "incrementTimerSeconds": 2,
  "secondsBeforeDisconnect": {"white": -1, "black": 45},
  "pushNotifications": {
    "white": {"appVersionCode": 120, "platform": 1, "userId": 7, "userCountryCode": "de",
              "userDisplayName": "Ann", "userPhotoURL": "https://p/a.png", "userIsAnonymous": false,
              "pvpRandomRating": 1500, "pvpRandomRatingIsProvisional": true},
    "black": null
  },
  "allowSpectators": true,
  "spectators": [{"userId": 9, "userDisplayName": null}, null, {"appVersionCode": 3}],
  "endGameRatingChanges": {"white": 8, "black": null},
  "latestDrawOffer": {"offeredBy": {"userId": 7, "color": "white"}, "timeOfferWasMadeMS": 1700000000123,
                      "offeredInPly": 12, "requestId": "r-1"},
  "somethingNew": {"nested": [1, 2]}
})";

TEST(GameRecordsTest, ReadsAFullGameDocument) {
    auto g = GameDataPublic::FromJSON(json::parse(kFullGame));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->gameUUID, "g-1");
    EXPECT_EQ(g->gameCode1, 123456);
    // 9876543210123 is far above the 32-bit limit of 2147483647, so this code needs a 64-bit
    // field. gameCode1 is narrower: a later test expects 99999999999 to be refused there.
    EXPECT_EQ(g->gameCode2, 9876543210123);
    // The document carries the state as the number 2, which must map to this enumerator.
    EXPECT_EQ(g->gameState.state, GAME_STATES_SERVER::IN_PROGRESS);
    EXPECT_EQ(g->gameState.moves, (std::vector<std::string>{"e2e4p", "e7e5p", "g1f3"}));
    EXPECT_EQ(g->gameState.moveTimes, (std::vector<int32_t>{1200, 800, 3000}));
    EXPECT_TRUE(g->IsChess960());
    ASSERT_TRUE(g->initialTimerSeconds && g->secondsRemaining && g->secondsBeforeDisconnect);
    // The half second must survive, so the two clock pairs are read as floating point even when a
    // side is written as a whole number, like white's 300.
    EXPECT_FLOAT_EQ(g->initialTimerSeconds->black, 300.5f);
    EXPECT_FLOAT_EQ(g->secondsRemaining->white, 12.25f);
    EXPECT_EQ(g->secondsBeforeDisconnect->white, -1);
    EXPECT_EQ(g->secondsBeforeDisconnect->black, 45);
    ASSERT_TRUE(g->pushNotifications.has_value());
    ASSERT_TRUE(g->pushNotifications->white.has_value());
    // A null side leaves only that side empty; the surrounding pair still counts as present.
    EXPECT_FALSE(g->pushNotifications->black.has_value());
    const auto& white = *g->pushNotifications->white;
    EXPECT_EQ(white.platform, Game::Platform::ANDROID_TV);
    EXPECT_EQ(white.userId, 7);
    EXPECT_EQ(white.userDisplayName, "Ann");
    EXPECT_TRUE(white.pvpRandomRatingIsProvisional);
    ASSERT_EQ(g->spectators.size(), 2u);  // the null hole holds nobody
    EXPECT_FALSE(g->spectators[0].userDisplayName.has_value());
    // Dropping the null moves later entries up: index 1 here is the document's third element, the
    // one holding just appVersionCode. Positions in the array therefore do not match positions in
    // the vector.
    EXPECT_FALSE(g->spectators[1].userId.has_value());
    ASSERT_TRUE(g->endGameRatingChanges.has_value());
    EXPECT_EQ(g->endGameRatingChanges->white, 8);
    EXPECT_FALSE(g->endGameRatingChanges->black.has_value());
    ASSERT_TRUE(g->latestDrawOffer && g->latestDrawOffer->offeredBy);
    EXPECT_EQ(g->latestDrawOffer->offeredBy->color, "white");
    EXPECT_EQ(g->latestDrawOffer->timeOfferWasMadeMS, 1700000000123);
    // The offer has no "accepted" member, and the field stays unset instead of becoming false, so
    // an unanswered offer can be told from a declined one.
    EXPECT_FALSE(g->latestDrawOffer->accepted.has_value());
    EXPECT_EQ(g->latestDrawOffer->requestId, "r-1");
}

// An absent member and an explicit null must give the same result, and neither may fail the
// document. The two texts run through identical checks to hold them to that.
TEST(GameRecordsTest, MissingAndNullMembersKeepTheirDefaults) {
    for (const char* text : {R"({})", R"({"gameUUID": null, "gameState": null, "initialTimerSeconds": null,
                                       "pushNotifications": null, "spectators": null, "latestDrawOffer": null,
                                       "isChess960": null, "chatEnabled": null})"}) {
        SCOPED_TRACE(text);
        auto g = GameDataPublic::FromJSON(json::parse(text));
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->gameUUID, "");
        // With no state given, the record starts as NOT_MULTIPLAYER, so a caller never sees an
        // uninitialised enum value.
        EXPECT_EQ(g->gameState.state, GAME_STATES_SERVER::NOT_MULTIPLAYER);
        EXPECT_TRUE(g->gameState.moves.empty());
        EXPECT_FALSE(g->initialTimerSeconds.has_value());
        EXPECT_FALSE(g->pushNotifications.has_value());
        EXPECT_TRUE(g->spectators.empty());
        EXPECT_FALSE(g->latestDrawOffer.has_value());
        EXPECT_FALSE(g->IsChess960());
        EXPECT_FALSE(g->chatEnabled);
    }
}

// The comparison is case-sensitive and happens in IsChess960(), not while reading: each of these
// texts still yields a record, and all but "True" count as an ordinary game.
TEST(GameRecordsTest, OnlyTheExactTextTrueMeansChess960) {
    for (const auto& [text, expected] : std::vector<std::pair<const char*, bool>>{
             {"True", true}, {"true", false}, {"TRUE", false}, {"1", false}, {"", false}}) {
        SCOPED_TRACE(text);
        // A braced list holding one pair that starts with a string becomes a JSON object, here
        // {"isChess960": text}.
        auto g = GameDataPublic::FromJSON(json{{"isChess960", text}});
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->IsChess960(), expected);
    }
}

// One bad value, however deeply nested, rejects the whole document; no partly filled record comes
// back.
TEST(GameRecordsTest, AValueOfTheWrongTypeFailsTheDocument) {
    // The rows cover text for a number, a fraction for an integer, a number beyond 32 bits, a
    // number for a flag, and wrong types inside nested objects and arrays. A null inside "moves"
    // is an error, unlike a null inside "spectators", which is skipped. The last two are valid
    // JSON whose top level is not an object.
    const char* bad[] = {
        R"({"gameCode1": "123456"})",
        R"({"gameCode1": 12.5})",
        R"({"gameCode1": 99999999999})",
        R"({"chatEnabled": 1})",
        R"({"gameState": {"moves": "e2e4"}})",
        R"({"gameState": {"moveTimes": [1, "2"]}})",
        R"({"gameState": {"moves": ["e2e4", null]}})",
        R"({"spectators": [{"userId": "x"}]})",
        R"({"pushNotifications": {"white": 5}})",
        R"({"latestDrawOffer": {"accepted": "yes"}})",
        R"([1, 2])",
        R"("text")",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GameDataPublic::FromJSON(json::parse(text)).has_value());
    }
    // An integral float still reads as an integer.
    auto g = GameDataPublic::FromJSON(json::parse(R"({"gameCode1": 123456.0})"));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->gameCode1, 123456);
}

TEST(GameRecordsTest, ReadsProfilesWithSixtyFourBitTimes) {
    auto p = IUserPersonalPublicData::FromJSON(json::parse(R"({
        "id": 5, "anonymous": true, "displayName": null, "pvpRandomRating": 1200, "countryCode": "fr",
        "email": "a@b.c", "countryId": null, "dateRegistered": 1600000000.5, "lastOnline": 4102444800,
        "pvpRandomWins": 3, "globalRank": 17, "linkedRegisteredUserId": 42, "unknown": true})"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->id, 5);
    EXPECT_TRUE(p->anonymous);
    EXPECT_FALSE(p->displayName.has_value());
    EXPECT_EQ(p->lastOnline, 4102444800);  // 2100-01-01, past the 32-bit limit
    // The half second shows that this time is kept as a double. A 32-bit float cannot hold
    // 1600000000.5, since its neighbouring values there lie 128 apart.
    EXPECT_DOUBLE_EQ(p->dateRegistered, 1600000000.5);
    EXPECT_FALSE(p->countryId.has_value());
    EXPECT_EQ(p->globalRank, 17);
    EXPECT_FALSE(p->countryRank.has_value());
    EXPECT_EQ(p->linkedRegisteredUserId, 42);

    // 2^63 written as a float is one past the 64-bit range, not its largest value.
    EXPECT_FALSE(IUserPersonalPublicData::FromJSON(json::parse(R"({"lastOnline": 9.223372036854775808e18})")));
    // -2^63 is exactly the smallest 64-bit integer and a double represents it exactly, so it must
    // be accepted. The range check is thus inclusive at the bottom and exclusive at 2^63, because
    // the largest 64-bit integer, 2^63 - 1, has no exact double.
    auto edge = IUserPersonalPublicData::FromJSON(json::parse(R"({"lastOnline": -9.223372036854775808e18})"));
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->lastOnline, std::numeric_limits<int64_t>::min());
}

TEST(GameRecordsTest, ReadsPuzzlesAndOpenings) {
    auto puzzle = APIResponse_Puzzle::FromJSON(
        json::parse(R"({"id": 3, "fen": "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "pv": "a1a8", "whiteWins": true})"));
    ASSERT_TRUE(puzzle.has_value());
    EXPECT_EQ(puzzle->pv, "a1a8");
    EXPECT_TRUE(puzzle->whiteWins);
    auto opening = IOpening::FromJSON(json::parse(R"({"id": 1, "pgn": "1. e4 e5", "title": "Open Game"})"));
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->title, "Open Game");
    // The opening has no "moves" member, which leaves an empty string and does not fail the read.
    EXPECT_EQ(opening->moves, "");
}

// Times are separated by "|" and each piece must be a complete 32-bit integer, sign allowed. Empty
// text is a valid list of no times, but an empty piece at the start, middle or end of a longer
// text is an error.
TEST(GameRecordsTest, ParsesMoveTimes) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int32_t> times;
    };
    const Case cases[] = {
        {"", true, {}},           {"1200", true, {1200}},     {"1200|800|3000", true, {1200, 800, 3000}},
        {"1200||800", false, {}}, {"12a", false, {}},         {"|5", false, {}},
        {"5|", false, {}},        {"-3|4", true, {-3, 4}},    {"99999999999", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The leftover 77 proves that a successful parse replaces the old contents: "" must end
        // with an empty vector, and "1200" with {1200}, not {77, 1200}.
        std::vector<int32_t> times{77};
        EXPECT_EQ(ParseMoveTimes(c.text, times), c.ok);
        // After a failed parse the vector's contents are not checked, so callers should look at
        // the return value before using it.
        if (c.ok) {
            EXPECT_EQ(times, c.times);
        }
    }
}

TEST(GameRecordsTest, NamesEnumValues) {
    EXPECT_STREQ(ToString(GAME_STATES_SERVER::DRAW_OFFERED_BY_BLACK), "DRAW_OFFERED_BY_BLACK");
    // A number without a name gives an empty string and not a null pointer, which EXPECT_STREQ
    // would treat as different.
    EXPECT_STREQ(ToString(static_cast<GAME_STATES_SERVER>(10)), "");
    EXPECT_STREQ(ToString(GAME_TYPES_SERVER::PUZZLE), "PUZZLE");
}

}  // namespace
