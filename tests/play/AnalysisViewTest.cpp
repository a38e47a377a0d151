// The analysis view on hand-made analyses: the score bar and text, the judgement of the last
// move with the best alternative, books, and what server text can do to it.
#include "AnalysisFixture.h"

#include "platform/ChromeCast.h"

#include <atomic>
#include <climits>
#include <thread>

namespace {

using analysistest::AnalysisFixture;
using analysistest::Row;

// Gives the analysis view hand-made rows and checks what it makes of them: score text and bar,
// judgement, best move, arrow and book opening. The score belongs to the shown position, while
// judgement and arrow come from the row before it, where the last move was played. The tests
// therefore hand over one row per position, step or jump, and then read the view. Others follow
// the messages to a cast receiver and the lock around the game while the score line is refreshed.
class AnalysisViewTest : public AnalysisFixture {};

constexpr const char* kFoolsMate = "1. f3 e5 2. g4 Qh4# 0-1";

// The fool's mate as the server reads it: one line per position, the final one too.
std::vector<std::optional<Row>> FoolsMateRows() {
    // The fields are score, best move, judgement, line and played move. The row that plays g2g4
    // carries 4, a blunder, and appears when g4 is the last move; the final row has no move and so
    // -1 for its judgement.
    return {Row{"cp 50", "e2e4", 3, "e2e4 c7c6", "f2f3"}, Row{"cp -94", "e7e5", 0, "e7e5 b1c3", "e7e5"},
            Row{"cp -69", "e2e3", 4, "e2e3 b8c6 f1b5", "g2g4"}, Row{"mate -1", "d8h4", 0, "d8h4", "d8h4"},
            Row{"mate 0", "", -1, "", ""}};
}

TEST_F(AnalysisViewTest, MateScoresConvertInSixtyFourBits) {
    // A nearer mate counts for more: 1 gives 15384 and 2 gives 15383. Zero gives -15384, one
    // beyond the -15383 of -1. The two extremes are there because negating INT_MIN, for one, does
    // not fit in 32 bits.
    const struct {
        int mate;
        int cp;
    } cases[] = {{1, 15384}, {2, 15383}, {-1, -15383}, {0, -15384}, {INT_MAX, -2064872737}, {INT_MIN, 2064872738}};
    for (const auto& c : cases) EXPECT_EQ(ScenePlay::ConvertMateScoreToCP(c.mate), c.cp) << c.mate;
}

TEST_F(AnalysisViewTest, TheBarFollowsTheScoreOfTheShownPosition) {
    // A one-move game: the first position has White to move, the second Black.
    OpenAnalysis("1. e4 *");
    // The bar is as long as the board, 1080 pixels here. The inset is Black's share: 0 when White
    // is winning, the full length when Black is, and half for an even score.
    const float L = 1080;
    // A score of 3000 already fills the bar, so 4500 must give the same inset. "mate 0" carries no
    // sign, so the side to move decides: it is the one mated, and no score text is shown.
    const struct {
        std::string score;
        bool whiteToMove;
        float inset;
        std::string text;
    } cases[] = {
        {"cp 3000", true, 0, "score: <b>cp 3000</b>"},
        {"cp 4500", false, 0, "score: <b>cp 4500</b>"},
        {"cp -3000", true, L, "score: <b>cp -3000</b>"},
        {"cp 0", true, L / 2, "score: <b>cp 0</b>"},
        {"mate 0", true, L, ""},
        {"mate 0", false, 0, ""},
        {"mate 1", true, 0, "White mates in <b>1</b>"},
        {"mate -1", false, L, "Black mates in <b>1</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score + (c.whiteToMove ? " white to move" : " black to move"));
        // Steps only when the wrong side is to move. The game opens after e4 with Black to move,
        // so the first case goes back to the start.
        if (c.whiteToMove != Rules().isWhiteTurn()) {
            if (c.whiteToMove)
                Step([] { UIInteractionsPlay::BtnPrevMove_OnClick(true); });
            else
                Step([] { UIInteractionsPlay::BtnNextMove_OnClick(true); });
        }
        const Row row{c.score, "d2d4", 1, "d2d4", "e2e4"};
        // Both positions get the same row, so the score under test is shown whichever of them is
        // on the board.
        GiveAnalysis({row, row});
        EXPECT_EQ(ScoreText(), c.text);
        EXPECT_NEAR(BarInset(), c.inset, 1.0f);
        EXPECT_NEAR(BarInset(true), c.inset, 1.0f) << "the landscape bar is upright and as long as the board";
    }
}

TEST_F(AnalysisViewTest, JudgementBestMoveAndArrowOfEachPosition) {
    OpenAnalysis(kFoolsMate);
    GiveAnalysis(FoolsMateRows());
    // The final position: Black's mate was the best move, so no "is best"; mated side: no score.
    EXPECT_EQ(JudgementText(), "<color=#ACFF78><b>Qh4#</b> is the best move</color>");
    EXPECT_EQ(ScoreText(), "");
    EXPECT_NEAR(BarInset(), 1080, 1.0f);
    EXPECT_TRUE(OnlyArrowIs("d8", "h4"));

    // Turned to landscape: the new board shows the arrow again.
    rt::Screen::SetSize(1920, 1080);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Landscape);
    Scene()->OnDeviceOrientationChanged();
    Advance(400);
    EXPECT_TRUE(OnlyArrowIs("d8", "h4"));
    EXPECT_EQ(Scene()->landscape_analysisTXTBestMove->text(), "<color=#ACFF78><b>Qh4#</b> is the best move</color>");
    rt::Screen::SetSize(1080, 1920);
    Game::SetDeviceOrientation(Game::DeviceOrientation::Portrait);
    Scene()->OnDeviceOrientationChanged();
    Advance(400);

    Step([] { UIInteractionsPlay::BtnPrevMove_OnClick(true); });
    // After g4 the third row applies: judgement 4 and best move e2e3, written as e3. The score
    // already comes from the fourth row.
    EXPECT_EQ(JudgementText(), "<color=#FF4E4A><b>g4</b> is a blunder</color>\n<b>e3</b> is best");
    EXPECT_EQ(ScoreText(), "Black mates in <b>1</b>");
    EXPECT_TRUE(OnlyArrowIs("e2", "e3"));

    Step([] { UIInteractionsPlay::BtnFirstMove_OnClick(true); });
    EXPECT_EQ(JudgementText(), "");
    EXPECT_EQ(ArrowCount(), 0);
    EXPECT_EQ(ScoreText(), "score: <b>cp 50</b>");
}

TEST_F(AnalysisViewTest, LinesWithoutJudgementOrWithUnusableBestMoves) {
    OpenAnalysis("1. e4 e5 *");
    // The second row is Black's position after e4 and judges the reply e5. A best move that cannot
    // be read or played there loses its "is best" line and its arrow, but the judgement stays. In
    // the second case e2e4 fails because that pawn has already moved.
    const struct {
        const char* name;
        Row before;
        std::string judgement;
        bool arrow;
    } cases[] = {
        {"no judgement, no book", {"cp 20", "g8f6", -1, "g8f6"}, "<color=#C6C1B8><b>e5</b></color>\n<b>Nf6</b> is best", true},
        {"illegal best move", {"cp 20", "e2e4", 2, "e2e4"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
        {"best move too long", {"cp 20", "g8f6xx", 2, "g8f6"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
        {"no such square", {"cp 20", "g9f6", 2, "g8f6"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
        {"a king for a promotion", {"cp 20", "g8f6k", 2, "g8f6"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
        {"no such piece", {"cp 20", "g8f6x", 2, "g8f6"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
        {"markup for a move", {"cp 20", "<b>x", 2, "g8f6"}, "<color=#FFF178><b>e5</b> is an inaccuracy</color>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the arrow of the case before, so that the count below belongs to this case alone.
        Board()->RemoveMoveArrows();
        Frames(1);
        GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4"}, c.before, Row{"cp 25", "g1f3", 0, "g1f3"}});
        EXPECT_EQ(JudgementText(), c.judgement);
        EXPECT_EQ(ArrowCount(), c.arrow ? 1 : 0);
    }
}

TEST_F(AnalysisViewTest, AHalfMoveWithoutLinesShowsNothingForIt) {
    OpenAnalysis("1. e4 e5 *");
    // The shown position and the one before it have no row, so score, judgement and arrow all stay
    // empty.
    GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4"}, std::nullopt, std::nullopt});
    EXPECT_EQ(ScoreText(), "");
    EXPECT_EQ(JudgementText(), "");
    EXPECT_EQ(ArrowCount(), 0);
    // Fewer lines than positions: the last position has none.
    GiveAnalysis({Row{"cp 30", "e2e4", 0, "e2e4"}, Row{"cp 30", "e7e5", 0, "e7e5"}});
    EXPECT_EQ(ScoreText(), "");
    EXPECT_EQ(JudgementText(), "");
}

class AnalysisBookTest : public AnalysisFixture {
protected:
    // A game in the book for five half-moves, then out of it with two blunders.
    void CheckBook(const std::string& pgn) {
        OpenAnalysis(pgn);
        std::vector<std::optional<Row>> rows;
        // Rows inside the book are marked as blunders as well, which shows that the book takes
        // precedence over a judgement.
        for (int i = 0; i < 7; ++i) rows.push_back(Row{"cp 30", "d2d4", 4, "d2d4"});
        rows.push_back(Row{"cp -200", "", -1, ""});
        // The opening covers five half-moves. Its name contains markup on purpose: the view has to
        // show it as plain text and not format it.
        GiveAnalysis(rows, {IOpening{5, "e2e4 e7e5 g1f3 b8c6 f1b5", "1. e4 e5 2. Nf3 Nc6 3. Bb5", "Spanish <b>Game</b>"}});
        // At half-move 7 the book has ended, and d2d4 is playable for White, so it is named as the
        // better move.
        EXPECT_EQ(JudgementText(), "<color=#FF4E4A><b>Qe2</b> is a blunder</color>\n<b>d4</b> is best");
        UIInteractionsPlay::GoToPly(5);
        WaitIdle();
        EXPECT_EQ(JudgementText(), "<color=#C6C1B8><b>Bb5</b> BOOK</color>\nSpanish <lt>b>Game<lt>/b>");
        EXPECT_EQ(ArrowCount(), 0) << "no arrow for a book move";
        UIInteractionsPlay::GoToPly(2);
        WaitIdle();
        EXPECT_EQ(JudgementText(), "<color=#C6C1B8><b>e5</b> BOOK</color>\nSpanish <lt>b>Game<lt>/b>")
            << "a shorter line of the book";
        UIInteractionsPlay::GoToPly(6);
        WaitIdle();
        // The same best move is offered to Black at half-move 6, where it cannot be played, so
        // only the judgement remains.
        EXPECT_EQ(JudgementText(), "<color=#FF4E4A><b>a6</b> is a blunder</color>") << "d2d4 is no move for Black";
        EXPECT_EQ(ArrowCount(), 0);
    }
};

TEST_F(AnalysisBookTest, BookMovesShowTheOpeningInsteadOfAJudgement) {
    CheckBook("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Qe2 *");
}

TEST_F(AnalysisBookTest, AGameFromATaggedPgnShowsTheBookToo) {
    // The same game with header lines in front: the opening has to be found from the moves,
    // whatever tags precede them.
    CheckBook("[Event \"Club\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Qe2 *");
}

TEST_F(AnalysisViewTest, CastReceiverGetsTheAnalysisOnlyWhileConnected) {
    std::vector<std::string> sent;
    ChromeCast::SetMessageSink([&](const std::string& m) { sent.push_back(m); });
    // The cast interface is available, but no receiver is connected yet, so opening and analysing
    // the game must send nothing.
    ChromeCast::castAPIAvailable = true;
    OpenAnalysis(kFoolsMate);
    GiveAnalysis(FoolsMateRows());
    EXPECT_TRUE(sent.empty()) << "nothing without a receiver";

    ChromeCast::isConnected = true;
    // The position has not changed, so the refresh alone has to bring a new receiver up to date:
    // the arrow first, then the analysis.
    Scene()->UpdateScoreLine();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("placeMoveArrow"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("setMoveAnalysis"), std::string::npos) << sent[1];
    EXPECT_NE(sent[1].find("Qh4#"), std::string::npos) << sent[1];
    sent.clear();
    // Back at the start there is nothing to judge, so the receiver is told to hide the arrow first
    // and to clear the analysis last.
    Step([] { UIInteractionsPlay::BtnFirstMove_OnClick(true); });
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.front().find("hideMoveArrow"), std::string::npos) << sent.front();
    EXPECT_NE(sent.back().find("resetMoveAnalysis"), std::string::npos) << sent.back();
    sent.clear();
    Step([] { UIInteractionsPlay::BtnNextMove_OnClick(true); });
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.front().find("\"type\":\"move\""), std::string::npos) << "the played move first: " << sent.front();
    // The sink refers to the local list, so the cast state is reset before the list goes out of
    // scope.
    ChromeCast::ResetState();
}

// The score line takes the last move back and replays it to name the best move; a worker
// reading the game meanwhile must never see it taken back.
TEST_F(AnalysisViewTest, TheScoreLineNeverShowsOthersThePositionTakenBack) {
    OpenAnalysis(kFoolsMate);
    GiveAnalysis(FoolsMateRows());
    std::atomic<bool> stop{false};
    std::atomic<int> seenShort{0};
    std::thread reader([&] {
        while (!stop) {
            ChessRules& rules = GameData::GetChessRules();
            // The reader takes the lock as other users of the game must. A history of other than
            // four half-moves, three for example, would mean that the lock was released between
            // taking the mate back and replaying it.
            rules.Lock();
            if (rules.getHistory().size() != 4) ++seenShort;
            rules.ReleaseLock();
        }
    });
    // The many repetitions give the two threads ample chance to overlap.
    for (int k = 0; k < 3000; ++k) Scene()->UpdateScoreLine();
    // The flag has to be set before the join, as the reader loops until it sees it.
    stop = true;
    reader.join();
    EXPECT_EQ(seenShort.load(), 0);
    // The refreshes must also leave the shown position where it was.
    EXPECT_EQ(Shown(), 4u);
}

}  // namespace
