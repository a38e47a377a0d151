// Saving the game from the play menu against the local server over TLS: the title typed into
// the prompt, the members sent in order per mode, the confirmation, a failed save and a
// cancelled prompt.
#include "PlayFixture.h"

#include "net/User.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/net/NetSettings.h"
#include "core/RemoteConfig.h"
#include "support/ApiServerFixture.h"
#include "runtime/ui/InputField.h"
#include "ui/InputDialog.h"
#include "ui/SideMenuScenePlay.h"
#include "play/UIInteractionsPlay.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using playtest::PlayFixture;
using Json = nlohmann::json;
using Zandrovia::User;

class MenuSaveTest : public rt::test::SuiteServerFixture<PlayFixture> {
protected:
    // The order matters: the user state is reset and initialised, the account is created on the
    // server, and then the sign-in with the same address and password can succeed. The saves in
    // these tests therefore run as a signed-in user.
    void SetUp() override {
        SuiteServerFixture::SetUp();
        User::ResetForTests();
        User::Init();
        server_->Control("POST", "/accounts/seed",
                         {{"email", "sam@example.test"}, {"displayName", "Sam"}, {"password", "pw-0ne!"}});
        auto signIn = User::SignInWithPasswordAsync("sam@example.test", "pw-0ne!");
        ASSERT_TRUE(AwaitReal([&] { return signIn.IsCompleted(); }));
        ASSERT_EQ(signIn.Result(), User::RESPONSE_CODE_USER_SIGNIN::OK);
    }
    // The user state is dropped while the base fixture is still up, so no sign-in is carried into
    // the next test.
    void TearDown() override {
        User::ResetForTests();
        SuiteServerFixture::TearDown();
    }
    static InputDialog* Prompt() { return Scene()->portrait_inputDialog(); }
    // The menu's save row, then the title typed and OK (or Cancel when none).
    void SaveFromMenu(const std::optional<std::string>& title) {
        ClickInScene("UI Layer Portrait/Top Area/Background/Top Menu/Btn Menu");
        SideMenuScenePlay* menu = Scene()->portrait_sideMenu();
        // The row is clicked at its position on the screen, so the menu must have stopped moving
        // before that position is worked out. The same holds for the prompt's buttons.
        ASSERT_TRUE(AwaitReal([&] { return menu->isShown && !menu->isAnimating; }));
        rt::InputSystem::ClickAt(CenterOf(menu->btnSaveGame->GetSceneObject()));
        ASSERT_TRUE(AwaitReal([] { return Prompt()->isShown && !Prompt()->isAnimating; }));
        EXPECT_EQ(Prompt()->txtTitle->text(), "Title (optional):");
        if (!title) {
            rt::InputSystem::ClickAt(CenterOf(Prompt()->btnCancel->GetSceneObject()));
            return;
        }
        // The field needs the focus before text is sent, because the input goes to the system and
        // not to a named field. The frame after it lets the text be taken in before OK is clicked.
        Prompt()->inputField->ActivateInputField();
        rt::InputSystem::Text(*title);
        Frames(1);
        rt::InputSystem::ClickAt(CenterOf(Prompt()->btnOK->GetSceneObject()));
    }
    // Picks the saving posts out of everything the server has recorded, in recorded order, so the
    // latest save is the last element. Sign-in and other traffic does not disturb the counts.
    Json SaveRequests() {
        Json out = Json::array();
        for (auto& r : server_->Requests()) {
            const std::string url = r["url"];
            if (r["method"] == "POST" && url.find("/profile/saved-games") != std::string::npos) out.push_back(r);
        }
        return out;
    }
    // Waits in real time, because the reply comes from a server over a real connection. If no box
    // appears the expectation fails, and the text is still asked for.
    std::string AwaitBox() {
        EXPECT_TRUE(AwaitReal([] { return TopMessageBox() && TopMessageBox()->isShown; }));
        return TopMessageText();
    }
};

