// The current game model: what each start operation sets, offline UUIDs, move times on the
// manual clock, the end of a game, the peer gates and overlapping resets.
#include "core/GameData.h"

#include "RuntimeFixture.h"
#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/GameData_Fields.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "platform/ChromeCast.h"
#include "core/RemoteConfig.h"
#include "runtime/Localization.h"
#include "runtime/Runtime.h"
#include "runtime/net/Url.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Zandrovia::PlayerUserPublic;
using PlayerPtr = GameData::PlayerPtr;

const std::string kScholarsMatePGN = "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0";
const std::string kAfterScholarsMate = "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4";
const std::string kPuzzleFEN = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";

PlayerPtr Player(int32_t id, int32_t appVersionCode = 0, Game::Platform platform = Game::Platform::ANDROID_MOBILE) {
    auto p = std::make_shared<PlayerUserPublic>();
    p->id = id;
    p->appVersionCode = appVersionCode;
    p->appPlatform = platform;
    return p;
}

class GameDataTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Await(GameData::Reset(std::nullopt, std::nullopt));
        ChromeCast::isConnected = false;
        ChromeCast::castAPIAvailable = false;
        ChromeCast::SetMessageSink(nullptr);
        ClearLogs();
    }
    void TearDown() override {
        ChromeCast::SetMessageSink(nullptr);
        ChromeCast::isConnected = false;
        ChromeCast::castAPIAvailable = false;
        RuntimeFixture::TearDown();
    }

    bool Await(rt::Task<bool> task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully() && task.Result();
    }
};

// Everything a start operation may set, so each row names the values it expects.
struct Expected {
    GameTypes gameType;
    std::optional<PieceColors> ourColor;
    int aiLevel;
    bool isChess960;
    float white, black;
    int increment;
    int cntAllowedUndos;
    bool players;
    bool isPublicGame;
    std::optional<GAME_STATES_SERVER> stateServer;
    std::vector<int32_t> moveTimes;
    std::optional<std::string> initialFEN, initialPGN;
    std::string fenAfterStart;
};

