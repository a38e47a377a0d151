// Side menus: rows and header that follow a sign-in and a language change, the play menu's
// labels on real positions, its default selection, developer rows, stacking the settings menu,
// and the panel's exact places after quick toggles.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameData.h"
#include "core/GameData_Fields.h"
#include "DialogTestScenes.h"
#include "net/User.h"
#include "runtime/Localization.h"

namespace dialogtest {
namespace {

using Zandrovia::User;

// Opens the side menus of test scenes for the main menu and for play, changes the state they
// depend on, and reads back row labels, row visibility, panel position and the list of shown
// dialogs. The current user and the GameData fields are static, so the fixture resets them on both
// sides of a test. Row clicks end in scene handlers that write lines to a journal, which the tests
// search. Slides and delayed closes take simulated time, so a test runs Settle or Advance before
// it reads their result.
std::string Label(const rt::Handle<rt::Button>& b) {
    return b->GetSceneObject()->GetChild(0)->GetComponent<rt::Label>()->text();
}
// Looks at the row's own active flag, not its parents', so it also answers for a row in a closed
// menu. A row that was not built counts as not visible.
bool Visible(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->ActiveSelf(); }
bool Has(const Journal& j, const std::string& line) { return std::find(j.begin(), j.end(), line) != j.end(); }

class SideMenuTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        User::ResetForTests();
        ForgetGame();
    }
    void TearDown() override {
        User::ResetForTests();
        ForgetGame();
        DialogFixture::TearDown();
    }
    static void ForgetGame() {
        GameData::fields().gameType = GameTypes::NONE;
        GameData::fields().state = GameStates::NOT_STARTED;
        GameData::fields().isSpectator = false;
    }
    // Loads a position as the current game, of a type and state.
    void Position(const std::string& fen, GameTypes type, GameStates state, bool spectator = false) {
        // The reset is a task that needs frames to finish. The fields are written after it has
        // completed, so its own writes cannot replace them.
        auto reset = GameData::Reset(fen, std::nullopt);
        ASSERT_TRUE(RunUntil([&] { return reset.IsCompleted(); }));
        GameData::fields().gameType = type;
        GameData::fields().state = state;
        GameData::fields().isSpectator = spectator;
    }
};

TEST_F(SideMenuTest, AccountRowsAndHeaderFollowASignInWithoutReopening) {
    TestSceneMainMenu* menu = LoadMainMenu();
    SideMenuSceneMainMenu* side = menu->portrait.sideMenu.Get();
    side->Open();
    Settle();
    EXPECT_TRUE(Visible(side->btnLogin));
    EXPECT_FALSE(Visible(side->btnProfile));
    EXPECT_FALSE(Visible(side->btnLinkGuestAccount));
    EXPECT_EQ(side->userDetails_txtUserName->text(), "Guest");

    // The user object is edited in place; the menu learns of it from the event raised below.
    std::shared_ptr<User> user = User::GetCurrentUser();
    user->loggedIn = true;
    user->anonymous = false;
    // Size tags in a name must show as typed characters; read as markup they would blow up the
    // header.
    user->displayName = "<size=400>Kasparov</size>";
    user->pvpRandomRating = 2812;
    // A guest account now exists beside the signed-in user, the case in which the link row is
    // expected.
    User::guestUser = std::make_shared<User>();
    User::onLoginSucceeded().Raise(false);
    EXPECT_TRUE(side->isShown);
    EXPECT_FALSE(Visible(side->btnLogin));
    EXPECT_TRUE(Visible(side->btnProfile));
    EXPECT_TRUE(Visible(side->btnLinkGuestAccount));
    EXPECT_EQ(side->userDetails_txtUserName->PlainText(), "<size=400>Kasparov</size>") << "a name is plain text";
    EXPECT_EQ(side->userDetails_txtRating->text(), "2812");

    user->pvpRandomRating = 2851;
    Zandrovia::UserPublic::onProfileUpdated().Raise(*user);
    EXPECT_EQ(side->userDetails_txtRating->text(), "2851");
    // The landscape copy, closed all along, follows too.
    EXPECT_EQ(menu->landscape.sideMenu->userDetails_txtRating->text(), "2851");

    // The journal may already hold this line, so the click is measured by the difference: exactly
    // one more.
    int profiles = 0;
    for (auto& line : *menu->journal) profiles += line == "menu: profile";
    Click(side->userDetailsParent->GetSceneObject());
    int after = 0;
    for (auto& line : *menu->journal) after += line == "menu: profile";
    EXPECT_EQ(after, profiles + 1) << "the header opens the profile";
}

