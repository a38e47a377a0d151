// The play menu's commands reached as a person does (the menu button, then the row): hint,
// restart, next, copy PGN, board settings and flip board, and the game-controls dialog.
#include "PlayFixture.h"

#include "chess/ChildProcess.h"
#include "core/GameAnalysis.h"
#include "core/Puzzles.h"
#include "play/BoardSettingsDialog.h"
#include "play/GameControlsDialog.h"
#include "play/GameStatisticsView.h"
#include "play/PGNExplorerTree.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/Clipboard.h"
#include "runtime/ui/Toggle.h"
#include "ui/SideMenuScenePlay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using playtest::PlayFixture;

// The rook on a1 mates on a8, because Black's king on g8 is shut in by its own pawns on f7, g7 and
// h7. The tests below use it where the best move has to be known in advance.
constexpr const char* kMateInOne = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";

// The helpers divide the work: UseMenuRow and AnswerTopBox act through the interface, ArrowCount
// and ArrowPlacement read the hint from the board, and Idle and WaitIdle tell when a move has
// fully ended. A gtest ASSERT inside a helper returns from that helper only, so the test goes on
// after such a failure.
class MenuCommandsTest : public PlayFixture {
protected:
    static SideMenuScenePlay* Menu() { return Scene()->portrait_sideMenu(); }
    // The menu button, then the row, as a person taps them.
    void UseMenuRow(rt::Handle<rt::Button> SideMenuScenePlay::*row) {
        ClickInScene("UI Layer Portrait/Top Area/Background/Top Menu/Btn Menu");
        // The row is clicked at its centre on the screen, so the menu must have stopped moving
        // first or the click could land beside it.
        ASSERT_TRUE(AdvanceUntil([] { return Menu()->isShown && !Menu()->isAnimating; }, 3000));
        // The argument is a pointer to a member, which lets one helper serve each row: it is
        // applied to the menu of the current scene at the time of the call.
        rt::Button* button = (Menu()->*row).Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetSceneObject()->ActiveInHierarchy());
        rt::InputSystem::ClickAt(CenterOf(button->GetSceneObject()));
        Frames(2);
    }
    // Returns 0 when there is no board or no arrows parent, so it can be used as the condition of
    // a wait while the scene is still changing.
    static int ArrowCount() {
        Chessboard* board = Board();
        return board && board->moveArrowsParent ? board->moveArrowsParent->ChildCount() : 0;
    }
    // The first arrow's placement, to compare with an arrow drawn for a known move.
    static std::array<float, 4> ArrowPlacement(int index) {
        rt::SceneObject* arrow = Board()->moveArrowsParent->GetChild(index);
        auto* r = rt::RectOf(arrow);
        // Position, rotation and length describe an arrow completely enough to compare two of
        // them. The values are compared exactly, which works because both arrows are drawn by the
        // same code for the same squares.
        return {r->anchoredPosition().x, r->anchoredPosition().y, r->localRotationZ(), r->sizeDelta().y};
    }
    // The lock count at rest is 1 here and not 0, so a higher count means that something still
    // holds the input.
    bool Idle() { return !Scene()->processingMove && Animations::CntActiveAnimations() == 0 && LockCount() == 1; }
    void WaitIdle() { ASSERT_TRUE(AdvanceUntil([&] { return Idle() && Scene()->gameStarted; }, 5000)); }
    // The buttons of the box are ordered with NO at index 0 and YES at index 1.
    void AnswerTopBox(bool yes) {
        ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
        TopMessageBox()->Buttons()[yes ? 1 : 0]->RaiseClick();
        Frames(2);
    }
    // Asks a separate engine process, so the hint is checked against an answer that does not come
    // from the application. It reads lines until the one that begins with "bestmove ", whose
    // prefix is 9 characters long. An empty string means that the process ended without an answer.
    static std::string StockfishBestMove(const std::string& fen) {
        ChildProcess sf("/usr/games/stockfish", {});
        sf.Send("uci");
        sf.Send("position fen " + fen);
        sf.Send("go depth 6");
        for (;;) {
            std::optional<std::string> line = sf.ReadLine();
            if (!line) return "";
            // For "bestmove a1a8 ponder ..." the next space is at 13, so 13 - 9 = 4 characters are
            // taken. Without a further space find returns npos, the count becomes huge and substr
            // stops at the end of the line.
            if (line->rfind("bestmove ", 0) == 0) return line->substr(9, line->find(' ', 9) - 9);
        }
    }
};

