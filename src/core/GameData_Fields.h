// The fields of the current game, shared by GameData's sources (start, accessors, network flow)
// and read by white-box tests. Everything but the reset generation is main-thread state.
#pragma once

#include "chess/ChessRules.h"
#include "core/GameData.h"

#include <atomic>

struct GameData::Fields {
    GameStates state = GameStates::NOT_STARTED;
    std::optional<GAME_STATES_SERVER> stateServer;
    std::optional<std::string> gameCode1;
    std::optional<std::string> gameCode2;
    PlayerPtr whiteUser;
    PlayerPtr blackUser;
    std::vector<PlayerPtr> spectators;
    bool isSpectator = false;
    std::optional<std::string> gameUUID;
    bool isNetworkGame = false;
    bool isPublicGame = false;
    GameTypes gameType = GameTypes::NONE;
    std::optional<PieceColors> ourColor;
    int aiLevel = -1;
    std::optional<std::string> initialFEN;
    std::optional<std::string> initialPGN;
    float initialWhiteTimerSeconds = 0;
    float initialBlackTimerSeconds = 0;
    int incrementTimerSeconds = 0;
    std::vector<int32_t> moveTimes;
    int64_t gelvoTimeGameWasStartedMS = 0;
    int64_t gelvoTimeOfLastMoveMS = 0;
    bool chatEnabled = false;
    bool spectatorsAllowed = false;
    bool isChess960 = false;
    std::optional<std::string> gamingServerDomain;
    std::optional<std::string> userAuthToken;
    int cntAllowedUndos = 0;
    int secondsBeforeAutoResignWhite = -1;
    int secondsBeforeAutoResignBlack = -1;
    bool gameAnalysisInProgress = false;
    std::shared_ptr<GameAnalysis> gameAnalysis;
    std::optional<std::vector<IOpening>> usedOpenings;
    std::vector<int32_t> shownChatMessageIds;
    ChessRules chessRules;
    ChessRules chessRulesWholePGN;

    // Counts Resets; a PGN load on a worker, and the start operation that waits for it, give way
    // when a later Reset has begun.
    std::atomic<uint64_t> resetGeneration{0};
};
