// The host dialog from the friend page, with the server calls scripted so each reply comes when
// the test says: the code as "123 456", the settings sent, and closing that cancels.
#include "MainMenuFixture.h"
#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "dialogs/HostGameDialog.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/ui/Toggle.h"
#include "chess/ChessRules.h"
#include "runtime/input/Clipboard.h"
#include "ui/ContextMenu.h"
#include "ui/MessageDialog.h"
#include "net/UserPublic.h"

#include <set>

#include <gtest/gtest.h>

#include <deque>

namespace mmtest {
namespace {

// Drives the host dialog through clicks while scripted functions stand in for its server calls.
// Hosting and invitations stay pending until a test completes them; settings are answered at once
// unless holdReplies is set. Each call is also recorded, so a test can check what was sent and in
// which order. A typical test opens the dialog from the friend page, calls Hosted to finish the
// first pending host call, then clicks and compares the records.
class MainMenuHostGameTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        auto& c = HostGameDialog::ServerCallsForTests();
        c.connect = [] { return rt::Task<bool>::FromResult(true); };
        // One pending entry for each opening of the dialog, in order, so hosts[0] belongs to the
        // first opening even after the dialog has been closed and opened again.
        c.host = [this] {
            hosts.emplace_back();
            return hosts.back().GetTask();
        };
        c.cancel = [this](std::string uuid) {
            cancelled.push_back(uuid);
            return rt::Task<bool>::FromResult(true);
        };
        // The list keeps both clocks and the increment, while the text in sent leaves out black's
        // clock: 600, 600 and 0 become "timer 600/0".
        c.setTimer = [this](float w, float b, int inc) {
            timers.push_back({w, b, static_cast<float>(inc)});
            return Sent("timer " + std::to_string(static_cast<int>(w)) + "/" + std::to_string(inc));
        };
        c.toggleSpectators = [this](bool on) {
            spectators.push_back(on);
            return Sent(std::string("spectators ") + (on ? "on" : "off"));
        };
        c.setHostColor = [this](std::string color) { return Sent("color " + color); };
        c.setGameType = [this](bool chess960, std::string fen) {
            fens.push_back(fen);
            return Sent(std::string(chess960 ? "chess960 " : "standard ") + fen);
        };
        // Black's clock is ignored here. The position goes into fens as well, so a test can look
        // at positions whichever of the two calls carried them.
        c.setProperties = [this](float w, float, int inc, std::string color, bool chess960, std::string fen) {
            fens.push_back(fen);
            return Sent("properties " + std::to_string(static_cast<int>(w)) + "/" + std::to_string(inc) + " " + color +
                        (chess960 ? " chess960 " : " standard ") + fen);
        };
        // Both codes are joined with a slash, so an empty second code still shows as a trailing
        // slash.
        c.invite = [this](HostGameDialog::Friend f, std::string code1, std::string code2) {
            invitations.push_back(code1 + "/" + code2);
            invites.emplace_back();
            return invites.back().GetTask();
        };
    }
    // A settings update on its way: answered at once unless the test holds replies back.
    rt::Task<bool> Sent(std::string what) {
        // Recorded before any answer, so a test can see a request that is still on its way.
        sent.push_back(what);
        if (!holdReplies) return rt::Task<bool>::FromResult(true);
        replies.emplace_back();
        return replies.back().GetTask();
    }
    void TearDown() override {
        // The scripted functions hold a pointer to this fixture, so they are dropped before it
        // goes away.
        HostGameDialog::ServerCallsForTests() = {};
        MainMenuFixture::TearDown();
    }
    HostGameDialog* Dialog() { return Shown().hostGameDialog.Get(); }
    void OpenFromFriendPage() {
        LoadMenu();
        Click(Shown().pageMainBtnPlayWithAFriend);
        AdvanceAndSettle(400);
        Click(Shown().pagePlayWithAFriendBtnHostGame);
        AdvanceAndSettle(400);
        ASSERT_TRUE(Dialog() && Dialog()->IsShown());
    }
    // The server hosts: the game becomes current with its codes, as a successful host makes it.
    void Hosted(size_t i, const std::string& uuid, const std::string& code) {
        // The game data is filled in before the task completes, because the dialog goes on from
        // the completed task and needs the code by then. The frames afterwards let it do so. An
        // index without a pending host call throws.
        GameData::fields().gameUUID = uuid;
        GameData::fields().gameCode1 = code;
        GameData::fields().state = GameStates::AWAITING_JOIN;
        hosts.at(i).TrySetResult(0);
        Frames(3);
    }
    void Close() {
        Click(Dialog()->btnClose);
        AdvanceAndSettle(400);
    }

