// Draw offers and replies, spectator access, connection warnings and a game whose connection is
// gone, in a network game with the server calls stood in.
#include "NetworkGameFixture.h"

#include "net/User.h"
#include "play/ScenePlay_Views.h"
#include "runtime/input/Handheld.h"
#include "ui/Snackbar.h"

namespace {

using playtest::NetworkGameFixture;
using P = Game::NetworkConnectionProblems;

// The same id as in the sign-in response in SetUp; offers and replies that carry it count as our
// own.
constexpr int kUs = 9;
constexpr int kThem = 12;

// Tests call the scene's handlers as the socket would and read the outcome from the message box,
// the portrait status line and the notes kept by the replaced server calls. Those calls finish at
// once with the code set in the fixture, so a test sets the code before it triggers the call.
class DrawTest : public NetworkGameFixture {
protected:
    void SetUp() override {
        NetworkGameFixture::SetUp();
        saved = ScenePlay::Online();
        ScenePlay::Online().replyDraw = [this](bool accepted) -> rt::Task<int32_t> {
            replies.push_back(accepted);
            co_return 0;
        };
        // Reads offerCode at the moment of the call, so one replaced function serves every row of
        // a table.
        ScenePlay::Online().offerDraw = [this]() -> rt::Task<int32_t> { co_return offerCode; };
        ScenePlay::Online().updateGameState = [this] { ++stateUpdates; };
        ScenePlay::Online().toggleSpectatorAccess = [this](bool allow) -> rt::Task<int> {
            toggles.push_back(allow);
            co_return toggleCode;
        };
        auto signIn = Zandrovia::User::HandleSignInResponse(R"({"success":true,"user":{"id":9,"anonymous":true}})");
        ASSERT_TRUE(RunUntil([&] { return signIn.IsCompleted(); }));
        // The processed request ids are static and outlast a test. An id left from an earlier one
        // would make the scene ignore an offer that reuses it.
        Game::processedRequestIds.clear();
    }
    void TearDown() override {
        // The replaced calls capture this fixture and must be gone before it is destroyed.
        ScenePlay::Online() = saved;
        Game::processedRequestIds.clear();
        NetworkGameFixture::TearDown();
        Zandrovia::User::ResetForTests();
    }
    static Snackbar* Bar() { return Scene()->portrait_snackbar(); }
    // A hidden bar reads as an empty string, even if its label still holds the last text.
    static std::string StatusText() { return Bar()->IsVisible() ? Bar()->GetText()->text() : std::string(); }
    // Empty both when the bar is hidden and when the shown message has no tag.
    static std::optional<std::string> StatusTag() {
        return Bar()->IsVisible() ? Bar()->CurrentlyShownMessageTag() : std::nullopt;
    }
    // Boxes don't have to be up right after the call that opens them, so this advances time for up
    // to 2000 ms and returns false if none has appeared by then.
    bool BoxShown() {
        return AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 2000);
    }
    // Waits for the box, checks the index and clicks. The wait afterwards gives the box time to
    // close and a following one time to open, so clicks can be chained.
    void Click(size_t button) {
        ASSERT_TRUE(BoxShown());
        ASSERT_LT(button, TopMessageBox()->Buttons().size());
        TopMessageBox()->Buttons()[button]->RaiseClick();
        Settle(600);
    }

    ScenePlay::OnlineCalls saved;
    std::vector<bool> replies;
    int32_t offerCode = 0;
    // Counts over the whole test; starting another game doesn't reset it.
    int stateUpdates = 0;
    std::vector<bool> toggles;
    int toggleCode = 0;
};

