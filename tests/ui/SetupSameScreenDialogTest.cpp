// The two-players-on-one-screen dialog opened from the friend page: its remembered clock, what
// Play starts, games continued from a save, and a close that changes nothing.
#include "SetupFixture.h"

namespace setuptest {
namespace {

// Reaches the dialog through the friend page as a user would, then follows two kinds of state out
// of it: the GameData of a started game and the two clock preferences. Play on a newly chosen game
// is expected to write both, a continued save to fill GameData but leave the preferences alone,
// and a close to start and store nothing. SetUp loads a menu; a test that changes preferences or
// starts a game loads another one before it opens the dialog again.
class SetupSameScreenDialogTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        LoadMenu();
    }
    std::string Caption(const rt::Handle<DropdownCustom>& dd) { return dd->captionText->text(); }
};

// An absent preference and an unlisted one differ: with no key the dialog opens on 10 min, while a
// stored 2 minutes, which the list lacks, gives no timer.
TEST_F(SetupSameScreenDialogTest, OpensOnTheStoredClockOrTheFirstEntries) {
    struct Case {
        const char* name;
        std::optional<int> minutes, seconds;
        const char* shownMinutes;
        const char* shownSeconds;
    } cases[] = {
        {"first opening", std::nullopt, std::nullopt, "10 min", "+0 sec."},
        {"after a 5 min +3 game", 5, 3, "5 min", "+3 sec."},
        {"values not in the tables", 2, 12, "no timer", "+0 sec."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before stored, so that nullopt really means an absent key.
        rt::PlayerPrefs::DeleteKey("selectedTimerMinutes_pvpss_lastSelected");
        rt::PlayerPrefs::DeleteKey("selectedIncrementTimerSeconds_pvpss_lastSelected");
        if (c.minutes) rt::PlayerPrefs::SetInt("selectedTimerMinutes_pvpss_lastSelected", *c.minutes);
        if (c.seconds) rt::PlayerPrefs::SetInt("selectedIncrementTimerSeconds_pvpss_lastSelected", *c.seconds);
        // The row before left its dialog open. A new menu starts on the main page, where
        // OpenDialog begins its clicks.
        LoadMenu();
        OpenDialog();
        EXPECT_EQ(Caption(Dialog()->ddInitialTimer), c.shownMinutes);
        EXPECT_EQ(Caption(Dialog()->ddIncrementTimer), c.shownSeconds);
        EXPECT_TRUE(Marked(Dialog()->btnStandardChess));
        EXPECT_EQ(MarkedUnder(Dialog()->whiteHandicapButtons.Get()), std::vector<std::string>{"Btn No Handicap"});
        EXPECT_EQ(MarkedUnder(Dialog()->blackHandicapButtons.Get()), std::vector<std::string>{"Btn No Handicap"});
        EXPECT_EQ(Selected(), "Btn Play");
    }
}

TEST_F(SetupSameScreenDialogTest, PlayStartsTheChosenGameAndRemembersTheClock) {
    OpenDialog();
    Choose(Dialog()->ddInitialTimer.Get(), 3);    // 5 minutes
    Choose(Dialog()->ddIncrementTimer.Get(), 3);  // +3 seconds
    Click(Dialog()->btnChess960);
    Click(Dialog()->whiteHandicapButtons->GetChild(2));  // white without a knight
    Frames(2);
    PressPlayAndWait(Dialog()->btnPlay.Get());
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN);
    EXPECT_FALSE(GameData::GetOurColor().has_value());
    // Entry 3 is 5 minutes, and both sides get the same 5 * 60 = 300 seconds.
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 300);
    EXPECT_EQ(GameData::GetInitialBlackTimerSeconds(), 300);
    EXPECT_EQ(GameData::GetIncrementTimerSeconds(), 3);
    EXPECT_EQ(GameData::GetCntAllowedUndos(), -1);
    EXPECT_TRUE(GameData::IsChess960());
    ASSERT_TRUE(GameData::GetInitialFEN().has_value());
    // A Chess960 back rank varies, so the knights are counted instead of comparing a whole FEN;
    // capital N is White's.
    EXPECT_EQ(CountPieces(*GameData::GetInitialFEN(), 'N'), 1);
    EXPECT_EQ(CountPieces(*GameData::GetInitialFEN(), 'n'), 2);

    // The menu is loaded anew, so the captions below have to come from what Play stored.
    LoadMenu();
    OpenDialog();
    EXPECT_EQ(Caption(Dialog()->ddInitialTimer), "5 min");
    EXPECT_EQ(Caption(Dialog()->ddIncrementTimer), "+3 sec.");
}