TEST_F(MenuCommandsTest, HintDrawsTheMateAndRemovesTheSearchingLine) {
    Chess::Chess::GetInstance().Init();
    StartPVC(PieceColors::WHITE, 1, kMateInOne);
    UseMenuRow(&SideMenuScenePlay::btnHint);
    // The search runs in the background, so the arrow is waited for instead of expected after the
    // click.
    ASSERT_TRUE(AdvanceUntil([] { return ArrowCount() == 1; }, 20000));
    const std::string best = StockfishBestMove(kMateInOne);
    ASSERT_EQ(best.size(), 4u);
    // An arrow drawn for stockfish's move lies exactly where the hint's lies.
    Board()->AddMoveArrow(best.substr(0, 2), best.substr(2, 2));
    // The arrow added by the test lies beside the hint's one, so index 0 is the hint and index 1
    // the move to compare it with.
    ASSERT_EQ(ArrowCount(), 2);
    EXPECT_EQ(ArrowPlacement(0), ArrowPlacement(1)) << "stockfish: " << best;
    // Passes for a menu that is hidden and also for one that is still sliding out. Only a menu
    // standing open fails.
    EXPECT_FALSE(Menu()->isShown && !Menu()->isAnimating);
}

TEST_F(MenuCommandsTest, AHintForAPositionThatHasMovedOnIsDropped) {
    // On one screen nobody replies: after White's move it is Black's turn in the same full move.
    StartOneScreen();
    UIInteractionsPlay::BtnHint_OnClick();
    // Lets the background work end before the pawn is moved, so what the hint found belongs to the
    // start position while the board has already gone on.
    rt::Runtime::WaitForWorkers();
    ClickSquare("e2");
    ClickSquare("e4");
    ASSERT_EQ(Rules().getHistory().size(), 1u);
    // Waits for the move and the search to be over. The extra frames that follow give a late arrow
    // the chance to appear before it is counted.
    ASSERT_TRUE(AdvanceUntil([&] { return Idle() && !Chess::Chess::GetInstance().IsSearchingForAMove(); }, 20000));
    Frames(5);
    EXPECT_EQ(ArrowCount(), 0);
}