// Both modes go through the same steps, and the table holds what differs. Playing Black against
// the computer gives three half-moves: its opening, the user's e7-e5 and its reply. On one screen
// the user plays both sides, giving two, with a null colour and a level of -1.
TEST_F(MenuSaveTest, EachModeSendsItsMembersInOrder) {
    struct Case {
        const char* name;
        std::function<rt::Task<bool>()> start;
        int gameTypeId;
        Json userColor;
        Json aiLevel;
        size_t plies;  // half-moves on the board when the save is asked for
    } cases[] = {
        {"against the computer",
         [] { return GameData::StartPVC(PieceColors::BLACK, 3, false, std::nullopt, std::nullopt, 300, 180, -1); }, 4, "b", 3, 3},
        {"on one screen", [] { return GameData::StartPVPSingleScreen(false, std::nullopt, std::nullopt, 0, 0, 0); }, 3,
         nullptr, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests from the previous case are still recorded, so the save is checked as one more
        // than this count and not as a fixed total.
        const size_t savesBefore = SaveRequests().size();
        StartFromMenu(c.start);
        if (GameData::GetGameType() == GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN) {
            Advance(1200);
            PlayUserMove("e2", "e4");
            Advance(800);
            PlayUserMove("e7", "e5");
        } else {
            // The computer has White and opens the game, so the user's move has to wait until that
            // first half-move is in the history and processing has ended.
            ASSERT_TRUE(AwaitReal([] { return Rules().getHistory().size() == 1 && LockCount() == 1 && !Scene()->processingMove; }));
            Advance(700);
            PlayUserMove("e7", "e5");
            // The computer's reply is let land first, so the position cannot move on under the prompt.
            ASSERT_TRUE(AwaitReal([] {
                return Rules().getHistory().size() == 3 && LockCount() == 1 && !Scene()->processingMove &&
                       Animations::CntActiveAnimations() == 0;
            }));
        }
        // Times, id, position and PGN are read before the menu is opened, so the request is
        // compared with the game as it stood when the save was asked for.
        const std::vector<int32_t> times = GameData::GetMoveTimes();
        ASSERT_EQ(times.size(), c.plies);
        const std::string uuid = GameData::GetGameUUID().value_or("");
        const std::string fen = Fen();
        const std::string pgn = Rules().pgn("\n", 0, true);

        // The quotation marks in the title show that it is escaped in the JSON body: unescaped,
        // they would end the string early and the parse below would fail.
        SaveFromMenu("My \"game\"");
        EXPECT_EQ(AwaitBox(), "The game has been saved.");
        Json sent = SaveRequests();
        ASSERT_EQ(sent.size(), savesBefore + 1);
        const std::string body = sent.back()["body"];
        // The members in the order they are sent.
        nlohmann::ordered_json o = nlohmann::ordered_json::parse(body);
        std::vector<std::string> order;
        for (auto it = o.begin(); it != o.end(); ++it) order.push_back(it.key());
        EXPECT_EQ(order, (std::vector<std::string>{"gameUUID", "lastFEN", "label", "pgn", "userColor", "moveTimes",
                                                   "initialTimerSecondsWhite", "initialTimerSecondsBlack",
                                                   "incrementTimerSeconds", "aiLevel", "gameTypeId"}));
        EXPECT_EQ(o["gameUUID"], uuid);
        EXPECT_EQ(o["lastFEN"], fen);
        EXPECT_EQ(o["label"], "My \"game\"");
        EXPECT_EQ(o["pgn"], pgn);
        EXPECT_EQ(o["userColor"], c.userColor);
        EXPECT_EQ(o["moveTimes"].get<std::vector<int32_t>>(), times);
        EXPECT_EQ(o["gameTypeId"], c.gameTypeId);
        EXPECT_EQ(o["aiLevel"], c.aiLevel);
        // The box is dismissed and the main menu loaded so that the next case can again start its
        // game from the menu.
        TopMessageBox()->Buttons().front()->RaiseClick();
        Frames(2);
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

// The cancelled prompt comes first, while the count of saves is still zero. The final count of one
// then belongs to the failed save alone.
TEST_F(MenuSaveTest, AFailedSaveSaysSoAndACancelledPromptSendsNothing) {
    StartPVC(PieceColors::WHITE, 1);
    SaveFromMenu(std::nullopt);
    Advance(1000);
    EXPECT_TRUE(SaveRequests().empty());
    EXPECT_EQ(TopMessageBox(), nullptr);

    // The server is told to answer one post to this path with status 500. The request is still
    // recorded, which shows that the failure came from the reply and not from a save that was
    // never sent.
    server_->Reply({{"path", "/api/profile/saved-games"}, {"method", "POST"}, {"times", 1}, {"status", 500}});
    SaveFromMenu("x");
    EXPECT_EQ(AwaitBox(), ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt));
    EXPECT_EQ(SaveRequests().size(), 1u);
}

// The refusal comes before the prompt is opened, so the handler is called directly and the box is
// awaited without any typing. The time let pass afterwards would show a request sent late.
TEST_F(MenuSaveTest, TheComputerAgainstItselfIsRefusedAtOnce) {
    StartFromMenu([] { return GameData::StartCVC(1, false, std::nullopt, std::nullopt, 0, 0); });
    UIInteractionsPlay::BtnSaveGame_OnClick();
    EXPECT_EQ(AwaitBox(), ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt));
    EXPECT_FALSE(Prompt()->isShown);
    Advance(500);
    EXPECT_TRUE(SaveRequests().empty());
}

}  // namespace
