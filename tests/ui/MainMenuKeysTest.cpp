// The main menu by keys, a remote and a television: the first arrow, walking each layout in
// visual order, the pages' default controls, Escape and Enter, and the back key's order.
#include "MainMenuFixture.h"

#include "runtime/input/KeyCode.h"
#include "ui/ContextMenu.h"
#include "ui/Dialog.h"
#include "ui/DropdownCustom.h"
#include "ui/FocusHighlight.h"
#include "ui/LanguageSelector.h"
#include "ui/MessageDialog.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/SideMenuSettings.h"

namespace mmtest {
namespace {

using rt::KeyCode;
using Layout = SceneMainMenu::Layout;


class MainMenuKeysTest : public MainMenuFixture {
protected:
    // Taps a key and lets the frame and any transition it starts run out.
    void Key(KeyCode key) {
        Tap(key);
        Settle();
    }
    void Walk(const std::vector<std::pair<KeyCode, std::string>>& steps) {
        for (const auto& [key, expected] : steps) {
            Key(key);
            EXPECT_EQ(Selected(), expected) << "after key " << static_cast<int>(key);
        }
    }
};

TEST_F(MainMenuKeysTest, TheFirstArrowSelectsTheDefaultThenArrowsWalkThePortraitColumn) {
    LoadMenu();
    ASSERT_EQ(Selected(), "") << "touch mode: nothing selected";
    // The first press selects the computer button and does not move past it.
    Walk({{KeyCode::DOWN_ARROW, "Btn Play With A Computer"},
          {KeyCode::DOWN_ARROW, "Btn Play With A Friend"},
          {KeyCode::DOWN_ARROW, "Btn Daily Puzzles"},
          {KeyCode::DOWN_ARROW, "Btn Play Online"},
          {KeyCode::RIGHT_ARROW, "Btn Play Online Settings"},
          {KeyCode::LEFT_ARROW, "Btn Play Online"},
          {KeyCode::UP_ARROW, "Btn Daily Puzzles"},
          {KeyCode::UP_ARROW, "Btn Play With A Friend"},
          {KeyCode::UP_ARROW, "Btn Play With A Computer"},
          // The dimmed back button is skipped: up reaches the menu button.
          {KeyCode::UP_ARROW, "Btn Side Menu"}});
    EXPECT_TRUE(Game::WasArrowKeyPressed());
}

TEST_F(MainMenuKeysTest, HiddenControlsAreSkippedAndTheRingFollowsTheSelection) {
    LoadMenu();
    // With one timer option the gear hides; right from play online then goes nowhere new.
    Menu()->portrait_pageMainBtnPlayOnlineSettings->GetSceneObject()->SetActive(false);
    Walk({{KeyCode::DOWN_ARROW, "Btn Play With A Computer"},
          {KeyCode::DOWN_ARROW, "Btn Play With A Friend"},
          {KeyCode::DOWN_ARROW, "Btn Daily Puzzles"},
          {KeyCode::DOWN_ARROW, "Btn Play Online"}});
    FocusHighlight* ring = Shown().root->GetComponentInChildren<FocusHighlight>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Target(), Shown().pageMainBtnPlayOnline->GetSceneObject());
    Key(KeyCode::RIGHT_ARROW);
    EXPECT_NE(Selected(), "Btn Play Online Settings");
    EXPECT_EQ(ring->Target(), rt::EventSystem::currentSelectedGameObject());
}

class MainMenuLandscapeKeysTest : public MainMenuKeysTest {
protected:
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
};

TEST_F(MainMenuLandscapeKeysTest, ArrowsWalkTheRowOfTiles) {
    LoadMenu();
    Walk({{KeyCode::RIGHT_ARROW, "Btn Play With A Computer"},
          {KeyCode::RIGHT_ARROW, "Btn Play With A Friend"},
          {KeyCode::RIGHT_ARROW, "Btn Daily Puzzles"},
          {KeyCode::RIGHT_ARROW, "Btn Play Online"},
          {KeyCode::DOWN_ARROW, "Btn Play Online Settings"},
          {KeyCode::UP_ARROW, "Btn Play Online"},
          {KeyCode::LEFT_ARROW, "Btn Daily Puzzles"},
          {KeyCode::UP_ARROW, "Btn Side Menu"}});
}

TEST_F(MainMenuKeysTest, EnterOpensAPageWithItsDefaultAndEscapeReturnsToTheComputerButton) {
    LoadMenu();
    Walk({{KeyCode::DOWN_ARROW, "Btn Play With A Computer"}, {KeyCode::DOWN_ARROW, "Btn Play With A Friend"}});
    Key(KeyCode::RETURN);
    AdvanceAndSettle(100);
    EXPECT_TRUE(Active(Shown().pagePlayWithAFriend));
    EXPECT_EQ(Selected(), "Btn Host Game");
    Walk({{KeyCode::DOWN_ARROW, "Btn Join Game"}, {KeyCode::DOWN_ARROW, "Btn Play On The Same Screen"}});
    Key(KeyCode::ESCAPE);
    AdvanceAndSettle(100);
    EXPECT_TRUE(Active(Shown().pageMain));
    EXPECT_EQ(Selected(), "Btn Play With A Computer");
    EXPECT_FALSE(QuitAsked());
}

TEST_F(MainMenuKeysTest, LeftAndRightRelabelThePuzzleSliderAndEnterPlays) {
    int fetches = 0;
    Puzzles::SetRandomPuzzleSourceForTests([&]() -> rt::Task<std::optional<Puzzle>> {
        ++fetches;
        co_return std::nullopt;
    });
    Game::lastPlayedPuzzleLevel = 2;
    LoadMenu();
    Walk({{KeyCode::DOWN_ARROW, "Btn Play With A Computer"},
          {KeyCode::DOWN_ARROW, "Btn Play With A Friend"},
          {KeyCode::DOWN_ARROW, "Btn Daily Puzzles"}});
    Key(KeyCode::RETURN);
    AdvanceAndSettle(100);
    ASSERT_TRUE(Active(Shown().pageDailyPuzzles));
    EXPECT_EQ(Selected(), "Btn Play");
    Key(KeyCode::UP_ARROW);
    ASSERT_EQ(Selected(), "Level Slider");
    struct Case {
        KeyCode key;
        int level;
    } cases[] = {{KeyCode::RIGHT_ARROW, 3}, {KeyCode::RIGHT_ARROW, 4}, {KeyCode::RIGHT_ARROW, 4},
                 {KeyCode::LEFT_ARROW, 3},  {KeyCode::LEFT_ARROW, 2},  {KeyCode::LEFT_ARROW, 1},
                 {KeyCode::LEFT_ARROW, 1}};
    for (const auto& c : cases) {
        Key(c.key);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Selected(), "Level Slider");
        for (bool landscape : {false, true}) {
            Layout l = Menu()->Copy(landscape);
            EXPECT_EQ(l.pageDailyPuzzlesSelectedLevelSlider->value(), c.level);
            EXPECT_EQ(TextOf(l.pageDailyPuzzlesSelectedLevelLabel), "LEVEL: " + std::to_string(c.level));
        }
    }
    EXPECT_EQ(TextOf(Shown().pageDailyPuzzlesSelectedLevelDescriptionLabel),
              "There is a checkmate in 1 move.\nYour goal is to find it.");
    Key(KeyCode::RETURN);
    EXPECT_EQ(fetches, 1) << "Enter on the slider plays";
    EXPECT_EQ(Puzzles::GetSelectedLevel(), 1);
}