// Accepting takes two boxes and declining takes one at either stage. In each row a single reply
// reaches the server, and the first ACCEPT alone sends nothing.
TEST_F(DrawTest, AnOfferIsAnsweredThroughTwoBoxesAndEachRequestOpensOne) {
    struct Case {
        const char* name;
        std::vector<size_t> clicks;  // 0 DECLINE, 1 ACCEPT
        bool sent;
    };
    for (const Case& c : std::vector<Case>{{"accept twice", {1, 1}, true},
                                           {"decline at once", {0}, false},
                                           {"decline on confirming", {1, 0}, false}}) {
        SCOPED_TRACE(c.name);
        StartNetworkGame(PieceColors::WHITE);
        replies.clear();
        // The counter is global and keeps growing, so the test compares with its value before the
        // offer.
        const int vibrations = rt::Handheld::VibrationCount();
        // The id differs per row because the ids already handled are kept between rows; a shared
        // one would open a box in the first row only.
        const std::string id = std::string("req-") + c.name;
        // The socket's event and the next game state carry the same request.
        Scene()->OnDrawOffered("g1", kThem, "black", id);
        Scene()->OnDrawOffered("g1", kThem, "black", id);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(TopMessageText(), "Your opponent offers you a draw.");
        EXPECT_EQ(rt::Handheld::VibrationCount(), vibrations + 1);
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            // A second click exists only in rows that accepted first, and it goes to the
            // confirming box.
            if (i == 1) {
                ASSERT_TRUE(BoxShown());
                EXPECT_EQ(TopMessageText(), "Please confirm that you want to accept the draw again.");
            }
            Click(c.clicks[i]);
        }
        EXPECT_EQ(replies, std::vector<bool>{c.sent});
        // Leaves time for a late box, which would show that the repeated request had been queued
        // after all.
        Settle(500);
        EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
    }
}

TEST_F(DrawTest, OnATvTheBoxesAnswerToTheArrowsAndEnter) {
    // Platform, orientation and screen size are set before the game starts, so the scene and its
    // boxes come up in the television layout.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    Game::arrowKeyPressed = true;
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    rt::Screen::SetSize(1920, 1080);
    // The key actions reach the scene as start-up binds them.
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> bound;
    auto bind = [&](const char* action, std::function<void(const rt::CallbackContext&)> fn) {
        bound.emplace_back(action, rt::InputActions::Get(action).performed.AddListener(std::move(fn)));
    };
    bind("Navigate", [](const rt::CallbackContext& ctx) { Scene()->OnInputActionNavigate_Performed(ctx); });
    bind("Submit", [](const rt::CallbackContext& ctx) {
        if (ctx.pressed) Scene()->OnInputActionSubmit_Performed(ctx);
    });
    // The pause after each key lets a box close or open and the focus move before the next key
    // arrives.
    auto tap = [&](rt::KeyCode key) {
        Tap(key);
        Settle(400);
    };
    struct Case {
        const char* name;
        std::vector<rt::KeyCode> keys;
        bool sent;
    };
    using K = rt::KeyCode;
    // Each box starts with the focus on DECLINE, its first button. Accepting therefore needs the
    // right arrow in both boxes, not just in the first. In the last row the second box goes right
    // to ACCEPT, left to DECLINE and then Enter, which sends false.
    for (const Case& c : std::vector<Case>{{"right and enter twice", {K::RIGHT_ARROW, K::RETURN, K::RIGHT_ARROW, K::RETURN}, true},
                                           {"enter on the first button", {K::RETURN}, false},
                                           {"accept, then back left to decline", {K::RIGHT_ARROW, K::RETURN, K::RIGHT_ARROW, K::LEFT_ARROW, K::RETURN}, false}}) {
        SCOPED_TRACE(c.name);
        StartNetworkGame(PieceColors::WHITE);
        replies.clear();
        Scene()->OnDrawOffered("g1", kThem, "black", std::string("tv-") + c.name);
        ASSERT_TRUE(BoxShown());
        Settle(400);
        ASSERT_NE(rt::EventSystem::currentSelectedGameObject(), nullptr);
        // The key sequences above count from this button; if the focus started elsewhere, they
        // would press the wrong ones.
        EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), TopMessageBox()->Buttons()[0]->GetSceneObject())
            << "the box takes the focus on its first button";
        for (rt::KeyCode key : c.keys) tap(key);
        EXPECT_EQ(replies, std::vector<bool>{c.sent});
        EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
    }
    // The actions are shared between tests, so the listeners are taken off again.
    for (auto& [action, id] : bound) rt::InputActions::Get(action).performed.RemoveListener(id);
}

