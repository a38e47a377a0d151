// The play-against-computer page reached through the main menu and driven by clicks: what it
// opens with, what Play puts into the current game for each set of choices, one game however
// often Play is pressed, the handicap and colour rules, and games continued from a save.
#include "SetupFixture.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "ui/MessageDialog.h"

#include <sstream>

namespace setuptest {
namespace {

// Drives the page for a game against the computer and compares what Play leaves in GameData with
// the choices made. A test opens the page, sets the level, clicks the colour, type and handicap
// buttons, picks a clock and presses Play; saves are handed straight to
// OnSavedGamesDialogResponse, as if the dialog had answered. GameData, the stored preferences and
// SavedGamesDialog::selectedSavedGame are shared state outside the page, so what one step leaves
// there can reach the next. The derived fixture has no play scene, which lets one page be played
// many times.
class SetupComputerPageTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        LoadMenu();
    }
    GameConfigButtons* Group() { return Page()->gameConfigButtons.Get(); }
    // The child index follows the row of buttons: 0 no handicap, 1 pawn, 2 knight, 3 bishop, 4
    // rook, 5 queen. The case tables below use the same numbers.
    rt::Button* Handicap(bool white, int child) {
        rt::SceneObject* parent = white ? Page()->whiteHandicapButtons.Get() : Page()->blackHandicapButtons.Get();
        return parent->GetChild(child)->GetComponent<rt::Button>();
    }
    std::string LevelText() { return TextOf(Page()->selectedLevelLabel); }
    // Levels count from 1 and the rating table from 0, so level 7 reads entry 6. A level of 0
    // would wrap to a huge index, so callers pass 1 or more.
    static std::string Expected(int level) {
        return "LEVEL: " + std::to_string(level) + " (" +
               std::to_string(Chess::Chess::LEVEL_TO_RATING_MAPPING[static_cast<size_t>(level - 1)]) + ")";
    }
    MessageDialog* ShownMessage() { return dynamic_cast<MessageDialog*>(::Dialog::GetTopMostShownDialog()); }
};

