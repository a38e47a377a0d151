// The join dialog driven as a person drives it: the friend page's Join button, digits typed into
// the code field, the close button; the join itself is scripted so each reply comes when the
// test says.
#include "MainMenuFixture.h"
#include "core/GameData.h"
#include "dialogs/JoinGameDialog.h"
#include "runtime/input/InputSystem.h"
#include "runtime/ui/InputField.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace mmtest {
namespace {

using Code = GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN;
using Result = JoinGameDialog::JoinResult;

// Every test runs twice, and the bool parameter picks the screen shape: true is landscape, false
// is portrait. The scripted join records each submitted code in codes and adds an unresolved entry
// to pending, so index i in one list belongs to index i in the other until Answer(i) resolves it.
class MainMenuJoinGameTest : public MainMenuFixture, public ::testing::WithParamInterface<bool> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam() ? rt::Vector2{1920, 1080} : rt::Vector2{1080, 1920}; }

    void SetUp() override {
        MainMenuFixture::SetUp();
        JoinGameDialog::JoinFunctionForTests() = [this](std::string code) {
            codes.push_back(code);
            pending.emplace_back();
            return pending.back().GetTask();
        };
    }
    void TearDown() override {
        // The hook holds a lambda that captures this fixture, so it is cleared before teardown
        // goes on. Left in place, a later join would call into a destroyed object.
        JoinGameDialog::JoinFunctionForTests() = nullptr;
        MainMenuFixture::TearDown();
    }

    JoinGameDialog* Dialog() { return Shown().joinGameDialog.Get(); }
    // A failed ASSERT in here returns only from this helper; the test that called it keeps
    // running.
    void OpenFromFriendPage() {
        LoadMenu();
        Click(Shown().pageMainBtnPlayWithAFriend);
        AdvanceAndSettle(400);
        Click(Shown().pagePlayWithAFriendBtnJoinGame);
        AdvanceAndSettle(400);
        ASSERT_TRUE(Dialog() && Dialog()->IsShown());
    }
    // The field is activated on every call because starting a join takes the focus away, and typed
    // text needs a focused field. Text is added to what the field already holds.
    void Type(const std::string& text) {
        Dialog()->inputGameCode->ActivateInputField();
        rt::InputSystem::Text(text);
        Frames(1);
    }
    // Without a state the reply carries no game document at all. An index for which no code was
    // sent makes at() throw instead of passing quietly. The two frames give the dialog time to act
    // on the result.
    void Answer(size_t i, Code code, std::optional<GAME_STATES_SERVER> state = std::nullopt) {
        std::optional<GameDataPublic> doc;
        if (state) {
            doc.emplace();
            doc->gameState.state = *state;
        }
        pending.at(i).TrySetResult(Result{code, doc});
        Frames(2);
    }
    std::string Status() { return TextOf(Dialog()->txtStatus); }
    bool Logs(const std::string& text) {
        for (const auto& e : Logged())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> codes;
    std::vector<rt::TaskCompletionSource<Result>> pending;
};

TEST_P(MainMenuJoinGameTest, TheSixthDigitJoinsAndASeventhIsRefused) {
    OpenFromFriendPage();
    EXPECT_EQ(Dialog()->inputGameCode->text(), "");
    EXPECT_EQ(Status(), "");
    Type("12345");
    EXPECT_TRUE(codes.empty()) << "five digits send nothing";
    EXPECT_EQ(Status(), "");
    // This adds to the five digits already there, so the field reaches 123456 and the join goes
    // out without any button being pressed.
    Type("6");
    ASSERT_EQ(codes, std::vector<std::string>{"123456"});
    EXPECT_EQ(Status(), "Joining game...");
    EXPECT_EQ(Dialog()->txtStatus->color, Theme::TEXT_MUTED);
    EXPECT_EQ(Selected(), "Btn Close") << "focus leaves the field once the join starts";
    Type("7");
    EXPECT_EQ(Dialog()->inputGameCode->text(), "123456");
    EXPECT_EQ(codes.size(), 1u);
    // The field is emptied first so that the letter is refused for what it is, not because the
    // field is full. Three digits remain, too few to send a join.
    Dialog()->inputGameCode->SetText("");
    Type("12a3");
    EXPECT_EQ(Dialog()->inputGameCode->text(), "123") << "only whole-number characters";
}