TEST_F(MenuCommandsTest, HintDoesNothingWhileAMoveRunsOrAfterTheEnd) {
    // Each row puts the scene into one state in which a hint is refused, by changing a started
    // game in place instead of playing up to that state.
    struct Case {
        const char* name;
        std::function<void(ScenePlay*)> arrange;
    } cases[] = {
        {"a move runs", [](ScenePlay* s) { s->processingMove = true; }},
        {"the game ended", [](ScenePlay*) { GameData::SetState(GameStates::ENDED); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPVC(PieceColors::WHITE, 1, kMateInOne);
        c.arrange(Scene());
        UIInteractionsPlay::BtnHint_OnClick();
        // Checked directly after the click, so a search that starts and is then dropped also
        // fails. The time and frames below rule out an arrow that comes later.
        EXPECT_FALSE(Chess::Chess::GetInstance().IsSearchingForAMove());
        Advance(3000);
        rt::Runtime::WaitForWorkers();
        Frames(3);
        EXPECT_EQ(ArrowCount(), 0);
        // Undoes what the first row set, before the scene is left. For the second row it changes
        // nothing.
        Scene()->processingMove = false;
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

TEST_F(MenuCommandsTest, HintInAPuzzleIsTheStoredMoveAtOnce) {
    Puzzle puzzle;
    puzzle.id = 7;
    puzzle.whiteWins = true;
    puzzle.fen = kMateInOne;
    puzzle.pv = "a1a8";
    // Set before the game starts, because the hint in a puzzle comes from this stored line and not
    // from the engine.
    Puzzles::currentPuzzle = puzzle;
    StartFromMenu([] { return GameData::StartPuzzle(PieceColors::WHITE, 1, std::string(kMateInOne)); });
    UIInteractionsPlay::BtnHint_OnClick();
    // No frame has run since the click, so the arrow must have been drawn within the call itself.
    EXPECT_EQ(ArrowCount(), 1);
    EXPECT_FALSE(Chess::Chess::GetInstance().IsSearchingForAMove());
    Board()->AddMoveArrow("a1", "a8");
    EXPECT_EQ(ArrowPlacement(0), ArrowPlacement(1));
    // The current puzzle is a static that outlives the scene, so it is cleared here to keep it
    // from the tests that follow.
    Puzzles::currentPuzzle.reset();
}

// Each row plays a move, waits for the reply, declines the restart once and then accepts it.
// Declining has to leave the game as it was; accepting has to bring back the position, the clocks
// and the empty list of move times while the game keeps its identity.
TEST_F(MenuCommandsTest, RestartBringsBackTheStartWithFreshClocksAndNoMoveTimes) {
    struct Case {
        const char* name;
        PieceColors ours;
        std::optional<std::string> fen, pgn;
        const char* from;
        const char* to;
    } cases[] = {
        {"standard", PieceColors::WHITE, std::nullopt, std::nullopt, "d2", "d4"},
        {"Chess960", PieceColors::WHITE, "bbrnkrqn/pppppppp/8/8/8/8/PPPPPPPP/BBRNKRQN w KQkq - 0 1", std::nullopt, "d2", "d4"},
        {"saved game", PieceColors::BLACK, std::nullopt, "[Event \"Saved\"]\n\n1. e4 e5 2. Nf3 *", "b8", "c6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Chess960 flag follows from whether the row has a FEN, so only the second row sets
        // it. Both clocks begin at 300 seconds.
        StartFromMenu([&] { return GameData::StartPVC(c.ours, 1, c.fen.has_value(), c.fen, c.pgn, 300, 300, -1); });
        // For the saved game this is the position after 2. Nf3, not the standard start, so a
        // restart there goes back to where the loaded game was taken up.
        const std::string startFen = Fen();
        const std::string uuid = GameData::GetGameUUID().value_or("");
        // Our move and the computer's reply, then our clock runs a while.
        PlayUserMove(c.from, c.to);
        // Counted after our own move, including moves that came with a PGN. In the saved game that
        // is 3 + 1 = 4, and the reply makes it 5.
        const size_t played = Rules().getHistory().size();
        ASSERT_TRUE(AdvanceUntil([&] { return Rules().getHistory().size() == played + 1; }, 5000));
        WaitIdle();
        Advance(3000);
        // Two in each row, the saved game included: the three half-moves read from the PGN add no
        // times of their own.
        ASSERT_EQ(GameData::GetMoveTimes().size(), 2u);
        const float ourClockBefore = c.ours == PieceColors::WHITE ? GameTimer::GetWhiteSecondsRemaining()
                                                                  : GameTimer::GetBlackSecondsRemaining();
        // The clock has to lose more than two seconds first. Otherwise the later check for 300
        // within 1.0 could pass without a reset.
        ASSERT_LT(ourClockBefore, 298);

        UseMenuRow(&SideMenuScenePlay::btnRestartGame);
        EXPECT_EQ(TopMessageText(), "Are you sure you want to restart the game?");
        AnswerTopBox(false);
        ASSERT_TRUE(AdvanceUntil([] { return Menu()->isShown; }, 3000));  // NO reopens the menu
        EXPECT_EQ(Rules().getHistory().size(), played + 1);
        // Detach lets the closing run on its own, so its end has to be waited for before the menu
        // button is used again.
        Menu()->OnBtnClose_Clicked().Detach();
        ASSERT_TRUE(AdvanceUntil([] { return !Menu()->isShown && !Menu()->isAnimating; }, 3000));

        UseMenuRow(&SideMenuScenePlay::btnRestartGame);
        AnswerTopBox(true);
        // The position alone is not enough, since the pieces may stand right while the scene is
        // still starting, so the start flag and the idle state are part of the condition.
        ASSERT_TRUE(AdvanceUntil([&] { return Scene()->gameStarted && Fen() == startFen && Idle(); }, 8000));
        EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
        EXPECT_TRUE(GameData::GetMoveTimes().empty());
        // A restart keeps the game's id, in contrast to the next command, which is recognised
        // below by a new one.
        EXPECT_EQ(GameData::GetGameUUID().value_or(""), uuid);
        // Only the rise of the curtain has run since the clocks were set anew.
        EXPECT_NEAR(GameTimer::GetWhiteSecondsRemaining(), 300, 1.0);
        EXPECT_NEAR(GameTimer::GetBlackSecondsRemaining(), 300, 1.0);
        // The new game's first move is timed from the restart, and only its own times are kept.
        Advance(1500);
        PlayUserMove(c.from, c.to);
        ASSERT_EQ(GameData::GetMoveTimes().size(), 1u);
        // More than 3000 had already passed before the restart, so a time measured from the first
        // start could not stay below this limit.
        EXPECT_LT(GameData::GetMoveTimes()[0], 3000);
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

TEST_F(MenuCommandsTest, NextAfterAMateIsTheNextLevelWithTheSameSettings) {
    // Starts at level 5 with three undos and 300 seconds for each side, from a position where one
    // move ends the game.
    StartFromMenu([] { return GameData::StartPVC(PieceColors::WHITE, 5, false, std::string(kMateInOne), std::nullopt, 300, 300, 3); });
    PlayUserMove("a1", "a8");
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    // Kept because the next game is recognised by its id. The start flag alone would still be true
    // from the old game.
    const std::string oldUuid = GameData::GetGameUUID().value_or("");
    UIInteractionsPlay::BtnNext_OnClick();
    ASSERT_TRUE(AdvanceUntil([&] { return GameData::GetGameUUID().value_or("") != oldUuid && Scene()->gameStarted; }, 8000));
    EXPECT_EQ(GameData::GetAILevel(), 6);
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::WHITE);
    EXPECT_EQ(GameData::GetCntAllowedUndos(), 3);
    EXPECT_FLOAT_EQ(GameData::GetInitialWhiteTimerSeconds(), 300);
    EXPECT_FLOAT_EQ(GameData::GetInitialBlackTimerSeconds(), 300);
    // Level, colour, undos and clocks were carried over or raised by one, but the special starting
    // position is not: the next game begins from the standard one.
    EXPECT_EQ(Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(GameData::GetState(), GameStates::IN_PROGRESS);
}

TEST_F(MenuCommandsTest, NextInChess960IsANewPositionAndNothingAtTheTopLevel) {
    const std::string start = "bbrnkrqn/pppppppp/8/8/8/8/PPPPPPPP/BBRNKRQN w KQkq - 0 1";
    StartFromMenu([&] { return GameData::StartPVC(PieceColors::BLACK, 7, true, start, std::nullopt, 0, 0, -1); });
    std::string uuid = GameData::GetGameUUID().value_or("");
    UIInteractionsPlay::BtnNext_OnClick();
    ASSERT_TRUE(AdvanceUntil([&] { return GameData::GetGameUUID().value_or("") != uuid && Scene()->gameStarted; }, 8000));
    // One level up from 7, with the colour and the Chess960 flag unchanged.
    EXPECT_EQ(GameData::GetAILevel(), 8);
    EXPECT_TRUE(GameData::IsChess960());
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    ASSERT_TRUE(GameData::GetInitialFEN().has_value());
    // The back rank is eight letters without digits, so index 8 is the slash after it, and the 27
    // characters from there run up to the slash before White's back rank. The two back ranks are
    // left out because the new arrangement is not known in advance.
    EXPECT_EQ(GameData::GetInitialFEN()->substr(8, 27), "/pppppppp/8/8/8/8/PPPPPPPP/");
    EXPECT_EQ(Fen(), *GameData::GetInitialFEN());

    rt::SceneManager::LoadScene("MainMenu");
    Frames(2);
    // Level 20 is the top. With no next game to wait for, the test lets time pass and then looks
    // for the same id and level.
    StartPVC(PieceColors::WHITE, 20);
    uuid = GameData::GetGameUUID().value_or("");
    UIInteractionsPlay::BtnNext_OnClick();
    Advance(3000);
    EXPECT_EQ(GameData::GetGameUUID().value_or(""), uuid);
    EXPECT_EQ(GameData::GetAILevel(), 20);
}

TEST_F(MenuCommandsTest, NextInAPuzzleStartsTheNextOneOrNothingWhenNoneComes) {
    Puzzle first;
    first.id = 1;
    first.whiteWins = true;
    first.fen = kMateInOne;
    first.pv = "a1a8";
    Puzzles::currentPuzzle = first;
    StartFromMenu([] { return GameData::StartPuzzle(PieceColors::WHITE, 1, std::string(kMateInOne)); });
    Puzzle second;
    second.id = 2;
    // Black wins this puzzle, so the colour expected after the switch is Black although the first
    // puzzle was played as White.
    second.whiteWins = false;
    // The losing side's move, then the mate: a line that can start at level 1.
    second.fen = "r5k1/5ppp/8/8/8/1P6/5PPP/6K1 w - - 0 1";
    // White's b4 comes first and then the rook mates on a1, where White's king on g1 is shut in by
    // its pawns on f2, g2 and h2.
    second.pv = "b3b4 a8a1";
    std::optional<Puzzle> answer = second;
    // The source captures answer by reference, so the reset further down changes what the same
    // source returns at its next call, from the second puzzle to none.
    Puzzles::SetRandomPuzzleSourceForTests([&]() -> rt::Task<std::optional<Puzzle>> { co_return answer; });
    std::string uuid = GameData::GetGameUUID().value_or("");
    UIInteractionsPlay::BtnNext_OnClick();
    ASSERT_TRUE(AdvanceUntil([&] { return GameData::GetGameUUID().value_or("") != uuid && Scene()->gameStarted; }, 8000));
    EXPECT_EQ(GameData::GetGameType(), GameTypes::PLAYER_VS_COMPUTER_PUZZLE);
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    // The position is still the stored one, from before White's b4.
    EXPECT_EQ(Fen(), second.fen);
    ASSERT_TRUE(Puzzles::currentPuzzle.has_value());
    EXPECT_EQ(Puzzles::currentPuzzle->id, 2);

    // From here on the source has no puzzle to give, so the command must leave the running game in
    // place.
    answer.reset();
    uuid = GameData::GetGameUUID().value_or("");
    UIInteractionsPlay::BtnNext_OnClick();
    Advance(3000);
    EXPECT_EQ(GameData::GetGameUUID().value_or(""), uuid);
    // The source refers to a local variable of this test and has to be removed before that
    // variable goes out of scope.
    Puzzles::SetRandomPuzzleSourceForTests({});
    Puzzles::currentPuzzle.reset();
}

TEST_F(MenuCommandsTest, CopyPgnReadsBackToTheGamesPosition) {
    // Set before the game is started, since the next test shows that the row is hidden on the
    // other two platforms.
    Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
    // The position after 1. e4 e5 2. Nf3 Nc6, with its counters at 2 and 3. A game that does not
    // begin at the standard start has to carry its position in the SetUp and FEN tags.
    const std::string start = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    StartOneScreen(start);
    PlayUserMove("f1", "b5");
    PlayUserMove("a7", "a6");
    UseMenuRow(&SideMenuScenePlay::btnCopyPGN);
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() && TopMessageBox()->isShown; }, 3000));
    EXPECT_EQ(TopMessageText(), "The game PGN has been copied to clipboard.");
    const std::string pgn = rt::Clipboard::GetText();
    EXPECT_NE(pgn.find("[SetUp \"1\"]"), std::string::npos);
    EXPECT_NE(pgn.find("[FEN \"" + start + "\"]"), std::string::npos);

    // A writable array and not a literal pointer, because mkdtemp replaces the six X characters in
    // place with the name it chose.
    char dir[] = "/tmp/chessapp-pgn-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::filesystem::path file = std::filesystem::path(dir) / "copied.pgn";
    {
        std::ofstream out(file);
        out << pgn << "\n";
    }
    // The reader writes the final position of each game it understood as a FEN comment.
    const std::string cmd = "/usr/games/pgn-extract -s -F " + file.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    // Removed before the output is checked, so a failing check does not leave the directory
    // behind.
    std::filesystem::remove_all(dir);
    // The last such comment in the output is the final position. The searched text is 3 characters
    // long, so the FEN begins at open + 3. In { "abc" } open is 0 and the closing quote is at 6,
    // which leaves 6 - 0 - 3 = 3 characters.
    const size_t open = out.rfind("{ \"");
    ASSERT_NE(open, std::string::npos) << out << "\n---\n" << pgn;
    const size_t close = out.find('"', open + 3);
    // The whole FEN is compared, so side to move, castling rights and counters have to survive the
    // copy as well as the pieces.
    EXPECT_EQ(out.substr(open + 3, close - open - 3), Fen()) << pgn;
}

TEST_F(MenuCommandsTest, CopyPgnRowIsNotShownOnTheDesktopOrTv) {
    // The platform is set before each start, because the check reads the row as the new scene has
    // set it up, without opening the menu.
    for (Game::Platform platform : {Game::Platform::ANDROID_TV, Game::Platform::OTHER}) {
        Game::SetPlatform(platform);
        StartPVC(PieceColors::WHITE, 1);
        EXPECT_FALSE(Menu()->btnCopyPGN->GetSceneObject()->ActiveSelf());
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

TEST_F(MenuCommandsTest, BoardSettingsStoreEachChangeAndTakeEffect) {
    // Removed so that the dialog has to show its default for a setting that was not stored.
    rt::PlayerPrefs::DeleteKey("showMovesHistory");
    Game::enableAudioEffects = true;
    StartPVC(PieceColors::WHITE, 1);
    UseMenuRow(&SideMenuScenePlay::btnBoardSettings);
    BoardSettingsDialog* dialog = Scene()->CurrentBoardSettingsDialog();
    ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown; }, 3000));
    EXPECT_FALSE(dialog->cb3DBoard->isOn());
    EXPECT_TRUE(dialog->cbEnableAudioEffects->isOn());
    EXPECT_FALSE(dialog->cbShowMovesHistory->isOn());  // nothing stored: off
    // Opening writes nothing.
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("showMovesHistory"));
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("enableAudioEffects"));

    // The move line under the board. It starts hidden with the setting off and has to appear while
    // the dialog is still open, without a new start of the game.
    rt::SceneObject* line = InScene("UI Layer Portrait/PGN Explorer");
    EXPECT_FALSE(line->ActiveSelf());
    rt::InputSystem::ClickAt(CenterOf(dialog->cbShowMovesHistory->GetSceneObject()));
    Frames(2);
    // The default of -1 is neither of the two stored values, so a missing key cannot pass for a 0
    // or a 1.
    EXPECT_EQ(rt::PlayerPrefs::GetInt("showMovesHistory", -1), 1);
    EXPECT_TRUE(line->ActiveSelf());

    rt::InputSystem::ClickAt(CenterOf(dialog->cbEnableAudioEffects->GetSceneObject()));
    Frames(2);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("enableAudioEffects", -1), 0);
    EXPECT_FALSE(Game::enableAudioEffects);
    // The change has to reach the board in use as well as the global flag and the stored value.
    EXPECT_FALSE(Board()->enableAudio);

    // Kept only to compare addresses. The board is rebuilt by the next click, so this pointer must
    // not be used to reach the old one, and the code below asks Board() again.
    Chessboard* before = Board();
    rt::InputSystem::ClickAt(CenterOf(dialog->cb3DBoard->GetSceneObject()));
    Frames(2);
    // The choice is stored as 1 even though the board that follows is a 2D one, so the preference
    // records what was asked for and not what was shown.
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastCameraViewType", -1), 1);
    // No 3D board exists here: the rebuilt board is 2D again, with the position kept.
    ASSERT_NE(Board(), nullptr);
    EXPECT_NE(Board(), before);
    EXPECT_EQ(Board()->boardViewType, Chessboard::BoardViewType::VIEW_2D);

    const int design = Board()->currentDesignIndex;
    rt::InputSystem::ClickAt(CenterOf(dialog->btnChangeBoardDesign->GetSceneObject()));
    Frames(2);
    EXPECT_NE(Board()->currentDesignIndex, design);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("lastUsedBoardDesignIndex", -1), Board()->currentDesignIndex);

    const auto rotation = Board()->boardRotation;
    rt::InputSystem::ClickAt(CenterOf(dialog->btnRotateBoard->GetSceneObject()));
    Frames(2);
    // Each click turns the board on by one of four rotations, and the remainder brings 3 back to
    // 0.
    EXPECT_EQ(static_cast<int>(Board()->boardRotation), (static_cast<int>(rotation) + 1) % 4);

    // Saved to the file: a fresh read of the preference file finds them.
    std::ifstream file(rt::PlayerPrefs::FilePath());
    // The extra parentheses around the first iterator are needed. Without them the line would be
    // read as the declaration of a function.
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* key : {"showMovesHistory", "enableAudioEffects", "lastCameraViewType", "lastUsedBoardDesignIndex"})
        EXPECT_NE(stored.find(key), std::string::npos) << key;
}

