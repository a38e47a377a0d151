// The chat of a network game in the real play scene, the room socket's lines handed in as the
// socket's handler does and the post stood in: the log's markup, repeated and foreign lines, the
// unread badge, sending, and the keys of the overlay.
#include "NetworkGameFixture.h"

#include "net/User.h"
#include "net/UserPublic.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/ScrollRect.h"

namespace {

using playtest::NetworkGameFixture;
using Kind = ScenePlay::ChatMessageType;
using Player = std::shared_ptr<Zandrovia::PlayerUserPublic>;

// The sign-in response in SetUp carries this id too, which makes this player the signed-in user.
// The two have to change together.
constexpr int kUs = 9;
constexpr int kThem = 12;

// Makes a new object on each call, so an author handed to the chat is not the same object as the
// one in the game's fields, only one with the same id. Leaving out the name gives a nameless user.
// The default platform is a phone, for which the scene adds no notice about a missing chat.
Player User(int id, std::optional<std::string> name, Game::Platform platform = Game::Platform::ANDROID_MOBILE) {
    auto u = std::make_shared<Zandrovia::PlayerUserPublic>();
    u->id = id;
    u->displayName = std::move(name);
    u->appPlatform = platform;
    return u;
}

// These four spell out the expected markup instead of taking it from the scene, so a renamed style
// makes the log tests fail.
std::string Own(const std::string& s) { return "<style=\"ChatOwn\">" + s + "</style>"; }
std::string Others(const std::string& s) { return "<style=\"ChatOthers\">" + s + "</style>"; }
std::string System(const std::string& s) { return "<style=\"ChatSystem\">" + s + "</style>"; }
std::string Heading(const std::string& s) { return "<style=\"UserChatStart\">" + s + "</style>"; }

// What a log view shows, as markup: its entries' texts, each after the line break that the view
// leaves out at the start of an entry.
std::string Shown(rt::SceneObject* log) {
    std::string shown;
    // Only active children count; an entry that is switched off but still attached adds nothing.
    // An entry "\nA" followed by an entry "B" gives "\n\nA\nB", the form in which ChatLog() holds
    // the same two lines.
    for (rt::SceneObject* entry : log->Children())
        if (entry->ActiveSelf()) shown += "\n" + entry->GetComponent<rt::Label>()->text();
    return shown;
}

// Lines come in through Post, as if from the socket, and go out through a replaced
// postChatMessage, which notes the call in posts and then waits. A test decides with Answer when
// and how the pending post ends, so it can look at the scene before the server has replied.
class ChatTest : public NetworkGameFixture {
protected:
    void SetUp() override {
        NetworkGameFixture::SetUp();
        // Copies the whole set of calls before one of them is replaced; TearDown puts the copy
        // back.
        saved = ScenePlay::Online();
        ScenePlay::Online().postChatMessage = [this](std::string uuid, std::string line) -> rt::Task<bool> {
            posts.push_back({uuid, line});
            // A new source is made only when none is waiting, so two posts without an Answer
            // between them would share one and get the same result.
            if (!postAnswer) postAnswer = std::make_shared<rt::TaskCompletionSource<bool>>();
            // The coroutine holds its own reference, because Answer moves the member away before
            // it completes the source. After the co_await only locals are read, none of the
            // captured state.
            auto answer = postAnswer;
            const bool sent = co_await answer->GetTask();
            co_return sent;
        };
        auto signIn = Zandrovia::User::HandleSignInResponse(R"({"success":true,"user":{"id":9,"anonymous":true}})");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // signed-in user.
        ASSERT_TRUE(RunUntil([&] { return signIn.IsCompleted(); }));
    }
    void TearDown() override {
        // Completes a post that a test left pending, so that its coroutine doesn't stay suspended
        // while the scene is taken down.
        if (postAnswer) postAnswer->TrySetResult(true);
        // The replaced call captures this fixture, which is destroyed after each test, so it must
        // not stay in the static set of calls.
        ScenePlay::Online() = saved;
        NetworkGameFixture::TearDown();
        Zandrovia::User::ResetForTests();
    }
    // We play White as "Anna" against a nameless guest; the chat button shows as the game start
    // shows it for a game with chat.
    void StartChatGame(std::vector<Player> spectators = {}) {
        // Starts the network game first and then writes the chat's fields over what it set. Tests
        // call this once per table row, so it also has to wipe what the previous row left in the
        // log.
        StartNetworkGame(PieceColors::WHITE);
        auto& f = GameData::fields();
        f.chatEnabled = true;
        f.whiteUser = User(kUs, "Anna");
        f.blackUser = User(kThem, std::nullopt);
        f.spectators = std::move(spectators);
        for (auto& chat : {Scene()->portrait_btnChat, Scene()->landscape_btnChat}) chat->GetSceneObject()->SetActive(true);
        Scene()->ClearChatMessages();
        // With SYSTEM as the remembered type, a first line of ours or of a peer counts as a change
        // of type and begins with "\n\n", whereas a first notice begins with a single break.
        // Author 0 matches no user here, so with spectators present the first peer line gets its
        // heading.
        Scene()->previousChatMessageType = Kind::SYSTEM;
        Scene()->previousChatMessageAuthorUserId = 0;
    }
    // The defaults describe a line of the running game, "g1", that has no server id. Pass an id to
    // test repeats and another uuid to test foreign lines.
    void Post(Kind type, const Player& author, const std::string& text, int id = -1, const std::string& uuid = "g1") {
        Scene()->PostChatMessage(uuid, text, type, author, id);
    }
    static rt::SceneObject* Badge() { return Scene()->portrait_txtChatUnread->GetSceneObject()->Parent(); }
    // A hidden badge reads as an empty string, whatever text its label still holds.
    static std::string BadgeText() { return Badge()->ActiveSelf() ? Scene()->portrait_txtChatUnread->text() : ""; }
    static rt::InputField* Field() { return Scene()->portrait_chatInput.Get(); }
    // Goes through the input system instead of setting the text, so the field has to be active
    // before the text is sent.
    void TypeInField(const std::string& text) {
        Field()->ActivateInputField();
        rt::InputSystem::Text(text);
    }
    // Ends the pending post with the given result and fails if there is none. Moving the source
    // out leaves the member null, so the next post makes a fresh source instead of finding a
    // completed one. The two frames let the waiting code resume and update the field.
    void Answer(bool sent) {
        ASSERT_TRUE(postAnswer);
        auto answer = std::move(postAnswer);
        answer->TrySetResult(sent);
        Frames(2);
    }