TEST_P(MainMenuJoinGameTest, EachJoinCodeGivesItsTextColourAndAnalyticsLine) {
    struct Case {
        Code code;
        std::optional<GAME_STATES_SERVER> state;
        std::string text;     // empty: nothing shown (the game goes on to the play scene)
        std::string analytic;  // empty: no event
    } cases[] = {
        {Code::JOINED_AS_PLAYER, GAME_STATES_SERVER::AWAITING_JOIN,
         "You are using the same account for hosting and joining the game. Please sign out and use a different account.",
         "JoinGameDialog | errorCode: JOINED_AS_PLAYER"},
        {Code::JOINED_AS_PLAYER, GAME_STATES_SERVER::IN_PROGRESS, "", ""},
        {Code::JOINED_AS_SPECTATOR, GAME_STATES_SERVER::IN_PROGRESS, "", ""},
        {Code::SPECTATORS_NOT_ALLOWED, std::nullopt, "The game host has not allowed spectators for this game.",
         "JoinGameDialog | errorCode: SPECTATORS_NOT_ALLOWED"},
        {Code::NETWORK_ERROR, std::nullopt, "", "JoinGameDialog | errorCode: NETWORK_ERROR"},
        {Code::INVALID_GAME, std::nullopt, "The entered game code is wrong.", "JoinGameDialog | errorCode: INVALID_GAME"},
        {Code::NO_USER, std::nullopt, "The entered game code is wrong.", "JoinGameDialog | errorCode: NO_USER"},
        {Code::TEMPORARY_FAILURE, std::nullopt, "The entered game code is wrong.",
         "JoinGameDialog | errorCode: TEMPORARY_FAILURE"},
        {Code::UNKNOWN, std::nullopt, "The entered game code is wrong.", "JoinGameDialog | errorCode: UNKNOWN"},
    };
    OpenFromFriendPage();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(ToString(c.code));
        ClearLogs();
        // The previous case left six digits in the field; without emptying it no new digit would
        // be accepted and no join would start.
        Dialog()->inputGameCode->SetText("");
        // The index makes each code different, from 654320 to 654328. It has to stay a single
        // digit: index 10 would make seven digits, more than the field takes.
        Type("65432" + std::to_string(i));
        ASSERT_EQ(pending.size(), i + 1);
        Answer(i, c.code, c.state);
        // This case has an empty text in the table although a message is shown, so it must be
        // handled before the branch that takes an empty text to mean no change.
        if (c.code == Code::NETWORK_ERROR) {
            EXPECT_FALSE(Status().empty()) << "the network line comes from the string table";
            EXPECT_EQ(Status().find("general.errors"), std::string::npos) << "no raw key";
        } else if (c.text.empty()) {
            EXPECT_EQ(Status(), "Joining game...");
        } else {
            EXPECT_EQ(Status(), c.text);
        }
        if (!c.text.empty() || c.code == Code::NETWORK_ERROR) EXPECT_EQ(Dialog()->txtStatus->color, Theme::ERROR);
        // The search is for the bare prefix, so an event with any error code fails the case, not
        // just one with the expected code.
        if (c.analytic.empty()) EXPECT_FALSE(Logs("JoinGameDialog |"));
        else EXPECT_TRUE(Logs(c.analytic));
    }
}

TEST_P(MainMenuJoinGameTest, AReplyForACodeNoLongerInTheFieldLeavesTheStatusAlone) {
    OpenFromFriendPage();
    Type("111111");
    Dialog()->inputGameCode->ActivateInputField();
    // Backspace turns 111111 into 11111 and the next digit makes 111112, so a second join starts
    // while the first is still unanswered.
    Tap(rt::KeyCode::BACKSPACE);
    Type("2");
    ASSERT_EQ(codes, (std::vector<std::string>{"111111", "111112"}));
    Answer(0, Code::INVALID_GAME);
    EXPECT_EQ(Status(), "Joining game...") << "the first code's error is not about the code shown";
    Answer(1, Code::SPECTATORS_NOT_ALLOWED);
    EXPECT_EQ(Status(), "The game host has not allowed spectators for this game.");
    Dialog()->inputGameCode->ActivateInputField();
    Tap(rt::KeyCode::BACKSPACE);
    Frames(1);
    EXPECT_EQ(Status(), "") << "an edit clears the error";
}

TEST_P(MainMenuJoinGameTest, ClosingResetsAGameUnlessItIsInProgress) {
    for (GameStates state : {GameStates::AWAITING_JOIN, GameStates::IN_PROGRESS}) {
        SCOPED_TRACE(ToString(state));
        OpenFromFriendPage();
        GameData::SetState(state);
        Click(Dialog()->btnClose);
        AdvanceAndSettle(400);
        EXPECT_FALSE(Dialog()->IsShown());
        // AWAITING_JOIN ends as NOT_STARTED, while IN_PROGRESS is kept.
        EXPECT_EQ(GameData::GetState(), state == GameStates::IN_PROGRESS ? state : GameStates::NOT_STARTED);
        // The second pass leaves the state at IN_PROGRESS, which is put back so it does not
        // outlast the test.
        GameData::SetState(GameStates::NOT_STARTED);
    }
}

TEST_P(MainMenuJoinGameTest, ReopeningStartsEmpty) {
    OpenFromFriendPage();
    Type("123456");
    Answer(0, Code::INVALID_GAME);
    Click(Dialog()->btnClose);
    AdvanceAndSettle(400);
    // The button is clicked directly because OpenFromFriendPage would load the menu again, and the
    // test is about the same menu showing its dialog a second time.
    Click(Shown().pagePlayWithAFriendBtnJoinGame);
    AdvanceAndSettle(400);
    ASSERT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Dialog()->inputGameCode->text(), "");
    EXPECT_EQ(Status(), "");
    if (!GetParam()) EXPECT_EQ(Selected(), "Input Game Code") << "portrait puts the caret in the field";
}

INSTANTIATE_TEST_SUITE_P(Orientations, MainMenuJoinGameTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace mmtest
