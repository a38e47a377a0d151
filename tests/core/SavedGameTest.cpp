// Saved games on the server and on the device, and the user's past online games.
#include "core/OnlineGame.h"
#include "core/SavedGame.h"
#include "net/User.h"

#include "RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Walks one full record through FromJSON: flat white and black fields become two user objects, and
// our colour, the opponent, the clocks and the date are derived. The unknown futureField must not
// make it fail.
TEST(SavedGameTest, DerivesColoursClocksAndDate) {
    auto g = SavedGame::FromJSON(json::parse(R"({
        "gameUUID": "s-1", "userId": 4, "label": "Sunday", "lastFEN": "fen", "pgn": "1. e4",
        "aiLevel": null, "gameTypeId": 4, "userColor": "w", "moveTimes": "1200|800|3000",
        "initialTimerSecondsWhite": 300, "initialTimerSecondsBlack": 300, "incrementTimerSeconds": 2,
        "dateCreated": 1700000000.25,
        "whiteUserId": 4, "whiteUserDisplayName": "Me", "whitePVPRandomRating": 1400, "whiteUserCountryCode": "nl",
        "whiteUserPhoto": "https://p/me.png", "whiteUserCountryId": 7,
        "blackUserId": 8, "blackUserDisplayName": null, "blackPVPRandomRating": 1600,
        "futureField": [1, 2, 3]})"));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->GetGameTypeId(), GAME_TYPES_SERVER::PVE);
    // A null level is read as 0, while a level sent as text makes the whole save fail, as the
    // malformed rows further down show.
    EXPECT_EQ(g->GetAILevel(), 0);
    EXPECT_EQ(g->GetOurColor(), PieceColors::WHITE);
    // Both users are dereferenced below, so the test has to stop here if one is missing.
    ASSERT_TRUE(g->whiteUser && g->blackUser);
    EXPECT_EQ(g->GetOpponentUser(), g->blackUser);
    EXPECT_EQ(g->blackUser->id, 8);
    EXPECT_EQ(g->blackUser->pvpRandomRating, 1600);
    EXPECT_FALSE(g->blackUser->displayName.has_value());
    EXPECT_EQ(g->whiteUser->countryCode, "nl");
    EXPECT_FALSE(g->whiteUser->pvpRandomRatingIsProvisional);
    EXPECT_EQ(g->moveTimes, (std::vector<int32_t>{1200, 800, 3000}));
    // Move times are milliseconds, alternating from White. White used 1200 + 3000 and earned two
    // increments: 300 - 4.2 + 4 = 299.8. Black used 800 and earned one: 300 - 0.8 + 2 = 301.2, so
    // a clock can end above its start.
    EXPECT_FLOAT_EQ(g->GetRemainingSecondsWhite(), 299.8f);
    EXPECT_FLOAT_EQ(g->GetRemainingSecondsBlack(), 301.2f);
    // The date is in seconds with a fraction, and .25 must survive as 250 milliseconds.
    EXPECT_EQ(g->GetDateCreated().time_since_epoch(), std::chrono::milliseconds(1700000000250));
    EXPECT_EQ(g->GetIncrementTimerSeconds(), 2);
}

// The opponent is the user on the other side from userColor, so without a known colour there is no
// opponent, even though both users are present.
TEST(SavedGameTest, ColourTableAndMissingClocks) {
    struct Case {
        const char* userColor;
        std::optional<PieceColors> ourColor;
        bool opponentIsWhite;
        bool hasOpponent;
    };
    // userColor holds raw JSON, which is why the letters carry their own quotes and null does not.
    // An unknown single letter still loads, without a colour; two letters are rejected in the
    // malformed rows below.
    const Case cases[] = {{R"("w")", PieceColors::WHITE, false, true},
                          {R"("b")", PieceColors::BLACK, true, true},
                          {R"("x")", std::nullopt, false, false},
                          {"null", std::nullopt, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userColor);
        auto g = SavedGame::FromJSON(json::parse(std::string(R"({"whiteUserId": 1, "whitePVPRandomRating": 1,
            "blackUserId": 2, "blackPVPRandomRating": 2, "userColor": )") + c.userColor + "}"));
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->GetOurColor(), c.ourColor);
        // Stops the test on a mismatch, so the dereference below never meets a null pointer.
        ASSERT_EQ(g->GetOpponentUser() != nullptr, c.hasOpponent);
        if (c.hasOpponent) {
            EXPECT_EQ(g->GetOpponentUser()->id, c.opponentIsWhite ? 1 : 2);
        }
        // -1 stands for no clock: without an initial time nothing can be counted down.
        EXPECT_EQ(g->GetRemainingSecondsWhite(), -1);
        EXPECT_EQ(g->GetRemainingSecondsBlack(), -1);
        EXPECT_TRUE(g->moveTimes.empty());
    }
    // Each side's clock stands alone. The single move of 1200 is White's, but White has no initial
    // time and gives -1; Black has not moved and keeps the full 60.
    auto oneTime = SavedGame::FromJSON(json::parse(R"({"moveTimes": "1200", "initialTimerSecondsBlack": 60})"));
    ASSERT_TRUE(oneTime.has_value());
    EXPECT_EQ(oneTime->moveTimes, (std::vector<int32_t>{1200}));
    EXPECT_EQ(oneTime->GetRemainingSecondsWhite(), -1);
    EXPECT_FLOAT_EQ(oneTime->GetRemainingSecondsBlack(), 60);
}