    ScenePlay::OnlineCalls saved;
    std::vector<std::pair<std::string, std::string>> posts;
    // Null while no post is waiting.
    std::shared_ptr<rt::TaskCompletionSource<bool>> postAnswer;
};

// Each row plays its lines into a fresh game and compares the whole markup, so a missing or extra
// line break fails as well as a wrong heading.
TEST_F(ChatTest, TheLogGroupsLinesByTypeAndHeadsEachAuthorWhileSpectatorsWatch) {
    const Player us = User(kUs, "Anna");
    const Player them = User(kThem, std::nullopt);
    const Player named = User(30, "Zoe");
    const Player nameless = User(31, std::nullopt);
    struct Line {
        Kind type;
        Player author;
        std::string text;
    };
    struct Case {
        const char* name;
        std::vector<Player> spectators;
        std::vector<Line> lines;
        std::string log;
    };
    // The expected breaks add up: every line brings one, a change of type adds one in front, and a
    // heading follows two of its own. With a spectator, the opponent's first line therefore starts
    // with 1 + 2 breaks, the heading "BLACK", 1 break and the text. The next line by the same
    // author has just its 1 break, and Zoe's line after it has 2, her heading and 1.
    const std::vector<Case> cases = {
        {"same type, one line break", {}, {{Kind::OWN, us, "a"}, {Kind::OWN, us, "b"}},
         "\n\n" + Own("a") + "\n" + Own("b")},
        {"a change of type, an empty line", {}, {{Kind::OWN, us, "a"}, {Kind::OTHERS, them, "b"}, {Kind::SYSTEM, nullptr, "c"}},
         "\n\n" + Own("a") + "\n\n" + Others("b") + "\n\n" + System("c")},
        {"no spectators, no heading", {}, {{Kind::OTHERS, them, "a"}, {Kind::OTHERS, us, "b"}},
         "\n\n" + Others("a") + "\n" + Others("b")},
        {"spectators, a heading at each change of author", {named},
         {{Kind::OTHERS, them, "a"}, {Kind::OTHERS, them, "b"}, {Kind::OTHERS, named, "c"}, {Kind::OTHERS, us, "d"}},
         "\n\n\n" + Heading("BLACK") + "\n" + Others("a") + "\n" + Others("b") + "\n\n" + Heading("Zoe") + "\n" +
             Others("c") + "\n\n" + Heading("Anna") + "\n" + Others("d")},
        {"nameless players by colour, a nameless spectator", {nameless},
         {{Kind::OTHERS, User(kUs, "Guest"), "a"}, {Kind::OTHERS, nameless, "b"}, {Kind::OTHERS, them, "c"}},
         "\n\n\n" + Heading("Anna") + "\n" + Others("a") + "\n\n" + Heading("Spectator") + "\n" + Others("b") + "\n\n" +
             Heading("BLACK") + "\n" + Others("c")},
        {"own lines and notices carry no heading", {named}, {{Kind::OWN, us, "a"}, {Kind::SYSTEM, nullptr, "b"}},
         "\n\n" + Own("a") + "\n\n" + System("b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartChatGame(c.spectators);
        for (const Line& l : c.lines) Post(l.type, l.author, l.text);
        // The joined log and the entries of both layouts must agree, whichever layout is on
        // screen.
        EXPECT_EQ(Scene()->ChatLog(), c.log);
        EXPECT_EQ(Shown(Scene()->portrait_chatText.Get()), c.log);
        EXPECT_EQ(Shown(Scene()->landscape_chatText.Get()), c.log);
    }
}

// The title comes from what the game holds under the author's id, not from the name on the object
// passed in. The opponent passed as "Guest" is still BLACK, and id 77 is a Spectator although it
// carries a name.
TEST_F(ChatTest, AWhiteGuestIsTitledByColourAndNoUserIsAGuest) {
    StartChatGame();
    GameData::fields().whiteUser = User(kUs, std::nullopt);
    EXPECT_EQ(Scene()->GetChatUserDisplayName(User(kUs, std::nullopt)), "WHITE");
    EXPECT_EQ(Scene()->GetChatUserDisplayName(User(kThem, "Guest")), "BLACK");
    EXPECT_EQ(Scene()->GetChatUserDisplayName(User(77, "Someone")), "Spectator") << "not among the spectators";
    EXPECT_EQ(Scene()->GetChatUserDisplayName(nullptr), "Guest");
}

TEST_F(ChatTest, ALineIsShownOnceAndOnlyInItsOwnGame) {
    StartChatGame();
    const Player them = User(kThem, std::nullopt);
    Post(Kind::OTHERS, them, "hello", 5);
    Post(Kind::OTHERS, them, "hello", 5);
    Post(Kind::OTHERS, them, "elsewhere", 6, "g2");
    Post(Kind::OTHERS, them, "nowhere", 7, "");
    // Lets the delayed unread count finish before the badge is read.
    Advance(100);
    EXPECT_EQ(Scene()->ChatLog(), "\n\n" + Others("hello"));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "PostChatMessage already added: 5"));
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "PostChatMessage for a wrong game UUID: g2"));
    // Only the line that was shown leaves its id here; the foreign ids 6 and 7 are not remembered.
    EXPECT_EQ(GameData::GetShownChatMessageIds(), std::vector<int32_t>{5});
    EXPECT_EQ(BadgeText(), "1");
    // Lines without a server id are never taken for repeats.
    Post(Kind::SYSTEM, nullptr, "n", -1);
    Post(Kind::SYSTEM, nullptr, "n", -1);
    EXPECT_EQ(Scene()->ChatLog(), "\n\n" + Others("hello") + "\n\n" + System("n") + "\n" + System("n"));
}

