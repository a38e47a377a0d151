// The set-up page and dialog on a television, with arrows, Enter and Back only.
#include "SetupFixture.h"

namespace setuptest {
namespace {

using rt::KeyCode;

class SetupTelevisionTest : public SetupFixture {
protected:
    bool Television() override { return true; }
    void Walk(std::initializer_list<std::pair<KeyCode, const char*>> steps) {
        for (auto [key, expected] : steps) {
            Tap(key);
            Frames(1);
            ASSERT_EQ(Selected(), expected) << "after a key towards " << expected;
        }
    }
};

TEST_F(SetupTelevisionTest, ArrowsAndEnterAloneStartTheChosenGame) {
    LoadMenu();
    Game::lastPlayedPVCLevel = 10;
    Tap(KeyCode::DOWN_ARROW);  // arrow-key mode: the menu's default
    Frames(1);
    ASSERT_EQ(Selected(), "Btn Play With A Computer");
    Tap(KeyCode::RETURN);
    Settle();
    AdvanceAndSettle(100);
    ASSERT_EQ(Selected(), "Btn Play");
    // The television shows the landscape layout: PLAY and the level on the right, the choices
    // on the left, reached across from PLAY.
    Walk({{KeyCode::LEFT_ARROW, "Btn Queen"}, {KeyCode::UP_ARROW, "Btn Queen"},
          {KeyCode::UP_ARROW, "Btn Saved Game"}, {KeyCode::LEFT_ARROW, "Btn Chess960"}});
    Tap(KeyCode::RETURN);
    Frames(1);
    Walk({{KeyCode::UP_ARROW, "Btn Play Black"}});
    Tap(KeyCode::RETURN);
    Frames(1);
    Walk({{KeyCode::RIGHT_ARROW, "Btn Play Random"}, {KeyCode::RIGHT_ARROW, "Level Slider"}});
    Tap(KeyCode::RIGHT_ARROW);
    Tap(KeyCode::RIGHT_ARROW);
    Frames(1);
    EXPECT_EQ(Page()->levelSlider->value(), 12);
    EXPECT_EQ(TextOf(Page()->selectedLevelLabel).rfind("LEVEL: 12 (", 0), 0u);
    Tap(KeyCode::RETURN);  // Enter on the slider plays
    RunUntilStarted();

    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_COMPUTER);
    EXPECT_EQ(GameData::GetAILevel(), 12);
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    EXPECT_TRUE(GameData::IsChess960());
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 0);
}

TEST_F(SetupTelevisionTest, TheDialogOpensWithPlaySelectedAndBackClosesAnOpenListFirst) {
    LoadMenu();
    OpenDialog();
    ASSERT_TRUE(Dialog()->IsShown());
    EXPECT_EQ(Selected(), "Btn Play");
    Walk({{KeyCode::UP_ARROW, "Dropdown Initial Timer"}, {KeyCode::RIGHT_ARROW, "Dropdown Increment Timer"}});
    Tap(KeyCode::RETURN);
    Frames(1);
    ASSERT_TRUE(Dialog()->ddIncrementTimer->IsExpanded());
    Tap(KeyCode::ESCAPE);
    Frames(2);
    EXPECT_FALSE(Dialog()->ddIncrementTimer->IsExpanded());
    EXPECT_TRUE(Dialog()->IsShown()) << "the first Back closes only the list";
    Tap(KeyCode::ESCAPE);
    Settle();
    EXPECT_FALSE(Dialog()->IsShown());
}

}  // namespace
}  // namespace setuptest
