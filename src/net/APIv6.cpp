/*
 * Runs the random-games queue and receives the server's pushes over one GameSocket, which is made
 * on first use and to which the connection calls are forwarded. Joining the queue connects first
 * when needed, while ping and leave emit on the socket as it stands; their acks go through
 * ReadAck. A pushed match is checked against the current user and joined, and the search is
 * restarted if no game is in progress some seconds later. An accepted join or ping stamps
 * lastSuccessfulRGQPing, and the socket is given the address of lastActivityUnixTime.
 */
#include "net/APIv6.h"

#include "core/ApplicationStateObserver.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "net/GameSocket.h"
#include "net/User.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"

namespace {

// The event's arguments come as an array with the payload first. Each key is tested with contains
// before it is indexed, because indexing a const JSON object with a missing key is undefined. One
// missing or wrongly typed field refuses the whole match.
std::optional<APIv6::IRandomGameMatchFound> ReadMatch(const nlohmann::json& args) {
    if (!args.is_array() || args.empty() || !args[0].is_object()) return std::nullopt;
    const auto& j = args[0];
    APIv6::IRandomGameMatchFound m;
    if (!j.contains("userId1") || !j["userId1"].is_number_integer() || !j.contains("userId2") ||
        !j["userId2"].is_number_integer() || !j.contains("gameUUID") || !j["gameUUID"].is_string())
        return std::nullopt;
    m.userId1 = j["userId1"].get<int32_t>();
    m.userId2 = j["userId2"].get<int32_t>();
    m.gameUUID = j["gameUUID"].get<std::string>();
    return m;
}

// Only success decides; a code of another type is no reason to fail the emit.
APIv6::Ack ReadAck(const nlohmann::json& ack) {
    APIv6::Ack a;
    // Throws when success is missing or not a boolean, so the handlers stop here, before they
    // stamp a time or report a lost connection.
    if (!ack.is_object() || !ack.contains("success") || !ack["success"].is_boolean()) throw std::runtime_error("ack");
    a.success = ack["success"].get<bool>();
    // A string is taken without quotes and anything else as its JSON text: "FULL" gives FULL, 403
    // gives 403 and null gives null.
    if (ack.contains("code")) a.code = ack["code"].is_string() ? ack["code"].get<std::string>() : ack["code"].dump();
    return a;
}

GameSocket& TheSocket() {
    // A function-local static is built at the first call, and the language makes that happen once
    // even with several threads. The endpoint and the token are passed as functions, so they can
    // be read later than this moment, for instance after a sign-in.
    static GameSocket socket(GameSocket::Config{
        "Apiv6",
        "APIv6::Connect(): ",
        &APIv6::lastActivityUnixTime,
        []() -> std::optional<std::string> { return RemoteConfig::Get_endpointAPIv6(); },
        [] {
            auto user = Zandrovia::User::GetCurrentUser();
            // Without a current user the token is an empty string.
            return user ? user->GetAuthToken() : std::string();
        },
        [](rt::SocketIoClient& m) {
            m.On("randomGamesQueue:matchFound", [](const nlohmann::json& args) {
                auto match = ReadMatch(args);
                // Unreadable payloads end here with a log entry, so OnRandomGameMatchFound can
                // rely on all three fields being set.
                if (!match) {
                    rt::Debug::LogError("randomGamesQueue:matchFound: unreadable payload");
                    return;
                }
                APIv6::OnRandomGameMatchFound(*match);
            });
            // The payload is ignored; the arrival of the event alone triggers the handling.
            m.On("userMessage:hasNotifications", [](const nlohmann::json&) { APIv6::OnUserMessageHasNotifications(); });
        },
    });
    return socket;
}

bool OnJoinAck(const nlohmann::json& ackJson) {
    APIv6::Ack ack = ReadAck(ackJson);
    // Set even when the time-out has already answered false: the queue did take us.
    if (ack.success) APIv6::lastSuccessfulRGQPing = ChessUtils::GetUnixTimestamp();
    rt::Debug::Log(std::string("random-games-queue/join: ") + (ack.success ? "True" : "False"));
    return ack.success;
}

// Built outside the coroutine: the compiler mishandles literal keys in coroutine frames.
nlohmann::json JoinArguments() {
    auto params = APIv6::GetRequestParamsJSON();
    params["timerMinutes"] =
        rt::PlayerPrefs::GetInt("randomGames_lastSelectedTimerMinutes", Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES);
    // The array holds one string, the parameters as JSON text, and not a JSON object. Ping and
    // leave also pass their parameters as a single text.
    return nlohmann::json::array({params.dump()});
}
std::string JoinEvent() { return "randomGamesQueue:join"; }
void LogJoin() { rt::Debug::Log("random-games-queue/join"); }
std::string NotConnectedText() { return "not connected, cancelling send."; }

bool LookingForOnlineGames() {
    auto& hook = ApplicationStateObserver::Ui().isLookingForOnlineGames;
    // The hook may be unset; that counts as not looking, so no search is restarted on its behalf.
    return hook && hook();
}

}  // namespace