TEST_F(GameDataTest, EachStartOperationSetsItsFieldsAndLeavesTheRestAtTheirResetValues) {
    struct Case {
        const char* name;
        std::function<rt::Task<bool>()> start;
        Expected expected;
    } cases[] = {
        {"StartPVC",
         [] { return GameData::StartPVC(PieceColors::BLACK, 5, true, kPuzzleFEN, std::nullopt, 300, 240, 3); },
         {GameTypes::PLAYER_VS_COMPUTER, PieceColors::BLACK, 5, true, 300, 240, 0, 3, true, false, std::nullopt, {},
          kPuzzleFEN, std::nullopt, kPuzzleFEN}},
        {"StartCVC", [] { return GameData::StartCVC(7, false, std::nullopt, std::nullopt, 60, 60); },
         {GameTypes::COMPUTER_VS_COMPUTER, std::nullopt, 7, false, 60, 60, 0, 0, false, false, std::nullopt, {},
          std::nullopt, std::nullopt, ChessRules::DEFAULT_FEN}},
        {"StartPVPSingleScreen",
         [] { return GameData::StartPVPSingleScreen(false, std::nullopt, kScholarsMatePGN, 180, 120, 5); },
         {GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN, std::nullopt, -1, false, 180, 120, 5, -1, false, false,
          std::nullopt, {}, std::nullopt, kScholarsMatePGN, kAfterScholarsMate}},
        {"StartPuzzle", [] { return GameData::StartPuzzle(PieceColors::WHITE, 2, kPuzzleFEN); },
         {GameTypes::PLAYER_VS_COMPUTER_PUZZLE, PieceColors::WHITE, 2, false, 0, 0, 0, -1, false, false,
          std::nullopt, {}, kPuzzleFEN, std::nullopt, kPuzzleFEN}},
        {"StartAnalyze",
         [] {
             return GameData::StartAnalyze(std::nullopt, Player(11), Player(12), kScholarsMatePGN, true,
                                           std::string("game-uuid-1"), 600, 600, 10, {1200, 800, 3000},
                                           GAME_STATES_SERVER::WHITE_WON_CHECKMATE);
         },
         {GameTypes::ANALYZE, std::nullopt, -1, false, 600, 600, 10, 0, true, true,
          GAME_STATES_SERVER::WHITE_WON_CHECKMATE, {1200, 800, 3000}, std::nullopt, kScholarsMatePGN,
          kAfterScholarsMate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of an earlier game that every start must clear.
        GameData::fields().isNetworkGame = true;
        GameData::fields().gamingServerDomain = "gs.example";
        GameData::SpectatorJoined(Player(99));
        GameData::AddShownChatMessageIds(4);
        GameData::SetSecondsBeforeAutoResign(20, 30);
        GameData::SetGameAnalysisInProgress(true);

        ASSERT_TRUE(Await(c.start()));
        const Expected& e = c.expected;
        EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
        EXPECT_EQ(GameData::GetGameType(), e.gameType);
        EXPECT_EQ(GameData::GetOurColor(), e.ourColor);
        EXPECT_EQ(GameData::GetAILevel(), e.aiLevel);
        EXPECT_EQ(GameData::IsChess960(), e.isChess960);
        EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), e.white);
        EXPECT_EQ(GameData::GetInitialBlackTimerSeconds(), e.black);
        EXPECT_EQ(GameData::GetIncrementTimerSeconds(), e.increment);
        EXPECT_EQ(GameData::GetCntAllowedUndos(), e.cntAllowedUndos);
        EXPECT_EQ(GameData::GetWhiteUser() != nullptr, e.players);
        EXPECT_EQ(GameData::GetBlackUser() != nullptr, e.players);
        EXPECT_EQ(GameData::IsPublicGame(), e.isPublicGame);
        EXPECT_EQ(GameData::GetStateServer(), e.stateServer);
        EXPECT_EQ(GameData::GetMoveTimes(), e.moveTimes);
        EXPECT_EQ(GameData::GetInitialFEN(), e.initialFEN);
        EXPECT_EQ(GameData::GetInitialPGN(), e.initialPGN);
        EXPECT_EQ(GameData::GetChessRules().generate_fen(), e.fenAfterStart);
        EXPECT_EQ(GameData::GetChessRulesWholePGN().generate_fen(), e.fenAfterStart);

        EXPECT_FALSE(GameData::IsNetworkGame());
        EXPECT_FALSE(GameData::IsSpectator());
        EXPECT_FALSE(GameData::IsChatEnabled());
        EXPECT_FALSE(GameData::AreSpectatorsAllowed());
        EXPECT_FALSE(GameData::IsGameAnalysisInProgress());
        EXPECT_EQ(GameData::GetGamingServerDomain(), std::nullopt);
        EXPECT_EQ(GameData::GetGameCode1(), std::nullopt);
        EXPECT_TRUE(GameData::GetSpectators().empty());
        EXPECT_TRUE(GameData::GetShownChatMessageIds().empty());
        EXPECT_EQ(GameData::GetSecondsBeforeAutoResignWhite(), -1);
        EXPECT_EQ(GameData::GetSecondsBeforeAutoResignBlack(), -1);
        EXPECT_EQ(GameData::GetCntAllowedHints(), -1);
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Game started: IN_PROGRESS " + GameData::GetGameUUID().value_or("?")));
    }
    EXPECT_EQ(GameData::GetGameUUID(), "game-uuid-1");
}