TEST_F(SetupComputerPageTest, OpensOnTheLastLevelAndStoredClockWithRotationHeld) {
    // A stored level below 1, whether -1 or 0, opens the page on level 1; the other rows are taken
    // as they are.
    struct Case {
        const char* name;
        int lastLevel;
        int expectedLevel;
    } cases[] = {{"level 7", 7, 7}, {"no game yet", -1, 1}, {"a stored 0", 0, 1}, {"the top level", 20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the page opens, because the slider takes its starting value from it at that
        // moment.
        Game::lastPlayedPVCLevel = c.lastLevel;
        OpenComputerPage();
        EXPECT_EQ(Page()->levelSlider->value(), c.expectedLevel);
        EXPECT_EQ(LevelText(), Expected(c.expectedLevel));
        // Both copies agree, so turning the screen shows the same page.
        EXPECT_EQ(TextOf(Menu()->landscape_pagePlayWithAComputer->selectedLevelLabel), Expected(c.expectedLevel));
        EXPECT_EQ(Page()->ddSelectedTime->captionText->text(), "no timer");
        EXPECT_TRUE(PagePlayVSComputer::IsPageShown());
        EXPECT_FALSE(Game::IsScreenAutoRotationEnabled()) << "auto-rotation is off while the page is shown";
        EXPECT_EQ(Selected(), "Btn Play");
        Tap(rt::KeyCode::ESCAPE);
        AdvanceAndSettle(400);
        // The next round opens the page from the main page again, so there is no point in going on
        // if Escape did not lead back there.
        ASSERT_TRUE(Active(Shown().pageMain));
        EXPECT_FALSE(PagePlayVSComputer::IsPageShown());
        EXPECT_TRUE(Game::IsScreenAutoRotationEnabled());
    }
}

TEST_F(SetupComputerPageTest, TheLevelLabelFollowsTheSlider) {
    OpenComputerPage();
    // A middle value and then both ends of the range; each step changes the level, so a label that
    // stays behind shows.
    for (int level : {12, 1, 20}) {
        Page()->levelSlider->SetValue(static_cast<float>(level));
        EXPECT_EQ(LevelText(), Expected(level));
    }
}

// Each set of choices, made by clicks, as the current game holds it after Play.
TEST_F(SetupComputerPageTest, PlayStartsTheChosenGame) {
    // A null colour or type means that nothing is clicked and the page's own choice stands.
    // timerEntry is an index into the clock list, not minutes: entry 3 is 5 minutes and entry 10
    // is 180.
    struct Case {
        const char* name;
        int level;
        const char* colour;
        const char* type;
        int whiteHandicap;  // child index, 0 none
        int blackHandicap;
        int timerEntry;
        PieceColors expectedColor;
        int expectedMinutes;
    } cases[] = {
        {"defaults", 1, nullptr, nullptr, 0, 0, 0, PieceColors::WHITE, 0},
        {"black at 12 with 5 minutes", 12, "Btn Play Black", nullptr, 0, 0, 3, PieceColors::BLACK, 5},
        {"Chess960 at 20 with 180 minutes", 20, "Btn Play White", "Btn Chess960", 0, 0, 10, PieceColors::WHITE, 180},
        {"black without a knight", 4, "Btn Play White", nullptr, 0, 2, 5, PieceColors::WHITE, 10},
        {"white without the queen", 9, "Btn Play Black", nullptr, 5, 0, 6, PieceColors::BLACK, 15},
        {"Chess960 with white's rook gone", 3, nullptr, "Btn Chess960", 4, 0, 7, PieceColors::WHITE, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu drops the colour, type and handicap of the case before. The chosen clock is
        // remembered across loads, which is why every case picks its entry below, even entry 0.
        LoadMenu();
        playLoads = 0;
        OpenComputerPage();
        Page()->levelSlider->SetValue(static_cast<float>(c.level));
        GameConfigButtons* g = Group();
        if (c.colour) Click(g->GetSceneObject()->Find(std::string("Color/Color Buttons/") + c.colour));
        if (c.type) Click(g->GetSceneObject()->Find(std::string("Game Type/Game Type Buttons/") + c.type));
        if (c.whiteHandicap) Click(Handicap(true, c.whiteHandicap)->GetSceneObject());
        if (c.blackHandicap) Click(Handicap(false, c.blackHandicap)->GetSceneObject());
        Choose(Page()->ddSelectedTime.Get(), c.timerEntry);
        Frames(2);
        PressPlayAndWait(Page()->btnPlay.Get());

        EXPECT_EQ(playLoads, 1);
        EXPECT_EQ(rt::SceneManager::GetActiveSceneName(), "Play");
        EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_COMPUTER);
        EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
        EXPECT_EQ(GameData::GetOurColor(), c.expectedColor);
        EXPECT_EQ(GameData::GetAILevel(), c.level);
        EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), c.expectedMinutes * 60);
        EXPECT_EQ(GameData::GetInitialBlackTimerSeconds(), c.expectedMinutes * 60);
        EXPECT_EQ(GameData::GetCntAllowedUndos(), -1);
        // The fallback of -5 matches no case, so a missing key fails here; a fallback of 0 would
        // pass for "no timer".
        EXPECT_EQ(rt::PlayerPrefs::GetInt("selectedTimerMinutes_pvc_lastSelected", -5), c.expectedMinutes);
        const bool chess960 = c.type != nullptr;
        EXPECT_EQ(GameData::IsChess960(), chess960);
        ASSERT_TRUE(GameData::GetInitialFEN().has_value());
        const std::string fen = *GameData::GetInitialFEN();
        ChessRules rules;
        EXPECT_TRUE(rules.load(fen)) << fen;
        EXPECT_EQ(GameData::GetChessRules().generate_fen(), fen) << "the game starts where its FEN says";
        // The first FEN field lists the ranks from the eighth down to the first, so the text
        // before the first slash is black's back rank and the text after the last slash is
        // white's.
        const std::string placement = fen.substr(0, fen.find(' '));
        const std::string back = placement.substr(0, placement.find('/'));
        const std::string front = placement.substr(placement.rfind('/') + 1);
        if (!chess960 && !c.whiteHandicap && !c.blackHandicap) EXPECT_EQ(fen, ChessRules::DEFAULT_FEN);
        if (chess960) {
            // White's letters are upper case and black's lower case, so the ranks are compared
            // after lowering white's. With a white handicap the missing piece leaves a gap in
            // white's rank only, and the comparison is skipped.
            std::string mirrored = front;
            for (char& ch : mirrored) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (!c.whiteHandicap) EXPECT_EQ(back, mirrored) << "black's rank mirrors white's";
            // Castling rights are the third field of a FEN, so the first two reads only step over
            // the placement and the side to move.
            std::istringstream fields(fen);
            std::string field, castling;
            fields >> field >> field >> castling;
            EXPECT_EQ(castling, "-") << "no castling rights in Chess960";
        }
        const char letters[] = {'p', 'n', 'b', 'r', 'q', 'k'};
        // The counts of a full set, in the order of letters. That is also the order of the
        // handicap buttons, one place lower because button 0 takes nothing away.
        const int full[] = {8, 2, 2, 2, 1, 1};
        for (int i = 0; i < 6; ++i) {
            // For "black without a knight" the black handicap is 2, so at i = 1 one black knight
            // is gone: the FEN must hold one 'n' and still two 'N'.
            const int whiteGone = c.whiteHandicap == i + 1 ? 1 : 0, blackGone = c.blackHandicap == i + 1 ? 1 : 0;
            EXPECT_EQ(CountPieces(fen, static_cast<char>(std::toupper(letters[i]))), full[i] - whiteGone) << letters[i];
            EXPECT_EQ(CountPieces(fen, letters[i]), full[i] - blackGone) << letters[i];
        }
    }
}