TEST_F(SideMenuTest, LabelsFollowTheStringTableAlsoWhileClosed) {
    TestSceneMainMenu* menu = LoadMainMenu();
    SideMenuSceneMainMenu* side = menu->landscape.sideMenu.Get();
    EXPECT_EQ(Label(side->btnLeaderBoard), "LEADERBOARD");
    // The language stays the same, so a rewrite would not show on a correct label. The wrong text
    // makes it show: LEADERBOARD comes back only if the event sets the label again. Neither menu
    // has been opened.
    SideMenu::SetButtonLabel(side->btnLeaderBoard.Get(), "stale");
    SideMenu::SetButtonLabel(menu->portrait.sideMenu->btnFriends.Get(), "stale");
    rt::Localization::StringTableChanged().Raise();
    EXPECT_EQ(Label(side->btnLeaderBoard), "LEADERBOARD");
    EXPECT_EQ(Label(menu->portrait.sideMenu->btnFriends), "FRIENDS");
}

TEST_F(SideMenuTest, RowsRunTheSceneHandlersAndSettingsStacksOverTheMainMenu) {
    TestSceneMainMenu* menu = LoadMainMenu();
    menu->BtnMenu_OnClick();
    Settle();
    SideMenuSceneMainMenu* side = menu->portrait.sideMenu.Get();
    ASSERT_TRUE(side->isShown);
    Click(side->btnLeaderBoard->GetSceneObject());
    EXPECT_TRUE(Has(*menu->journal, "menu: leaderboard"));
    Click(side->btnSettings->GetSceneObject());
    Settle();
    SideMenuSettings* settings = menu->portrait.sideMenuSettings.Get();
    ASSERT_TRUE(settings->isShown);
    EXPECT_EQ(Dialog::CurrentlyShownDialogs(), (std::vector<Dialog*>{side, settings}));
    EXPECT_EQ(Label(settings->btnTerms), "TERMS & CONDITIONS");
    EXPECT_EQ(settings->GetCanvas()->sortingOrder(), 21);
    // The menu button closes the settings menu, then the main one 400 ms later.
    menu->BtnMenu_OnClick();
    // At 350 ms settings has left the list and the main menu still waits; at 450 ms the 400 ms
    // delay is past and the main menu has left too. Its slide may still run, so isShown is read
    // after Settle.
    Advance(350);
    EXPECT_EQ(Dialog::CurrentlyShownDialogs(), std::vector<Dialog*>{side});
    EXPECT_FALSE(side->isAnimating) << "the main menu waits 400 ms";
    Advance(100);
    EXPECT_TRUE(Dialog::CurrentlyShownDialogs().empty());
    Settle();
    EXPECT_FALSE(side->isShown);
    EXPECT_TRUE(menu->portrait.IsInteractable());
}

TEST_F(SideMenuTest, DeveloperRowsExistOnlyWhenDeveloperModeWasOnAtBuild) {
    TestSceneMainMenu* menu = LoadMainMenu();
    EXPECT_FALSE(menu->portrait.sideMenu->btnStopAutomationTesting);
    Game::SetDeveloperMode(true);
    EXPECT_FALSE(menu->portrait.sideMenu->btnStopAutomationTesting) << "not added later in the same scene";
    // Rows are built with the scene, so the new mode needs a new load, and the pointers must be
    // taken again from the new menu.
    menu = LoadMainMenu();
    SideMenuSceneMainMenu* side = menu->portrait.sideMenu.Get();
    ASSERT_TRUE(side->btnStartAutomationTestingHost);
    EXPECT_EQ(Label(side->btnStartAutomationTestingHost), "TESTING: HOST");
    EXPECT_EQ(Label(side->btnToggleRemoteConfigURL), "REMOTE CONFIG: USE DEV");
    side->Open();
    Settle();
    side->btnStartAutomationTestingHost->RaiseClick();  // below the fold in portrait
    EXPECT_TRUE(Has(*menu->journal, "menu: automation 3"));
    Game::SetDeveloperMode(false);
}

