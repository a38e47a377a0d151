// The queue socket on the main API: the random-opponent queue (join, keep-alive, leave, match
// found) and the signal that notifications are waiting.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/Task.h"

class GameSocket;

class APIv6 {
public:
    // Acknowledgement of the queue emits.
    struct Ack {
        bool success = false;
        std::string code;
    };
    // Payload of "randomGamesQueue:matchFound".
    struct IRandomGameMatchFound {
        int32_t userId1 = 0;
        int32_t userId2 = 0;
        std::string gameUUID;
    };

    // Whole Unix seconds of the last successful join or ping; 0 until the first.
    static inline double lastSuccessfulRGQPing = 0;

    static rt::Task<bool> Connect();
    static bool IsConnected();
    static bool IsConnecting();
    static void Disconnect();
    static void RefreshDisconnectTimer();
    static rt::Task<bool> JoinGameRoom(std::string gameUUID);
    static nlohmann::ordered_json GetRequestParamsJSON();
    // Whole Unix seconds of the last sign of life on the socket.
    static inline double lastActivityUnixTime = 0;

    static rt::Task<bool> RandomGamesQueueJoin();
    static rt::Task<bool> RandomGamesQueuePing();
    static rt::Task<bool> RandomGamesQueueLeave();

    static void OnRandomGameMatchFound(const IRandomGameMatchFound& data);
    static void OnUserMessageHasNotifications();

    static GameSocket& Socket();
    // Ends the socket's I/O thread; the socket can connect again afterwards.
    static void Shutdown();
    static void ResetForTests();

    APIv6() = delete;
};
