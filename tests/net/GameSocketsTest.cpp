// The queue and game-room sockets against the local server: connecting, the parameter object,
// acknowledged emits and their time-out, the room's events and the chat receipt.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/SceneLoadingTestStubs.h"
#include "net/APIv6.h"
#include "net/APIv7_WS.h"
#include "net/GameSocket.h"
#include "net/User.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "support/ApiServerFixture.h"

namespace {

using Json = nlohmann::json;

// A play scene that records what the room's events hand it.
class RoomScene : public scenestubs::StubScenePlay {
public:
    // Each call becomes one flat string, so a single vector comparison checks the arguments, the
    // order and the number of calls together.
    std::vector<std::string> chat;
    std::vector<std::string> moves;
    void PostChatMessage(const std::string& gameUUID, const std::string& message, ChatMessageType type,
                         GameData::PlayerPtr author, int messageId) override {
        // An absent author is written as 0 rather than dereferenced. The entry "game-2|hi|1|77|1"
        // reads as game, text, message type 1, author 77, message id 1.
        chat.push_back(gameUUID + "|" + message + "|" + std::to_string(static_cast<int>(type)) + "|" +
                       std::to_string(author ? author->GetID() : 0) + "|" + std::to_string(messageId));
    }
    void OnMoveNotificationReceived(std::string move, std::string color, std::string, std::string, float, float,
                                    std::string gameUUID, int cntRetries) override {
        // The two positions and the two clock values are not recorded, so a test on this list says
        // nothing about them.
        moves.push_back(gameUUID + "|" + color + "|" + move + "|" + std::to_string(cntRetries));
    }
};

class GameSocketsTest : public rt::test::ApiServerFixture {
protected:
    // The base set-up comes first because the steps after it talk to its server. Both sockets and
    // the game data are static state, so they are reset before an account is made. A failed ASSERT
    // here makes gtest skip the test body, so a test can rely on a signed-in user.
    void SetUp() override {
        ApiServerFixture::SetUp();
        APIv6::ResetForTests();
        APIv7_WS::ResetForTests();
        Wait(GameData::Reset(std::nullopt, std::nullopt));
        Zandrovia::User::Init();
        ASSERT_TRUE(WaitFrozen(Zandrovia::User::CreateAnonymousUser()));
        ASSERT_TRUE(WaitFrozen(Zandrovia::User::SignInIfNeeded()));
        user = Zandrovia::User::GetCurrentUser();
        ASSERT_TRUE(user && user->IsLoggedIn());
    }
    // Undoes the set-up in reverse: the sockets are disconnected and reset before the base fixture
    // is torn down. gtest calls this even when the set-up failed part way.
    void TearDown() override {
        APIv6::Disconnect();
        APIv7_WS::Disconnect();
        APIv6::ResetForTests();
        APIv7_WS::ResetForTests();
        ApiServerFixture::TearDown();
    }
    // Counts the connections the server has recorded so far, closed ones included: the shutdown
    // test reaches 3 after its first two were ended.
    int ConnectionCount() { return static_cast<int>(server_.Connections().size()); }
    // The recorded emits of one event, in order.
    std::vector<Json> Emitted(const std::string& event) {
        std::vector<Json> out;
        // Each kept item is the argument array of one emit, so Emitted(x)[0][1] is the second
        // argument of the first emit of x. The app's receipts are found here too, under a name
        // starting with "ACK:".
        for (auto& e : server_.Emits())
            if (e["event"] == event) out.push_back(e["args"]);
        return out;
    }
    // Puts a running network game straight into the game data, with no REST join. It must run
    // before APIv7_WS::Connect, which takes the server address, the token and the room to join
    // from these fields.
    void JoinRoomGame(const std::string& uuid) {
        auto& f = GameData::fields();
        f.gameUUID = uuid;
        f.isNetworkGame = true;
        f.state = GameStates::IN_PROGRESS;
        f.gamingServerDomain = "127.0.0.1:" + std::to_string(server_.Port());
        f.userAuthToken = "per-game-token";
    }