TEST_F(ChatTest, OnlyOthersLinesWhileClosedAreUnreadAndOpeningReadsThem) {
    StartChatGame();
    EXPECT_FALSE(Badge()->ActiveSelf()) << "no badge for 0";
    Post(Kind::OWN, User(kUs, "Anna"), "mine", 1);
    Advance(100);
    EXPECT_EQ(Scene()->cntUnreadChatMessages, 0);
    EXPECT_FALSE(Badge()->ActiveSelf());
    Post(Kind::OTHERS, User(kThem, std::nullopt), "one", 2);
    // A notice counts as unread just like a peer's line, which is why the badge reads 2 below.
    Post(Kind::SYSTEM, nullptr, "notice", -1);
    // Counted after the 50 ms wait, not before.
    EXPECT_EQ(Scene()->cntUnreadChatMessages, 0);
    Advance(100);
    EXPECT_EQ(BadgeText(), "2");
    EXPECT_EQ(Scene()->landscape_txtChatUnread->text(), "2");

    // The same handler opens and closes the overlay, so the second call further down closes it.
    UIInteractionsPlay::BtnChat_OnClick();
    EXPECT_TRUE(Scene()->portrait_chatOverlay->ActiveSelf());
    EXPECT_TRUE(Scene()->landscape_chatOverlay->ActiveSelf());
    EXPECT_EQ(Scene()->cntUnreadChatMessages, 0);
    EXPECT_FALSE(Badge()->ActiveSelf());
    EXPECT_TRUE(Field()->isFocused()) << "opening lets the user type at once";
    Post(Kind::OTHERS, User(kThem, std::nullopt), "while open", 3);
    Advance(100);
    EXPECT_EQ(Scene()->cntUnreadChatMessages, 0);

    UIInteractionsPlay::BtnChat_OnClick();
    EXPECT_FALSE(Scene()->portrait_chatOverlay->ActiveSelf());
    Post(Kind::OTHERS, User(kThem, std::nullopt), "closed again", 4);
    Advance(100);
    // The count starts again from the reading: neither the two lines read on opening nor the one
    // that arrived while open is included.
    EXPECT_EQ(BadgeText(), "1");

    // A new game starts with an empty log and no badge.
    Scene()->StartGame(false).Detach();
    // StartGame runs detached, so the test has to wait for its flag before it looks at the log.
    ASSERT_TRUE(AdvanceUntil([] { return Scene()->gameStarted; }));
    EXPECT_EQ(Scene()->ChatLog(), "");
    EXPECT_EQ(Shown(Scene()->portrait_chatText.Get()), "");
    EXPECT_FALSE(Badge()->ActiveSelf());
}