TEST_F(GameDataTest, StartPVCSeatsTheUserOnTheChosenSideAndTheComputerOpposite) {
    ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    const std::string user = Zandrovia::User::GetCurrentUser()->GetDisplayName();
    struct Case {
        PieceColors ourColor;
        int level;
    } cases[] = {{PieceColors::BLACK, 5}, {PieceColors::WHITE, 20}, {PieceColors::WHITE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(Await(GameData::StartPVC(c.ourColor, c.level, false, std::nullopt, std::nullopt, 0, 0, 0)));
        const PlayerPtr computer = c.ourColor == PieceColors::WHITE ? GameData::GetBlackUser() : GameData::GetWhiteUser();
        const PlayerPtr us = c.ourColor == PieceColors::WHITE ? GameData::GetWhiteUser() : GameData::GetBlackUser();
        ASSERT_TRUE(computer && us);
        EXPECT_EQ(computer->GetDisplayName(),
                  "AI level " + std::to_string(c.level) + " <b>(" +
                      std::to_string(Chess::Chess::LEVEL_TO_RATING_MAPPING[c.level - 1]) + ")</b>");
        EXPECT_EQ(us->GetDisplayName(), user);
        EXPECT_EQ(computer->id, 0);
    }
}

TEST_F(GameDataTest, ALevelOutsideTheTableIsClamped) {
    struct Case {
        int requested, stored;
    } cases[] = {{0, 1}, {-7, 1}, {21, 20}, {1000, 20}, {20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        ASSERT_TRUE(Await(GameData::StartPVC(PieceColors::WHITE, c.requested, false, std::nullopt, std::nullopt, 0, 0, 0)));
        EXPECT_EQ(GameData::GetAILevel(), c.stored);
        ASSERT_TRUE(Await(GameData::StartCVC(c.requested, false, std::nullopt, std::nullopt, 0, 0)));
        EXPECT_EQ(GameData::GetAILevel(), c.stored);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "computer level out of range: 1000"));
}

TEST_F(GameDataTest, OfflineGamesGetFreshUUIDs) {
    const std::regex form("offline-[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Await(GameData::StartPuzzle(PieceColors::WHITE, 1, std::nullopt)));
        const std::string uuid = GameData::GetGameUUID().value_or("");
        EXPECT_EQ(uuid.size(), 44u);
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(GameDataTest, MoveTimesAreMeasuredFromTheStartThenFromTheLastRecordedMove) {
    Advance(250);
    ASSERT_TRUE(Await(GameData::StartPVPSingleScreen(false, std::nullopt, std::nullopt, 0, 0, 0)));
    const int64_t started = GameData::GetEngineTimeMS();
    Advance(1500);
    GameData::RecordMoveTime();
    Advance(700);
    GameData::RecordMoveTime();
    EXPECT_EQ(GameData::GetMoveTimes(), (std::vector<int32_t>{1500, 700}));

    // The undone ply's time stays the mark for the next one.
    GameData::UndoLastMoveTime();
    Advance(300);
    GameData::RecordMoveTime();
    EXPECT_EQ(GameData::GetMoveTimes(), (std::vector<int32_t>{1500, 300}));
    EXPECT_EQ(GameData::GetEngineTimeMS() - started, 2500);

    GameData::UndoLastMoveTime();
    GameData::UndoLastMoveTime();
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "no more moves to undo!?"));
    GameData::UndoLastMoveTime();
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "no more moves to undo!?"));
    EXPECT_TRUE(GameData::GetMoveTimes().empty());
}

TEST_F(GameDataTest, EngineTimeFollowsTheTimeScale) {
    const int64_t before = GameData::GetEngineTimeMS();
    rt::Runtime::SetTimeScale(2);
    Advance(1000);
    EXPECT_EQ(GameData::GetEngineTimeMS() - before, 2000);
}