// One unreadable field rejects the whole save, so FromJSON gives none instead of a half-filled
// object.
TEST(SavedGameTest, MalformedSavesFailAndAreSkippedInLists) {
    // A user id needs a numeric rating beside it, whether the rating is absent or null. Every part
    // between bars must be a number, so the empty part in "12||3" fails like the letter in "12|x".
    const char* bad[] = {
        R"({"whiteUserId": 3})",                    // an id without a rating
        R"({"blackUserId": 3, "blackPVPRandomRating": null})",
        R"({"moveTimes": "12|x"})",
        R"({"moveTimes": "12||3"})",
        R"({"userColor": "wb"})",
        R"({"aiLevel": "5"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SavedGame::FromJSON(json::parse(text)).has_value());
    }
    // Bad elements are dropped and the rest keep their order: "c", fourth in the input, becomes
    // list[1]. Positions in the result therefore do not match positions in the input.
    auto list = SavedGame::ListFromJSON(json::parse(R"([
        {"gameUUID": "a"}, {"gameUUID": "b", "moveTimes": "bad"}, 17, {"gameUUID": "c"}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].gameUUID, "a");
    EXPECT_EQ(list[1].gameUUID, "c");
    // A lone object would be a valid save, but ListFromJSON accepts only an array and gives an
    // empty list for anything of this kind.
    EXPECT_TRUE(SavedGame::ListFromJSON(json::parse(R"({"gameUUID": "a"})")).empty());
}

// The current user is shared static state that decides our colour, so it is reset on both sides of
// each test.
class OnlineGameTest : public ::testing::Test {
protected:
    void SetUp() override { Zandrovia::User::ResetForTests(); }
    void TearDown() override { Zandrovia::User::ResetForTests(); }
};

// We are White when our id equals White's id or the account linked to White; the other rows expect
// Black.
TEST_F(OnlineGameTest, OurColourFollowsTheCurrentUserOrTheLinkedAccount) {
    struct Case {
        const char* name;
        int32_t me;
        const char* extra;
        PieceColors ourColor;
    };
    // In the third row 99 matches neither player, and only White's link makes us White. In the
    // fourth the same id is linked to Black instead.
    const Case cases[] = {
        {"we are white", 10, "", PieceColors::WHITE},
        {"we are black", 20, "", PieceColors::BLACK},
        {"white's guest account is linked to us", 99, R"(, "whiteLinkedRegisteredUserId": 99)", PieceColors::WHITE},
        {"black's link does not make us white", 99, R"(, "blackLinkedRegisteredUserId": 99)", PieceColors::BLACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before parsing, so the row holds whether the colour is worked out while parsing or
        // on request.
        Zandrovia::User::GetCurrentUser()->id = c.me;
        // The row's extra text is spliced into the open object, so a non-empty one must start with
        // a comma. Black has an id but no rating, which an online game accepts and SavedGame does
        // not.
        auto g = OnlineGameShort::FromJSON(json::parse(std::string(R"({"gameUUID": "o", "whiteUserId": 10,
            "blackUserId": 20, "whiteUserDisplayName": "W", "blackUserDisplayName": "B", "whitePVPRandomRating": 1500,
            "result": "w", "lastFen": "f", "cntMoves": 41, "gameType": "r", "state": 8, "dateCreated": 1600000000)") +
                                                              c.extra + "}"));
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->GetOurColor(), c.ourColor);
        const bool white = c.ourColor == PieceColors::WHITE;
        EXPECT_EQ(g->GetOpponentUser(), white ? g->GetBlackUser() : g->GetWhiteUser());
        // Here "w" names the winning colour, not us: the same record is a win in the White rows
        // and a loss in the Black ones.
        EXPECT_EQ(g->WeWin(), white);
        EXPECT_EQ(g->OpponentWins(), !white);
        // The record names no platform for White, and that reads as OTHER.
        EXPECT_EQ(g->GetWhiteUser()->GetAppPlatform(), Game::Platform::OTHER);
        EXPECT_EQ(g->GetWhiteUser()->pvpRandomRating, 1500);
        EXPECT_EQ(g->GetLastFEN(), "f");
        EXPECT_EQ(g->GetGameType(), 'r');
        EXPECT_EQ(g->state, GAME_STATES_SERVER::WHITE_WON_CHECKMATE);
    }
}