    // The signed-in account, whose id and token serve as expected values in the tests.
    std::shared_ptr<Zandrovia::User> user;
};

TEST_F(GameSocketsTest, ConnectingTwiceMakesOneConnectionAndDisconnectAbandonsAPendingConnect) {
    ASSERT_TRUE(Wait(APIv6::Connect()));
    EXPECT_TRUE(APIv6::IsConnected());
    // On a connected socket the task is already complete when it is returned, so its result can be
    // read without a Wait.
    auto again = APIv6::Connect();
    EXPECT_TRUE(again.IsCompleted() && again.Result());
    EXPECT_EQ(ConnectionCount(), 1);
    // The namespace connect carried the account token.
    EXPECT_EQ(server_.Connections()[0]["auth"]["authToken"], user->GetAuthToken());

    APIv6::Disconnect();
    auto pending = APIv6::Connect();
    // The connect is still pending here. Disconnect has to finish it with false, otherwise whoever
    // waits for it would hang until the Wait gives up.
    APIv6::Disconnect();
    EXPECT_FALSE(Wait(std::move(pending)));
}

// The quit's last step ends both sockets' I/O threads (they live in statics, which the process
// destroys after main returns); a later connect starts afresh.
TEST_F(GameSocketsTest, ShutdownEndsBothSocketThreadsAndASocketCanConnectAgain) {
    // Linux lists one directory per thread of the process under /proc/self/task, so counting the
    // entries counts the threads.
    const auto threads = [] {
        int n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
        return n;
    };
    JoinRoomGame("game-1");
    // Taken before either socket connects, so the later comparison is against a process without
    // their threads.
    const int before = threads();
    ASSERT_TRUE(Wait(APIv6::Connect()));
    ASSERT_TRUE(Wait(APIv7_WS::Connect()));
    // Without this check the equality after the shutdown would also hold if connecting had started
    // no thread at all.
    ASSERT_GT(threads(), before);
    Game::Shutdown();
    // Every thread the sockets started has ended by the time the call returns.
    EXPECT_EQ(threads(), before);
    EXPECT_EQ(APIv6::Socket().manager(), nullptr);
    EXPECT_EQ(APIv7_WS::Socket().manager(), nullptr);
    EXPECT_FALSE(APIv6::IsConnected() || APIv7_WS::IsConnected());
    Game::Shutdown();  // twice is harmless
    ASSERT_TRUE(Wait(APIv6::Connect()));
    // One queue and one room connection before the shutdown, plus the queue's new one, make 3.
    EXPECT_EQ(ConnectionCount(), 3);
}

TEST_F(GameSocketsTest, TheQueueJoinSendsOneTextArgumentWithTheParameterObject) {
    ASSERT_TRUE(Wait(APIv6::RandomGamesQueueJoin()));
    auto joins = Emitted("randomGamesQueue:join");
    ASSERT_EQ(joins.size(), 1u);
    ASSERT_EQ(joins[0].size(), 1u);
    // The parameter object travels as JSON text inside a string, not as a JSON object, and so it
    // has to be parsed once more below.
    ASSERT_TRUE(joins[0][0].is_string());
    // The ordered type keeps the keys as they stand in the text. Plain nlohmann::json sorts them
    // by name, and the order check below would then be meaningless.
    auto p = nlohmann::ordered_json::parse(joins[0][0].get<std::string>());
    std::vector<std::string> keys;
    for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"authToken", "platform", "appVersionCode", "appId", "devMode",
                                              "androidAPILevel", "timerMinutes"}));
    EXPECT_TRUE(p["platform"].is_number());
    // This test has stored no timer choice yet, so 10 is what a join sends without one.
    EXPECT_EQ(p["timerMinutes"], 10);
    EXPECT_EQ(p["authToken"], user->GetAuthToken());
    EXPECT_GT(APIv6::lastSuccessfulRGQPing, 0);

    // The preference is read again at each join: the second emit, index 1, carries 15 while the
    // first carried 10.
    rt::PlayerPrefs::SetInt("randomGames_lastSelectedTimerMinutes", 15);
    ASSERT_TRUE(Wait(APIv6::RandomGamesQueueJoin()));
    EXPECT_EQ(Json::parse(Emitted("randomGamesQueue:join")[1][0].get<std::string>())["timerMinutes"], 15);
}

