/*
 * Runs a Socket.IO client through its whole life and turns its callbacks into awaitable results.
 * Connect builds a fresh client, registers the handlers and returns a task that OnConnected or
 * OnError completes through the shared Attempt. Once the connection is open, emits go out through
 * EmitWithAck or EmitNoAck, and on each connect event the room of a running network game is
 * joined. Failures and signs of life are passed to Game as the loss or recovery of LOST_WEBSOCKET.
 * The client's handlers capture this object, so it must outlive the client it owns.
 */
#include "net/GameSocket.h"

#include <vector>

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "platform/AndroidVersion.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"

// The outcome of one connect attempt, handed to every caller that waits for it.
struct GameSocket::Attempt {
    bool done = false;
    bool value = false;
    std::vector<rt::TaskCompletionSource<bool>> waiters;

    rt::Task<bool> Wait() {
        // A caller that comes after the outcome gets the stored value at once; earlier ones are
        // queued and completed by Finish.
        if (done) return rt::Task<bool>::FromResult(value);
        waiters.emplace_back();
        return waiters.back().GetTask();
    }
    void Finish(bool result) {
        // The first outcome stands. An attempt that succeeded keeps true even if OnError or
        // Disconnect calls Finish(false) later.
        if (done) return;
        done = true;
        value = result;
        // The waiters are moved to a local list first, so code resumed by a result can call
        // Connect, and even replace this Attempt, without disturbing the loop.
        auto pending = std::move(waiters);
        for (auto& w : pending) w.TrySetResult(result);
    }
};

GameSocket::GameSocket(Config config) : config_(std::move(config)) {}
GameSocket::~GameSocket() = default;

// False before the first Connect, after Shutdown and while reconnecting, so emits are refused in
// all three cases.
bool GameSocket::IsConnected() const { return manager_ && manager_->GetState() == rt::SocketIoClient::State::OPEN; }

bool GameSocket::IsConnecting() const {
    if (!manager_) return false;
    auto state = manager_->GetState();
    return state == rt::SocketIoClient::State::OPENING || state == rt::SocketIoClient::State::RECONNECTING;
}

rt::Task<bool> GameSocket::Connect() {
    if (IsConnected() || IsConnecting()) {
        if (Game::IsDeveloperMode()) rt::Debug::LogError(config_.connectedLogName + ":Connect: already connected");
        if (IsConnected()) return rt::Task<bool>::FromResult(true);
        // An earlier attempt failed while reconnection goes on: wait for the reconnection.
        if (!attempt_ || attempt_->done) attempt_ = std::make_shared<Attempt>();
        return attempt_->Wait();
    }
    // Releases callers still waiting on the previous attempt before attempt_ is replaced or reset
    // below.
    FinishAttempt(false);
    const std::optional<std::string> target = config_.url ? config_.url() : std::nullopt;
    if (!target) {
        rt::Debug::LogError(config_.connectLogPrefix + "no server to connect to");
        attempt_.reset();
        return rt::Task<bool>::FromResult(false);
    }
    attempt_ = std::make_shared<Attempt>();
    const std::string url = *target;
    if (Game::IsDeveloperMode()) rt::Debug::Log(config_.connectLogPrefix + url);
    rt::SocketIoOptions options;
    options.connectTimeoutMs = 5000;
    options.reconnection = true;
    options.reconnectionAttempts = -1;
    options.reconnectionDelayMs = 3000;
    options.reconnectionDelayMaxMs = 5000;
    options.randomizationFactor = 0.5;
    // The lambda holds its own copy of the token function and calls it each time the client asks,
    // so a token changed since Connect is the one sent.
    auto tokenOf = config_.authToken;
    options.auth = [tokenOf]() { return nlohmann::json{{"authToken", tokenOf ? tokenOf() : std::string()}}; };

    manager_ = std::make_unique<rt::SocketIoClient>(url, options);
    rt::SocketIoClient& m = *manager_;
    m.OnConnect([this]() { OnConnected(); });
    m.OnError([this](const std::string& error) { OnError(error); });
    m.OnReconnect([this](int attempt) {
        if (Game::IsDeveloperMode())
            rt::Debug::Log("received event: reconnect: " + std::to_string(attempt) + " : " +
                           (IsConnected() ? "True" : "False"));
    });
    if (config_.registerEvents) config_.registerEvents(m);
    // Payloads are not logged: they carry tokens.
    m.OnAny([](const std::string& event, const nlohmann::json&) {
        if (Game::IsDeveloperMode()) rt::Debug::Log("received event: " + event);
    });
    // The task is taken and all handlers are registered before Open, so an outcome that arrives
    // early still reaches this caller.
    auto wait = attempt_->Wait();
    m.Open();
    return wait;
}

// This is the one place that completes an attempt with true, also for callers who started waiting
// during a reconnection. The join is detached: its outcome is only logged and does not affect
// Connect's result.
void GameSocket::OnConnected() {
    if (Game::IsDeveloperMode() && manager_) rt::Debug::Log("Connected: " + manager_->Id());
    RefreshDisconnectTimer();
    FinishAttempt(true);
    if (GameData::IsNetworkGame() && GameData::GetGameUUID()) JoinGameRoom(*GameData::GetGameUUID()).Detach();
}