TEST_F(ChatTest, ALongLogShowsItsNewestLineOpenOrOpenedLater) {
    for (bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst ? "open while the lines arrive" : "opened after they arrived");
        StartChatGame();
        if (openFirst) UIInteractionsPlay::BtnChat_OnClick();
        // The ids have to differ, or the lines would be dropped as repeats. Both passes use 100 to
        // 159, so the second one also relies on StartChatGame leaving no shown ids behind.
        for (int i = 0; i < 60; ++i) Post(Kind::OTHERS, User(kThem, std::nullopt), "line " + std::to_string(i), 100 + i);
        Advance(100);
        if (!openFirst) UIInteractionsPlay::BtnChat_OnClick();
        Frames(2);
        rt::ScrollRect* scroll = Scene()->portrait_chatScroll.Get();
        // Makes sure that the log overflows the view; if it fitted, the scroll position would
        // prove nothing.
        EXPECT_GT(scroll->content->rect().height, scroll->viewport->rect().height);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.01);
        // The newest entry ends at the bottom of the content, inside the view.
        rt::SceneObject* newest = Scene()->portrait_chatText->GetChild(Scene()->portrait_chatText->ChildCount() - 1);
        rt::Vector2 entry[4], view[4];
        newest->GetComponent<rt::RectTransform>()->GetScreenCorners(entry);
        scroll->viewport->GetScreenCorners(view);
        // Corner 3 lies on the lower edge, so this compares the bottom of the newest entry with
        // the bottom of the view, to within one unit.
        EXPECT_NEAR(entry[3].y, view[3].y, 1);
        EXPECT_NE(newest->GetComponent<rt::Label>()->text().find("line 59"), std::string::npos);
        // Closes the overlay again, since the next pass has to start with it closed.
        UIInteractionsPlay::BtnChat_OnClick();
    }
}