    std::vector<rt::TaskCompletionSource<int>> hosts;
    std::vector<std::string> cancelled;
    std::vector<std::array<float, 3>> timers;
    std::vector<bool> spectators;
    std::vector<std::string> sent, fens, invitations;
    // When true, each settings call adds an entry to replies and waits for the test to complete
    // it.
    bool holdReplies = false;
    std::deque<rt::TaskCompletionSource<bool>> replies;
    std::vector<rt::TaskCompletionSource<Zandrovia::User::Result>> invites;
};

TEST_F(MainMenuHostGameTest, PreparingThenTheCodeInTwoGroupsAndTheDefaultsSent) {
    OpenFromFriendPage();
    EXPECT_EQ(TextOf(Dialog()->label1), "Preparing the game, hold on...");
    EXPECT_FALSE(Active(Dialog()->txtGameCode));
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::NEVER_SLEEP) << "hosting keeps the screen awake";
    ASSERT_EQ(hosts.size(), 1u);
    Hosted(0, "g-1", "123456");
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "123 456");
    EXPECT_TRUE(Active(Dialog()->txtGameCode));
    EXPECT_EQ(TextOf(Dialog()->label1), "Give this code to your friend,\nso they can join the game:");
    ASSERT_EQ(timers.size(), 1u);
    // 10 minutes are 600 seconds for each side.
    EXPECT_EQ(timers[0], (std::array<float, 3>{600, 600, 0})) << "no preferences: 10 minutes, +0";
    EXPECT_EQ(spectators, std::vector<bool>{true});
    EXPECT_TRUE(Dialog()->cbAllowSpectators->isOn());
    Click(Dialog()->cbAllowSpectators);
    Frames(1);
    EXPECT_EQ(spectators, (std::vector<bool>{true, false}));
}

TEST_F(MainMenuHostGameTest, AStoredClockNotInTheTableSelectsNoTimerAndIsSavedAsZero) {
    // 2 minutes with 15 seconds is the pair missing from the table. Both clocks are then sent as 0
    // while the increment of 15 is kept, and the 0 replaces the stored 2.
    rt::PlayerPrefs::SetInt(HostGameDialog::PREF_TIMER_MINUTES, 2);
    rt::PlayerPrefs::SetInt(HostGameDialog::PREF_INCREMENT_SECONDS, 15);
    OpenFromFriendPage();
    Hosted(0, "g-1", "654321");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0], (std::array<float, 3>{0, 0, 15}));
    EXPECT_EQ(rt::PlayerPrefs::GetInt(HostGameDialog::PREF_TIMER_MINUTES), 0);
}

TEST(HostGameCodeTest, OnlyASixDigitCodeIsSplit) {
    const std::pair<const char*, const char*> cases[] = {
        {"123456", "123 456"}, {"000001", "000 001"}, {"12345", "12345"},   {"1234567", "1234567"},
        {"12a456", "12a456"},  {"", ""},              {"<b>1</b>", "<b>1</b>"},
    };
    // "000001" keeps its zeros because the code is handled as text. Five or seven digits, a letter
    // among six characters, and markup all come back unchanged.
    for (auto [in, out] : cases) EXPECT_EQ(HostGameDialog::FormatGameCode(in), out) << in;
}

TEST_F(MainMenuHostGameTest, ClosingCancelsResetsAndLetsTheScreenSleep) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    Close();
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(cancelled, std::vector<std::string>{"g-1"});
    EXPECT_FALSE(GameData::GetGameUUID().has_value()) << "the hosted game was current, so it is reset";
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::SYSTEM_SETTING);
}

