// The one current game of the process: its kind and state, our colour, the players and
// spectators, the start position, the clocks, the per-move times, the network identifiers, the
// analysis result and the two rules-engine objects. Main thread only, except where noted.
#pragma once

#include "core/GameData_Types.h"
#include "core/GameRecords.h"
#include "runtime/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChessRules;
class GameAnalysis;

namespace Zandrovia {
class PlayerUserPublic;
}

class GameData {
public:
    using PlayerUserPublic = Zandrovia::PlayerUserPublic;
    using PlayerPtr = std::shared_ptr<PlayerUserPublic>;

    // The server operations of the current game; defined in GameData_NetworkAPI.h.
    class NetworkAPI;
    // The fields themselves, for GameData's own sources and white-box tests (GameData_Fields.h).
    struct Fields;
    static Fields& fields();

    // Clears the game and reloads both rules engines from the PGN (on a worker) or the FEN (at
    // once; none: the standard start). The task completes when both are loaded; its result is
    // false when a later Reset has taken over meanwhile, whose position then stands, and when
    // the rules engine refuses the PGN (a start operation then starts nothing).
    static rt::Task<bool> Reset(std::optional<std::string> initialFEN, std::optional<std::string> initialPGN);

    // The start operations: a fresh game in progress with an offline UUID (or the given one for
    // an analysis). Each completes false, without touching the newer game, when another Reset
    // or start came after it while its position was loading.
    static rt::Task<bool> StartPVC(PieceColors ourColor, int aiLevel, bool isChess960,
                                   std::optional<std::string> initialFEN, std::optional<std::string> initialPGN,
                                   float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                   int cntAllowedUndos);
    static rt::Task<bool> StartCVC(int aiLevel, bool isChess960, std::optional<std::string> initialFEN,
                                   std::optional<std::string> initialPGN, float initialWhiteTimerSeconds,
                                   float initialBlackTimerSeconds);
    static rt::Task<bool> StartPVPSingleScreen(bool isChess960, std::optional<std::string> initialFEN,
                                               std::optional<std::string> initialPGN, float initialWhiteTimerSeconds,
                                               float initialBlackTimerSeconds, int incrementTimerSeconds);
    static rt::Task<bool> StartPuzzle(PieceColors ourColor, int puzzleLevel, std::optional<std::string> initialFEN);
    static rt::Task<bool> StartAnalyze(std::optional<PieceColors> ourColor, PlayerPtr whiteUser, PlayerPtr blackUser,
                                       std::optional<std::string> pgn, bool isPublicGame,
                                       std::optional<std::string> gameUUID, float initialWhiteTimerSeconds,
                                       float initialBlackTimerSeconds, int incrementTimerSeconds,
                                       std::vector<int32_t> moveTimes,
                                       std::optional<GAME_STATES_SERVER> stateServer);

    static void EndGame();

    // The network game flow: adopting the server's documents (GameData_Network.cpp).
    static rt::Task<> JoinNetworkGame(std::optional<GameDataPublic> gameDataPublic, std::string gamingServerDomain,
                                      std::string userAuthToken);
    static void StartNetworkGame(const GameDataPublic& gameDataPublic);
    static rt::Task<> ProcessGameState(GameDataPublic gameDataPublic);
    static bool ProcessGameEnded(const GameDataPublic& gameDataServer);
    static rt::Task<> SyncLocalMovesWithServer(GameDataPublic gameDataPublic);
    static void OnRematchOfferReceived(const std::string& parentGameUUID, int offeredByUserId,
                                       const std::string& offeredByColor, int targetUserId,
                                       const std::optional<std::string>& requestId);
    static void OnRematchOfferReplyReceived(const std::string& parentGameUUID, const std::string& rematchGameUUID,
                                            bool accepted, const std::string& declineReason, int repliedByUserId,
                                            const std::string& repliedBColor, int targetUserId);
    static void RecordMoveTime();
    static void UndoLastMoveTime();
    // A restart of the same game: no move times, the first move timed from now.
    static void RestartMoveTimes();

    // Engine frame time in milliseconds, rounded half to even; what every game time is taken in.
    static int64_t GetEngineTimeMS();

    static const std::vector<int32_t>& GetShownChatMessageIds();
    static void AddShownChatMessageIds(int32_t messageId);
    static void SpectatorJoined(PlayerPtr spectatorUser);
    static PlayerPtr GetSpectatorById(int32_t id);
    static const std::vector<PlayerPtr>& GetSpectators();
    static PlayerPtr GetUserById(int32_t id);
    static std::optional<PieceColors> GetUserColor(const PlayerPtr& user);
    static bool UserIsPartOfGame(const GameDataPublic& gameDataPublic);
    static bool UsesTimers();
    static bool UsesRemoteGamingAPI();
    static int GetCntAllowedHints();
    static int GetCntAllowedUndos();
    static void SetSecondsBeforeAutoResign(int white, int black);
    static int GetSecondsBeforeAutoResignWhite();
    static int GetSecondsBeforeAutoResignBlack();

    // Capabilities of the other player's app, by its version code and platform.
    static bool AppSupportsRematches(const PlayerPtr& user);
    static bool AppSupportsDrawOffers(const PlayerPtr& user);
    static bool AppHasHardcodedPromotions(const PlayerPtr& user);
    static bool AppPlatformSupportsChat(const PlayerPtr& user);

    static void SetGameAnalysisInProgress(bool value);
    static bool IsGameAnalysisInProgress();
    static void SetGameAnalysis(std::shared_ptr<GameAnalysis> gameAnalysis, std::vector<IOpening> usedOpenings);
    static std::shared_ptr<GameAnalysis> GetGameAnalysis();
    static const std::optional<std::vector<IOpening>>& GetUsedOpenings();

    // Made once per process and reloaded in place by every Reset.
    static ChessRules& GetChessRules();
    static ChessRules& GetChessRulesWholePGN();

    static const std::optional<std::string>& GetGameUUID();
    static const std::optional<std::string>& GetGameCode1();
    static const std::optional<std::string>& GetGameCode2();
    static GameStates GetState();
    static void SetState(GameStates newState);
    static std::optional<GAME_STATES_SERVER> GetStateServer();
    static std::optional<PieceColors> GetOurColor();
    static void SetOurColor(PieceColors ourColor);
    static const std::optional<std::string>& GetInitialFEN();
    static void SetInitialFEN(std::optional<std::string> initialFEN);
    static const std::optional<std::string>& GetInitialPGN();
    static int GetAILevel();
    static float GetInitialWhiteTimerSeconds();
    static float GetInitialBlackTimerSeconds();
    static int GetIncrementTimerSeconds();
    static const std::vector<int32_t>& GetMoveTimes();
    static void SetMoveTimes(const std::vector<int32_t>& s);
    static PlayerPtr GetWhiteUser();
    static PlayerPtr GetBlackUser();
    static GameTypes GetGameType();
    static bool IsSpectator();
    static bool IsNetworkGame();
    static bool IsPublicGame();
    static bool IsChatEnabled();
    static bool AreSpectatorsAllowed();
    static void SetSpectatorsAllowed(bool value);
    static bool IsChess960();
    static void SetChess960(bool isChess960);
    static const std::optional<std::string>& GetGamingServerDomain();
    static const std::optional<std::string>& GetUserAuthToken();

    GameData() = delete;
};
