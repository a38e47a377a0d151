// A Socket.IO 5 client (Engine.IO 4, WebSocket transport only, plain or TLS) on its own I/O
// thread. Every public call is made on the main thread and every handler runs there, through
// the dispatcher.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

struct SocketIoOptions {
    // Until the namespace connect is acknowledged; an attempt still short of that then fails.
    int connectTimeoutMs = 20000;
    bool reconnection = true;
    int reconnectionAttempts = -1;  // -1: no limit
    int reconnectionDelayMs = 1000;
    int reconnectionDelayMaxMs = 5000;
    double randomizationFactor = 0.5;
    // The namespace connect's auth object, asked for anew at every attempt (on the main thread);
    // none sends no auth.
    std::function<nlohmann::json()> auth;
};

class SocketIoClient {
public:
    enum class State { INITIAL, OPENING, OPEN, PAUSED, RECONNECTING, CLOSED };

    using ConnectHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    using DisconnectHandler = std::function<void(const std::string& reason)>;
    using ReconnectHandler = std::function<void(int attempt)>;
    using EventHandler = std::function<void(const nlohmann::json& args)>;
    using AnyHandler = std::function<void(const std::string& event, const nlohmann::json& args)>;
    // acknowledged false (args null) when the connection closed or was never open.
    using AckHandler = std::function<void(bool acknowledged, const nlohmann::json& args)>;

    // url: "http(s)://host[:port]/engine-path/"; its path is the Engine.IO path ("/socket.io/"
    // when it has none), the namespace is always "/".
    SocketIoClient(std::string url, SocketIoOptions options);
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // Starts connecting unless already open or on the way; after Close it starts afresh.
    void Open();
    // Ends the connection and the reconnection; pending acknowledgements fail.
    void Close();

    State GetState() const;
    bool IsConnected() const { return GetState() == State::OPEN; }
    // The id the server gave the namespace connection; empty while not connected.
    const std::string& Id() const;
    const std::string& GetUrl() const;

    // Namespace connected (again, after every reconnection).
    void OnConnect(ConnectHandler handler);
    // An attempt failed: unreachable, refused, handshake or namespace refusal, time-out.
    void OnError(ErrorHandler handler);
    // An open connection was lost ("transport close", "ping timeout", "io server disconnect").
    void OnDisconnect(DisconnectHandler handler);
    // Connected again after a loss or failed attempts; attempt counts from 1.
    void OnReconnect(ReconnectHandler handler);
    void On(const std::string& event, EventHandler handler);
    void OnAny(AnyHandler handler);

    // args: a JSON array of the arguments after the event name. Not queued while disconnected:
    // returns false and fails the acknowledgement. With an acknowledgement handler the server is
    // asked to acknowledge; the handler runs once.
    bool Emit(const std::string& event, nlohmann::json args, AckHandler ack = nullptr);

    // For tests: the delay before reconnection attempt n (from 1), in ms.
    static int ReconnectDelayMs(const SocketIoOptions& options, int attempt, double random01);

private:
    struct Front;
    struct Io;
    std::shared_ptr<Front> front_;
    std::unique_ptr<Io> io_;
};

const char* ToString(SocketIoClient::State state);

}  // namespace rt