// OpponentWins is not the opposite of WeWin; code that takes "not won" for a loss would count
// draws as losses.
TEST_F(OnlineGameTest, DrawIsNeitherWinNorLoss) {
    auto g = OnlineGameShort::FromJSON(json::parse(R"({"result": "d", "whiteUserId": 1})"));
    ASSERT_TRUE(g.has_value());
    EXPECT_FALSE(g->WeWin());
    EXPECT_FALSE(g->OpponentWins());
}

TEST_F(OnlineGameTest, FullGameParsesMoveTimes) {
    auto g = OnlineGameFull::FromJSON(json::parse(R"({"gameUUID": "f", "pgn": "1. d4", "moveTimes": "5|6|7",
        "initialTimerSecondsWhite": 600, "incrementTimerSeconds": 5})"));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->GetMoveTimes(), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(g->GetPGN(), "1. d4");
    EXPECT_EQ(g->initialTimerSecondsWhite, 600);
    EXPECT_FALSE(g->initialTimerSecondsBlack.has_value());
    // Empty text, null and a missing key all mean no recorded moves, and none of them makes the
    // game fail.
    for (const char* empty : {R"({"moveTimes": ""})", R"({"moveTimes": null})", R"({})"}) {
        auto e = OnlineGameFull::FromJSON(json::parse(empty));
        ASSERT_TRUE(e.has_value()) << empty;
        EXPECT_TRUE(e->GetMoveTimes().empty());
    }
    // In contrast, one bad number spoils the whole game, and so does a result of more than one
    // letter.
    EXPECT_FALSE(OnlineGameFull::FromJSON(json::parse(R"({"moveTimes": "5|a"})")).has_value());
    EXPECT_FALSE(OnlineGameFull::FromJSON(json::parse(R"({"result": "dd"})")).has_value());
    // Elements 2 and 3 are skipped for a non-numeric move count and for being null, so the fourth
    // element ends up at index 1.
    auto list = OnlineGameShort::ListFromJSON(json::parse(R"([{"gameUUID": "1"}, {"cntMoves": "x"}, null, {"gameUUID": "3"}])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].gameUUID, "3");
}

// A key the record does not carry gives none for text, so a save without "pgn" is told apart from
// one with an empty game and can be started from its FEN; a key that is present keeps even "".
TEST(SavedGameTest, MissingTextIsNone) {
    auto saved = SavedGame::FromJSON(json::parse(R"({"lastFEN": "8/8/8/8/8/8/8/K1k5 w - - 0 1", "label": ""})"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetPGN(), std::nullopt);
    EXPECT_EQ(saved->GetGameUUID(), std::nullopt);
    EXPECT_EQ(saved->GetLastFEN(), "8/8/8/8/8/8/8/K1k5 w - - 0 1");
    EXPECT_EQ(saved->GetLabel(), "");
    EXPECT_EQ(saved->moveTimesJSON, std::nullopt);
    EXPECT_EQ(saved->whiteUserPhoto, std::nullopt);

    // Online games follow the same rule for missing text. Move times are the exception: the parsed
    // list is simply empty, with no separate state for "not sent".
    auto online = OnlineGameFull::FromJSON(json::parse(R"({"whiteUserId": 1, "blackUserId": 2})"));
    ASSERT_TRUE(online);
    EXPECT_EQ(online->GetPGN(), std::nullopt);
    EXPECT_EQ(online->GetLastFEN(), std::nullopt);
    EXPECT_EQ(online->GetGameUUID(), std::nullopt);
    EXPECT_EQ(online->blackUserCountryCode, std::nullopt);
    EXPECT_TRUE(online->GetMoveTimes().empty());
}

// Legacy saves carry localised texts, so the string table has to be ready.
class SavedGameOfflineTest : public rt::test::RuntimeFixture {
protected:
    // The base SetUp has to start the runtime before RunUntil can wait on it. If the string table
    // never becomes ready, the failed ASSERT keeps the test body from running with missing texts.
    void SetUp() override {
        rt::test::RuntimeFixture::SetUp();
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
};

// Legacy numbers may arrive as text, such as "12.5", or as real numbers, such as 30; both are
// read. The one stored id serves as both GetGameUID and GetGameUUID.
TEST_F(SavedGameOfflineTest, ReadsALegacySave) {
    SavedGameOffline g(json::parse(R"({"gameUID": "u-1", "opponentType": "r", "result": "w", "computerLevel": "0",
        "firstMoveTime": 1500000000, "userColor": "b", "pgn": "1. e4", "fen": "f", "remainingWhiteSeconds": "12.5",
        "remainingBlackSeconds": 30, "opponentUserId": 77, "opponentUserDisplayName": "Kim"})"));
    EXPECT_EQ(g.GetGameUID(), "u-1");
    EXPECT_EQ(g.GetGameUUID(), "u-1");
    EXPECT_EQ(g.GetOpponentType(), 'r');
    // In a legacy save "w" means that we won: the user plays Black here and the text is still
    // "Win". In an online game the same letter means that White won.
    EXPECT_EQ(g.GetResult(), "Win");
    EXPECT_EQ(g.GetVersus(), "vs Kim");
    EXPECT_EQ(g.GetOurColor(), PieceColors::BLACK);
    EXPECT_FLOAT_EQ(g.GetRemainingSecondsWhite(), 12.5f);
    EXPECT_FLOAT_EQ(g.GetRemainingSecondsBlack(), 30);
    EXPECT_EQ(g.opponentUserId, 77);
    EXPECT_EQ(g.GetFirstMoveTime().time_since_epoch(), std::chrono::seconds(1500000000));
    // The record has no creation date of its own, so the time of the first move stands in for it.
    EXPECT_EQ(g.GetDateCreated(), g.GetFirstMoveTime());
    EXPECT_EQ(g.GetGameTypeId(), GAME_TYPES_SERVER::OFFLINE);
    EXPECT_EQ(g.GetLabel(), "Offline");
    // There is no user object even though the save has an opponent id; the name is used only for
    // the versus text.
    EXPECT_EQ(g.GetOpponentUser(), nullptr);
    EXPECT_EQ(g.GetIncrementTimerSeconds(), 0);
    EXPECT_EQ(g.GetLastFEN(), "f");
    SavedGameOffline bare(json::parse("{}"));
    EXPECT_EQ(bare.GetPGN(), std::nullopt);
    EXPECT_EQ(bare.GetLastFEN(), std::nullopt);
    EXPECT_EQ(bare.GetGameUUID(), std::nullopt);
}

// Texts are built from the type letter, the result, the opponent's name and the level, with a
// fallback for each unusable value.
TEST_F(SavedGameOfflineTest, TypesResultsAndVersusTexts) {
    struct Case {
        const char* name;
        const char* json;
        char type;
        const char* result;
        std::optional<std::string> versus;
    };
    // Letters must match exactly: "W" is not a win and "xy" gives the type '-'. A random opponent
    // with a missing or empty name gets the general text. A computer game without a level has no
    // versus text, and a puzzle ignores its level.
    const Case cases[] = {
        {"random opponent without a name", R"({"opponentType": "r", "result": "l"})", 'r', "Loss",
         std::string("vs random opponent")},
        {"random opponent with an empty name", R"({"opponentType": "r", "opponentUserDisplayName": ""})", 'r',
         "Unfinished", std::string("vs random opponent")},
        {"two-letter type", R"({"opponentType": "xy", "result": "d"})", '-', "Draw", std::nullopt},
        {"upper-case result", R"({"opponentType": "c", "result": "W"})", 'c', "Unfinished", std::nullopt},
        {"puzzle", R"({"opponentType": "p", "computerLevel": 3})", 'p', "Unfinished", std::string("Puzzle")},
        {"computer", R"({"opponentType": "c", "computerLevel": 7})", 'c', "Unfinished",
         std::string("vs Computer, level 7")},
        {"nothing at all", R"({})", '-', "Unfinished", std::nullopt},
        {"not even an object", R"([1])", '-', "Unfinished", std::nullopt},
        {"unreadable numbers", R"({"computerLevel": "many", "remainingWhiteSeconds": "soon", "userColor": "x"})", '-',
         "Unfinished", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor returns no failure, so even an array has to give an object with fallback
        // values.
        SavedGameOffline g(json::parse(c.json));
        EXPECT_EQ(g.GetOpponentType(), c.type);
        EXPECT_EQ(g.GetResult(), c.result);
        EXPECT_EQ(g.GetVersus(), c.versus);
        // No row has a usable colour: "x" is unknown and the others leave it out.
        EXPECT_FALSE(g.GetOurColor().has_value());
    }
    // Unlike SavedGame, where a bad field rejects the record, unreadable numbers here become 0. A
    // clock of 0 can therefore mean text that could not be read, whereas SavedGame marks a missing
    // clock with -1.
    SavedGameOffline unreadable(json::parse(R"({"computerLevel": "many", "remainingWhiteSeconds": "soon"})"));
    EXPECT_EQ(unreadable.GetAILevel(), 0);
    EXPECT_EQ(unreadable.GetRemainingSecondsWhite(), 0);
}

}  // namespace
