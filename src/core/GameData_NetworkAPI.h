// The server operations of the current game. Only what the rest of the system needs of it so
// far: the join result codes and the time of the last game-state update.
#pragma once

#include "core/GameData.h"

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

    // Joins a game by its UUID or six-digit code and makes it the current game. (Seam until the
    // network game flow lands: answers NETWORK_ERROR and sends nothing.)
    static rt::Task<std::pair<RESPONSE_CODE_GAMEDATA_JOIN, std::optional<GameDataPublic>>> JoinGame(
        std::string gameUUIDOrGameCode);

    // Fixed-step seconds at which the last game-state update started; Reset leaves it alone.
    static float GetTimeGameStateWasLastUpdated();
    static void SetTimeGameStateWasLastUpdated(float fixedTimeSeconds);

    // Fetches and applies the current network game's state; the network flow joins later.
    static void UpdateGameState() {}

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