TEST_F(MainMenuHostGameTest, AGameHostedAfterClosingBeganIsCancelledAndTheNextOpeningIsNotDisturbed) {
    OpenFromFriendPage();
    Close();  // hosting still waits for the server
    EXPECT_TRUE(cancelled.empty()) << "no game yet";
    EXPECT_EQ(rt::Screen::sleepTimeout(), rt::SleepTimeout::SYSTEM_SETTING);
    Click(Shown().pagePlayWithAFriendBtnHostGame);
    AdvanceAndSettle(400);
    ASSERT_TRUE(Dialog()->IsShown());
    // Two host calls are now pending: the first belongs to the closed opening, the second to the
    // one on screen.
    ASSERT_EQ(hosts.size(), 2u);

    Hosted(0, "late", "111111");  // the first opening's reply
    EXPECT_EQ(cancelled, std::vector<std::string>{"late"});
    EXPECT_FALSE(GameData::GetGameUUID().has_value());
    EXPECT_EQ(TextOf(Dialog()->label1), "Preparing the game, hold on...") << "the reopened dialog still prepares";
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "");
    // The late reply must not send the default settings either; those belong to a game that is
    // kept.
    EXPECT_TRUE(timers.empty());

    Hosted(1, "g-2", "222222");
    EXPECT_EQ(TextOf(Dialog()->txtGameCode), "222 222");
}

// Whether white's and black's pieces are all on their start squares in a position.
std::pair<bool, bool> Sides(const std::string& fen) {
    // The first field of a FEN is the board, with the ranks from 8 down to 1 separated by slashes.
    const std::string board = fen.substr(0, fen.find(' '));
    const std::string start = ChessRules::DEFAULT_FEN.substr(0, ChessRules::DEFAULT_FEN.find(' '));
    // Black's half ends before the second slash and white's begins at the second slash from the
    // end. In the usual start position these are "rnbqkbnr/pppppppp" and "/PPPPPPPP/RNBQKBNR". A
    // removed piece turns into a digit, so the comparison with the start fails for that side only.
    const auto half = [](const std::string& b, bool white) {
        const size_t split = b.find('/', b.find('/') + 1);  // after rank 7
        const size_t low = b.rfind('/', b.rfind('/') - 1);  // before rank 2
        return white ? b.substr(low) : b.substr(0, split);
    };
    return {half(board, true) == half(start, true), half(board, false) == half(start, false)};
}

// The panel's buttons in the shown copy.
rt::Button* HandicapPiece(const rt::Handle<rt::SceneObject>& group, size_t i) {
    // Children without a button are skipped, so the index counts buttons and not children. An
    // index past the end gives null.
    std::vector<rt::Button*> buttons;
    for (rt::SceneObject* child : group->Children())
        if (auto* b = child->GetComponent<rt::Button>()) buttons.push_back(b);
    return i < buttons.size() ? buttons[i] : nullptr;
}

TEST_F(MainMenuHostGameTest, SettingsGoOutOneAtATimeInClickOrderSoTheLastClickLandsLast) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    // Drops the defaults sent on hosting, so sent[n] and replies[n] belong to the same request
    // from here on.
    sent.clear();
    holdReplies = true;
    Click(Dialog()->btnPlayWhite);
    Click(Dialog()->btnPlayBlack);
    Click(Dialog()->btnChess960);
    Frames(2);
    ASSERT_EQ(sent, std::vector<std::string>{"color white"}) << "the next waits for the one on its way";
    // The first one fails after its retries; only then does the next go out.
    replies.front().TrySetResult(false);
    Frames(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "color black");
    replies[1].TrySetResult(true);
    Frames(2);
    ASSERT_EQ(sent.size(), 3u);
    // Looking only at position 0 makes this a prefix test; the random start position after it is
    // left out. The request already carries black from the second click, although the first colour
    // request failed.
    EXPECT_EQ(sent[2].rfind("properties 600/0 black chess960 ", 0), 0u) << sent[2];
    replies[2].TrySetResult(true);
    Frames(2);
    // Nothing more is queued once the three clicks have been answered.
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_TRUE(Dialog()->btnPlayBlack->GetSceneObject()->CompareTag("selected"));
    EXPECT_TRUE(Dialog()->btnChess960->GetSceneObject()->CompareTag("selected"));
}

