// A mate-in-2 puzzle played by clicks: its stored replies, the find-the-mate line once per scene,
// the solved mark and the box's NEXT and QUIT; a wrong line fails at the fifth half-move.
#include "PlayFixture.h"

#include "core/Puzzles.h"
#include "ui/Snackbar.h"

namespace {

using playtest::PlayFixture;

class PuzzleTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        puzzle_.id = 42;
        puzzle_.fen = "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1";
        puzzle_.pv = "a2a7 h8g8 b1b8";
        puzzle_.whiteWins = true;
        Puzzles::currentPuzzle = puzzle_;
    }
    void TearDown() override {
        Puzzles::currentPuzzle.reset();
        PlayFixture::TearDown();
    }
    void StartPuzzle() {
        StartFromMenu([&] { return GameData::StartPuzzle(PieceColors::WHITE, 2, puzzle_.fen); });
    }
    static std::string Status() {
        Snackbar* bar = Scene()->portrait_snackbar();
        return bar && bar->IsVisible() && bar->GetText() ? bar->GetText()->text() : std::string();
    }
    bool WaitForReply(size_t history) {
        return AdvanceUntil([&] { return Rules().getHistory().size() == history && LockCount() == 1 && !Scene()->processingMove; });
    }
    Puzzle puzzle_;
};

TEST_F(PuzzleTest, TheStoredLineAnswersAndTheMateIsMarkedSolved) {
    StartPuzzle();
    EXPECT_EQ(Status(), "Find the checkmate in 2 moves.");
    PlayUserMove("a2", "a7");
    ASSERT_TRUE(WaitForReply(2));
    EXPECT_EQ(Rules().getHistory()[1].move.to, ChessRules::getValueForSquareLabel("g8"));
    PlayUserMove("b1", "b8");
    ASSERT_TRUE(Rules().in_checkmate());
    ASSERT_TRUE(AdvanceUntil([] { return TopMessageBox() != nullptr; }, 3000));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: Puzzles | solved, lvl"));
    EXPECT_EQ(TopMessageText(), "Checkmate, you win!");
    EXPECT_EQ(Scene()->GetGameOverButtonKeys(),
              (std::vector<std::string>{"message.gameOver.btnNext", "message.gameOver.btnQuit"}));

    // The next puzzle in this scene does not ask again.
    TopMessageBox()->OnBtnClose_Clicked().Detach();
    Advance(500);
    auto again = GameData::StartPuzzle(PieceColors::WHITE, 2, puzzle_.fen);
    ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }));
    Scene()->StartGame(true).Detach();
    ASSERT_TRUE(AdvanceUntil([] { return Scene()->gameStarted; }));
    Advance(500);  // the fade of the old line
    EXPECT_NE(Status(), "Find the checkmate in 2 moves.");
}

TEST_F(PuzzleTest, AWrongLineFailsAtTheFifthHalfMove) {
    Chess::Chess::GetInstance().Init();
    StartPuzzle();
    // Off the stored line the computer searches at full strength.
    PlayUserMove("g1", "f2");
    ASSERT_TRUE(WaitForReply(2));
    PlayUserMove("f2", "e3");
    ASSERT_TRUE(WaitForReply(4));
    EXPECT_TRUE(Scene()->gameStarted);
    const std::string from = Rules().Get("e3") ? "e3" : "a2";
    const std::string to = from == "e3" ? "d3" : "a3";
    ASSERT_FALSE(Rules().in_check());
    PlayUserMove(from, to);
    ASSERT_FALSE(Rules().in_checkmate());
    EXPECT_EQ(Status(), "Nope, try again!");
    EXPECT_EQ(Scene()->portrait_snackbar()->CurrentlyShownMessageTag(), "puzzle-try-again");
    EXPECT_FALSE(Scene()->gameStarted);
    EXPECT_EQ(GameData::GetState(), GameStates::ENDED);
    Advance(3000);
    EXPECT_EQ(Rules().getHistory().size(), 5u);  // no reply follows
    EXPECT_EQ(LockCount(), 1);
}

}  // namespace