TEST_F(ChatTest, MarkupFromPeersShowsAsTyped) {
    const Player spectator = User(30, "<b>Zoe</b></style><size=400>");
    // The author is put among the spectators so that a heading is written, which sends the name
    // through the markup as well as the text.
    StartChatGame({spectator});
    Post(Kind::OTHERS, spectator, "<b>x</b></style><style=\"ChatOwn\"><size=400>big", 1);
    // Stripping removes the tags that take effect and leaves what the reader sees. Peer tags found
    // here were therefore shown as plain characters.
    const std::string shown = rt::RichText::StripTags(Scene()->ChatLog());
    EXPECT_NE(shown.find("<b>Zoe</b></style><size=400>"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<b>x</b></style><style=\"ChatOwn\"><size=400>big"), std::string::npos) << shown;
    for (const rt::TextRun& run : rt::RichText::Parse(Scene()->ChatLog())) {
        SCOPED_TRACE(run.text);
        EXPECT_FALSE(run.size.has_value()) << "a peer's size tag took effect";
        // "big" stands behind all the peer's tags, so its run would show any of them that had
        // worked: bold, the size, or the colour of ChatOwn in place of ChatOthers.
        if (run.text.find("big") != std::string::npos) {
            EXPECT_FALSE(run.bold);
            EXPECT_EQ(run.color, rt::TextStyleSheet::GetStyle("ChatOthers")->color);
        }
    }
}

TEST_F(ChatTest, SubmittingSendsTheLineAndAFailedPostGivesItBack) {
    StartChatGame();
    UIInteractionsPlay::BtnChat_OnClick();
    UIInteractionsPlay::Chat_OnInputField_Submit(Field());
    EXPECT_TRUE(posts.empty()) << "an empty field sends nothing";

    struct Case {
        const char* name;
        bool sent;
        std::string typedMeanwhile;
        std::string fieldAfter;
    };
    // A failed post returns its text only to a field that is still empty. In the last row "next"
    // was typed while the post was pending, and it stays.
    for (const Case& c : std::vector<Case>{{"sent", true, "", ""},
                                           {"failed", false, "", "hello <b>"},
                                           {"failed after another was typed", false, "next", "next"}}) {
        SCOPED_TRACE(c.name);
        posts.clear();
        // The failed row leaves "hello <b>" in the field, which would otherwise mix with the text
        // of the next row.
        Field()->SetText("");
        TypeInField("hello <b>");
        UIInteractionsPlay::Chat_OnInputField_Submit(Field());
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0], (std::pair<std::string, std::string>{"g1", "hello <b>"})) << "sent as typed";
        // The field empties on submitting, before the server has answered; the post is still
        // pending here.
        EXPECT_EQ(Field()->text(), "");
        EXPECT_EQ(Scene()->ChatLog(), "") << "shown only when the server echoes it";
        if (!c.typedMeanwhile.empty()) TypeInField(c.typedMeanwhile);
        Answer(c.sent);
        EXPECT_EQ(Field()->text(), c.fieldAfter);
    }
}