// Ten quick toggles: some at uneven moments while a slide runs, the rest as soon as the last one
// has ended (a reopen the moment a close is over). The panel ends exactly parked or exactly
// shown, and a final open lands whole at the right edge.
TEST_F(SideMenuTest, QuickTogglesEndAtExactPlaces) {
    TestSceneMainMenu* menu = LoadMainMenu();
    SideMenuSceneMainMenu* side = menu->portrait.sideMenu.Get();
    rt::RectTransform* panel = rt::RectOf(side->GetBackground());
    const float parked = side->ParkedX();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, parked);
    // Pauses of 30 to 400 ms catch the panel at different points of a slide. Where it ends up is
    // not assumed: the loop below goes by isShown.
    for (int ms : {50, 120, 310, 30, 400}) {
        menu->BtnMenu_OnClick();
        Advance(ms);
    }
    Settle();
    for (int i = 0; i < 10; ++i) {
        menu->BtnMenu_OnClick();
        // Stops at the first step without animation, so the next toggle follows at once. The limit
        // of 300 steps of 17 ms, about 5.1 s, keeps a slide that never ends from hanging the test.
        for (int f = 0; f < 300 && side->isAnimating; ++f) Advance(17);
        const float x = panel->anchoredPosition().x;
        if (side->isShown)
            EXPECT_NEAR(x, SideMenu::SHOWN_X, 0.5f) << "toggle " << i;
        else
            EXPECT_NEAR(x, parked, 0.5f) << "toggle " << i;
    }
    Settle();
    // How many presses took effect is left open, so the menu may be in either state. Closing it if
    // needed gives the final open a parked start.
    if (side->isShown) {
        menu->BtnMenu_OnClick();
        Settle();
    }
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, parked);
    menu->BtnMenu_OnClick();
    Settle();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, SideMenu::SHOWN_X);
    // The visible part ends at the screen's right edge and shows every row's text.
    rt::Vector2 corners[4];
    // corners[0] gives the text's left edge and corners[2] its right. Both must lie in the strip
    // of SIDE_MENU_WIDTH at the screen's right, with one unit of slack on the left.
    rt::RectOf(side->btnSettings->GetSceneObject()->GetChild(0))->GetScreenCorners(corners);
    EXPECT_LE(corners[2].x, rt::Screen::width());
    EXPECT_GE(corners[0].x, rt::Screen::width() - Theme::SIDE_MENU_WIDTH - 1);
}