TEST_F(GameSocketsTest, AJoinAcknowledgedAfterSevenSecondsIsFalseButStillCountsAsAPing) {
    ASSERT_TRUE(Wait(APIv6::Connect()));
    // The server holds its acknowledgement back for 400 ms of real time. This has to be set before
    // the join is emitted.
    server_.SocketConfig({{"acks", {{"randomGamesQueue:join", {{"delayMs", 400}, {"reply", {{"success", true}, {"code", "0"}}}}}}}});
    auto join = APIv6::RandomGamesQueueJoin();
    Advance(7100);  // the runtime's time-out passes before the server answers in real time
    ASSERT_TRUE(join.IsCompleted());
    // The join is settled as false by the time-out, although the server's answer will say success.
    EXPECT_FALSE(join.Result());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "tcs not completed after timeout, cancelling"));
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Game::NetworkConnectionProblems::LOST_WEBSOCKET), 1);
    // The late acknowledgement is still processed after the join has ended. It sets the ping time
    // but can no longer change the join's result.
    EXPECT_TRUE(AwaitFrozen([] { return APIv6::lastSuccessfulRGQPing > 0; }));
}

TEST_F(GameSocketsTest, ARefusedTokenReportsALostSocketAndEmitsWhileDisconnectedSendNothing) {
    // The server is told to refuse this very account's token, which must happen before the connect
    // that presents it.
    server_.SocketConfig({{"refuseTokens", Json::array({user->GetAuthToken()})}});
    EXPECT_FALSE(Wait(APIv6::Connect()));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Error: "));
    // Only a lower bound is checked, as the number of reports for one refused connect is not part
    // of what is tested.
    EXPECT_GE(Game::GetCntTimesConnectionProblemHasBeenReported(Game::NetworkConnectionProblems::LOST_WEBSOCKET), 1);
    APIv6::Disconnect();
    EXPECT_FALSE(Wait(APIv6::RandomGamesQueuePing()));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "not connected, cancelling send."));
    // Nothing reached the server, so the false above came from the app's own check and not from a
    // refusal.
    EXPECT_TRUE(Emitted("randomGamesQueue:ping").empty());
}

TEST_F(GameSocketsTest, MovesCarryTheirPromotionLetterAndTheRoomIsJoinedOnConnect) {
    JoinRoomGame("game-1");
    ASSERT_TRUE(Wait(APIv7_WS::Connect()));
    // The connect handler joins the current game's room by itself.
    ASSERT_TRUE(AwaitFrozen([&] { return !Emitted("game:joinRoom").empty(); }));
    // Index 1 is the second argument of the emit, which holds the room's game.
    EXPECT_EQ(Emitted("game:joinRoom")[0][1], "game-1");
    // The room socket presents the token of the game, whereas the queue socket presents the
    // account's. back() is the newest connection.
    EXPECT_EQ(server_.Connections().back()["auth"]["authToken"], "per-game-token");

    // An ordinary pawn move carries the letter "p", and the second move, a real promotion, carries
    // "q".
    ASSERT_TRUE(Wait(APIv7_WS::PostMoveNotification("game-1", "e2", "e4", "p", "fen-a", "fen-b", false)));
    ASSERT_TRUE(Wait(APIv7_WS::PostMoveNotification("game-1", "a7", "a8", "q", "fen-c", "fen-d", true)));
    auto posts = Emitted("game:placeMove");
    ASSERT_EQ(posts.size(), 2u);
    // Compared as text, which pins the key order and the unquoted boolean as well as the values.
    EXPECT_EQ(posts[0][1].get<std::string>(),
              R"({"gameUUID":"game-1","from":"e2","to":"e4","promotion":"p","fenBeforeTheMove":"fen-a","fenAfterTheMove":"fen-b","isGameOver":false})");
    EXPECT_EQ(Json::parse(posts[1][1].get<std::string>())["promotion"], "q");
}