TEST_F(SetupComputerPageTest, ADoubleClickStartsOneGameAndTheNextOpeningRemembersTheClock) {
    OpenComputerPage();
    Choose(Page()->ddSelectedTime.Get(), 6);  // 15 minutes
    Frames(2);
    Click(Page()->btnPlay->GetSceneObject());
    // The second click arrives before the run to the new scene, while the first start is still
    // under way.
    Click(Page()->btnPlay->GetSceneObject());
    RunUntilStarted();
    // Further frames give a second scene load the time to be counted.
    Frames(30);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 15 * 60);

    // A new menu has a new page, so the entry it shows can only come from the stored choice.
    LoadMenu();
    OpenComputerPage();
    EXPECT_EQ(Page()->ddSelectedTime->value(), 6);
    EXPECT_EQ(Page()->ddSelectedTime->captionText->text(), "15 min");
}

TEST_F(SetupComputerPageTest, OnlyOneSideHasAHandicap) {
    OpenComputerPage();
    rt::SceneObject* white = Page()->whiteHandicapButtons.Get();
    rt::SceneObject* black = Page()->blackHandicapButtons.Get();
    Click(Handicap(false, 3)->GetSceneObject());  // black's bishop
    EXPECT_EQ(MarkedUnder(black), std::vector<std::string>{"Btn Bishop"});
    EXPECT_EQ(MarkedUnder(white), std::vector<std::string>{"Btn No Handicap"});
    // Choosing a handicap for one side puts the other side back to none.
    Click(Handicap(true, 1)->GetSceneObject());  // then white's pawn
    EXPECT_EQ(MarkedUnder(white), std::vector<std::string>{"Btn Pawn"});
    EXPECT_EQ(MarkedUnder(black), std::vector<std::string>{"Btn No Handicap"});
    // Resetting black's row must not move the selection there.
    EXPECT_EQ(Selected(), "Btn Pawn") << "the clicked button keeps the selection";
    // No handicap on one side leaves the other side's alone.
    Click(Handicap(false, 0)->GetSceneObject());
    // Only a real handicap resets the other side; pressing "no handicap" for black keeps white's
    // pawn.
    EXPECT_EQ(MarkedUnder(white), std::vector<std::string>{"Btn Pawn"});
}

// No play scene: every start stops once the game is filled, and the page stays for the next.
class SetupComputerPageNoPlaySceneTest : public SetupComputerPageTest {
protected:
    bool RegisterPlayScene() override { return false; }
};

TEST_F(SetupComputerPageNoPlaySceneTest, RandomColourIsDecidedAtPlayAboutEvenly) {
    OpenComputerPage();
    Click(Group()->btnPlayRandom);
    // A fixed seed gives the same colours on every run, so the bounds below cannot fail by chance
    // now and then. It is set after the page is open, right before the plays that use it.
    ChessUtils::GetRandomObject().seed(20261229);
    int black = 0;
    const int plays = 200;
    for (int i = 0; i < plays; ++i) {
        Page()->btnPlay->RaiseClick();
        Settle();
        ASSERT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
        // The comparison adds 1 for black and 0 otherwise.
        black += GameData::GetOurColor() == PieceColors::BLACK;
    }
    // Of 200 plays, 80 to 120 may be black. The product comes before the division, as 40 / 100
    // alone is 0 in integers.
    EXPECT_GE(black, plays * 40 / 100);
    EXPECT_LE(black, plays * 60 / 100);
}

