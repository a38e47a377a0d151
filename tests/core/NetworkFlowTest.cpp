// The network game flow over documents made in the test: how a server state ends the game, how
// the local and server move lists are brought in line, and the push dispatch.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "SceneLoadingTestStubs.h"
#include "chess/ChessRules.h"
#include "core/DialogService.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "core/GameData_NetworkAPI.h"
#include "net/APIv7_WS.h"
#include "net/GameSocket.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "runtime/Localization.h"
#include "runtime/SceneObject.h"

namespace {

// A play scene that records what the flow asks of it.
class FlowScene : public scenestubs::StubScenePlay {
public:
    // One entry per request, in the order the requests came, so comparing the whole list also
    // catches a request too many.
    std::vector<std::string> calls;
    rt::Task<> OnOpponentMoved(std::string from, std::string to, std::optional<std::string> promotion, float white,
                               float black, std::optional<std::string>) override {
        // From b1, to d2, promotion p and clocks of 55 and 44 seconds give "move b1d2p 55/44". The
        // clocks are cut to whole seconds to keep the expected text simple.
        calls.push_back("move " + from + to + promotion.value_or("") + " " + std::to_string(static_cast<int>(white)) +
                        "/" + std::to_string(static_cast<int>(black)));
        // The task is already complete, so a flow that awaits the move is not held up by an
        // animation.
        return rt::Task<>::CompletedTask();
    }
    void RecreateBoardFromGameData(const GameDataPublic&) override { calls.push_back("rebuild"); }
    void OnGameOver(bool timeIsUp, std::optional<PieceColors> who, std::optional<GameDataPublic>) override {
        // Without a colour the entry is "over " with the space kept, which is the form the table
        // of server states expects.
        calls.push_back(std::string("over ") + (timeIsUp ? "time " : "") + (who ? ToString(*who) : ""));
    }
    void OnNetworkGameConnectionLost() override { calls.push_back("lost"); }
};

// Message boxes and status lines, recorded.
class RecordingDialogs : public IDialogService {
public:
    struct Box {
        std::string message;
        std::vector<std::string> titles;
        std::vector<ChessUtils::Callback> callbacks;
    };
    std::vector<Box> boxes;
    std::vector<std::string> snackbars;
    bool ShowMessage(const std::string& message, const std::vector<std::string>& titles,
                     const std::vector<ChessUtils::Callback>& callbacks) override {
        boxes.push_back({message, titles, callbacks});
        return true;
    }
    void SnackbarShow(const std::string& text, std::optional<rt::Color>, std::optional<std::string>, int) override {
        snackbars.push_back(text);
    }
    void SnackbarHide(std::optional<std::string>) override {}
    // Boxes are never closed here, so this stays true from the first recorded box on.
    bool IsAnyDialogShown() override { return !boxes.empty(); }
};

// Each test starts as White in a running network game, g-1, with a recording scene in place of the
// board.
class NetworkFlowTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The reset comes before the fields are filled in, as it starts the game data afresh.
        ASSERT_TRUE(Await(GameData::Reset(std::nullopt, std::nullopt)));
        DialogService::Register(&dialogs);
        PushNotifications::ResetForTests();
        Game::initialized = true;
        auto& f = GameData::fields();
        f.gameUUID = "g-1";
        f.isNetworkGame = true;
        f.state = GameStates::IN_PROGRESS;
        f.ourColor = PieceColors::WHITE;
        // The component belongs to its scene object; the fixture only keeps a pointer to it.
        scene = rt::SceneObject::Create("Play")->AddComponent<FlowScene>();
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
    void TearDown() override {
        APIv7_WS::ResetForTests();
        DialogService::Register(nullptr);
        Game::initialized = false;
        PushNotifications::ResetForTests();
        RuntimeFixture::TearDown();
    }
    // Gives false both for a task that answered false and for one that did not finish in time, so
    // an ASSERT_TRUE around it catches either. The result is read only after completion.
    bool Await(rt::Task<bool> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.IsCompleted() && task.Result();
    }
    void Await(rt::Task<> task) { RunUntil([&] { return task.IsCompleted(); }); }

