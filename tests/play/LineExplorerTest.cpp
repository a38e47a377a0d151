// The line explorer: opened from the best-move arrow or on a given line, stepping on its own
// board and move list, bad lines, its close, and the navigate input.
#include "AnalysisFixture.h"

#include "runtime/Dispatcher.h"
#include "ui/Snackbar.h"
#include "runtime/input/EventSystem.h"

namespace {

using analysistest::AnalysisFixture;
using analysistest::Row;

// The lines are opened on this position while the game in the scene has already played d4 and d5,
// so a mix-up between the explorer's board and the game's board would show in the placement
// checks.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The tests drive the explorer through OpenOn, let its piece animations end with Settle, and then
// compare its board with a FEN through the two Placement overloads. The explorer returned by
// OpenOn is a raw pointer that is good only until the dialog is closed, so tests that outlive the
// close hold an rt::Handle or open a new one.
class LineExplorerTest : public AnalysisFixture {
protected:
    // An explorer opened on a line in the current orientation, after its fade-in.
    PVLineExplorer* OpenOn(const std::string& fen, const std::string& pv, bool blackIsUp = true) {
        // The orientation is read at each call, so a test that wants the landscape explorer has to
        // set it before calling OpenOn.
        const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
        PVLineExplorer* e = PVLineExplorer::Create(landscape ? Scene()->uiLayerLandscape2.Get() : Scene()->uiLayerPortrait2.Get(),
                                                   landscape);
        e->Init();
        e->Open(fen, pv, "Line explorer (score: cp 20)", blackIsUp);
        // EXPECT is used because a function that returns a value cannot contain a gtest ASSERT.
        // The wait covers the dialog's own fade; the first move may still be sliding over the
        // board when it returns.
        EXPECT_TRUE(AdvanceUntil([&] { return PVLineExplorer::GetOpenedDialog() == e && !e->isAnimating; }, 3000));
        return e;
    }
    // Needed before a board is read after a single step, since such a step is animated and its
    // piece is still on the way.
    void Settle() { EXPECT_TRUE(AdvanceUntil([] { return Animations::CntActiveAnimations() == 0; }, 3000)); }
    // Walks from a8 to h1 and writes one character per square, 64 in all, with a dot for an empty
    // square. Side to move, castling rights and counters do not enter the string.
    static std::string Placement(PVLineExplorer* e) {
        std::string out;
        for (int rank = 8; rank >= 1; --rank)
            for (char file = 'a'; file <= 'h'; ++file) {
                PieceController* p = e->chessboard->GetPiece(std::string(1, file) + std::to_string(rank));
                out += p ? Letter(p->GetType(), p->GetColor() == PieceColors::WHITE) : '.';
            }
        return out;
    }
    // Same walk and same letters as the overload above, but from a FEN read by ChessRules, so the
    // two strings can be compared directly.
    static std::string Placement(const std::string& fen) {
        ChessRules rules(fen);
        std::string out;
        for (int rank = 8; rank >= 1; --rank)
            for (char file = 'a'; file <= 'h'; ++file) {
                auto p = rules.Get(std::string(1, file) + std::to_string(rank));
                out += p ? Letter(p->type, p->color == ChessRules::WHITE) : '.';
            }
        return out;
    }
    static bool Interactable(const rt::Handle<rt::Button>& b) { return b->IsInteractable(); }
};

TEST_F(LineExplorerTest, StepsThroughALineOnItsOwnBoard) {
    OpenAnalysis("1. d4 d5 *");
    const std::string gameFen = Fen();
    PVLineExplorer* e = OpenOn(kStart, "e2e4 e7e5 g1f3");
    ASSERT_EQ(e->plies.size(), 3u);
    // The counter holds how many half-moves of the line are on the board: opening plays the first
    // one, 3 is the end of this line and 0 is its starting position.
    EXPECT_EQ(e->currentMoveI, 1);
    EXPECT_GT(Animations::CntActiveAnimations(), 0) << "e4 is animated";
    Settle();
    EXPECT_EQ(Placement(e), Placement("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    EXPECT_EQ(SelectedMove(e->pgnExplorer.Get()), "1.e4");
    EXPECT_EQ(e->chessboard->GetBoardRotation(), Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP);

    // Goes from 1 to 3. Unlike the single step made on opening, this starts no animation, so the
    // board is compared without a Settle.
    e->btnNavigationLast->RaiseClick();
    EXPECT_EQ(Animations::CntActiveAnimations(), 0) << "a jump of two places them at once";
    EXPECT_EQ(e->currentMoveI, 3);
    EXPECT_EQ(Placement(e), Placement("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
    EXPECT_EQ(SelectedMove(e->pgnExplorer.Get()), "2.Nf3");
    EXPECT_FALSE(Interactable(e->btnNavigationNext));
    EXPECT_FALSE(Interactable(e->btnNavigationLast));

    e->btnNavigationFirst->RaiseClick();
    EXPECT_EQ(Placement(e), Placement(kStart));
    // Taking the selected move's highlight out of the text changes nothing, which proves that no
    // move is selected at the start of the line.
    EXPECT_EQ(e->pgnExplorer->GetTextWithoutSelectedMove(), e->pgnExplorer->content->text()) << "no highlight";
    EXPECT_FALSE(Interactable(e->btnNavigationFirst));
    EXPECT_FALSE(Interactable(e->btnNavigationPrev));
    EXPECT_TRUE(Interactable(e->btnNavigationNext));
    // RaiseClick is called although the button was just found not interactable, so the counter
    // must hold at 0 without relying on the disabled button.
    e->btnNavigationPrev->RaiseClick();
    EXPECT_EQ(e->currentMoveI, 0) << "nothing before the start";
    EXPECT_EQ(Fen(), gameFen) << "the game is not touched";
}

TEST_F(LineExplorerTest, NumbersPromotionsAndOrientation) {
    OpenAnalysis("1. d4 d5 *");
    {
        // A line that begins with Black's 12th move.
        PVLineExplorer* e = OpenOn("4k3/8/8/8/8/8/4P3/4K3 b - - 0 12", "e8d7 e1d2 d7e6", false);
        // The last argument of OpenOn was false, so White's pieces are at the top, the reverse of
        // the previous test.
        EXPECT_EQ(e->chessboard->GetBoardRotation(), Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
        Settle();
        // The number comes from the FEN, whose full-move counter is 12 with Black to move. Black's
        // move therefore keeps 12 and White's next one becomes 13.
        EXPECT_EQ(SelectedMove(e->pgnExplorer.Get()), "12.Kd7");
        e->btnNavigationNext->RaiseClick();
        Settle();
        EXPECT_EQ(SelectedMove(e->pgnExplorer.Get()), "13.Kd2");
        e->btnClose->RaiseClick();
        // The closing runs over several frames. The next explorer is opened only once this one is
        // no longer registered as the opened dialog.
        ASSERT_TRUE(AdvanceUntil([] { return PVLineExplorer::GetOpenedDialog() == nullptr; }, 3000));
        Frames(2);
    }
    // The fifth letter of a7a8q names the promotion piece. The promotion is the first half-move,
    // so opening the line is enough to play it, and the square a8 must then hold a white queen
    // instead of the pawn.
    PVLineExplorer* e = OpenOn("4k3/P7/8/8/8/8/8/4K3 w - - 0 40", "a7a8q e8d7");
    Settle();
    PieceController* queen = e->chessboard->GetPiece("a8");
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->GetType(), PieceTypes::QUEEN);
    EXPECT_EQ(queen->GetColor(), PieceColors::WHITE);
}

TEST_F(LineExplorerTest, BadTokensKeepTheMovesBeforeThem) {
    OpenAnalysis("1. d4 d5 *");
    // Reading stops at the first bad token and keeps what came before, so plies counts the moves
    // ahead of it: e2e4 followed by e7e4 gives 1, and a line that is bad from its first token
    // gives 0. A legal pair of squares with a wrong fifth letter, such as e7e5k, is refused as
    // well.
    const struct {
        const char* pv;
        size_t plies;
        const char* bad;
    } cases[] = {
        {"e2e4 e7e4 g1f3", 1, "Invalid move: e7e4"},
        {"e2e4 <b>x g1f3", 1, "Invalid move: <b>x"},
        {"e2e4 e7e5k", 1, "Invalid move: e7e5k"},
        {"e2e4 e7e5x", 1, "Invalid move: e7e5x"},
        {"e2", 0, "Invalid move: e2"},
        {"a1a1", 0, "Invalid move: a1a1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pv);
        PVLineExplorer* e = OpenOn(kStart, c.pv);
        Settle();
        EXPECT_EQ(e->plies.size(), c.plies);
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, c.bad));
        EXPECT_EQ(e->pgnExplorer->GetPlies().size(), c.plies) << "the move list holds the valid moves";
        // With no valid move the explorer still opens, but it shows the given position and all
        // four buttons are off. With one valid move there is a step to take back, so the First
        // button is used to return.
        if (c.plies == 0) {
            EXPECT_EQ(Placement(e), Placement(kStart));
            for (auto* b : {&e->btnNavigationFirst, &e->btnNavigationPrev, &e->btnNavigationNext, &e->btnNavigationLast})
                EXPECT_FALSE(Interactable(*b));
        } else {
            e->btnNavigationFirst->RaiseClick();
            EXPECT_EQ(Placement(e), Placement(kStart)) << "the engine went back to the start";
        }
        e->btnClose->RaiseClick();
        ASSERT_TRUE(AdvanceUntil([] { return PVLineExplorer::GetOpenedDialog() == nullptr; }, 3000));
        Frames(2);
    }
}

TEST_F(LineExplorerTest, BackClosesAndDestroysIt) {
    OpenAnalysis("1. d4 d5 *");
    PVLineExplorer* e = OpenOn(kStart, "e2e4 e7e5");
    // The raw pointer cannot tell that the object was destroyed, while the handle turns false,
    // which is what the wait below relies on.
    rt::Handle<PVLineExplorer> handle(e);
    // The cancel action goes to the scene and not to the explorer, so this also covers the scene
    // passing it on to the opened dialog.
    Scene()->OnInputActionCancel_Performed(rt::CallbackContext{"Cancel", rt::InputActionPhase::PERFORMED, {}, true, ""});
    ASSERT_TRUE(AdvanceUntil([&] { return !handle; }, 3000));
    EXPECT_EQ(PVLineExplorer::GetOpenedDialog(), nullptr);
    EXPECT_EQ(InScene("UI Layer Portrait")->Find("Line Explorer"), nullptr);
}

TEST_F(LineExplorerTest, ALineReadAfterTheExplorerWentAwayChangesNothing) {
    OpenAnalysis("1. d4 d5 *");
    // Built by hand instead of through OpenOn, because OpenOn waits until the dialog is ready and
    // here the explorer has to go away directly after SetPV.
    PVLineExplorer* e = PVLineExplorer::Create(Scene()->uiLayerPortrait2.Get(), false);
    e->Init();
    rt::Handle<PVLineExplorer> handle(e);
    e->SetPV(kStart, "e2e4 e7e5", "title");
    rt::SceneObject::Destroy(e->GetSceneObject());
    // Gives work begun by SetPV time to come back to an explorer that no longer exists. The test
    // passes when these frames run without a crash and the handle is empty.
    Frames(3);
    EXPECT_FALSE(handle);
}

TEST_F(LineExplorerTest, TheNavigateInputStepsOnlyFirmlyAndNotOnAPhone) {
    // Set before the analysis and the explorer are opened, as OpenOn picks the parent layer and
    // the layout from the orientation.
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    rt::Screen::SetSize(1920, 1080);
    OpenAnalysis("1. d4 d5 *");
    PVLineExplorer* e = OpenOn(kStart, "e2e4 e7e5 g1f3");
    Settle();
    // A push of 0.5 is ignored, while 0.8 to the right and 0.7 to the left each move one step, so
    // the limit lies between 0.5 and 0.7.
    e->OnInputActionNavigate_Performed({0.5f, 0});
    Settle();
    EXPECT_EQ(e->currentMoveI, 1);
    e->OnInputActionNavigate_Performed({0.8f, 0});
    Settle();
    EXPECT_EQ(e->currentMoveI, 2);
    // A step by the input also selects the matching button, so the focus follows the direction
    // that was pushed.
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), e->btnNavigationNext->GetSceneObject());
    e->OnInputActionNavigate_Performed({-0.7f, 0});
    Settle();
    EXPECT_EQ(e->currentMoveI, 1);
    // Only the orientation changes and the same explorer stays open, so even a full push must now
    // be ignored at the moment of the input.
    Game::SetDeviceOrientation(Game::DeviceOrientation::Portrait);
    e->OnInputActionNavigate_Performed({1, 0});
    Settle();
    EXPECT_EQ(e->currentMoveI, 1) << "a phone in portrait steps only by its buttons";
}

TEST_F(LineExplorerTest, OpenedFromTheArrowOnEveryLineOfAGame) {
    OpenAnalysis("1. e4 e5 2. Nf3 *");
    // One row for each position, so three half-moves need four rows. The arrow shown at the end of
    // the game belongs to the third row, the position before Nf3.
    GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4 e7e5 g1f3", "e2e4"}, Row{"cp 30", "e7e5", 0, "e7e5 g1f3 b8c6", "e7e5"},
                  Row{"cp 30", "g1f3", 0, "g1f3 b8c6 f1b5", "g1f3"}, Row{"cp 25", "b8c6", -1, "b8c6", ""}});
    ASSERT_EQ(ArrowCount(), 1);
    // The arrow's click opens the explorer on the line of the position before the last move.
    Board()->moveArrowsParent->GetChild(0)->GetComponent<rt::Button>()->RaiseClick();
    ASSERT_TRUE(AdvanceUntil([] { return PVLineExplorer::GetOpenedDialog() != nullptr; }, 3000));
    PVLineExplorer* e = PVLineExplorer::GetOpenedDialog();
    // The third row has cp 30 and the last one cp 25, so a title built from the position on the
    // board instead of the one before the move would differ here.
    EXPECT_EQ(e->txtTitle->text(), "Line explorer (score: cp 30)");
    ASSERT_EQ(e->plies.size(), 3u);
    Settle();
    e->btnNavigationLast->RaiseClick();
    EXPECT_EQ(Placement(e), Placement("r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3"));
}