TEST_F(GameDataTest, EndGameEndsOnceAndTellsTheCastReceiverOnce) {
    std::vector<std::string> sent;
    ChromeCast::castAPIAvailable = true;
    ChromeCast::isConnected = true;
    ChromeCast::SetMessageSink([&](const std::string& m) { sent.push_back(m); });

    GameData::EndGame();
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Trying to end a game which is not in progress: NOT_STARTED"));
    EXPECT_EQ(GameData::GetState(), GameStates::NOT_STARTED);

    ASSERT_TRUE(Await(GameData::StartPuzzle(PieceColors::WHITE, 1, std::nullopt)));
    const std::string uuid = *GameData::GetGameUUID();
    GameData::EndGame();
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Game ended: " + uuid));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(sent[0]), nlohmann::json({{"type", "endGame"}}));

    GameData::EndGame();
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Trying to end a game which is not in progress: ENDED " + uuid));
    EXPECT_EQ(sent.size(), 1u);

    // A game awaiting its opponent ends too; without a receiver nothing is sent.
    GameData::SetState(GameStates::AWAITING_JOIN);
    ChromeCast::isConnected = false;
    GameData::EndGame();
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(GameDataTest, PeerVersionGates) {
    struct Case {
        int32_t version;
        bool networkGame;
        bool rematches, drawOffers, hardcodedPromotions;
    } cases[] = {
        {66, true, false, false, true},  {67, true, true, false, true},  {98, true, true, false, true},
        {99, true, true, true, false},   {98, false, true, false, false}, {0, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.networkGame ? " network" : " offline"));
        GameData::fields().isNetworkGame = c.networkGame;
        const PlayerPtr peer = Player(5, c.version);
        EXPECT_EQ(GameData::AppSupportsRematches(peer), c.rematches);
        EXPECT_EQ(GameData::AppSupportsDrawOffers(peer), c.drawOffers);
        EXPECT_EQ(GameData::AppHasHardcodedPromotions(peer), c.hardcodedPromotions);
    }
    GameData::fields().isNetworkGame = true;
    EXPECT_FALSE(GameData::AppSupportsRematches(nullptr));
    EXPECT_FALSE(GameData::AppSupportsDrawOffers(nullptr));
    EXPECT_FALSE(GameData::AppHasHardcodedPromotions(nullptr));
    EXPECT_FALSE(GameData::AppPlatformSupportsChat(nullptr));

    using P = Game::Platform;
    for (P tv : {P::ANDROID_TV, P::AMAZON_TV, P::TVOS}) EXPECT_FALSE(GameData::AppPlatformSupportsChat(Player(5, 120, tv)));
    for (P other : {P::ANDROID_MOBILE, P::IOS, P::OTHER, P::OCULUS_ANDROID})
        EXPECT_TRUE(GameData::AppPlatformSupportsChat(Player(5, 120, other)));
}

TEST_F(GameDataTest, PlayersAndSpectatorsById) {
    ASSERT_TRUE(Await(GameData::StartAnalyze(PieceColors::WHITE, Player(7), Player(7), std::nullopt, false,
                                             std::string("u"), 0, 0, 0, {}, std::nullopt)));
    // Playing oneself reads as black, which is looked at first.
    EXPECT_EQ(GameData::GetUserColor(Player(7)), PieceColors::BLACK);
    EXPECT_EQ(GameData::GetUserById(7), GameData::GetBlackUser());
    EXPECT_EQ(GameData::GetUserColor(Player(8)), std::nullopt);
    EXPECT_EQ(GameData::GetUserColor(nullptr), std::nullopt);

    GameData::SpectatorJoined(Player(30));
    GameData::SpectatorJoined(Player(31));
    GameData::SpectatorJoined(Player(30));
    ASSERT_EQ(GameData::GetSpectators().size(), 2u);
    EXPECT_EQ(GameData::GetUserById(31), GameData::GetSpectators()[1]);
    EXPECT_EQ(GameData::GetSpectatorById(32), nullptr);
    EXPECT_EQ(GameData::GetUserById(32), nullptr);
    EXPECT_EQ(GameData::GetUserColor(GameData::GetSpectators()[0]), std::nullopt);
}

TEST_F(GameDataTest, UsesTimersWhenEitherClockIsSet) {
    struct Case {
        float white, black;
        bool uses;
    } cases[] = {{0, 0, false}, {60, 0, true}, {0, 60, true}, {60, 60, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Await(GameData::StartCVC(3, false, std::nullopt, std::nullopt, c.white, c.black)));
        EXPECT_EQ(GameData::UsesTimers(), c.uses) << c.white << " " << c.black;
    }
}

TEST_F(GameDataTest, RemoteGamingAPIUnlessTheGameRunsOnTheMainAPIHost) {
    RemoteConfig::Init();
    EXPECT_TRUE(GameData::UsesRemoteGamingAPI());  // no gaming server yet
    const std::optional<rt::Url> endpoint = rt::Url::Parse(RemoteConfig::Get_endpointAPI());
    ASSERT_TRUE(endpoint);
    GameData::fields().gamingServerDomain = endpoint->host;
    EXPECT_FALSE(GameData::UsesRemoteGamingAPI());
    GameData::fields().gamingServerDomain = "eu-2." + endpoint->host;
    EXPECT_TRUE(GameData::UsesRemoteGamingAPI());
}

