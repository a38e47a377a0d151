// The board view inside the play scene: a game played by clicks, and rebuilds between portrait
// and landscape that carry the board's state over.
#include "PlayFixture.h"
#include "ScreenshotFixture.h"

#include "play/Chessboard2D.h"
#include "play/PGNExplorer.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"


namespace {

using playtest::PlayFixture;

// Plays moves by clicks in the running play scene and checks that the board, the move line and the
// capture panels follow the game. TurnTo changes the screen's orientation and waits until the
// scene has put a new board in place of the old one, so the second test can compare the new board
// with the state set before the turn. Board() has to be read again after a turn, because a pointer
// kept from before belongs to the replaced board.
class BoardInScene : public PlayFixture {
protected:
    static void Shoot(const std::string& name) { testshot::ShootWithRealFont(name, "board"); }
    static int RowCount(PlayerStats* panel) {
        int n = 0;
        for (auto* child : panel->capturedPiecesParent->Children()) n += !child->IsDestroyed();
        return n;
    }
    // The rebuild is awaited, not assumed: up to 200 steps of 10 until Board() returns another
    // pointer. A failed ASSERT leaves only this helper, so the loop in the test below wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    void TurnTo(bool landscape) {
        Chessboard* before = Board();
        rt::Screen::SetSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        Game::SetDeviceOrientation(landscape ? Game::DeviceOrientation::Landscape : Game::DeviceOrientation::Portrait);
        Scene()->OnDeviceOrientationChanged();
        for (int t = 0; t < 2000 && Board() == before; t += 10) Advance(10);
        ASSERT_NE(Board(), before);
        Frames(2);
    }
};

TEST_F(BoardInScene, AGamePlayedByClicksAnimatesAndFillsTheLineCapturesAndBalance) {
    StartOneScreen(std::nullopt, 300);
    ClickSquare("e2");
    ClickSquare("e4");
    Frames(2);
    EXPECT_GT(Animations::CntActiveAnimations(), 0) << "the pawn slides";
    // The piece is already registered on e4 while its slide is still running.
    EXPECT_EQ(Board()->GetPiece("e4")->GetSquareLabel(), "e4");
    for (int t = 0; t < 2000 && (Animations::CntActiveAnimations() > 0 || LockCount() != 1); t += 10) Advance(10);
    PlayUserMove("d7", "d5");
    PlayUserMove("e4", "d5");
    PlayUserMove("d8", "d5");
    ASSERT_NE(Board()->GetPGNExplorer(), nullptr);
    EXPECT_EQ(Board()->GetPGNExplorer()->GetTextWithoutSelectedMove(), "1.e4 d5   2.exd5 Qxd5");
    EXPECT_EQ(RowCount(PlayerStats::WhitePanel()), 1);
    EXPECT_EQ(RowCount(PlayerStats::BlackPanel()), 1);
    PlayUserMove("b1", "c3");
    PlayUserMove("d5", "a2");
    PlayUserMove("a1", "a2");
    EXPECT_EQ(RowCount(PlayerStats::WhitePanel()), 2) << "a pawn and the queen";
    // White took a pawn on d5 and the queen on a2, 1 + 9 = 10, and Black took two pawns, so 10 - 2
    // = +8. The side that is behind shows an empty text, not -8.
    EXPECT_EQ(PlayerStats::WhitePanel()->capturedPiecesBalance->text(), "+8") << "a queen and a pawn against two pawns";
    EXPECT_EQ(PlayerStats::BlackPanel()->capturedPiecesBalance->text(), "");
    ChessRules& rules = Rules();
    for (const auto& label : ChessRules::SQUARE_LABELS)
        EXPECT_EQ(rules.Get(label).has_value(), Board()->GetPiece(label) != nullptr) << label;
    Shoot("scene-portrait-after-captures");
}

TEST_F(BoardInScene, TurningBetweenPortraitAndLandscapeKeepsTheBoardsState) {
    StartOneScreen(std::nullopt, 300);
    PlayUserMove("e2", "e4");
    PlayUserMove("f7", "f6");
    // With the f-pawn gone from f7 the diagonal h5-g6-f7-e8 is open, so this move gives check. It
    // leaves both a last move and a checked square to carry over.
    PlayUserMove("d1", "h5");
    ASSERT_TRUE(Rules().in_check());
    // An index in range is applied without being stored in PlayerPrefs, so the new boards can't
    // pick up 5 from there.
    Board()->ChangeDesign(5);
    Board()->RotateBoard(Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
    Board()->AddPremove(ChessRules::getValueForSquareLabel("g7"), ChessRules::getValueForSquareLabel("g6"));
    Board()->AddMoveArrow("g7", "g6");
    const std::string line = Board()->GetPGNExplorer()->GetTextWithoutSelectedMove();
    for (bool landscape : {true, false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        ASSERT_NO_FATAL_FAILURE(TurnTo(landscape));
        Chessboard* b = Board();
        EXPECT_EQ(b->GetCurrentDesignIndex(), 5);
        EXPECT_EQ(b->GetBoardRotation(), Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
        ASSERT_EQ(b->lastMoveSquares.size(), 2u);
        EXPECT_EQ(b->lastMoveSquares[0]->GetSquareLabel(), "d1");
        EXPECT_EQ(b->lastMoveSquares[1]->GetSquareLabel(), "h5");
        ASSERT_TRUE(b->checkedSquare);
        EXPECT_EQ(b->checkedSquare->GetSquareLabel(), "e8");
        EXPECT_EQ(b->GetPremove(), std::make_pair(ChessRules::getValueForSquareLabel("g7"),
                                                  ChessRules::getValueForSquareLabel("g6")));
        ASSERT_NE(b->GetPGNExplorer(), nullptr);
        EXPECT_EQ(b->GetPGNExplorer()->GetTextWithoutSelectedMove(), line);
        // The label's own text holds markup; without its tags it must read the same as the line.
        EXPECT_EQ(rt::RichText::StripTags(b->GetPGNExplorer()->content->text()), line);
        // The board fits its side of the screen and is square.
        auto* b2 = dynamic_cast<Chessboard2D*>(b);
        ASSERT_NE(b2, nullptr);
        EXPECT_NEAR(b2->boardSize, landscape ? 1080 : 1080, 1);
    }
    Shoot("scene-landscape-turned-blue");
    TurnTo(false);
    Shoot("scene-portrait-turned-blue");
}

}  // namespace