TEST_F(GameSocketsTest, AChatBatchIsAcknowledgedWholeAndShownUpToAnUnknownAuthor) {
    JoinRoomGame("game-2");
    auto& f = GameData::fields();
    // The signed-in account sits on white and 77 on black, so author 5 in the batch below belongs
    // to neither seat.
    f.whiteUser = std::make_shared<Zandrovia::PlayerUserPublic>();
    f.whiteUser->id = user->GetID();
    f.blackUser = std::make_shared<Zandrovia::PlayerUserPublic>();
    f.blackUser->id = 77;
    auto* object = rt::SceneObject::Create("Play");
    auto* scene = object->AddComponent<RoomScene>();
    Frames(1);
    ASSERT_TRUE(Wait(APIv7_WS::Connect()));
    // The unknown author stands in the middle on purpose of the check: the third message has a
    // known author, so its absence from the scene shows that display stopped at the second.
    Json batch = {{"messages",
                   Json::array({{{"room", "game:game-2"}, {"message", "hi"}, {"authorUserId", 77}, {"messageId", 1}, {"date", 0}},
                                {{"room", "game:game-2"}, {"message", "who?"}, {"authorUserId", 5}, {"messageId", 2}, {"date", 0}},
                                {{"room", "game:game-2"}, {"message", "me"}, {"authorUserId", user->GetID()}, {"messageId", 3}, {"date", 0}}})}};
    server_.EmitToAll("chat:messagesPosted", Json::array({batch}));
    ASSERT_TRUE(AwaitFrozen([&] { return !Emitted("ACK:chat:messagesPosted").empty(); }));
    Frames(2);
    auto ack = Json::parse(Emitted("ACK:chat:messagesPosted")[0][1].get<std::string>());
    // The receipt covers all three messages, including the two that the scene never gets.
    ASSERT_EQ(ack["messages"].size(), 3u);
    EXPECT_EQ(ack["messages"][2]["messageId"], 3);
    // userId in the receipt is the receiver, not the author: message 1 was written by 77, yet our
    // own id is sent.
    EXPECT_EQ(ack["messages"][0]["userId"], user->GetID());
    EXPECT_EQ(scene->chat, std::vector<std::string>{"game-2|hi|1|77|1"});
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "ChatOnMessagePosted: no such user: 5"));
}

TEST_F(GameSocketsTest, RoomEventsReachTheSceneAndAStartWithoutUsIsAFix) {
    JoinRoomGame("game-3");
    auto* scene = rt::SceneObject::Create("Play")->AddComponent<RoomScene>();
    Frames(1);
    ASSERT_TRUE(Wait(APIv7_WS::Connect()));
    server_.EmitToAll("game:movePlaced", Json::array({{{"gameUUID", "game-3"}, {"color", "black"}, {"move", "e7e5p"},
                                                       {"fenBeforeTheMove", "a"}, {"fenAfterTheMove", "b"},
                                                       {"whiteSecondsRemaining", 10.5}, {"blackSecondsRemaining", 9}}}));
    // The game id is a number here and the other fields are absent. The handler has to log this
    // and leave the socket able to take the next event.
    server_.EmitToAll("game:movePlaced", Json::array({{{"gameUUID", 12}}}));
    // Neither seat names the signed-in account, which is what leads to the log line awaited below.
    Json doc = {{"gameUUID", "game-3"}, {"gameState", {{"state", 2}, {"moves", Json::array()}, {"fen", ""}}},
                {"pushNotifications", {{"white", {{"userId", 901}}}, {"black", {{"userId", 902}}}}}};
    server_.EmitToAll("game:started", Json::array({{{"gameData", doc}}}));
    // This event was sent last on the same socket, so once its log line appears the two moves
    // before it have been dealt with too.
    ASSERT_TRUE(AwaitFrozen([&] { return HasLog(rt::LogLevel::LOG, "user is not part of the game!?"); }));
    // One entry only: the unreadable move must not reach the scene.
    EXPECT_EQ(scene->moves, std::vector<std::string>{"game-3|black|e7e5p|50"});
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "unreadable payload of game:movePlaced"));
}

// The opponent: another account on its own socket, as a second device would be.
struct Opponent {
    int id = 0;
    std::string token;
    std::unique_ptr<rt::SocketIoClient> socket;
    // Every event the opponent's socket receives, as name and argument array, in order of arrival.
    std::vector<std::pair<std::string, Json>> events;
};