// The saved-games dialog's answers; its records as the server sends them.
TEST_F(SetupComputerPageTest, ASaveSetsTheLevelAndColourAndLocksTheRest) {
    // A puzzle plays at level 20 whatever its aiLevel says, a level of 0 or none becomes 1, and a
    // save without a colour marks Random.
    struct Case {
        const char* name;
        nlohmann::json save;
        int expectedLevel;
        const char* expectedColour;
    } cases[] = {
        {"a saved puzzle", {{"gameTypeId", 5}, {"aiLevel", 2}, {"userColor", "b"}}, 20, "Btn Play Black"},
        {"AI level 0", {{"gameTypeId", 1}, {"aiLevel", 0}, {"userColor", "w"}}, 1, "Btn Play White"},
        {"no AI level, no colour", {{"gameTypeId", 1}}, 1, "Btn Play Random"},
        {"AI level 9 as black", {{"gameTypeId", 1}, {"aiLevel", 9}, {"userColor", "b"}}, 9, "Btn Play Black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenComputerPage();
        // Level 6 is in no row's answer, so the expected level has to come from the save. Chess960
        // is pressed as well, so that the saved-game mark has another type to replace.
        Page()->levelSlider->SetValue(6);
        Click(Group()->btnPlayRandom);
        Click(Group()->btnChess960);
        Page()->OnSavedGamesDialogResponse(Save(c.save));
        EXPECT_EQ(Page()->levelSlider->value(), c.expectedLevel);
        EXPECT_EQ(LevelText(), Expected(c.expectedLevel));
        // The parent of the white button holds the colour buttons; a list of one name means that
        // no second colour stays marked.
        EXPECT_EQ(MarkedUnder(Group()->btnPlayWhite->GetSceneObject()->Parent()), std::vector<std::string>{c.expectedColour});
        EXPECT_TRUE(Marked(Group()->btnSavedGame));
        EXPECT_EQ(MarkedUnder(Page()->whiteHandicapButtons.Get()), std::vector<std::string>{"Btn No Handicap"});
        EXPECT_EQ(MarkedUnder(Page()->blackHandicapButtons.Get()), std::vector<std::string>{"Btn No Handicap"});
        // The lock covers whole rows, the "no handicap" buttons included.
        for (rt::SceneObject* parent : {Page()->whiteHandicapButtons.Get(), Page()->blackHandicapButtons.Get()})
            for (rt::SceneObject* b : parent->Children()) EXPECT_FALSE(b->GetComponent<rt::Button>()->interactable());
        EXPECT_FALSE(Page()->ddSelectedTime->interactable());
        // Standard chess unlocks them again.
        Click(Group()->btnStandardChess);
        // One button from each row stands for its side, since both rows were locked.
        EXPECT_TRUE(Handicap(true, 2)->interactable());
        EXPECT_TRUE(Handicap(false, 0)->interactable());
        EXPECT_TRUE(Page()->ddSelectedTime->interactable());
        // Leaves the page, so the next case opens it from the main page.
        Tap(rt::KeyCode::ESCAPE);
        AdvanceAndSettle(400);
    }
}

TEST_F(SetupComputerPageTest, ClosingTheSavedGamesWithoutASave) {
    OpenComputerPage();
    auto save = Save({{"gameTypeId", 1}, {"pgn", "1. e4 e5"}});
    // After a load: back to standard chess, everything usable.
    Page()->OnSavedGamesDialogResponse(save);
    // A null answer is the dialog closed without a save. The saved game was the marked type, so
    // the page falls back to standard chess.
    Page()->OnSavedGamesDialogResponse(nullptr);
    EXPECT_TRUE(Marked(Group()->btnStandardChess));
    EXPECT_TRUE(Handicap(false, 1)->interactable());
    EXPECT_TRUE(Page()->ddSelectedTime->interactable());
    // From Chess960, Chess960 stays.
    Click(Group()->btnChess960);
    // Here the marked type is Chess960 and not the saved game, so the same null answer changes
    // nothing.
    Page()->OnSavedGamesDialogResponse(nullptr);
    EXPECT_TRUE(Marked(Group()->btnChess960));
    EXPECT_FALSE(Marked(Group()->btnStandardChess));
}

TEST_F(SetupComputerPageTest, PlayContinuesTheSaveWithItsClocksAndStoresNothing) {
    OpenComputerPage();
    const std::string pgn = "1. e4 e5 2. Nf3 Nc6";
    auto save = Save({{"gameTypeId", 1},
                      {"aiLevel", 8},
                      {"userColor", "b"},
                      {"pgn", pgn},
                      {"initialTimerSecondsWhite", 300},
                      {"initialTimerSecondsBlack", 240},
                      {"moveTimes", "2000|3000|4000|1000"}});
    // The answer only sets up the page; Play takes the game from this static, so both need the
    // same save.
    SavedGamesDialog::selectedSavedGame = save;
    Page()->OnSavedGamesDialogResponse(save);
    PressPlayAndWait(Page()->btnPlay.Get());
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_COMPUTER);
    EXPECT_EQ(GameData::GetInitialPGN(), pgn);
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    EXPECT_EQ(GameData::GetAILevel(), 8);
    EXPECT_FALSE(GameData::IsChess960());
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), save->GetRemainingSecondsWhite());
    EXPECT_EQ(GameData::GetInitialBlackTimerSeconds(), save->GetRemainingSecondsBlack());
    // Move times are in milliseconds and alternate between the sides from white's first move.
    // White used 2000 and 4000, so 300 seconds become 294. The plain numbers check the sum apart
    // from the save's own method used above.
    EXPECT_EQ(GameData::GetInitialWhiteTimerSeconds(), 300 - 2 - 4);
    // Two full moves are four half moves, so the rules engine has played the whole PGN.
    EXPECT_EQ(GameData::GetChessRules().getHalfMoveNumber(), 4);
    // The clock came from the save, so it must not become the choice that the next opening
    // remembers.
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("selectedTimerMinutes_pvc_lastSelected"));
}