// The play menu's labels on real positions: who gave the mate decides NEXT or RETRY.
TEST_F(SideMenuTest, PlayMenuLabelsFollowTheGame) {
    // Black's queen on h4 gives mate and White is to move. Our turn therefore means we were mated,
    // and not our turn means we gave the mate.
    const std::string foolsMate = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    struct Case {
        const char* name;
        std::string fen;
        GameTypes type;
        GameStates state;
        bool spectator;
        bool ourTurn;
        bool nextShown;
        const char* next;
        const char* quit;
    };
    // RETRY belongs to puzzles: a mate suffered in an ordinary computer game still reads NEXT. The
    // last label is QUIT once a game has ended; while it runs it is RESIGN, except for a
    // spectator, a game on one screen and an analysis. A null label goes with a hidden next row
    // and is not compared.
    const Case cases[] = {
        {"puzzle, mate given", foolsMate, GameTypes::PLAYER_VS_COMPUTER_PUZZLE, GameStates::ENDED, false, false, true,
         "NEXT", "QUIT"},
        {"puzzle, mate suffered", foolsMate, GameTypes::PLAYER_VS_COMPUTER_PUZZLE, GameStates::ENDED, false, true, true,
         "RETRY", "QUIT"},
        {"puzzle ended without mate", start, GameTypes::PLAYER_VS_COMPUTER_PUZZLE, GameStates::ENDED, false, false, true,
         "RETRY", "QUIT"},
        {"computer game in progress", start, GameTypes::PLAYER_VS_COMPUTER, GameStates::IN_PROGRESS, false, true, false,
         nullptr, "RESIGN"},
        {"computer game mated", foolsMate, GameTypes::PLAYER_VS_COMPUTER, GameStates::ENDED, false, true, true, "NEXT",
         "QUIT"},
        {"network game", start, GameTypes::PLAYER_VS_PLAYER_NETWORK, GameStates::IN_PROGRESS, false, false, false,
         nullptr, "RESIGN"},
        {"network spectator", start, GameTypes::PLAYER_VS_PLAYER_NETWORK, GameStates::IN_PROGRESS, true, false, false,
         nullptr, "QUIT"},
        {"computer against computer", start, GameTypes::COMPUTER_VS_COMPUTER, GameStates::IN_PROGRESS, false, false,
         false, nullptr, "RESIGN"},
        {"one screen", start, GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN, GameStates::IN_PROGRESS, false, true, false,
         nullptr, "QUIT"},
        {"analysis", start, GameTypes::ANALYZE, GameStates::IN_PROGRESS, false, true, false, nullptr, "QUIT"},
    };
    TestScenePlay* play = LoadPlay();
    SideMenuScenePlay* side = play->portrait.sideMenuPlay.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position(c.fen, c.type, c.state, c.spectator);
        // The test scene holds the turn as a plain flag that is not worked out from the FEN, so
        // the row has to supply it.
        play->isOurTurn = c.ourTurn;
        play->buttonNextShouldBeShown = c.nextShown;
        // Makes sure the hint line looked for below comes from this opening.
        play->journal->clear();
        side->Open();
        Settle();
        EXPECT_EQ(Visible(side->btnNext), c.nextShown);
        if (c.next) {
            EXPECT_EQ(Label(side->btnNext), c.next);
        }
        EXPECT_EQ(Label(side->btnQuit), c.quit);
        EXPECT_TRUE(Has(*play->journal, "play: hint label")) << "the hint row's label is the scene's";
        // The close is a task nobody waits for; Settle lets it finish, so the next row opens a
        // closed menu.
        side->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

TEST_F(SideMenuTest, PlayMenuSelectsItsDefaultInArrowKeyModeOnly) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    TestScenePlay* play = LoadPlay();
    SideMenuScenePlay* side = play->portrait.sideMenuPlay.Get();
    Position(start, GameTypes::PLAYER_VS_COMPUTER, GameStates::IN_PROGRESS);
    side->Open();
    Settle();
    EXPECT_EQ(Selected(), nullptr) << "touch mode";
    side->OnBtnClose_Clicked().Detach();
    Settle();
    // Stays on for the rest of the test, so the touch-mode check has to come first.
    Game::setArrowKeyPressed();
    struct Case {
        const char* name;
        GameTypes type;
        GameStates state;
        bool nextShown;
        bool hintShown;
        const char* expected;
    };
    // Next wins over a visible hint, and hint over undo. The network row has its hint shown and
    // still expects undo, so the hint is not preferred in every kind of game.
    const Case cases[] = {
        {"finished puzzle: next", GameTypes::PLAYER_VS_COMPUTER_PUZZLE, GameStates::ENDED, true, true, "Btn Next"},
        {"against the computer: hint", GameTypes::PLAYER_VS_COMPUTER, GameStates::IN_PROGRESS, false, true, "Btn Hint"},
        {"no hint row: undo", GameTypes::PLAYER_VS_COMPUTER, GameStates::IN_PROGRESS, false, false, "Btn Undo"},
        {"network game: first row", GameTypes::PLAYER_VS_PLAYER_NETWORK, GameStates::IN_PROGRESS, false, true, "Btn Undo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position(start, c.type, c.state);
        play->buttonNextShouldBeShown = c.nextShown;
        // Hidden or shown by hand before the opening, because the default selection is expected as
        // soon as the menu has opened.
        side->btnHint->GetSceneObject()->SetActive(c.hintShown);
        side->Open();
        Settle();
        ASSERT_NE(Selected(), nullptr);
        EXPECT_EQ(Selected()->Name(), c.expected);
        side->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

}  // namespace
}  // namespace dialogtest