    // Plays the moves (from-to pairs) on the game's rules engine.
    void PlayLocal(const std::vector<std::string>& plies) {
        auto& rules = GameData::GetChessRules();
        for (auto& p : plies) {
            // Each move is looked up in the position the earlier ones led to, so the plies must be
            // legal in order. "e2e4" splits into e2 and e4. No promotion piece is passed, so the
            // lists must not contain promotions.
            auto move = rules.getMove(p.substr(0, 2), p.substr(2, 2), std::nullopt, true);
            ASSERT_TRUE(move) << p << " on " << rules.generate_fen();
            ASSERT_TRUE(rules.make_move(*move, true)) << p;
        }
    }
    // The id defaults to the fixture's game, because documents of another game are turned away.
    // The two clocks differ, so swapped values would show in the recorded move.
    static GameDataPublic Doc(GAME_STATES_SERVER state, std::vector<std::string> moves = {}) {
        GameDataPublic d;
        d.gameUUID = "g-1";
        d.gameState.state = state;
        d.gameState.moves = std::move(moves);
        d.secondsRemaining = GameDataPublic_secondsRemaining{55, 44};
        return d;
    }

    RecordingDialogs dialogs;
    FlowScene* scene = nullptr;
};

// Twelve plies that are legal from the starting position, so a prefix of any length up to twelve
// can be played locally or sent as the server's list.
const std::vector<std::string> kOpening = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5", "c2c3", "d7d6",
                                           "b1d2", "c8g4"};

// Adds the fifth letter of the server's form, so e2e4 becomes e2e4p. The index is not checked, so
// n must not exceed the twelve plies above.
std::vector<std::string> ServerPlies(size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) out.push_back(kOpening[i] + "p");
    return out;
}