TEST_F(MainMenuKeysTest, ASelectionInTheHiddenLayoutCountsAsNone) {
    LoadMenu();
    Walk({{KeyCode::DOWN_ARROW, "Btn Play With A Computer"}, {KeyCode::DOWN_ARROW, "Btn Play With A Friend"}});
    rt::Screen::SetSize(1920, 1080);
    Settle();
    Frames(3);
    ASSERT_TRUE(Menu()->IsLandscape());
    // The landscape copy's default is selected, not the hidden portrait button.
    ASSERT_EQ(rt::EventSystem::currentSelectedGameObject(),
              Shown().pageMainBtnPlayWithAComputer->GetSceneObject());
    Walk({{KeyCode::RIGHT_ARROW, "Btn Play With A Friend"}});
    EXPECT_TRUE(rt::EventSystem::currentSelectedGameObject()->IsChildOf(Menu()->uiLayerLandscapeRoot.Get()));
}

class MainMenuTvTest : public MainMenuKeysTest {
protected:
    bool Television() override { return true; }
};

TEST_F(MainMenuTvTest, LandscapeInAPortraitWindowWithTheComputerButtonSelectedBeforeAnyKey) {
    LoadMenu();
    EXPECT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_TV);
    EXPECT_TRUE(Menu()->IsLandscape());
    EXPECT_TRUE(Active(Menu()->uiLayerLandscapeRoot));
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), Shown().pageMainBtnPlayWithAComputer->GetSceneObject());
    // The first key moves on from it.
    Walk({{KeyCode::RIGHT_ARROW, "Btn Play With A Friend"}});
    // A television window never switches to the portrait layout.
    rt::Screen::SetSize(1080, 1920);
    Settle();
    EXPECT_TRUE(Menu()->IsLandscape());
}