TEST_F(MenuCommandsTest, BoardSettingsAreReachedByArrowsAndBackClosesThem) {
    Game::arrowKeyPressed = true;
    StartPVC(PieceColors::WHITE, 1);
    UIInteractionsPlay::BtnBoardSettings_OnClick();
    BoardSettingsDialog* dialog = Scene()->CurrentBoardSettingsDialog();
    ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown && !dialog->isAnimating; }, 3000));
    // The order in which the down key has to walk through the dialog. It is a ring: each control
    // leads to the next one and the close button leads back to the first checkbox.
    rt::Selectable* expected[] = {dialog->cb3DBoard.Get(), dialog->cbEnableAudioEffects.Get(),
                                  dialog->cbShowMovesHistory.Get(), dialog->btnChangeBoardDesign.Get(),
                                  dialog->btnRotateBoard.Get(), dialog->btnClose.Get()};
    for (size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(expected[i]->navigation.selectOnDown.Get(), expected[i + 1]);
    EXPECT_EQ(expected[5]->navigation.selectOnDown.Get(), expected[0]);
    EXPECT_TRUE(dialog->closeWhenClickingBackButton);
}

TEST_F(MenuCommandsTest, FlipBoardSwapsOurColourAndTurnsTheBoard) {
    StartPVC(PieceColors::WHITE, 1);
    ASSERT_TRUE(Board()->BlackPiecesAreUp());
    UIInteractionsPlay::BtnFlipBoard_OnClick();
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::BLACK);
    EXPECT_EQ(Board()->boardRotation, Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "btnFlipBoard"));
    // The second click has to restore both the colour and the rotation, so the command is its own
    // inverse.
    UIInteractionsPlay::BtnFlipBoard_OnClick();
    EXPECT_EQ(GameData::GetOurColor(), PieceColors::WHITE);
    EXPECT_EQ(Board()->boardRotation, Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP);

    rt::SceneManager::LoadScene("MainMenu");
    Frames(2);
    StartOneScreen();
    const auto rotation = Board()->boardRotation;
    UIInteractionsPlay::BtnFlipBoard_OnClick();
    // On one screen neither player is ours, so there is no colour to swap and the board must stay
    // as it is.
    EXPECT_FALSE(GameData::GetOurColor().has_value());
    EXPECT_EQ(Board()->boardRotation, rotation);
}