TEST_F(NetworkFlowTest, EveryServerStateEndsTheGameAsItShould) {
    struct Case {
        const char* name;
        // A plain number, so that values the enumeration does not name can be tried too.
        int state;
        bool handled;
        const char* call;  // what the scene is asked, "" for nothing
    };
    const Case cases[] = {
        {"awaiting join again", 1, false, ""},
        {"broken", 4, true, "lost"},
        {"rematch declined", 16, true, "lost"},
        {"white out of time", 11, true, "over time WHITE"},
        {"black out of time", 12, true, "over time BLACK"},
        {"player left", 5, true, "over "},
        {"checkmate", 8, true, "over "},
        {"auto resign", 14, true, "over "},
        {"a draw", 23, true, "over "},
        {"unnamed 20", 20, true, "over "},
        {"29", 29, true, "over "},
        {"finished is unsupported", 3, false, ""},
        {"invitation declined", 15, false, ""},
        {"unknown 40", 40, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only a game in progress is ended, so the state is set again for each row, whatever the
        // row before left behind.
        GameData::fields().state = GameStates::IN_PROGRESS;
        scene->calls.clear();
        EXPECT_EQ(GameData::ProcessGameEnded(Doc(static_cast<GAME_STATES_SERVER>(c.state))), c.handled);
        // An empty text means no request at all, which is not the same as the entry "over ".
        if (*c.call) EXPECT_EQ(scene->calls, std::vector<std::string>{c.call});
        else EXPECT_TRUE(scene->calls.empty());
    }
    // A state with a name is logged by it, FINISHED for 3, while 40 has none and appears as its
    // number.
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "state changed to an unsupported value! Game will probably break.FINISHED - g-1"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Game will probably break.40 - g-1"));
    // Only a game in progress ends, and a document of another game changes nothing.
    GameData::fields().state = GameStates::ENDED;
    EXPECT_FALSE(GameData::ProcessGameEnded(Doc(GAME_STATES_SERVER::WHITE_RESIGN)));
    // In progress again, so the other id is the only reason left for turning the next document
    // away.
    GameData::fields().state = GameStates::IN_PROGRESS;
    auto other = Doc(GAME_STATES_SERVER::WHITE_RESIGN);
    other.gameUUID = "g-2";
    EXPECT_FALSE(GameData::ProcessGameEnded(other));
}

TEST_F(NetworkFlowTest, LocalAndServerMovesAreBroughtInLine) {
    struct Case {
        const char* name;
        size_t local;
        std::vector<std::string> server;
        std::vector<std::string> calls;
    };
    auto firstDiffers = ServerPlies(10);
    // Both lists have ten plies and differ only in the first, so comparing the lengths or the last
    // ply would not notice.
    firstDiffers[0] = "d2d4p";
    // One ply of difference is settled by a single move: the server's extra ply is played, our own
    // is sent again. Two plies, or a difference further back, rebuild the board. In the last row
    // the server is one ahead with 10 against 9, but "c2" is too short to hold two squares, so the
    // board is rebuilt instead.
    const Case cases[] = {
        {"10 against 12 rebuilds", 10, ServerPlies(12), {"rebuild"}},
        {"11 against 10 sends ours again", 11, ServerPlies(10), {}},
        {"10 against 11 plays theirs", 10, ServerPlies(11), {"move b1d2p 55/44"}},
        {"a first-ply difference rebuilds", 10, firstDiffers, {"rebuild"}},
        {"in step does nothing", 10, ServerPlies(10), {}},
        {"a ply that is no move text rebuilds", 9, [] { auto s = ServerPlies(10); s[9] = "c2"; return s; }(), {"rebuild"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moves of the previous row are still on the rules engine, so each row starts from a
        // reset game, and the fields have to be filled in again.
        ASSERT_TRUE(Await(GameData::Reset(std::nullopt, std::nullopt)));
        auto& f = GameData::fields();
        f.gameUUID = "g-1";
        f.isNetworkGame = true;
        f.state = GameStates::IN_PROGRESS;
        f.ourColor = PieceColors::WHITE;
        PlayLocal(std::vector<std::string>(kOpening.begin(), kOpening.begin() + c.local));
        scene->calls.clear();
        Await(GameData::SyncLocalMovesWithServer(Doc(GAME_STATES_SERVER::IN_PROGRESS, c.server)));
        EXPECT_EQ(scene->calls, c.calls);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "last local move is still not synced, sending from here..."));
    // No gaming server is named: the resend goes nowhere and no connection is made.
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "APIv7::Connect(): no server to connect to"));
    EXPECT_FALSE(APIv7_WS::Socket().manager());
}

TEST_F(NetworkFlowTest, ASpectatorOnePlyBehindPlaysTheLastMoveElseRebuilds) {
    auto& f = GameData::fields();
    f.isSpectator = true;
    // A spectator plays neither side, so the colour given in SetUp is taken away.
    f.ourColor.reset();
    // 21 plies: move 11, black to move.
    std::vector<std::string> plies = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5", "c2c3", "d7d6",
                                      "b1d2", "c8g4", "h2h3", "g4h5", "d1b3", "d8d7", "a2a3", "a7a6", "h3h4", "c5a7", "e1g1"};
    PlayLocal(plies);
    // The server is one ply ahead: move 12, white to move.
    ChessRules ahead(GameData::GetChessRules().generate_fen());
    // Castling is given as the king's move, e8 to g8. It is made on a separate engine built from
    // the game's FEN, so the game's own board stays one ply behind.
    auto reply = ahead.getMove("e8", "g8", std::nullopt, true);
    ASSERT_TRUE(reply);
    ahead.make_move(*reply, false);
    std::vector<std::string> server;
    for (auto& p : plies) server.push_back(p + "p");
    server.push_back("e8g8p");
    auto doc = Doc(GAME_STATES_SERVER::IN_PROGRESS, server);
    doc.gameState.fen = ahead.generate_fen();
    Await(GameData::ProcessGameState(doc));
    // Only the first request is checked, and it has to exist before it can be read. Later ones are
    // left open.
    ASSERT_FALSE(scene->calls.empty());
    // The move arrives with both clocks at 0, although the document carries 55 and 44.
    EXPECT_EQ(scene->calls[0], "move e8g8p 0/0");

    // A FEN without its six fields is a difference: the board is rebuilt, never read past its end.
    scene->calls.clear();
    // The move list is the same as before, so the short FEN alone turns playing the last move into
    // a rebuild.
    doc.gameState.fen = "8/8/8/8 w";
    Await(GameData::ProcessGameState(doc));
    ASSERT_FALSE(scene->calls.empty());
    EXPECT_EQ(scene->calls[0], "rebuild");
}

