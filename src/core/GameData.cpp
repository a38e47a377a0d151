// The current game's fields, their accessors, the peer gates, the end of a game and move times.
#include "core/GameData.h"

#include "core/ChessUtils_Text.h"
#include "core/GameData_Fields.h"
#include "core/GameData_NetworkAPI.h"
#include "core/RemoteConfig.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/net/Url.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Fixed time in seconds at which UpdateGameStateAsync last began, whether or not that call went on
// to ask the server.
float timeGameStateWasLastUpdated = 0;
}

// The returned reference stays valid for the life of the process, so a coroutine may hold it
// across a co_await. The values behind it may belong to another game by then, which is why
// JoinNetworkGame compares the UUID again after connecting.
GameData::Fields& GameData::fields() {
    // Made on first use, so the rules engines exist before anything reads them.
    static Fields instance;
    return instance;
}

// Readings taken within one frame are equal. A product of 12.5 becomes 12 and one of 13.5 becomes
// 14.
int64_t GameData::GetEngineTimeMS() {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int64_t>(std::nearbyint(rt::Runtime::Time() * 1000.0));
}

// Moves the game to ENDED from the two live states and passes the end on to a connected cast
// receiver. From another state it changes nothing and logs an error, so a second call sends no
// second cast message.
void GameData::EndGame() {
    Fields& f = fields();
    if (f.state == GameStates::IN_PROGRESS || f.state == GameStates::AWAITING_JOIN) {
        rt::Debug::Log("Game ended: " + f.gameUUID.value_or(""));
        f.state = GameStates::ENDED;
        if (ChromeCast::isConnected) ChromeCast::SendCastMessage(CastMessages::EndGame());
        return;
    }
    rt::Debug::LogError(std::string("Trying to end a game which is not in progress: ") + ToString(f.state) + " " +
                        f.gameUUID.value_or(""));
}