TEST_F(MenuCommandsTest, GameControlsFollowThePlayedMovesOnlyWhileOpen) {
    StartPVC(PieceColors::WHITE, 1);
    PlayUserMove("e2", "e4");
    ASSERT_TRUE(AdvanceUntil([] { return Rules().getHistory().size() == 2; }, 5000));
    WaitIdle();
    GameControlsDialog* dialog = Scene()->CurrentGameControlsDialog();
    // The argument picks the tab: 0 opens the moves here, and 1 opens the statistics in the last
    // test.
    dialog->Open(0);
    ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown && !dialog->isAnimating; }, 3000));
    EXPECT_TRUE(dialog->tabMoves->ActiveSelf());
    EXPECT_FALSE(dialog->tabStatistics->ActiveSelf());
    PGNExplorerTree* tree = dialog->pgnExplorerTree.Get();
    rt::SceneObject* ply2 = tree->GetMoveGameObjectForPly(2);
    ASSERT_NE(ply2, nullptr);
    EXPECT_EQ(tree->GetMoveGameObjectForPly(3), nullptr);
    // In a running game the moves are listed but cannot be clicked, unlike in the analysis mode
    // tested at the end.
    EXPECT_FALSE(ply2->GetComponent<rt::Button>()->IsInteractable());
    // The statistics page: no analysis yet, so the overlay with the analyse button.
    dialog->OnBtnChangeTabStatistics_Clicked();
    EXPECT_TRUE(dialog->gameStatsView->overlayAnalyzeGame->ActiveSelf());
    EXPECT_EQ(dialog->gameStatsView->txtStatsWhiteCntBestMoves->text(), "0");

    // The board stays usable under the dialog only through the scene; a move placed while open grows the table.
    PlayUserMove("d2", "d4");
    // Checked without a wait, so the table has to grow within the handling of the move itself. The
    // computer's reply is a later move and is waited for.
    EXPECT_NE(tree->GetMoveGameObjectForPly(3), nullptr);
    ASSERT_TRUE(AdvanceUntil([] { return Rules().getHistory().size() == 4; }, 5000));
    WaitIdle();
    EXPECT_NE(tree->GetMoveGameObjectForPly(4), nullptr);

    dialog->OnBtnClose_Clicked().Detach();
    ASSERT_TRUE(AdvanceUntil([&] { return !dialog->isShown && !dialog->isAnimating; }, 3000));
    // Even the first move is gone, so closing empties the table instead of only hiding it. The
    // move played next must not fill it again.
    EXPECT_EQ(tree->GetMoveGameObjectForPly(1), nullptr);
    PlayUserMove("g1", "f3");
    EXPECT_EQ(tree->GetMoveGameObjectForPly(5), nullptr);
}