// ---- the back key's order ----

class MainMenuBackTest : public MainMenuKeysTest {
protected:
    SideMenuSceneMainMenu* SideMenu() { return Shown().sideMenu.Get(); }
    void OpenSideMenu() {
        Click(Shown().btnSideMenu);
        Settle();
        ASSERT_TRUE(SideMenu()->isShown);
    }
    DropdownCustom* OpenLanguageList() {
        LanguageSelector* selector = SideMenu()->GetSceneObject()->GetComponentInChildren<LanguageSelector>();
        EXPECT_NE(selector, nullptr);
        if (!selector) return nullptr;
        selector->dropdown->Show();
        return selector->dropdown.Get();
    }
};

TEST_F(MainMenuBackTest, EachPressClosesOnlyWhatIsOnTop) {
    LoadMenu();
    OpenSideMenu();

    // A popup menu over the side menu: only the popup goes.
    Shown().contextMenu->Show({"A", "B"}, {[] {}, [] {}});
    Settle();
    ASSERT_TRUE(Shown().contextMenu->IsShown());
    Key(KeyCode::ESCAPE);
    EXPECT_FALSE(Shown().contextMenu->IsShown());
    EXPECT_TRUE(SideMenu()->isShown);

    // An open list: only the list closes.
    ASSERT_NE(OpenLanguageList(), nullptr);
    ASSERT_NE(DropdownCustom::CurrentlyShownDropdown(), nullptr);
    Key(KeyCode::ESCAPE);
    EXPECT_EQ(DropdownCustom::CurrentlyShownDropdown(), nullptr);
    EXPECT_TRUE(SideMenu()->isShown);

    // The side menu itself.
    Key(KeyCode::ESCAPE);
    EXPECT_FALSE(SideMenu()->isShown);
    EXPECT_EQ(Dialog::GetTopMostShownDialog(), nullptr);
    EXPECT_FALSE(QuitAsked());

    // A dialog the back key may not close: nothing at all happens, even on the main page.
    MessageDialog* box = MessageDialog::ShowMessage("Accept the terms", {"OK"}, {[] {}});
    ASSERT_NE(box, nullptr);
    box->closeWhenClickingBackButton = false;
    Settle();
    Key(KeyCode::ESCAPE);
    AdvanceAndSettle(1000);
    EXPECT_TRUE(box->isShown);
    EXPECT_FALSE(QuitAsked());
    EXPECT_FALSE(Active(Shown().fullscreenOverlay));
    box->closeWhenClickingBackButton = true;
    Key(KeyCode::ESCAPE);
    AdvanceAndSettle(500);
    ASSERT_EQ(Dialog::GetTopMostShownDialog(), nullptr);

    // Nothing open on the main page: the curtain, then quit.
    Key(KeyCode::ESCAPE);
    EXPECT_TRUE(QuitAsked());
}

TEST_F(MainMenuBackTest, TheMenuButtonClosesSettingsThenTheMainSideMenu) {
    LoadMenu();
    OpenSideMenu();
    Click(SideMenu()->btnSettings);
    Settle();
    SideMenuSettings* settings = Shown().sideMenuSettings.Get();
    ASSERT_TRUE(settings->isShown);
    ASSERT_TRUE(SideMenu()->isShown) << "the main side menu stays open under settings";

    // What the side menu's own menu button calls (the page's one is locked under a dialog).
    Menu()->BtnMenu_OnClick();
    Frames(1);
    EXPECT_EQ(Dialog::GetTopMostShownDialog(), SideMenu()) << "settings left the stack";
    Advance(380);
    EXPECT_EQ(Dialog::GetTopMostShownDialog(), SideMenu()) << "the main one waits 400 ms";
    Advance(40);
    Settle();
    EXPECT_FALSE(settings->isShown);
    EXPECT_FALSE(SideMenu()->isShown);
}

}  // namespace
}  // namespace mmtest