void GameSocket::OnError(const std::string& error) {
    rt::Debug::LogError("Error: " + error);
    Game::OnNetworkConnectionProblemsOccurred(Game::NetworkConnectionProblems::LOST_WEBSOCKET);
    FinishAttempt(false);
}

void GameSocket::FinishAttempt(bool value) {
    if (attempt_) attempt_->Finish(value);
}

// Starts no timer: it stamps the field supplied by the face, if there is one, and clears the
// socket problem.
void GameSocket::RefreshDisconnectTimer() {
    if (config_.lastActivityUnixTime) *config_.lastActivityUnixTime = ChessUtils::GetUnixTimestamp();
    Game::OnNetworkConnectionProblemsFixed(Game::NetworkConnectionProblems::LOST_WEBSOCKET);
}

// The closed client object is kept until the next Connect or Shutdown replaces or destroys it.
// Callers waiting for a connection get false.
void GameSocket::Disconnect() {
    if (manager_) manager_->Close();
    FinishAttempt(false);
}

void GameSocket::Shutdown() {
    // The client's destructor joins its thread, so nothing of it outlives this call.
    manager_.reset();
    attempt_.reset();
}

// ordered_json keeps the members as inserted, where plain json would sort them by name. With no
// current user, the token is "".
nlohmann::ordered_json GameSocket::GetRequestParamsJSON() {
    auto user = Zandrovia::User::GetCurrentUser();
    nlohmann::ordered_json params;
    params["authToken"] = user ? user->GetAuthToken() : std::string();
    params["platform"] = static_cast<int>(Game::GetPlatform());
    params["appVersionCode"] = Game::APP_VERSION_CODE;
    params["appId"] = PushNotifications::GetAppIdOwn();
    params["devMode"] = Game::IsDeveloperMode();
    params["androidAPILevel"] = AndroidVersion::SDK_INT;
    return params;
}

rt::Task<bool> GameSocket::EmitWithAck(const std::string& event, nlohmann::json args,
                                       std::function<bool(const nlohmann::json& ack)> readAck,
                                       const std::string& notConnectedLog, int timeoutMs) {
    if (!IsConnected()) {
        rt::Debug::LogError(notConnectedLog);
        Game::OnNetworkConnectionProblemsOccurred(Game::NetworkConnectionProblems::LOST_WEBSOCKET);
        return rt::Task<bool>::FromResult(false);
    }
    rt::TaskCompletionSource<bool> tcs;
    auto task = tcs.GetTask();
    // The timer and the acknowledgement share one result and both use TrySetResult, so whichever
    // comes first decides and the other has no effect. With timeoutMs 0 no timer is started.
    if (timeoutMs > 0) CancelTCSAfterTimeout(tcs, false, timeoutMs);
    manager_->Emit(event, std::move(args), [tcs, readAck](bool acknowledged, const nlohmann::json& ackArgs) mutable {
        if (!acknowledged || !ackArgs.is_array() || ackArgs.empty()) {
            tcs.TrySetResult(false);
            return;
        }
        bool success = false;
        try {
            // Only the first argument is passed on: for [{"success":true}, 5], readAck sees the
            // object. json type errors derive from std::exception and end in the catch below.
            success = readAck ? readAck(ackArgs[0]) : false;
        } catch (const std::exception&) {
            success = false;  // an acknowledgement that does not read counts as no answer
        }
        tcs.TrySetResult(success);
    });
    return task;
}

bool GameSocket::EmitNoAck(const std::string& event, nlohmann::json args) {
    // Unlike EmitWithAck, a missing connection is neither logged nor reported here; the caller has
    // just the return value.
    if (!IsConnected()) return false;
    return manager_->Emit(event, std::move(args));
}

void GameSocket::CancelTCSAfterTimeout(rt::TaskCompletionSource<bool> tcs, bool cancellationValue, int timeoutMS) {
    rt::Launch([tcs, cancellationValue, timeoutMS]() mutable -> rt::Task<> {
        co_await rt::Delay(timeoutMS);
        // The timer is not cancelled by an early answer. It wakes, finds the result completed and
        // leaves without reporting a problem.
        if (tcs.IsCompleted()) co_return;
        Game::OnNetworkConnectionProblemsOccurred(Game::NetworkConnectionProblems::LOST_WEBSOCKET);
        rt::Debug::LogError("tcs not completed after timeout, cancelling");
        tcs.TrySetResult(cancellationValue);
    }).Detach();
}

rt::Task<bool> GameSocket::JoinGameRoom(std::string gameUUID) {
    // The parameters go in as dumped text, not as an object: converting them to plain json would
    // lose their fixed member order.
    return EmitWithAck("game:joinRoom", nlohmann::json::array({GetRequestParamsText(), gameUUID}),
                       [](const nlohmann::json& ack) {
                           // A missing "success" reads as false. If the acknowledgement is not an
                           // object, or "success" is not a boolean, value() throws and EmitWithAck
                           // turns that into false. {"success":true,"code":0} logs "joinGameroom:
                           // 0" and gives true.
                           bool success = ack.value("success", false);
                           std::string code = ack.contains("code") ? ack["code"].dump() : "null";
                           rt::Debug::Log("joinGameroom: " + code);
                           return success;
                       });
}
