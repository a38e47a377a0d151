// The server operations of the current network game: joining, the periodic state update, our
// moves to the game room, leaving, draws and accepting a rematch. The flow that applies the
// server's documents is GameData's own (GameData_Network.cpp).
#pragma once

#include "chess/HistoryEntry.h"
#include "core/GameData.h"
#include "core/GameRecords.h"
#include "runtime/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class GameData::NetworkAPI {
public:
    enum class RESPONSE_CODE_GAMEDATA_JOIN : int32_t {
        JOINED_AS_PLAYER = 0,
        JOINED_AS_SPECTATOR = 1,
        INVALID_GAME = 2,
        SPECTATORS_NOT_ALLOWED = 3,
        NO_USER = 4,
        TEMPORARY_FAILURE = 5,
        UNKNOWN = 6,
        NETWORK_ERROR = 7,
    };

    // Draw answers, as the draw calls give them (the values of APIv7's enums).
    using DrawCode = int32_t;

    // Fixed-step seconds at which the last game-state update started; Reset leaves it alone.
    static float GetTimeGameStateWasLastUpdated();
    static void SetTimeGameStateWasLastUpdated(float fixedTimeSeconds);

    // By UUID or six-digit code; a joined game becomes the current one.
    static rt::Task<std::pair<RESPONSE_CODE_GAMEDATA_JOIN, std::optional<GameDataPublic>>> JoinGame(
        std::string gameUUIDOrGameCode);
    // Main thread only; fetches the current network game's document and applies it.
    static void UpdateGameState();
    static rt::Task<> UpdateGameStateAsync();
    // Our own plies only, never as a spectator; not awaited.
    static void SendMoveToServerIfNeeded(const std::string& gameUUID, const HistoryEntry& chessRulesHistoryEntry,
                                         bool isGameOver);
    static rt::Task<bool> LeaveGame();
    static rt::Task<DrawCode> OfferDraw();
    static rt::Task<DrawCode> ReplyDraw(bool accepted);
    static rt::Task<> AcceptRematch(std::string parentGameUUID);

    NetworkAPI() = delete;
};

inline const char* ToString(GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN v) {
    using C = GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN;
    switch (v) {
        case C::JOINED_AS_PLAYER: return "JOINED_AS_PLAYER";
        case C::JOINED_AS_SPECTATOR: return "JOINED_AS_SPECTATOR";
        case C::INVALID_GAME: return "INVALID_GAME";
        case C::SPECTATORS_NOT_ALLOWED: return "SPECTATORS_NOT_ALLOWED";
        case C::NO_USER: return "NO_USER";
        case C::TEMPORARY_FAILURE: return "TEMPORARY_FAILURE";
        case C::UNKNOWN: return "UNKNOWN";
        case C::NETWORK_ERROR: return "NETWORK_ERROR";
    }
    return "";
}