TEST_F(ChatTest, EnterSendsAndKeepsTypingArrowsReachTheButtonAndCancelCloses) {
    // The key actions reach the scene as start-up binds them.
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> bound;
    // Keeps the id of each listener, so that all of them can be taken off at the end.
    auto bind = [&](const char* action, std::function<void(const rt::CallbackContext&)> fn) {
        bound.emplace_back(action, rt::InputActions::Get(action).performed.AddListener(std::move(fn)));
    };
    bind("Navigate", [](const rt::CallbackContext& ctx) {
        // The first arrow key, or one pressed with nothing selected, first gives the scene a
        // focused item. The navigation itself runs in either case.
        if (!Game::WasArrowKeyPressed() || !rt::EventSystem::currentSelectedGameObject()) {
            Game::setArrowKeyPressed();
            Scene()->SetFocusedItem(false);
        }
        Scene()->OnInputActionNavigate_Performed(ctx);
    });
    bind("Submit", [](const rt::CallbackContext& ctx) {
        // Only a press is passed on, so the release of the same key can't submit a second time.
        if (ctx.pressed) Scene()->OnInputActionSubmit_Performed(ctx);
    });
    bind("Cancel", [](const rt::CallbackContext& ctx) {
        if (ctx.pressed) Scene()->OnInputActionCancel_Performed(ctx);
    });
    StartChatGame();
    rt::InputSystem::ClickAt(CenterOf(Scene()->portrait_btnChat->GetSceneObject()));
    Frames(2);
    ASSERT_TRUE(Scene()->IsChatOpen());
    ASSERT_TRUE(Field()->isFocused());
    rt::InputSystem::Text("gg");
    Tap(rt::KeyCode::RETURN);
    Frames(2);
    // Exactly one post: Enter must not send the line once through the field and again through the
    // Submit action.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].second, "gg");
    EXPECT_TRUE(Field()->isFocused()) << "typing goes on after Enter";
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), Field()->GetSceneObject());
    Answer(true);

    Tap(rt::KeyCode::UP_ARROW);
    Frames(2);
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), Scene()->portrait_btnChat->GetSceneObject());
    EXPECT_TRUE(Scene()->IsChatOpen()) << "the arrows leave the overlay open";

    Tap(rt::KeyCode::ESCAPE);
    Frames(2);
    EXPECT_FALSE(Scene()->IsChatOpen());
    EXPECT_FALSE(PlayViews::IsSideMenuShown()) << "Cancel closes the chat before it opens the menu";
    // The actions outlive the test, and a listener left on them would act on the scene of a later
    // one.
    for (auto& [action, id] : bound) rt::InputActions::Get(action).performed.RemoveListener(id);
}

TEST_F(ChatTest, AGameWithAnOpponentWithoutChatSaysSoAtTheStart) {
    struct Case {
        const char* name;
        Game::Platform opponent;
        bool notice;
    };
    for (const Case& c : std::vector<Case>{{"television", Game::Platform::ANDROID_TV, true},
                                           {"phone", Game::Platform::IOS, false}}) {
        SCOPED_TRACE(c.name);
        StartChatGame();
        // Has to come after StartChatGame, which sets its own opponent, and before StartGame,
        // which adds the notice.
        GameData::fields().blackUser = User(kThem, std::nullopt, c.opponent);
        Scene()->StartGame(false).Detach();
        ASSERT_TRUE(AdvanceUntil([] { return Scene()->gameStarted; }));
        Advance(100);
        // The notice is the first line and has the remembered type SYSTEM, so a single break
        // precedes it.
        EXPECT_EQ(Scene()->ChatLog(),
                  c.notice ? "\n" + System("Your opponent is playing on a device that doesn't support the chat.") : "");
        EXPECT_EQ(BadgeText(), c.notice ? "1" : "");
    }
}

}  // namespace
