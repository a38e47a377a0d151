// One Socket.IO connection to a game server as both of the system's sockets use it: explicit
// connect with a result, reconnection, an auth token per attempt, the parameter object that
// leads every emit, acknowledged emits, and socket trouble reported as LOST_WEBSOCKET.
// Main thread only; APIv6 and APIv7_WS are static faces over one instance each.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Task.h"
#include "runtime/net/SocketIoClient.h"

class GameSocket {
public:
    struct Config {
        // "Apiv6" / "Apiv7": the prefix of the already-connected line.
        std::string connectedLogName;
        // "APIv6::Connect(): " / "APIv7::Connect(): ".
        std::string connectLogPrefix;
        // Where the last sign of life is kept (the face's own field).
        double* lastActivityUnixTime = nullptr;
        // None when there is no server to connect to (no valid gaming-server domain yet).
        std::function<std::optional<std::string>()> url;
        std::function<std::string()> authToken;
        // The socket's own events, registered on every new connection.
        std::function<void(rt::SocketIoClient&)> registerEvents;
    };

    explicit GameSocket(Config config);
    ~GameSocket();

    // True once connected; false when the attempt fails, is replaced or abandoned.
    rt::Task<bool> Connect();
    bool IsConnected() const;
    bool IsConnecting() const;
    void RefreshDisconnectTimer();
    void Disconnect();
    rt::Task<bool> JoinGameRoom(std::string gameUUID);

    // The six-member parameter object, in its fixed member order.
    static nlohmann::ordered_json GetRequestParamsJSON();
    static std::string GetRequestParamsText() { return GetRequestParamsJSON().dump(); }

    // Emits and waits for the acknowledgement, whose first argument goes to readAck; false when
    // not connected (logged, LOST_WEBSOCKET), when the connection goes first, or when the
    // acknowledgement does not read. With a time-out, a result still open then becomes false.
    rt::Task<bool> EmitWithAck(const std::string& event, nlohmann::json args,
                               std::function<bool(const nlohmann::json& ack)> readAck,
                               const std::string& notConnectedLog = "not connected, cancelling send.",
                               int timeoutMs = 0);
    // Emits without an acknowledgement; false when not connected.
    bool EmitNoAck(const std::string& event, nlohmann::json args);

    // Completes a result still open after timeoutMs with the value (runtime clock).
    static void CancelTCSAfterTimeout(rt::TaskCompletionSource<bool> tcs, bool cancellationValue, int timeoutMS);

    rt::SocketIoClient* manager() const { return manager_.get(); }
    // Drops the connection and all state without callbacks, and waits for the I/O thread to end
    // (at quit, before process statics go; tests).
    void Shutdown();
    void ResetForTests() { Shutdown(); }

private:
    struct Attempt;
    void OnConnected();
    void OnError(const std::string& error);
    void FinishAttempt(bool value);

    Config config_;
    std::unique_ptr<rt::SocketIoClient> manager_;
    std::shared_ptr<Attempt> attempt_;
};