TEST_F(MenuCommandsTest, StatisticsCountJudgementsPerColourAndReportAShortAnalysis) {
    rt::test::UiFixture::Frames(1);
    // The statistics view is tested by itself: it gets its own rules object and analysis, and no
    // game is started.
    ChessRules rules;
    // 40 half-moves: knights out and back, ten times.
    const char* cycle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    // The remainder picks one of the four knight moves. After each four the pieces stand as at the
    // start, so the cycle can go on for any length and 40 half-moves are legal without writing out
    // a game.
    for (int i = 0; i < 40; ++i) {
        std::optional<Move> m = rules.getMove(cycle[i % 4][0], cycle[i % 4][1], std::nullopt, true);
        ASSERT_TRUE(m.has_value());
        ASSERT_TRUE(rules.make_move(*m, false).has_value());
    }
    using J = GameAnalysis::MOVE_JUDGEMENTS;
    // Two rows fewer than the 40 half-moves, which is what has to produce the mismatch message
    // checked at the end.
    std::vector<std::vector<IAnalysisPVRow>> rows(38);
    // Six entries are an even number, so each entry stays with one colour. White gets best,
    // blunder and inaccuracy; Black gets good, mistake and best. Over 38 rows the first two
    // entries occur 7 times and the other four 6 times, so White has 7 + 6 + 6 = 19 and Black also
    // 7 + 6 + 6 = 19.
    const J pattern[] = {J::BEST, J::GOOD, J::BLUNDER, J::MISTAKE, J::INACCURACY, J::BEST};
    for (size_t i = 0; i < rows.size(); ++i) {
        IAnalysisPVRow row;
        row.playedMove = "x";
        row.depth = 10;
        row.score = "cp 0";
        row.bestMove = "x";
        row.pv = "x";
        row.judgement = pattern[i % 6];
        rows[i].push_back(row);
    }
    GameAnalysis analysis("g", rows);
    rt::SceneObject* parent = rt::SceneObject::Create("Stats Parent");
    GameStatisticsView* view = GameStatisticsView::Create(parent, {900, 900}, 120);
    view->ResetAnalysis();
    EXPECT_TRUE(view->overlayAnalyzeGame->ActiveSelf());
    view->SetAnalysis(rules, analysis);
    EXPECT_FALSE(view->overlayAnalyzeGame->ActiveSelf());
    // Counted by hand over lines 0..37: even lines are White's, odd Black's.
    int white[5] = {}, black[5] = {};
    for (int i = 0; i < 38; ++i) {
        // The judgement's number is used as an index, so this relies on the enumerators running
        // from 0 to 4 in the order of the label arrays below: best, good, inaccuracy, mistake,
        // blunder.
        const int judgement = static_cast<int>(pattern[i % 6]);
        if (i % 2 == 0)
            ++white[judgement];
        else
            ++black[judgement];
    }
    rt::Label* whiteLabels[5] = {view->txtStatsWhiteCntBestMoves.Get(), view->txtStatsWhiteCntGoodMoves.Get(),
                                 view->txtStatsWhiteCntInnacuracies.Get(), view->txtStatsWhiteCntMistakes.Get(),
                                 view->txtStatsWhiteCntBlunders.Get()};
    rt::Label* blackLabels[5] = {view->txtStatsBlackCntBestMoves.Get(), view->txtStatsBlackCntGoodMoves.Get(),
                                 view->txtStatsBlackCntInnacuracies.Get(), view->txtStatsBlackCntMistakes.Get(),
                                 view->txtStatsBlackCntBlunders.Get()};
    int total = 0;
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(whiteLabels[j]->text(), std::to_string(white[j])) << "white " << j;
        EXPECT_EQ(blackLabels[j]->text(), std::to_string(black[j])) << "black " << j;
        total += std::stoi(whiteLabels[j]->text()) + std::stoi(blackLabels[j]->text());
    }
    // The labels add up to the analysed rows, not to the moves, so the two half-moves without a
    // row are counted for neither side.
    EXPECT_EQ(total, 38);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "GameStaticsitcsView:SetAnalysis(): counts mismatch: 40 -- 38"));
    // The test created this parent itself, so it also destroys it.
    rt::SceneObject::Destroy(parent);
}