TEST_F(NetworkFlowTest, ADeclinedInvitationShowsItsBoxAndSyncsNothing) {
    // Four server plies against an empty local game would call for a rebuild if they were
    // compared, so an empty call list shows that the sync was left out.
    Await(GameData::ProcessGameState(Doc(GAME_STATES_SERVER::INVITATION_DECLINED, ServerPlies(4))));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "The game invitation was declined.");
    EXPECT_TRUE(scene->calls.empty());
}

TEST_F(NetworkFlowTest, PushMessagesAreDispatchedOnceAndByTheirType) {
    using M = PushNotifications::Message;
    Await(PushNotifications::DispatchMessage(M{{"uuid", "u-1"}, {"type", "notification-message"}, {"notificationMessage", "Hello"}}));
    // The same uuid a second time: the message is dropped even though its type and text are valid.
    Await(PushNotifications::DispatchMessage(M{{"uuid", "u-1"}, {"type", "notification-message"}, {"notificationMessage", "Hello"}}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Hello");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "received a message with a duplicated uuid, ignoring! u-1"));

    // The server's list writes "True": the state is updated and no invitation shows.
    Await(PushNotifications::DispatchMessage(M{{"uuid", "u-2"}, {"type", "game-invite"}, {"gameUpdated", "True"},
                                               {"senderDisplayName", "Bo"}, {"gameCode1", "123456"},
                                               {"gameCode2", "99"}, {"showMuteButton", "true"}}));
    // Still only the box from "Hello".
    EXPECT_EQ(dialogs.boxes.size(), 1u);

    struct Case {
        const char* name;
        // Message values are texts, so the flag is one too. "True" with a capital has to count as
        // set, and it adds a third button.
        const char* mute;
        size_t buttons;
    };
    for (const Case& c : {Case{"no mute", "false", 2}, Case{"with mute", "True", 3}}) {
        SCOPED_TRACE(c.name);
        // These messages carry a hash instead of a uuid, and either serves as the id. The row's
        // name keeps the two apart ("h-no mute", "h-with mute"), so the second is not dropped as a
        // duplicate.
        Await(PushNotifications::DispatchMessage(M{{"hash", std::string("h-") + c.name}, {"type", "game-invite"},
                                                   {"senderDisplayName", "Bo"}, {"gameCode1", "123456"},
                                                   {"gameCode2", "99"}, {"showMuteButton", c.mute}}));
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes.back().message, "Your friend Bo invites you to a game.");
        EXPECT_EQ(dialogs.boxes.back().titles.size(), c.buttons);
    }

    // Without an id nothing is dispatched; an invitation lacking a key shows nothing.
    size_t before = dialogs.boxes.size();
    Await(PushNotifications::DispatchMessage(M{{"type", "notification-message"}, {"notificationMessage", "x"}}));
    // The id u-3 is new, so the message is not turned away as a duplicate. What it lacks are both
    // game codes and the mute flag.
    Await(PushNotifications::DispatchMessage(M{{"uuid", "u-3"}, {"type", "game-invite"}, {"senderDisplayName", "Bo"}}));
    // One comparison covers both messages, since neither may add a box.
    EXPECT_EQ(dialogs.boxes.size(), before);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "received a cloud message with no hash or uuid, ignoring!"));
}

}  // namespace