void GameData::RecordMoveTime() {
    Fields& f = fields();
    const int64_t now = GetEngineTimeMS();
    // The first ply is timed from the start of the game, later ones from the ply before. With a
    // start at 10000 and moves at 12500 and 14000 the list becomes 2500, 1500.
    const int64_t since = f.moveTimes.empty() ? f.gelvoTimeGameWasStartedMS : f.gelvoTimeOfLastMoveMS;
    // Engine times are 64-bit; one ply's duration is kept in range of the stored int.
    f.moveTimes.push_back(static_cast<int32_t>(
        std::clamp<int64_t>(now - since, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    f.gelvoTimeOfLastMoveMS = GetEngineTimeMS();
}

void GameData::UndoLastMoveTime() {
    Fields& f = fields();
    if (f.moveTimes.empty()) {
        rt::Debug::LogError("no more moves to undo!?");
        return;
    }
    f.moveTimes.pop_back();
}

void GameData::RestartMoveTimes() {
    Fields& f = fields();
    f.moveTimes.clear();
    // One reading serves both times. Because the list is now empty, RecordMoveTime measures the
    // next ply from the start time.
    f.gelvoTimeGameWasStartedMS = GetEngineTimeMS();
    f.gelvoTimeOfLastMoveMS = f.gelvoTimeGameWasStartedMS;
}

const std::vector<int32_t>& GameData::GetShownChatMessageIds() { return fields().shownChatMessageIds; }

void GameData::AddShownChatMessageIds(int32_t messageId) { fields().shownChatMessageIds.push_back(messageId); }

void GameData::SpectatorJoined(PlayerPtr spectatorUser) {
    // Null users are dropped, and the id check keeps one entry per spectator however often
    // somebody is announced.
    if (!spectatorUser || GetSpectatorById(spectatorUser->id)) return;
    fields().spectators.push_back(std::move(spectatorUser));
}

GameData::PlayerPtr GameData::GetSpectatorById(int32_t id) {
    for (const PlayerPtr& spectator : fields().spectators)
        if (spectator && spectator->id == id) return spectator;
    return nullptr;
}

const std::vector<GameData::PlayerPtr>& GameData::GetSpectators() { return fields().spectators; }

GameData::PlayerPtr GameData::GetUserById(int32_t id) {
    Fields& f = fields();
    if (f.blackUser && f.blackUser->id == id) return f.blackUser;
    if (f.whiteUser && f.whiteUser->id == id) return f.whiteUser;
    return GetSpectatorById(id);
}

// Compares ids and not pointers, because StartNetworkGame builds new player objects for the same
// people. None means that the user holds neither seat.
std::optional<PieceColors> GameData::GetUserColor(const PlayerPtr& user) {
    if (!user) return std::nullopt;
    Fields& f = fields();
    // Black first: a game against oneself reads as black.
    if (f.blackUser && f.blackUser->id == user->id) return PieceColors::BLACK;
    if (f.whiteUser && f.whiteUser->id == user->id) return PieceColors::WHITE;
    return std::nullopt;
}

// Looks at the given document and not at the current game, so StartNetworkGame can ask before it
// adopts the document. A spectator counts as part of the game.
bool GameData::UserIsPartOfGame(const GameDataPublic& gameDataPublic) {
    const int32_t id = Zandrovia::User::GetCurrentUser()->id;
    if (const auto& seats = gameDataPublic.pushNotifications) {
        if (seats->white && seats->white->userId == id) return true;
        if (seats->black && seats->black->userId == id) return true;
    }
    for (const IMultiplayerUserDataPublic& spectator : gameDataPublic.spectators)
        if (spectator.userId == id) return true;
    return false;
}

// One clock above zero is enough; an increment alone does not count. A network game whose document
// has no remaining seconds gets 0 for both sides and reads as untimed.
bool GameData::UsesTimers() {
    return fields().initialWhiteTimerSeconds > 0 || fields().initialBlackTimerSeconds > 0;
}

// Chooses the route of the server actions: true leads to APIv7, false to APIv5. A game without a
// domain and an endpoint that cannot be parsed both give true.
bool GameData::UsesRemoteGamingAPI() {
    const auto& domain = fields().gamingServerDomain;
    if (!domain) return true;
    // Parsed on every call: the configured endpoint changes with each fetched configuration.
    const std::optional<rt::Url> endpoint = rt::Url::Parse(RemoteConfig::Get_endpointAPI());
    // Host and explicit port: one local server can then play either route.
    return !endpoint || *domain != endpoint->HostHeader();
}

int GameData::GetCntAllowedHints() { return -1; }

int GameData::GetCntAllowedUndos() { return fields().cntAllowedUndos; }

// A negative number means that this side has no connection problem; ProcessGameState reads the
// server's values the same way.
void GameData::SetSecondsBeforeAutoResign(int white, int black) {
    fields().secondsBeforeAutoResignWhite = white;
    fields().secondsBeforeAutoResignBlack = black;
}

int GameData::GetSecondsBeforeAutoResignWhite() { return fields().secondsBeforeAutoResignWhite; }

int GameData::GetSecondsBeforeAutoResignBlack() { return fields().secondsBeforeAutoResignBlack; }

// Version 67 is the first that passes. A null user, such as an empty seat, fails all four of these
// app checks.
bool GameData::AppSupportsRematches(const PlayerPtr& user) { return user && user->appVersionCode > 66; }

bool GameData::AppSupportsDrawOffers(const PlayerPtr& user) { return user && user->appVersionCode > 98; }

// Mirrors AppSupportsDrawOffers: in a network game version 98 gives true here and 99 gives false.
// Outside a network game the answer is false whatever the version.
bool GameData::AppHasHardcodedPromotions(const PlayerPtr& user) {
    return user && fields().isNetworkGame && user->appVersionCode < 99;
}

bool GameData::AppPlatformSupportsChat(const PlayerPtr& user) {
    return user && !ChessUtils::IsTV(user->appPlatform);
}

void GameData::SetGameAnalysisInProgress(bool value) { fields().gameAnalysisInProgress = value; }

bool GameData::IsGameAnalysisInProgress() { return fields().gameAnalysisInProgress; }

// Analysis and openings are stored together so that the pair matches. Afterwards the openings are
// present even when the list is empty, which GetUsedOpenings keeps apart from none.
void GameData::SetGameAnalysis(std::shared_ptr<GameAnalysis> gameAnalysis, std::vector<IOpening> usedOpenings) {
    fields().gameAnalysis = std::move(gameAnalysis);
    fields().usedOpenings = std::move(usedOpenings);
}

std::shared_ptr<GameAnalysis> GameData::GetGameAnalysis() { return fields().gameAnalysis; }

const std::optional<std::vector<IOpening>>& GameData::GetUsedOpenings() { return fields().usedOpenings; }

ChessRules& GameData::GetChessRules() { return fields().chessRules; }

ChessRules& GameData::GetChessRulesWholePGN() { return fields().chessRulesWholePGN; }

// The text accessors return references into the shared fields, so a later game changes what they
// show. Copy the value before a co_await, as the server actions do with the UUID.
const std::optional<std::string>& GameData::GetGameUUID() { return fields().gameUUID; }
const std::optional<std::string>& GameData::GetGameCode1() { return fields().gameCode1; }
const std::optional<std::string>& GameData::GetGameCode2() { return fields().gameCode2; }
GameStates GameData::GetState() { return fields().state; }
// Writes the state as given, without EndGame's check or its cast message.
void GameData::SetState(GameStates newState) { fields().state = newState; }
std::optional<GAME_STATES_SERVER> GameData::GetStateServer() { return fields().stateServer; }
std::optional<PieceColors> GameData::GetOurColor() { return fields().ourColor; }
void GameData::SetOurColor(PieceColors ourColor) { fields().ourColor = ourColor; }
const std::optional<std::string>& GameData::GetInitialFEN() { return fields().initialFEN; }
void GameData::SetInitialFEN(std::optional<std::string> initialFEN) { fields().initialFEN = std::move(initialFEN); }
const std::optional<std::string>& GameData::GetInitialPGN() { return fields().initialPGN; }
int GameData::GetAILevel() { return fields().aiLevel; }
float GameData::GetInitialWhiteTimerSeconds() { return fields().initialWhiteTimerSeconds; }
float GameData::GetInitialBlackTimerSeconds() { return fields().initialBlackTimerSeconds; }
int GameData::GetIncrementTimerSeconds() { return fields().incrementTimerSeconds; }
const std::vector<int32_t>& GameData::GetMoveTimes() { return fields().moveTimes; }
void GameData::SetMoveTimes(const std::vector<int32_t>& s) { fields().moveTimes = s; }
GameData::PlayerPtr GameData::GetWhiteUser() { return fields().whiteUser; }
GameData::PlayerPtr GameData::GetBlackUser() { return fields().blackUser; }
GameTypes GameData::GetGameType() { return fields().gameType; }
bool GameData::IsSpectator() { return fields().isSpectator; }
bool GameData::IsNetworkGame() { return fields().isNetworkGame; }
bool GameData::IsPublicGame() { return fields().isPublicGame; }
bool GameData::IsChatEnabled() { return fields().chatEnabled; }
bool GameData::AreSpectatorsAllowed() { return fields().spectatorsAllowed; }
void GameData::SetSpectatorsAllowed(bool value) { fields().spectatorsAllowed = value; }
bool GameData::IsChess960() { return fields().isChess960; }
void GameData::SetChess960(bool isChess960) { fields().isChess960 = isChess960; }
const std::optional<std::string>& GameData::GetGamingServerDomain() { return fields().gamingServerDomain; }
const std::optional<std::string>& GameData::GetUserAuthToken() { return fields().userAuthToken; }

float GameData::NetworkAPI::GetTimeGameStateWasLastUpdated() { return timeGameStateWasLastUpdated; }

void GameData::NetworkAPI::SetTimeGameStateWasLastUpdated(float fixedTimeSeconds) {
    timeGameStateWasLastUpdated = fixedTimeSeconds;
}