TEST_F(LineExplorerTest, RefusedWhereThereIsNoLineBeforeTheLastMove) {
    struct Case {
        const char* name;
        const char* pgn;
        int plyToShow;  // -1: the last
        bool withLine;
    };
    // Ply numbers count from the standard start even if the game begins from a FEN. White to move
    // at move 12 gives (12 - 1) * 2 = 22, so 22 is the first position of the third game and
    // nothing precedes it. The last row stays at the end of its game but lacks the analysis of the
    // position before e5.
    const Case cases[] = {
        {"before the first move", "1. e4 e5 *", 0, true},
        {"after the first move", "1. e4 e5 *", 1, true},
        {"first position of a game from a FEN", "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 12\"]\n\n12. Kd2 Kd7 *", 22, true},
        {"no line for the position", "1. e4 e5 *", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAnalysis(c.pgn);
        if (c.withLine)
            GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4"}, Row{"cp 30", "e7e5", 0, "e7e5"}, Row{"cp 30", "", -1, ""}});
        else
            GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4"}, std::nullopt, Row{"cp 30", "", -1, ""}});
        if (c.plyToShow >= 0) {
            UIInteractionsPlay::GoToPly(c.plyToShow);
            WaitIdle();
        }
        // Taken after the navigation, so it holds the shown position that a refused call has to
        // leave alone.
        const size_t before = Shown();
        Scene()->ShowLineExplorer();
        Frames(3);
        EXPECT_EQ(PVLineExplorer::GetOpenedDialog(), nullptr);
        EXPECT_EQ(Shown(), before) << "nothing taken back";
        Snackbar* bar = Scene()->portrait_snackbar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetText()->text(), "Not available during the first move.");
        // Leaves the scene so that the next row begins with a new one, without this row's snackbar
        // or analysis.
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
}

}  // namespace