// Each step breaks one condition: another game's UUID, no request id, no network game, a game that
// has ended. The request ids differ, so none of the offers is ignored merely as a repeat.
TEST_F(DrawTest, OffersOutsideTheShownRunningNetworkGameShowNothing) {
    StartNetworkGame(PieceColors::WHITE);
    Scene()->OnDrawOffered("other", kThem, "black", "r1");
    Scene()->OnDrawOffered("g1", kThem, "black", std::nullopt);
    // A box may open with a delay, so its absence means something only after a wait.
    Settle(500);
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
    // The finished game stays on screen as an analysis with the same UUID, still in progress.
    auto& f = GameData::fields();
    f.gameType = GameTypes::ANALYZE;
    f.isNetworkGame = false;
    Scene()->OnDrawOffered("g1", kThem, "black", "r2");
    // A reply is ignored here as well, so the analysis shows no status line about a draw.
    Scene()->OnDrawReplied("g1", kThem, "black", false);
    Settle(500);
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
    EXPECT_EQ(StatusText(), "");
    // Turns the game back into a network game, so that the ENDED state is the only reason left for
    // ignoring the next offer.
    f.isNetworkGame = true;
    f.gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
    f.state = GameStates::ENDED;
    Scene()->OnDrawOffered("g1", kThem, "black", "r3");
    Settle(500);
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
}

TEST_F(DrawTest, StatusLinesOfOffersAndReplies) {
    StartNetworkGame(PieceColors::WHITE);
    // Our own offer comes back from the server with our id. It shows a waiting line and no box to
    // answer.
    Scene()->OnDrawOffered("g1", kUs, "white", "ours");
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offered, waiting for opponent...");
    EXPECT_EQ(StatusTag(), "draw-offered");
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);

    // Accepted by us: only the offer line goes, and the state is fetched.
    Scene()->OnDrawReplied("g1", kUs, "white", true);
    Settle(300);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(stateUpdates, 1);
    // Shows a line with a different tag, to prove that our own acceptance takes away the
    // draw-offered line and not whatever is on display.
    PlayViews::ShowStatus("turn line", std::nullopt, std::string("initial-whose-turn"), 0);
    Settle(300);
    Scene()->OnDrawReplied("g1", kUs, "white", true);
    Settle(300);
    EXPECT_EQ(StatusText(), "turn line");

    // Accepted by the opponent: shown for 5 s.
    Scene()->OnDrawReplied("g1", kThem, "black", true);
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offer accepted.");
    EXPECT_EQ(StatusTag(), "draw-accepted");
    // Two acceptances by us and one by the opponent: each of them fetches the state once.
    EXPECT_EQ(stateUpdates, 3);
    // 300 + 4500 = 4800 ms after the reply the line is still there; the next 500 bring it to 5300,
    // past its 5 s.
    Settle(4500);
    EXPECT_EQ(StatusText(), "Draw offer accepted.");
    Settle(500);
    EXPECT_EQ(StatusText(), "");

    // Taken after the acceptance, so the one vibration counted below belongs to the decline.
    const int vibrations = rt::Handheld::VibrationCount();
    Scene()->OnDrawReplied("g1", kThem, "black", false);
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offer declined.");
    EXPECT_EQ(StatusTag(), "draw-declined");
    EXPECT_EQ(rt::Handheld::VibrationCount(), vibrations + 1);
    Settle(5000);
    EXPECT_EQ(StatusText(), "");
}

// The colour named comes from the event, not from the user id: the same id offers once as white
// and once as black. A spectator gets only a status line, since there is nothing to answer.
TEST_F(DrawTest, ASpectatorReadsWhoOfferedAndThatItWasAccepted) {
    StartNetworkGame(PieceColors::WHITE);
    auto& f = GameData::fields();
    f.isSpectator = true;
    f.ourColor = std::nullopt;
    Scene()->OnDrawOffered("g1", kThem, "white", "s1");
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offered by white...");
    Scene()->OnDrawOffered("g1", kThem, "black", "s2");
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offered by black...");
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
    Scene()->OnDrawReplied("g1", kThem, "white", true);
    Settle(300);
    EXPECT_EQ(StatusText(), "Draw offer accepted.");
}