TEST_F(SetupSameScreenDialogTest, ASaveLocksTheChoicesAndPlayUsesItsClocks) {
    OpenDialog();
    const std::string pgn = "1. d4 d5 2. c4";
    auto save = Save({{"gameTypeId", 2},
                      {"pgn", pgn},
                      {"initialTimerSecondsWhite", 600},
                      {"initialTimerSecondsBlack", 600},
                      {"incrementTimerSeconds", 5},
                      {"moveTimes", "3000|4000|9000"}});
    // Calls the dialog's answer handler directly; this test does not open the saved-games list
    // itself.
    Dialog()->OnSavedGamesDialogResponse(save);
    EXPECT_TRUE(Marked(Dialog()->btnSavedGame));
    EXPECT_FALSE(Dialog()->ddInitialTimer->interactable());
    EXPECT_FALSE(Dialog()->ddIncrementTimer->interactable());
    for (rt::SceneObject* parent : {Dialog()->whiteHandicapButtons.Get(), Dialog()->blackHandicapButtons.Get()})
        for (rt::SceneObject* b : parent->Children()) EXPECT_FALSE(b->GetComponent<rt::Button>()->interactable());
    // Chess960 unlocks; a load again locks; a close of the saved games without one goes back to standard.
    Click(Dialog()->btnChess960);
    EXPECT_TRUE(Dialog()->ddIncrementTimer->interactable());
    Dialog()->OnSavedGamesDialogResponse(save);
    // A null answer means the list was closed without a pick. The dialog returns to standard
    // chess, not to the Chess960 chosen before the save.
    Dialog()->OnSavedGamesDialogResponse(nullptr);
    EXPECT_TRUE(Marked(Dialog()->btnStandardChess));
    EXPECT_TRUE(Dialog()->ddInitialTimer->interactable());

    Dialog()->OnSavedGamesDialogResponse(save);
    // With the list bypassed, the test fills the shared selection itself. It is static, which is
    // why the fixture resets it before and after a test.
    SavedGamesDialog::selectedSavedGame = save;
    PressPlayAndWait(Dialog()->btnPlay.Get());
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN);
    EXPECT_EQ(GameData::GetInitialPGN(), pgn);
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), save->GetRemainingSecondsWhite());
    EXPECT_EQ(GameData::GetInitialBlackTimerSeconds(), save->GetRemainingSecondsBlack());
    // Move times are milliseconds and alternate from White: 3 s and 9 s are White's, 4 s is
    // Black's. White gains 5 s for each of two moves, so 600 + 5 - 3 + 5 - 9 = 598.
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 600 + 5 - 3 + 5 - 9);
    EXPECT_EQ(GameData::GetIncrementTimerSeconds(), 5);
    // Continuing a save must not replace the user's own clock choice for new games.
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("selectedTimerMinutes_pvpss_lastSelected"));
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("selectedIncrementTimerSeconds_pvpss_lastSelected"));
}

TEST_F(SetupSameScreenDialogTest, ClosingChangesNothing) {
    OpenDialog();
    const std::optional<std::string> game = GameData::GetGameUUID();
    Click(Dialog()->btnChess960);
    Click(Dialog()->btnClose);
    Settle();
    Frames(5);
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(playLoads, 0);
    EXPECT_EQ(GameData::GetGameUUID(), game) << "no game was started";
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("selectedTimerMinutes_pvpss_lastSelected"));
    // The next opening reads the preference again, not the abandoned choice.
    Click(Shown().pagePlayWithAFriendBtnPlayOnTheSameScreen);
    Settle();
    EXPECT_EQ(Caption(Dialog()->ddInitialTimer), "10 min");
}

}  // namespace
}  // namespace setuptest