TEST_F(GameSocketsTest, TwoAccountsInTheQueueArePairedAndTheServerChecksEveryMove) {
    auto seeded = SeedAccount({{"displayName", "Opp"}, {"anonymous", true}});
    Opponent opp;
    opp.id = seeded["id"];
    opp.token = seeded["token"];
    rt::SocketIoOptions options;
    // The token is copied into the callback, so the options do not depend on the opponent object.
    options.auth = [t = opp.token] { return Json{{"authToken", t}}; };
    opp.socket = std::make_unique<rt::SocketIoClient>(server_.SocketUrl(), options);
    // Registered before Open, so no event can arrive ahead of the handler.
    opp.socket->OnAny([&](const std::string& e, const Json& a) { opp.events.emplace_back(e, a); });
    opp.socket->Open();
    ASSERT_TRUE(AwaitFrozen([&] { return opp.socket->IsConnected(); }));
    bool oppJoined = false;
    // The reply is read only when acked is true, because && stops before a[0] on a time-out.
    opp.socket->Emit("randomGamesQueue:join", Json::array({R"({"timerMinutes":5})"}),
                     [&](bool acked, const Json& a) { oppJoined = acked && a[0]["success"] == true; });
    // The opponent has to be waiting in the queue before the app joins, so that the app's join
    // makes the pair.
    ASSERT_TRUE(AwaitFrozen([&] { return oppJoined; }));

    auto* scene = rt::SceneObject::Create("Play")->AddComponent<RoomScene>();
    Frames(1);
    // The same timer the opponent asked for. Five minutes become the 300 seconds checked below.
    rt::PlayerPrefs::SetInt("randomGames_lastSelectedTimerMinutes", 5);
    ASSERT_TRUE(WaitFrozen(APIv6::RandomGamesQueueJoin()));
    // The match makes the app join the game over REST and play it on the room socket.
    ASSERT_TRUE(AwaitFrozen([] { return GameData::IsNetworkGame() && GameData::GetState() == GameStates::IN_PROGRESS; }));
    ASSERT_TRUE(AwaitFrozen([] { return APIv7_WS::IsConnected(); }));
    const std::string uuid = GameData::GetGameUUID().value_or("");
    ASSERT_FALSE(uuid.empty());
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 300);
    bool matchSeen = false;
    // a[0] is looked at only for the matching event name, since the other events may have
    // different arguments. Both accounts must have been told the same game.
    for (auto& [e, a] : opp.events) matchSeen |= e == "randomGamesQueue:matchFound" && a[0]["gameUUID"] == uuid;
    EXPECT_TRUE(matchSeen);

    // An illegal move is refused; a legal one by the side to move is placed and comes back.
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    // The test does not choose the colours, so it has to hold for either seat.
    const bool white = GameData::GetOurColor() == PieceColors::WHITE;
    if (white) {
        EXPECT_FALSE(WaitFrozen(APIv7_WS::PostMoveNotification(uuid, "e2", "e5", "p", start, "x w KQkq - 0 1", false)));
        // The position sent after the move must fit it: the pawn stands on e4, black is to move
        // and e3 is the en passant square.
        EXPECT_TRUE(WaitFrozen(APIv7_WS::PostMoveNotification(
            uuid, "e2", "e4", "p", start, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", false)));
        ASSERT_TRUE(AwaitFrozen([&] { return !scene->moves.empty(); }));
        // Our own move comes back through the room event, as from, to and promotion letter joined:
        // e2, e4 and p.
        EXPECT_EQ(scene->moves[0], uuid + "|white|e2e4p|50");
    } else {
        // The step itself would suit a black pawn, but the start position has white to move, so
        // the server must refuse it.
        EXPECT_FALSE(WaitFrozen(APIv7_WS::PostMoveNotification(
            uuid, "e7", "e5", "p", start, "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1", false)))
            << "not black's turn";
    }
    // The handlers refer to this test's locals, so the socket is closed while those still exist.
    opp.socket->Close();
}

}  // namespace