TEST_F(DrawTest, ARefusedOfferIsExplainedByItsCode) {
    struct Case {
        int32_t code;
        const char* name;
        const char* text;
    };
    // The last two codes share one text, and only the name in the analytics event tells them
    // apart, so the log is checked as well as the box.
    for (const Case& c : std::vector<Case>{
             {1, "NETWORK_ERROR", "Could not connect to the server, please try again."},
             {-8, "MAKE_A_MOVE_FIRST", "Please, make a move first."},
             {-7, "OPPONENT_HAS_TOO_LITTLE_TIME", "You can't offer a draw now, your opponent has too little time left."},
             {-6, "OPPONENT_NEEDS_TO_OFFER_FIRST",
              "You already offered a draw, you can't offer again until your opponent offers first."},
             {-5, "ANOTHER_OFFER_STILL_PENDING", "There's an active draw offer already."},
             {-2, "GAME_NOT_IN_PROGRESS", "You can't offer a draw now."},
             {-1, "NO_USER", "You can't offer a draw now."},
         }) {
        SCOPED_TRACE(c.name);
        StartNetworkGame(PieceColors::WHITE);
        // Drops the events of earlier rows, so that the name found below comes from this offer.
        ClearLogs();
        offerCode = c.code;
        Scene()->BtnOfferDraw_OnClick();
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(TopMessageText(), c.text);
        EXPECT_TRUE(HasLog(rt::LogLevel::LOG, std::string("Analytics event: DrawOffer | errorCode: ") + c.name));
        // Closes the box, or the next row would find it still open and read the old text.
        Click(0);
    }
    StartNetworkGame(PieceColors::WHITE);
    offerCode = 0;
    Scene()->BtnOfferDraw_OnClick();
    // Code 0 means that the offer went out, and then no box may follow, even after a wait.
    Settle(500);
    EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
}

TEST_F(DrawTest, SpectatorAccessChangesOnlyWhenTheServerAgrees) {
    StartNetworkGame(PieceColors::WHITE);
    auto& f = GameData::fields();
    f.gameCode1 = "4321";
    f.spectatorsAllowed = false;
    struct Case {
        int code;
        bool allowedAfter;
        const char* text;
    };
    // The rows build on each other. Access starts closed, the first row opens it and the second
    // closes it. The refused rows both ask for opening and leave it closed.
    for (const Case& c : std::vector<Case>{
             {0, true, "Spectators will now be able to join, this is the game code:\n<b>4321</b>"},
             {0, false, "Spectators will no longer be able to join the game."},
             {403, false, "Only the game host can change the spectator access."},
             {500, false, "Something went wrong. Please try again."}}) {
        SCOPED_TRACE(c.text);
        toggleCode = c.code;
        // Read before the call, because a toggle that succeeds changes the field.
        const bool wanted = !f.spectatorsAllowed;
        auto task = ScenePlay::OnSpectatorAccessToggle();
        ASSERT_TRUE(AdvanceUntil([&] { return task.IsCompleted(); }));
        EXPECT_EQ(task.Result(), c.code == 0);
        // The server is asked for the opposite of the current state even in the rows where it
        // refuses.
        EXPECT_EQ(toggles.back(), wanted);
        EXPECT_EQ(f.spectatorsAllowed, c.allowedAfter);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(TopMessageText(), c.text);
        Click(0);
    }
}