GameSocket& APIv6::Socket() { return TheSocket(); }
rt::Task<bool> APIv6::Connect() { return TheSocket().Connect(); }
bool APIv6::IsConnected() { return TheSocket().IsConnected(); }
bool APIv6::IsConnecting() { return TheSocket().IsConnecting(); }
void APIv6::Disconnect() { TheSocket().Disconnect(); }
void APIv6::RefreshDisconnectTimer() { TheSocket().RefreshDisconnectTimer(); }
rt::Task<bool> APIv6::JoinGameRoom(std::string gameUUID) { return TheSocket().JoinGameRoom(std::move(gameUUID)); }
nlohmann::ordered_json APIv6::GetRequestParamsJSON() { return GameSocket::GetRequestParamsJSON(); }

void APIv6::Shutdown() { TheSocket().Shutdown(); }

void APIv6::ResetForTests() {
    // The socket is reset before the two times are cleared, so a time it writes during its reset
    // does not survive.
    TheSocket().ResetForTests();
    lastSuccessfulRGQPing = 0;
    lastActivityUnixTime = 0;
}

rt::Task<bool> APIv6::RandomGamesQueueJoin() {
    LogJoin();
    bool connected = IsConnected();
    // Connects only when there is no connection yet, and gives up without an emit when that fails.
    // False therefore means not connected, refused or no ack in time; in the last case the queue
    // may still have accepted the player, as OnJoinAck shows.
    if (!connected) connected = co_await Connect();
    if (!connected) co_return false;
    bool joined = co_await TheSocket().EmitWithAck(JoinEvent(), JoinArguments(), OnJoinAck, NotConnectedText(), 7000);
    co_return joined;
}

// Unlike the join it does not connect first. A refused ping is reported to the game as a lost
// websocket although an ack did arrive; an accepted one renews the disconnect timer and the time
// of the last successful ping.
rt::Task<bool> APIv6::RandomGamesQueuePing() {
    return TheSocket().EmitWithAck("randomGamesQueue:ping", nlohmann::json::array({GameSocket::GetRequestParamsText()}),
                                   [](const nlohmann::json& ackJson) {
                                       Ack ack = ReadAck(ackJson);
                                       if (!ack.success) {
                                           rt::Debug::Log("random-games-queue/ping: " + ack.code);
                                           Game::OnNetworkConnectionProblemsOccurred(
                                               Game::NetworkConnectionProblems::LOST_WEBSOCKET);
                                       } else {
                                           RefreshDisconnectTimer();
                                           lastSuccessfulRGQPing = ChessUtils::GetUnixTimestamp();
                                       }
                                       return ack.success;
                                   });
}

rt::Task<bool> APIv6::RandomGamesQueueLeave() {
    rt::Debug::Log("random-games-queue/leave");
    // Leaves lastSuccessfulRGQPing as it is, so after leaving it still holds the time of the last
    // accepted join or ping.
    return TheSocket().EmitWithAck("randomGamesQueue:leave", nlohmann::json::array({GameSocket::GetRequestParamsText()}),
                                   [](const nlohmann::json& ackJson) {
                                       Ack ack = ReadAck(ackJson);
                                       rt::Debug::Log(std::string("random-games-queue/leave: ") +
                                                      (ack.success ? "True" : "False"));
                                       return ack.success;
                                   });
}

void APIv6::OnRandomGameMatchFound(const IRandomGameMatchFound& data) {
    RefreshDisconnectTimer();
    auto user = Zandrovia::User::GetCurrentUser();
    if (!user || !user->IsLoggedIn()) {
        rt::Debug::LogError("OnRandomGameMatchFound but we're not logged in?");
        return;
    }
    if (Game::IsDeveloperMode()) rt::Debug::Log("OnRandomGameMatchFound");
    // A match between two other users is dropped without a log entry; the current user must be one
    // of the pair.
    if (user->GetID() != data.userId1 && user->GetID() != data.userId2) return;
    // The id is copied into the lambda because data refers to a local of the event handler, which
    // is gone once that returns, while this detached task runs on.
    rt::Launch([gameUUID = data.gameUUID]() -> rt::Task<> {
        co_await GameData::NetworkAPI::JoinGame(gameUUID);
        // When the join has already started the game there is nothing to watch. Otherwise the game
        // gets 6000 ms to start.
        if (GameData::GetState() == GameStates::IN_PROGRESS) co_return;
        co_await rt::Delay(6000);
        rt::Dispatcher::Enqueue([] {
            // The state is read again, since it can change during the wait and while the call is
            // queued. All three conditions must hold: no game in progress, the user still
            // searching and the main menu present; a user who stopped searching is not put back
            // into the queue.
            if (GameData::GetState() != GameStates::IN_PROGRESS && LookingForOnlineGames() &&
                SceneHandler::GetSceneMainMenu()) {
                rt::Debug::Log("random queue: nobody joined, restarting search");
                if (auto& restart = ApplicationStateObserver::Ui().restartLookingForOnlineGames; restart) restart();
            }
        });
    }).Detach();
}

void APIv6::OnUserMessageHasNotifications() {
    RefreshDisconnectTimer();
    if (Game::IsDeveloperMode()) rt::Debug::Log("ApiV6: OnUserMessageHasNotifications");
    auto user = Zandrovia::User::GetCurrentUser();
    if (!user) {
        rt::Debug::LogError("APIv6:OnUserMessageHasNotifications: no user?");
        return;
    }
    // Detached, so this handler returns at once and does not learn how the processing ended.
    user->ProcessUnprocessedNotifications().Detach();
}