TEST_F(MenuCommandsTest, GameControlsInTheAnalysisShowTheWholeGameClickableAndColoured) {
    const std::string pgn = "[Event \"Analysed\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *";
    StartFromMenu([&] {
        return GameData::StartAnalyze(std::nullopt, nullptr, nullptr, pgn, false, std::string("an-1"), 0, 0, 0, {},
                                      std::nullopt);
    });
    using J = GameAnalysis::MOVE_JUDGEMENTS;
    // Read by turns: White's moves get best, inaccuracy and blunder, Black's get good, mistake and
    // best. That is where the counts of 1 further down come from.
    const J judged[6] = {J::BEST, J::GOOD, J::INACCURACY, J::MISTAKE, J::BLUNDER, J::BEST};
    std::vector<std::vector<IAnalysisPVRow>> rows(6);
    for (int i = 0; i < 6; ++i) {
        IAnalysisPVRow row;
        row.playedMove = "x";
        row.score = "cp 10";
        row.judgement = judged[i];
        rows[i].push_back(row);
    }
    // Given to the game before the dialog opens and under the id the analysis was started with, so
    // the dialog finds it there at opening.
    GameData::SetGameAnalysis(std::make_shared<GameAnalysis>("an-1", rows), {});
    GameControlsDialog* dialog = Scene()->CurrentGameControlsDialog();
    dialog->Open(1);
    ASSERT_TRUE(AdvanceUntil([&] { return dialog->isShown && !dialog->isAnimating; }, 3000));
    // The statistics tab was asked for, and the analysis fills it.
    EXPECT_TRUE(dialog->tabStatistics->ActiveSelf());
    EXPECT_FALSE(dialog->gameStatsView->overlayAnalyzeGame->ActiveSelf());
    EXPECT_EQ(dialog->gameStatsView->txtStatsWhiteCntBestMoves->text(), "1");
    EXPECT_EQ(dialog->gameStatsView->txtStatsBlackCntBestMoves->text(), "1");
    EXPECT_EQ(dialog->gameStatsView->txtStatsWhiteCntBlunders->text(), "1");
    EXPECT_EQ(dialog->gameStatsView->txtStatsBlackCntMistakes->text(), "1");
    PGNExplorerTree* tree = dialog->pgnExplorerTree.Get();
    const rt::Color expected[6] = {PGNExplorerTree::colorBest, PGNExplorerTree::colorGood, PGNExplorerTree::colorInaccuracy,
                                   PGNExplorerTree::colorMistake, PGNExplorerTree::colorBlunder, PGNExplorerTree::colorBest};
    // Plies count from 1 and the array from 0, hence ply - 1. Each move must be there from the
    // start, clickable and in the colour of its own judgement.
    for (int ply = 1; ply <= 6; ++ply) {
        rt::SceneObject* o = tree->GetMoveGameObjectForPly(ply);
        ASSERT_NE(o, nullptr) << ply;
        auto* button = o->GetComponent<rt::Button>();
        EXPECT_TRUE(button->IsInteractable()) << ply;
        EXPECT_EQ(button->colors.normalColor, expected[ply - 1]) << ply;
    }
}

}  // namespace