TEST_F(MainMenuHostGameTest, AWhiteHandicapAfterABlackOneSendsTwoTypesTheLastWithOnlyWhitesPieceGone) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    Click(HandicapPiece(Dialog()->blackHandicapButtons, 1)->GetSceneObject());
    Frames(2);
    // The count starts from zero, so it also shows that hosting alone sent no position.
    ASSERT_EQ(fens.size(), 2u) << "black's choice, then white's (none) again";
    EXPECT_EQ(Sides(fens.back()), (std::pair<bool, bool>{true, false})) << "only black is short: " << fens.back();
    // Cleared so that the next two positions come from the white click alone.
    fens.clear();
    Click(HandicapPiece(Dialog()->whiteHandicapButtons, 1)->GetSceneObject());
    Frames(2);
    ASSERT_EQ(fens.size(), 2u) << "the white choice, then black's cleared";
    EXPECT_EQ(Sides(fens.back()), (std::pair<bool, bool>{false, true})) << "only white is short: " << fens.back();
    EXPECT_TRUE(Dialog()->btnDisableBlackHandicap->GetSceneObject()->CompareTag("selected"));
    EXPECT_TRUE(HandicapPiece(Dialog()->whiteHandicapButtons, 1)->GetSceneObject()->CompareTag("selected"));
    // Both positions of the change must load, the one in between as well as the last.
    for (const auto& fen : fens) EXPECT_TRUE(ChessRules().load(fen)) << fen;
}

TEST_F(MainMenuHostGameTest, WithChess960EachHandicapChangeSendsANewValidStart) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    Click(Dialog()->btnChess960);
    for (int i = 0; i < 3; ++i) {
        // The index runs 1, 2, 1, so each click picks another piece than the one before and counts
        // as a change.
        Click(HandicapPiece(Dialog()->whiteHandicapButtons, 1 + i % 2)->GetSceneObject());
        Frames(1);
    }
    // One position for turning Chess960 on and at least one for each of the three clicks.
    ASSERT_GE(fens.size(), 4u);
    std::set<std::string> distinct(fens.begin(), fens.end());
    EXPECT_GE(distinct.size(), fens.size() - 1) << "random starts seldom repeat";
    for (const auto& fen : fens) {
        ChessRules rules;
        EXPECT_TRUE(rules.load(fen)) << fen;
        // The first eight characters are black's back rank. Only white gives a handicap here, so
        // that rank is complete and can be compared with the standard one.
        EXPECT_NE(fen.substr(0, 8), "rnbqkbnr") << "a Chess960 start";
    }
}

