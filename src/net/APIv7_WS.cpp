/*
 * Carries the live traffic of a game room: one GameSocket, created at first use, connects to the
 * current game's server and passes its named events to OnEvent(). That function reads the payload
 * with the small typed readers and hands the result to GameData or to the play scene. Chat lines
 * take a longer path: they are acknowledged at once and shown later through the dispatcher.
 * Outgoing moves and chat messages connect first if needed, then wait for the server's
 * acknowledgement.
 */
#include "net/APIv7_WS.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameRecords.h"
#include "core/SceneHandler.h"
#include "net/APIv7.h"
#include "net/GameSocket.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"

namespace {

using Json = nlohmann::json;

// Socket payloads are outside data: a field of the wrong type makes the whole payload unreadable.
const Json* Field(const Json& object, const char* key) {
    // Anything but an object gives null, so the readers below can be called on every payload, even
    // the null one from Payload().
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // An explicit null counts as a missing key. The pointer refers into the object passed in and
    // must not outlive it.
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> String(const Json& object, const char* key) {
    auto* f = Field(object, key);
    if (!f || !f->is_string()) return std::nullopt;
    return f->get<std::string>();
}

std::optional<int32_t> Int(const Json& object, const char* key) {
    auto* f = Field(object, key);
    // A number written as 7.0 is a floating-point value to the JSON library and gives none.
    if (!f || !f->is_number_integer()) return std::nullopt;
    auto v = f->get<int64_t>();
    // The 64-bit read comes first so that 3000000000 is seen whole and refused here, instead of
    // turning into a wrong 32-bit id.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<float> Float(const Json& object, const char* key) {
    auto* f = Field(object, key);
    // Integers are accepted as well, so a clock value may arrive as 60 or as 59.5.
    if (!f || !f->is_number()) return std::nullopt;
    return f->get<float>();
}

std::optional<bool> Bool(const Json& object, const char* key) {
    auto* f = Field(object, key);
    // Only true and false count; 1 or "true" gives none.
    if (!f || !f->is_boolean()) return std::nullopt;
    return f->get<bool>();
}

std::optional<IOfferUser> OfferUser(const Json& object, const char* key) {
    auto* f = Field(object, key);
    if (!f) return std::nullopt;
    return IOfferUser::FromJSON(*f);
}

// An event's data is its first argument. The static null value lets a reference be returned when
// there is none, and every field read from it is then missing.
const Json& Payload(const Json& args) {
    static const Json none;
    return args.is_array() && !args.empty() ? args[0] : none;
}

void Unreadable(const std::string& event) { rt::Debug::LogError("game room: unreadable payload of " + event); }

bool SignedIn() {
    auto user = Zandrovia::User::GetCurrentUser();
    return user && user->IsLoggedIn();
}

// 0 stands for no current user.
int32_t OurId() {
    auto user = Zandrovia::User::GetCurrentUser();
    return user ? user->GetID() : 0;
}

void OnChatMessagesPosted(const Json& payload);

// The function-local static is built at the first call and shared by every function here. Domain
// and token are given as functions, so they are looked up when the socket asks and not frozen at
// that first call; one socket can thus serve one game after another.
GameSocket& TheSocket() {
    static GameSocket socket(GameSocket::Config{
        "Apiv7",
        "APIv7::Connect(): ",
        &APIv7_WS::lastActivityUnixTime,
        []() -> std::optional<std::string> {
            // The per-game token goes only to a host or IP with an optional port.
            const std::string domain = GameData::GetGamingServerDomain().value_or("");
            // With no current domain the empty string fails this check too, so the socket gets no
            // URL.
            if (!APIv7::IsValidGamingServerDomain(domain)) return std::nullopt;
            return "https://" + domain + "/api/v6/";
        },
        [] { return GameData::GetUserAuthToken().value_or(""); },
        [](rt::SocketIoClient& m) {
            // A new event needs its name here as well as a branch in OnEvent().
            for (const char* event :
                 {"game:playerJoined", "game:spectatorJoined", "game:started", "game:ended", "game:movePlaced",
                  "chat:messagesPosted", "game:drawOffered", "game:drawOfferReplied", "game:rematchOffered",
                  "game:rematchOfferReplied"}) {
                std::string name = event;
                // The name is captured by copy, because the handler runs long after this loop has
                // ended.
                m.On(name, [name](const Json& args) { APIv7_WS::OnEvent(name, args); });
            }
        },
    });
    return socket;
}

// Works in two stages: it reads and acknowledges the lines straight away, then queues the display,
// which needs the signed-in user and the scene.
void OnChatMessagesPosted(const Json& payload) {
    auto* messages = Field(payload, "messages");
    if (!messages || !messages->is_array()) {
        Unreadable("chat:messagesPosted");
        return;
    }
    // Holds copies of the text, since the payload is only borrowed for this call and the queued
    // function runs later.
    struct Line {
        std::string room;
        std::string message;
        int32_t authorUserId;
        int32_t messageId;
    };
    std::vector<Line> lines;
    Json acks = Json::array();
    for (const Json& m : *messages) {
        auto room = String(m, "room");
        auto messageId = Int(m, "messageId");
        // Without a room and an id a line cannot be acknowledged, so it is dropped entirely. A
        // missing text or author does not drop it; they become "" and 0.
        if (!room || !messageId) continue;
        acks.push_back(Json{{"room", *room}, {"userId", OurId()}, {"messageId", *messageId}});
        lines.push_back({*room, String(m, "message").value_or(""), Int(m, "authorUserId").value_or(0), *messageId});
    }
    // Every received line is acknowledged, shown or not, so the server stops sending it again.
    nlohmann::ordered_json ack;
    ack["messages"] = acks;
    // Both arguments are JSON texts inside the array, not nested objects. This emit waits for no
    // answer.
    TheSocket().EmitNoAck("ACK:chat:messagesPosted", Json::array({GameSocket::GetRequestParamsText(), ack.dump()}));
    // The checks inside are made when the queued function runs, because the user may have signed
    // out or the scene may have changed since the lines arrived.
    rt::Dispatcher::Enqueue([lines = std::move(lines)]() {
        if (!SignedIn()) {
            rt::Debug::LogError("ChatOnMessagePosted: butnot logged in?");
            return;
        }
        IScenePlay* scene = SceneHandler::GetScenePlay();
        if (!scene) {
            rt::Debug::LogError("sceneplay still not loaded!");
            return;
        }
        for (const Line& line : lines) {
            GameData::PlayerPtr author = GameData::GetUserById(line.authorUserId);
            if (!author) {
                rt::Debug::LogError("ChatOnMessagePosted: no such user: " + std::to_string(line.authorUserId));
                return;
            }
            // rfind with position 0 tests for a prefix. Room "game:abc" passes and substr(5) gives
            // "abc"; a line for another kind of room has been acknowledged but is not shown.
            if (line.room.rfind("game:", 0) != 0) continue;
            auto type = author->GetID() == OurId() ? IScenePlay::ChatMessageType::OWN : IScenePlay::ChatMessageType::OTHERS;
            // The scene may have closed while an earlier line was shown.
            scene = SceneHandler::GetScenePlay();
            if (!scene) return;
            scene->PostChatMessage(line.room.substr(5), line.message, type, author, line.messageId);
        }
    });
}

}  // namespace

GameSocket& APIv7_WS::Socket() { return TheSocket(); }
rt::Task<bool> APIv7_WS::Connect() { return TheSocket().Connect(); }
bool APIv7_WS::IsConnected() { return TheSocket().IsConnected(); }
bool APIv7_WS::IsConnecting() { return TheSocket().IsConnecting(); }
void APIv7_WS::Disconnect() { TheSocket().Disconnect(); }
void APIv7_WS::RefreshDisconnectTimer() { TheSocket().RefreshDisconnectTimer(); }
rt::Task<bool> APIv7_WS::JoinGameRoom(std::string gameUUID) { return TheSocket().JoinGameRoom(std::move(gameUUID)); }
nlohmann::ordered_json APIv7_WS::GetRequestParamsJSON() { return GameSocket::GetRequestParamsJSON(); }

void APIv7_WS::Shutdown() { TheSocket().Shutdown(); }

void APIv7_WS::ResetForTests() {
    TheSocket().ResetForTests();
    // The field belongs to this class and the socket is only given its address, so it is cleared
    // here separately.
    lastActivityUnixTime = 0;
}

namespace {
// Built outside the coroutines: the compiler mishandles literal keys in coroutine frames.
Json PlaceMoveArguments(const std::string& gameUUID, const std::string& from, const std::string& to,
                        const std::string& promotion, const std::string& before, const std::string& after,
                        bool isGameOver) {
    // ordered_json keeps the keys in the order they are set, where plain nlohmann::json would sort
    // them.
    nlohmann::ordered_json payload;
    payload["gameUUID"] = gameUUID;
    payload["from"] = from;
    payload["to"] = to;
    payload["promotion"] = promotion;
    payload["fenBeforeTheMove"] = before;
    payload["fenAfterTheMove"] = after;
    payload["isGameOver"] = isGameOver;
    return Json::array({GameSocket::GetRequestParamsText(), payload.dump()});
}
Json ChatArguments(const std::string& gameUUID, const std::string& message) {
    nlohmann::ordered_json payload;
    payload["gameUUID"] = gameUUID;
    payload["message"] = message;
    // The message is free text. By default dump() throws on invalid UTF-8; the replace handler
    // puts a substitute character there instead, so a damaged message can still be sent. The -1
    // keeps the text on one line.
    return Json::array({GameSocket::GetRequestParamsText(), payload.dump(-1, ' ', false, Json::error_handler_t::replace)});
}
void LogNotConnected() { rt::Debug::LogError("not connected, cancelling send."); }
std::string PlaceMoveEvent() { return "game:placeMove"; }
std::string ChatEvent() { return "chat:postMessage"; }
std::string PlaceMoveNotConnectedText() {
    return std::string("not connected, cancelling send. IsConnecting: ") + (APIv7_WS::IsConnecting() ? "True" : "False");
}

// Serves moves and chat alike. False means that the server refused; an acknowledgement without a
// boolean "success" throws instead, which keeps an unreadable answer apart from a refusal.
bool ReadPlaceMoveAck(const Json& ack) {
    auto success = Bool(ack, "success");
    if (!success) throw std::runtime_error("ack");
    return *success;
}
}  // namespace

// The strings are taken by value, because the coroutine may be suspended while connecting and must
// own them. False covers both a failed connection and a refused move.
rt::Task<bool> APIv7_WS::PostMoveNotification(std::string gameUUID, std::string fromPretty, std::string toPretty,
                                               std::string promotion, std::string fenBeforeTheMove,
                                               std::string fenAfterTheMove, bool isGameOver) {
    bool connected = IsConnected();
    if (!connected) connected = co_await Connect();
    if (!connected) co_return false;
    Json arguments =
        PlaceMoveArguments(gameUUID, fromPretty, toPretty, promotion, fenBeforeTheMove, fenAfterTheMove, isGameOver);
    // The not-connected text is built before the emit starts, so its IsConnecting value describes
    // the moment just before sending.
    bool placed = co_await TheSocket().EmitWithAck(PlaceMoveEvent(), std::move(arguments), ReadPlaceMoveAck,
                                                   PlaceMoveNotConnectedText());
    co_return placed;
}

// Follows the same steps as a move, but logs the failed connection itself.
rt::Task<bool> APIv7_WS::PostChatMessage(std::string gameUUID, std::string message) {
    bool connected = IsConnected();
    if (!connected) connected = co_await Connect();
    if (!connected) {
        LogNotConnected();
        co_return false;
    }
    Json arguments = ChatArguments(gameUUID, message);
    bool posted = co_await TheSocket().EmitWithAck(ChatEvent(), std::move(arguments), ReadPlaceMoveAck);
    co_return posted;
}

// Chooses the branch by event name; a name without a branch only refreshes the timer. Required
// fields are read before GameData or the scene is touched, so an unreadable payload changes
// nothing there.
void APIv7_WS::OnEvent(const std::string& event, const Json& args) {
    // Comes before any check of the payload, so an unreadable event also counts as activity for
    // the disconnect timer.
    RefreshDisconnectTimer();
    // Refers into args or to the static null value, so anything kept beyond this call must be
    // copied.
    const Json& p = Payload(args);
    const bool dev = Game::IsDeveloperMode();
    if (event == "game:playerJoined") {
        auto* user = Field(p, "user");
        // This event is only logged; the game's state is not changed by it.
        if (dev) rt::Debug::Log("OnPlayerJoined: " + (user ? std::to_string(Int(*user, "userId").value_or(0)) : ""));
        if (!SignedIn()) rt::Debug::LogError("OnPlayerJoined but we're not logged in?");
    } else if (event == "game:spectatorJoined") {
        auto gameUUID = String(p, "gameUUID");
        auto* userJson = Field(p, "user");
        auto user = userJson ? IMultiplayerUserDataPublic::FromJSON(*userJson) : std::nullopt;
        if (!gameUUID || !user) return Unreadable(event);
        if (dev) rt::Debug::Log("OnSpectatorJoined: " + std::to_string(user->userId.value_or(0)));
        if (!SignedIn()) return rt::Debug::LogError("OnSpectatorJoined but we're not logged in?");
        // Only spectators of the current game are taken in.
        if (*gameUUID != GameData::GetGameUUID().value_or("")) return rt::Debug::LogError("OnSpectatorJoined gameUUID mismatch?");
        if (!user->userId) return;
        // The look-up by id keeps a repeated event from adding the same spectator twice.
        if (auto spectator = Zandrovia::PlayerUserPublic::NewFromMultiplayerUserDataPublic(*user);
            spectator && !GameData::GetSpectatorById(spectator->GetID()))
            GameData::SpectatorJoined(spectator);
    } else if (event == "game:started" || event == "game:ended") {
        auto* gameJson = Field(p, "gameData");
        auto gameData = gameJson ? GameDataPublic::FromJSON(*gameJson) : std::nullopt;
        if (!gameData) return Unreadable(event);
        if (event == "game:ended") {
            // OnEvent() is no coroutine and cannot await the task, so it is detached and its
            // result is not seen here.
            GameData::ProcessGameState(*gameData).Detach();
            return;
        }
        if (dev) rt::Debug::Log("Apiv7:OnGameStarted: " + gameData->gameUUID);
        // Starting a network game is kept to games the user plays in; otherwise the event is only
        // reported to analytics.
        if (GameData::UserIsPartOfGame(*gameData)) GameData::StartNetworkGame(*gameData);
        else Analytics::LogEvent("FIX", "Apiv7:OnGameStarted: user is not part of the game!?");
    } else if (event == "game:movePlaced") {
        auto gameUUID = String(p, "gameUUID");
        auto color = String(p, "color");
        auto move = String(p, "move");
        auto before = String(p, "fenBeforeTheMove");
        auto after = String(p, "fenAfterTheMove");
        auto white = Float(p, "whiteSecondsRemaining");
        auto black = Float(p, "blackSecondsRemaining");
        // The clocks are left out of this test on purpose of the code below: a missing one is
        // passed on as 0 seconds, while a move without its positions cannot be used.
        if (!gameUUID || !color || !move || !before || !after) return Unreadable(event);
        // Unlike the spectator branch, this one logs and carries on, so the move still reaches the
        // scene.
        if (!SignedIn()) rt::Debug::LogError("OnMovePlaced but we're not logged in?");
        IScenePlay* scene = SceneHandler::GetScenePlay();
        if (!scene) return rt::Debug::LogError("sceneplay still not loaded!");
        scene->OnMoveNotificationReceived(*move, *color, *before, *after, white.value_or(0), black.value_or(0),
                                          *gameUUID, 50);
    } else if (event == "chat:messagesPosted") {
        OnChatMessagesPosted(p);
    } else if (event == "game:drawOffered") {
        auto gameUUID = String(p, "gameUUID");
        auto offeredBy = OfferUser(p, "offeredBy");
        auto requestId = String(p, "requestId");
        if (!gameUUID || !offeredBy) return Unreadable(event);
        if (dev) rt::Debug::Log("ApiV7: IDrawOffered ");
        IScenePlay* scene = SceneHandler::GetScenePlay();
        // An offer counts only while the current game is in progress and its id matches. An offer
        // that comes late or belongs to another game is logged and dropped; a missing requestId
        // does not stop it.
        if (scene && GameData::GetState() == GameStates::IN_PROGRESS && *gameUUID == GameData::GetGameUUID().value_or(""))
            scene->OnDrawOffered(*gameUUID, offeredBy->userId, offeredBy->color, requestId);
        else rt::Debug::Log("IDrawOffered: ignoring offer for another game.");
    } else if (event == "game:drawOfferReplied") {
        auto gameUUID = String(p, "gameUUID");
        auto accepted = Bool(p, "accepted");
        auto repliedBy = OfferUser(p, "repliedBy");
        if (!gameUUID || !accepted || !repliedBy) return Unreadable(event);
        if (dev) rt::Debug::Log("ApiV7: IDrawOfferReplied ");
        // The reply is passed on with its gameUUID whatever state the game is in; with no play
        // scene it is dropped without a log line.
        if (IScenePlay* scene = SceneHandler::GetScenePlay())
            scene->OnDrawReplied(*gameUUID, repliedBy->userId, repliedBy->color, *accepted);
    } else if (event == "game:rematchOffered") {
        auto parent = String(p, "parentGameUUID");
        auto offeredBy = OfferUser(p, "offeredBy");
        if (!parent || !offeredBy) return Unreadable(event);
        if (dev) rt::Debug::Log("ApiV7: OnRematchOffered ");
        // Goes to GameData and not to the scene, so it is handled even when no play scene is
        // loaded. A missing target user becomes 0.
        GameData::OnRematchOfferReceived(*parent, offeredBy->userId, offeredBy->color, Int(p, "targetUserId").value_or(0),
                                         String(p, "requestId"));
    } else if (event == "game:rematchOfferReplied") {
        auto parent = String(p, "parentGameUUID");
        auto rematch = String(p, "rematchGameUUID");
        auto accepted = Bool(p, "accepted");
        auto repliedBy = OfferUser(p, "repliedBy");
        // The rematch id is not required, so a refusal can come without one; it and the decline
        // reason are then passed on as empty strings.
        if (!parent || !accepted || !repliedBy) return Unreadable(event);
        if (dev) rt::Debug::Log("ApiV7: OnRematchOfferReplied ");
        GameData::OnRematchOfferReplyReceived(*parent, rematch.value_or(""), *accepted,
                                              String(p, "declineReason").value_or(""), repliedBy->userId,
                                              repliedBy->color, Int(p, "targetUserId").value_or(0));
    }
}