TEST_F(DrawTest, ConnectionWarnings) {
    StartNetworkGame(PieceColors::WHITE);
    auto& f = GameData::fields();
    struct Case {
        bool spectator;
        std::set<P> problems;
        const char* text;
    };
    // When several problems exist at once, one line is shown. Our own lost connection comes before
    // the opponent's, and for a spectator White comes before Black. A lost socket and a lost REST
    // API read the same.
    for (const Case& c : std::vector<Case>{
             {false, {P::LOST_WEBSOCKET, P::BLACK_LOST_CONNECTION}, "Connection lost, trying to reconnect..."},
             {false, {P::LOST_REST_API}, "Connection lost, trying to reconnect..."},
             {false, {P::BLACK_LOST_CONNECTION}, "Opponent lost connection, trying to reconnect..."},
             {true, {P::WHITE_LOST_CONNECTION, P::BLACK_LOST_CONNECTION}, "White lost connection, trying to reconnect..."},
             {true, {P::BLACK_LOST_CONNECTION}, "Black lost connection, trying to reconnect..."}}) {
        SCOPED_TRACE(c.text);
        f.isSpectator = c.spectator;
        Scene()->UpdateNetworkConnectionErrorMessage(c.problems);
        Settle(300);
        EXPECT_EQ(StatusText(), c.text);
    }
    f.isSpectator = false;
    // Clearing in a network game removes any line, a draw line too.
    Scene()->OnDrawOffered("g1", kUs, "white", "w1");
    Settle(300);
    // Makes sure that the draw line is up; without it, the empty status below would prove nothing.
    ASSERT_EQ(StatusTag(), "draw-offered");
    Scene()->UpdateNetworkConnectionErrorMessage({});
    Settle(300);
    EXPECT_EQ(StatusText(), "");
}

TEST_F(DrawTest, OutsideANetworkGameOnlyOurOwnWarningIsHidden) {
    StartOneScreen();
    PlayViews::ShowStatus("Find the mate", std::nullopt, std::string("puzzle-hint"), 0);
    Settle(300);
    // Neither an empty set nor a reported problem may touch a line that belongs to something else,
    // here a puzzle hint.
    for (const std::set<P>& problems : std::vector<std::set<P>>{{}, {P::LOST_REST_API}}) {
        Scene()->UpdateNetworkConnectionErrorMessage(problems);
        Settle(300);
        EXPECT_EQ(StatusText(), "Find the mate");
    }
    // A warning left from a network game that has ended goes.
    PlayViews::ShowStatus("warning", std::nullopt, std::string(ScenePlay::CONNECTION_WARNING_TAG), 0);
    Settle(300);
    // A problem is reported, yet outside a network game this only removes the old warning and puts
    // no new one up.
    Scene()->UpdateNetworkConnectionErrorMessage({P::LOST_REST_API});
    Settle(300);
    EXPECT_EQ(StatusText(), "");
}

// The text depends on whether we play or watch. In both cases the game is over before the box is
// answered, and the button decides only whether the scene stays.
TEST_F(DrawTest, ABrokenGameEndsWithABoxThatLeavesOrStays) {
    struct Case {
        bool spectator;
        size_t button;  // 0 QUIT, 1 BACK
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{false, 1, "The connection with your opponent has been lost."},
                                           {true, 1, "The connection with the players has been lost."},
                                           {false, 0, "The connection with your opponent has been lost."}}) {
        SCOPED_TRACE(c.text);
        StartNetworkGame(PieceColors::WHITE);
        GameData::fields().isSpectator = c.spectator;
        Scene()->OnNetworkGameConnectionLost();
        // Both the scene's own flag and the state in the game data have to say that the game has
        // ended.
        EXPECT_FALSE(Scene()->gameStarted);
        EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(TopMessageText(), c.text);
        ASSERT_EQ(TopMessageBox()->Buttons().size(), 2u);
        Click(c.button);
        if (c.button == 1) {
            Settle(300);
            EXPECT_NE(Scene(), nullptr);
            EXPECT_FALSE(TopMessageBox() && TopMessageBox()->isShown);
        } else {
            // QUIT leaves the play scene, which takes time, so the test waits until the scene's
            // instance is gone.
            ASSERT_TRUE(AdvanceUntil([] { return ScenePlay::GetInstance() == nullptr; }, 5000));
            rt::SceneManager::LoadScene("MainMenu");
            Frames(2);
        }
    }
}

}  // namespace