TEST_F(MainMenuHostGameTest, InvitationRepliesShowTheirTextAndAFailureCancelsTheGame) {
    auto friendUser = std::make_shared<Zandrovia::FriendUserPublic>(7, "Gus", "de", "", 0.0);
    // The last two codes cannot form a text key, one for its markup and the other for being one
    // character over the limit of 64, so both get the general message and their own text is not
    // shown.
    struct Case {
        const char* what;
        Zandrovia::User::Result reply;
        std::string message;  // empty: none, and the dialog stays
    } cases[] = {
        {"sent", {true, std::nullopt}, ""},
        {"network", {false, "NETWORK"}, "Your invitation could not be sent: there is no connection."},
        {"hostile code", {false, "<color=red>X</color>"}, "Something went wrong. Please try again."},
        {"too long a code", {false, std::string(65, 'A')}, "Something went wrong. Please try again."},
    };
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the comparison below sees only this case's cancellation.
        cancelled.clear();
        // Opening with a friend leads to the invitation path: the dialog offers a button to send
        // it instead of showing the code.
        Shown().hostGameDialog->Open(friendUser);
        AdvanceAndSettle(400);
        // Each opening adds one host call, so the last entry is the one for this case.
        Hosted(hosts.size() - 1, "g-x", "123456");
        EXPECT_TRUE(Active(Dialog()->btnActivateGame));
        EXPECT_FALSE(Active(Dialog()->txtGameCode));
        EXPECT_EQ(TextOf(Dialog()->label1), "Set up the game, then click the button below.");
        Click(Dialog()->btnActivateGame);
        Frames(2);
        EXPECT_EQ(TextOf(Dialog()->label1), "Sending invitation...");
        EXPECT_FALSE(Active(Dialog()->btnActivateGame));
        invites.back().TrySetResult(c.reply);
        AdvanceAndSettle(400);
        // Null when no dialog is on top or when the top one is of another kind, such as the host
        // dialog itself after a successful invitation.
        auto* box = dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
        if (c.message.empty()) {
            EXPECT_EQ(box, nullptr);
            EXPECT_EQ(TextOf(Dialog()->label1), "Invitation sent,\nwaiting for your friend to join...");
            EXPECT_TRUE(Dialog()->IsShown());
            // A successful invitation leaves the dialog open, so it is closed here before the next
            // case opens it again.
            Close();
        } else {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->txtMessage->text(), c.message);
            EXPECT_FALSE(Dialog()->IsShown());
            EXPECT_EQ(cancelled, std::vector<std::string>{"g-x"});
            // The message box must be gone before the next case, which looks at the topmost dialog
            // again.
            box->OnBtnClose_Clicked().Detach();
            AdvanceAndSettle(400);
        }
    }
    // Hosted sets only the first code, so nothing follows the slash.
    EXPECT_EQ(invitations.front(), "123456/");
}

TEST_F(MainMenuHostGameTest, InstantMessageCopiesTheSplitCodeAndADeclineClosesTheShownCopy) {
    OpenFromFriendPage();
    Hosted(0, "g-1", "123456");
    Click(Dialog()->btnInvite);
    AdvanceAndSettle(400);
    ContextMenu* menu = Shown().contextMenu.Get();
    ASSERT_TRUE(menu->IsShown());
    // The entry is found by the text on its label, and stays null if no button carries that text.
    rt::Button* instant = nullptr;
    for (rt::Button* b : menu->GetBackground()->GetComponentsInChildren<rt::Button>())
        if (auto* l = b->GetSceneObject()->GetComponentInChildren<rt::Label>(); l && l->text() == "INSTANT MESSAGE")
            instant = b;
    ASSERT_NE(instant, nullptr);
    Click(instant->GetSceneObject());
    AdvanceAndSettle(400);
    EXPECT_EQ(rt::Clipboard::GetText(), "123 456");
    // The friend declined: the network flow closes the host dialog through the menu.
    ISceneMainMenu* scene = Menu();
    scene->CloseShownHostGameDialog();
    AdvanceAndSettle(400);
    EXPECT_FALSE(Dialog()->IsShown());
    // Closing through the scene cancels the game on the server, just as the close button does.
    EXPECT_EQ(cancelled, std::vector<std::string>{"g-1"});
}

TEST(HostGameInvitationKeyTest, OnlyAPlainIdentifierFormsTheKey) {
    const std::pair<std::string, std::string> cases[] = {
        {"NETWORK", "dialogs.hostGame.sendInvitation.error.NETWORK"},
        {"NOT_LOGGED_IN", "dialogs.hostGame.sendInvitation.error.NOT_LOGGED_IN"},
        {"user_muted_2", "dialogs.hostGame.sendInvitation.error.user_muted_2"},
        {std::string(64, 'A'), "dialogs.hostGame.sendInvitation.error." + std::string(64, 'A')},
        {std::string(65, 'A'), "general.errors.unknown"},
        {"", "general.errors.unknown"},
        {"A.B", "general.errors.unknown"},
        {"<b>", "general.errors.unknown"},
        {"A B", "general.errors.unknown"},
    };
    // Letters of either case, digits and underscores are accepted, from 1 to 64 characters. A dot
    // is refused because it separates the parts of a key, so a code such as "A.B" cannot point to
    // some other text.
    for (const auto& [code, key] : cases) EXPECT_EQ(HostGameDialog::InvitationErrorKey(code), key) << code;
}

}  // namespace
}  // namespace mmtest