TEST_F(SetupComputerPageTest, ASaveTheRulesEngineRefusesStartsNothing) {
    OpenComputerPage();
    // The king cannot go from e1 to e3 in one move, and "zz" is no move at all, so the PGN cannot
    // be replayed.
    auto save = Save({{"gameTypeId", 1}, {"aiLevel", 3}, {"pgn", "1. e4 e5 2. Ke3 Qh4 zz"}});
    SavedGamesDialog::selectedSavedGame = save;
    Page()->OnSavedGamesDialogResponse(save);
    Click(Page()->btnPlay->GetSceneObject());
    // The failure is reported through a message box, so the test waits for that and not for a
    // scene load.
    RunUntil([this] { return ShownMessage() != nullptr; }, 600);
    Settle();
    EXPECT_EQ(playLoads, 0);
    EXPECT_EQ(rt::SceneManager::GetActiveSceneName(), "MainMenu");
    // A refused save must not leave a game that looks started.
    EXPECT_NE(GameData::GetState(), GameStates::IN_PROGRESS);
    ASSERT_NE(ShownMessage(), nullptr);
    EXPECT_EQ(TextOf(ShownMessage()->txtMessage), "Something went wrong. Please try again.");
    EXPECT_FALSE(Active(Shown().fullscreenOverlay)) << "the curtain lifts again";
    EXPECT_TRUE(Active(Page()->GetSceneObject()));
}

TEST_F(SetupComputerPageTest, ASavedGamePlayWithoutASaveStartsNothing) {
    OpenComputerPage();
    auto save = Save({{"gameTypeId", 1}, {"pgn", "1. d4"}});
    Page()->OnSavedGamesDialogResponse(save);  // marked, but the dialog holds no save
    // selectedSavedGame is not set in this test, unlike in the two before, so Play finds the type
    // marked but no game to load.
    Click(Page()->btnPlay->GetSceneObject());
    Settle();
    // Leaves time for a late scene load before the count is checked.
    Frames(30);
    EXPECT_EQ(playLoads, 0);
    EXPECT_NE(GameData::GetState(), GameStates::IN_PROGRESS);
    // The page ends up as it does after a null answer from the dialog: back on standard chess,
    // with no curtain over it.
    EXPECT_TRUE(Marked(Group()->btnStandardChess));
    EXPECT_FALSE(Active(Shown().fullscreenOverlay));
}

}  // namespace
}  // namespace setuptest