// A PGN loads on a worker; whatever the order in which the loads finish, the newest reset's
// position and game stand, and the older start gives way.
TEST_F(GameDataTest, ALaterResetIsNeverOverwrittenByAnEarlierLoad) {
    std::string longPGN;
    for (int i = 0; i < 60; ++i) longPGN += std::to_string(4 * i + 1) + ". Nf3 Nf6 " + std::to_string(4 * i + 2) +
                                            ". Ng1 Ng8 " + std::to_string(4 * i + 3) + ". Nc3 Nc6 " +
                                            std::to_string(4 * i + 4) + ". Nb1 Nb8 ";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        rt::Task<bool> first = GameData::StartAnalyze(PieceColors::WHITE, Player(1), Player(2), longPGN, false,
                                                      std::string("old"), 0, 0, 0, {}, std::nullopt);
        // On a busy machine the worker may finish before the next call; then the first start
        // has really completed first.
        const bool firstAlreadyDone = first.IsCompleted();
        rt::Task<bool> second = round % 2 ? GameData::StartPuzzle(PieceColors::BLACK, 3, kPuzzleFEN)
                                          : GameData::StartPVPSingleScreen(false, std::nullopt, kScholarsMatePGN, 0, 0, 0);
        ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
        rt::Runtime::WaitForWorkers();
        EXPECT_EQ(first.Result(), firstAlreadyDone);
        EXPECT_TRUE(second.Result());
        const std::string expectedFEN = round % 2 ? kPuzzleFEN : kAfterScholarsMate;
        EXPECT_EQ(GameData::GetChessRules().generate_fen(), expectedFEN);
        EXPECT_EQ(GameData::GetChessRulesWholePGN().generate_fen(), expectedFEN);
        EXPECT_EQ(GameData::GetGameType(),
                  round % 2 ? GameTypes::PLAYER_VS_COMPUTER_PUZZLE : GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN);
        EXPECT_NE(GameData::GetGameUUID(), "old");
        EXPECT_EQ(GameData::GetWhiteUser(), nullptr);
    }
}

// A game the rules engine refuses must not start from whatever position the engine is left in.
TEST_F(GameDataTest, ARejectedPGNFailsTheResetAndStartsNothing) {
    const std::string refused = "1. e4 e5 2. Ke3 Qh4 zz";
    EXPECT_FALSE(Await(GameData::Reset(std::nullopt, refused)));
    EXPECT_EQ(GameData::GetState(), GameStates::NOT_STARTED);
    EXPECT_EQ(GameData::GetInitialPGN(), refused);

    EXPECT_FALSE(Await(GameData::StartPVC(PieceColors::WHITE, 3, false, std::nullopt, refused, 0, 0, -1)));
    EXPECT_FALSE(Await(GameData::StartPVPSingleScreen(false, std::nullopt, refused, 0, 0, 0)));
    EXPECT_EQ(GameData::GetState(), GameStates::NOT_STARTED);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::NONE);
    EXPECT_FALSE(GameData::GetGameUUID().has_value());

    EXPECT_TRUE(Await(GameData::StartPVPSingleScreen(false, std::nullopt, kScholarsMatePGN, 0, 0, 0)));
    EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
}

TEST_F(GameDataTest, UserIsPartOfGameByItsSeatsAndSpectators) {
    const int32_t me = Zandrovia::User::GetCurrentUser()->id;
    auto seat = [](std::optional<int32_t> id) {
        IMultiplayerUserDataPublic entry;
        entry.userId = id;
        return entry;
    };
    GameDataPublic empty;
    EXPECT_FALSE(GameData::UserIsPartOfGame(empty));

    GameDataPublic asWhite;
    asWhite.pushNotifications = GameDataPublic_pushNotifications{seat(me), seat(me + 1)};
    EXPECT_TRUE(GameData::UserIsPartOfGame(asWhite));

    GameDataPublic asBlack;
    asBlack.pushNotifications = GameDataPublic_pushNotifications{std::nullopt, seat(me)};
    EXPECT_TRUE(GameData::UserIsPartOfGame(asBlack));

    GameDataPublic asSpectator;
    asSpectator.pushNotifications = GameDataPublic_pushNotifications{seat(me + 1), seat(std::nullopt)};
    asSpectator.spectators = {seat(std::nullopt), seat(me)};
    EXPECT_TRUE(GameData::UserIsPartOfGame(asSpectator));

    asSpectator.spectators = {seat(me + 2)};
    EXPECT_FALSE(GameData::UserIsPartOfGame(asSpectator));
}

}  // namespace
