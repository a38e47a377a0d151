// The game-room socket on the current game's gaming server: our moves and chat lines out,
// everything that happens in the room in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/Task.h"

class GameSocket;

class APIv7_WS {
public:
    enum class RESPONSE_CODE_GAMEDATA_PLACE_MOVE : int32_t {
        OK = 0,
        GAME_NOT_IN_PROGRESS = 1,
        USER_NOT_PLAYING = 2,
        INVALID_MOVE = 3,
        FEN_MISMATCH = 4,
        INVALID_GAME = 5,
        TEMPORARY_FAILURE = 6,
        NETWORK_ERROR = 7,
    };

    // Whole Unix seconds of the last sign of life on the socket.
    static inline double lastActivityUnixTime = 0;

    static rt::Task<bool> Connect();
    static bool IsConnected();
    static bool IsConnecting();
    static void Disconnect();
    static void RefreshDisconnectTimer();
    static rt::Task<bool> JoinGameRoom(std::string gameUUID);
    static nlohmann::ordered_json GetRequestParamsJSON();

    // promotion: a lower-case letter, "p" when the move is no promotion.
    static rt::Task<bool> PostMoveNotification(std::string gameUUID, std::string fromPretty, std::string toPretty,
                                               std::string promotion, std::string fenBeforeTheMove,
                                               std::string fenAfterTheMove, bool isGameOver);
    static rt::Task<bool> PostChatMessage(std::string gameUUID, std::string message);

    // The room's events, as the socket delivers them (also called by tests).
    static void OnEvent(const std::string& event, const nlohmann::json& args);

    static GameSocket& Socket();
    // Ends the socket's I/O thread; the socket can connect again afterwards.
    static void Shutdown();
    static void ResetForTests();

    APIv7_WS() = delete;
};
