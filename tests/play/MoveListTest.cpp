// The move line beside the board and the move table of the game controls.
#include "BoardFixture.h"

#include "play/PGNExplorer.h"
#include "play/PGNExplorerTree.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Toggle.h"

namespace {

// Fixture for both move displays. The moves come from real rules objects, so their SANs are those
// of a played game and not hand-written strings.
class MoveList : public BoardFixture {
protected:
    // The moves of a game played from a position, with their SANs.
    static std::vector<Move> Play(ChessRules& rules, const std::vector<std::pair<const char*, const char*>>& moves) {
        std::vector<Move> out;
        for (auto [from, to] : moves) {
            auto m = rules.getMove(from, to, std::nullopt, true);
            EXPECT_TRUE(m) << from << to;
            if (!m) break;
            rules.make_move(*m, false);
            out.push_back(*m);
        }
        return out;
    }
    // Every call makes a new container, so two lines can stand side by side, as the copying test
    // needs.
    PGNExplorer* Line() {
        rt::SceneObject* box = Container(900, 80, 0, 0);
        return PGNExplorer::Create(box, 40);
    }
};

// The steps act on one line and build on each other, so their order cannot be changed. The number
// checked is that of the move the next half-move belongs to: 1 after 1.e4, since Black has yet to
// answer, 2 after 1...e5, and still 2 after 2.Nf3. Undoing walks the same numbers back, and stays
// at 1 on an empty line.
TEST_F(MoveList, AddingAndRemovingPliesKeepsTheLineAndTheNextMoveNumber) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    auto moves = Play(rules, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}});
    PGNExplorer* line = Line();
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* text;
        int nextMove;
    };
    const Step steps[] = {
        {"1.e4", [&] { line->AddPly(moves[0], true); }, "1.e4", 1},
        {"1... e5", [&] { line->AddPly(moves[1], true); }, "1.e4 e5", 2},
        {"2.Nf3 after the separator", [&] { line->AddPly(moves[2], true); }, "1.e4 e5   2.Nf3", 2},
        {"undo Nf3", [&] { line->RemoveLastPly(true); }, "1.e4 e5", 2},
        {"undo e5", [&] { line->RemoveLastPly(true); }, "1.e4", 1},
        {"undo e4", [&] { line->RemoveLastPly(true); }, "", 1},
        {"nothing left to undo", [&] { line->RemoveLastPly(true); }, "", 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // The stored text and the displayed text are both checked; with nothing selected they must
        // be equal.
        EXPECT_EQ(line->GetTextWithoutSelectedMove(), s.text);
        EXPECT_EQ(line->content->text(), s.text);
        EXPECT_EQ(line->GetCurrentMoveNumber(), s.nextMove);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "PGNExplorer.RemoveLastPly(): already on first move!"));
}

TEST_F(MoveList, ALineStartingWithBlackAndItsHighlights) {
    ChessRules rules;
    // The position has Black to move at move 5, so the line opens with the number and dots in
    // place of White's move. The three moves are then 5...Nf6, 6.c4 and 6...e6.
    rules.load(std::string("rnbqkbnr/pppppppp/8/8/3P4/5N2/PPP1PPPP/RNBQKB1R b KQkq - 0 5"));
    auto moves = Play(rules, {{"g8", "f6"}, {"c2", "c4"}, {"e7", "e6"}});
    PGNExplorer* line = Line();
    // The first number is passed separately, as the list holds just the moves; that the line
    // starts with Black has to come from the first move itself.
    line->SetPlies(5, moves);
    EXPECT_EQ(line->GetTextWithoutSelectedMove(), "5.... Nf6   6.c4 e6");
    struct Case {
        const char* name;
        int moveNumber;
        size_t ply;
        const char* shown;
    };
    // The second number is an index into the moves played, so index 1 is 6.c4. The colour tag
    // encloses the SAN alone and leaves the move number and spacing outside.
    const Case cases[] = {
        {"Black's first move", 5, 0, "5.... <color=#ACFF78>Nf6</color>   6.c4 e6"},
        {"White's move", 6, 1, "5.... Nf6   6.<color=#ACFF78>c4</color> e6"},
        {"Black's move", 6, 2, "5.... Nf6   6.c4 <color=#ACFF78>e6</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->SetSelectedPly(c.moveNumber, moves[c.ply]);
        EXPECT_EQ(line->content->text(), c.shown);
    }
    // Clearing brings back the plain text, so selecting must not have altered what is stored.
    line->ClearSelectedPly();
    EXPECT_EQ(line->content->text(), "5.... Nf6   6.c4 e6");
}

TEST_F(MoveList, OnlyTheMoveAtItsPlaceIsHighlightedAndAMissingMoveEmptiesTheLine) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    // Nf3 is played twice, and moves 1 and 11 both exist: "1." must not be found inside "11.".
    std::vector<std::pair<const char*, const char*>> knights;
    // Each round is four half-moves that bring the knights home, so the same SANs keep recurring.
    // Five rounds make 20 half-moves, moves 1 to 10, and the extra Nf3 becomes White's 11th move
    // at index 20.
    for (int i = 0; i < 5; ++i) {
        knights.push_back({"g1", "f3"});
        knights.push_back({"g8", "f6"});
        knights.push_back({"f3", "g1"});
        knights.push_back({"f6", "g8"});
    }
    knights.push_back({"g1", "f3"});
    auto moves = Play(rules, knights);
    PGNExplorer* line = Line();
    line->SetPlies(1, moves);
    const std::string plain = line->GetTextWithoutSelectedMove();
    // The text "11.Nf3" has six characters, so this asserts that the line ends with it. The next
    // check relies on that when it cuts the last three characters to put the coloured SAN in their
    // place.
    ASSERT_EQ(plain.rfind("11.Nf3"), plain.size() - 6);
    line->SetSelectedPly(11, moves[20]);
    const std::string shown = line->content->text();
    EXPECT_EQ(shown, plain.substr(0, plain.size() - 3) + "<color=#ACFF78>Nf3</color>");
    // Index 4 is the fifth half-move, White's third move. The tag must start two characters after
    // the place where "3.Nf3" begins, just behind the number and its dot.
    line->SetSelectedPly(3, moves[4]);
    EXPECT_EQ(line->content->text().find("<color"), plain.find("3.Nf3") + 2);
    // The search resumes one character past the start of the first tag, so it cannot find that one
    // again, and any hit would be a second highlight.
    EXPECT_EQ(line->content->text().find("<color", plain.find("3.Nf3") + 3), std::string::npos) << "one highlight";

    // A move number that is not in the line: the line is emptied and the error logged; the
    // stored text stays, so clearing the selection shows it again.
    line->SetSelectedPly(12, moves[0]);
    EXPECT_EQ(line->content->text(), "");
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "PGNExplorer: couldn't find the move!"));
    EXPECT_EQ(line->GetTextWithoutSelectedMove(), plain);
    line->ClearSelectedPly();
    EXPECT_EQ(line->content->text(), plain);
    EXPECT_EQ(line->scrollbar->horizontalNormalizedPosition(), 0);
    // A black move asked for in a move that has none yet.
    line->SetSelectedPly(11, moves[1]);
    EXPECT_EQ(line->content->text(), "");
}

// AddPly on a line whose object has been destroyed logs a message and stores nothing. The frames
// at the end outlast the delayed scroll, which the long-line test sees finished within eight, so
// late work touching the destroyed object would show up here.
TEST_F(MoveList, ALineWhoseObjectIsGoneReportsInsteadOfFailing) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    auto moves = Play(rules, {{"e2", "e4"}});
    PGNExplorer* line = Line();
    rt::SceneObject::Destroy(line->GetSceneObject());
    line->AddPly(moves[0], true);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "FIX"));
    EXPECT_TRUE(line->GetPlies().empty());
    Frames(10);
}

TEST_F(MoveList, ALongLineScrollsToItsEndATenthOfASecondLaterAndCopiesToANewBoard) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    std::vector<Move> moves;
    // Each round returns to the same placement of pieces, so the same four moves can be played
    // again on the same rules. Eight rounds give 32 half-moves, enough to make the line wider than
    // its box.
    for (int i = 0; i < 8; ++i) {
        auto more = Play(rules, {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}});
        moves.insert(moves.end(), more.begin(), more.end());
    }
    PGNExplorer* line = Line();
    for (size_t i = 0; i < moves.size(); ++i) line->AddPly(moves[i], true);
    Frame();
    // The scroll is put back to the start so that the movement seen next comes from the move added
    // after it. After three frames it must not have jumped yet, and after eight it must be at the
    // end.
    line->scrollbar->SetHorizontalNormalizedPosition(0);
    line->AddPly(*rules.getMove("g1", "f3", std::nullopt, true), true);
    Frames(3);
    EXPECT_LT(line->scrollbar->horizontalNormalizedPosition(), 0.5f);
    Frames(5);
    EXPECT_NEAR(line->scrollbar->horizontalNormalizedPosition(), 1, 1e-3);
    // A new board's line takes the old one's moves.
    PGNExplorer* copy = Line();
    copy->CopyPropertiesFrom(line);
    EXPECT_EQ(copy->GetTextWithoutSelectedMove(), line->GetTextWithoutSelectedMove());
    EXPECT_EQ(copy->GetPlies().size(), moves.size() + 1);
    // Copying from itself or from null must leave the line as it is. A copy that cleared its own
    // moves before reading the source would lose all 33 here.
    copy->CopyPropertiesFrom(copy);
    copy->CopyPropertiesFrom(nullptr);
    EXPECT_EQ(copy->GetPlies().size(), moves.size() + 1);
}

// ---------------------------------------------------------------- move table

class RecordingTree : public PGNExplorerTree {
public:
    void OnBtnPlyClicked(int ply) override { clicked.push_back(ply); }
    std::vector<int> clicked;
};

// Four half-moves from Black's fifth move fill three rows: 5...Nf6, then 6.c4 e6, then 7.Nc3. The
// empty half of the first row shows dots on a button that cannot be pressed, while the empty half
// of the last row is switched off altogether.
TEST_F(MoveList, TheTableOfAGameStartingWithBlackAtMoveFive) {
    ChessRules rules;
    rules.load(std::string("rnbqkbnr/pppppppp/8/8/3P4/5N2/PPP1PPPP/RNBQKB1R b KQkq - 0 5"));
    Play(rules, {{"g8", "f6"}, {"c2", "c4"}, {"e7", "e6"}, {"b1", "c3"}});
    auto* tree = PGNExplorerTree::Create<RecordingTree>(Container(1000, 400), {1000, 400});
    tree->Init();
    tree->LoadGame(rules, "game-1", true);
    auto rows = tree->moveRowsParent->GetSceneObject()->Children();
    ASSERT_EQ(rows.size(), 3u);
    auto* first = rows[0]->GetComponent<PGNExplorerMoveRow>();
    EXPECT_EQ(first->txtMoveNumber->text(), "5.");
    EXPECT_EQ(first->txtWhiteMove->text(), "...");
    EXPECT_FALSE(first->btnWhiteMove->interactable());
    EXPECT_EQ(first->txtBlackMove->text(), "Nf6");
    auto* last = rows[2]->GetComponent<PGNExplorerMoveRow>();
    EXPECT_EQ(last->txtMoveNumber->text(), "7.");
    EXPECT_EQ(last->txtWhiteMove->text(), "Nc3");
    EXPECT_FALSE(last->btnBlackMove->GetSceneObject()->ActiveSelf());

    struct Case {
        int ply;
        rt::SceneObject* expected;
    };
    // Plies count from the start of the game and not from the first row: White's move n is ply
    // 2n-1 and Black's is 2n. Move 5 is thus plies 9 and 10, and 13 is 7.Nc3. Ply 8 lies before
    // the first row. Ply 15 would be move 8 in row index 3, one past the last, which gives the
    // logged error. Ply 9 still finds the button with the dots.
    const Case cases[] = {{0, nullptr},
                          {8, nullptr},
                          {9, first->btnWhiteMove->GetSceneObject()},
                          {10, first->btnBlackMove->GetSceneObject()},
                          {11, rows[1]->GetComponent<PGNExplorerMoveRow>()->btnWhiteMove->GetSceneObject()},
                          {12, rows[1]->GetComponent<PGNExplorerMoveRow>()->btnBlackMove->GetSceneObject()},
                          {13, last->btnWhiteMove->GetSceneObject()},
                          {15, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ply);
        EXPECT_EQ(tree->GetMoveGameObjectForPly(c.ply), c.expected);
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "GetMoveGameObjectForPly(): no such row: 3"));

    // A click on a move's button goes to that ply.
    rt::InputSystem::ClickAt(CenterOf(first->btnBlackMove->GetSceneObject()));
    EXPECT_EQ(tree->clicked, (std::vector<int>{10}));
}

// Here the game starts at move 1, so Black's move in the second row is ply 4. The same table is
// then coloured by two analyses, one of them for another game.
TEST_F(MoveList, AClickOnBlacksSecondMoveGoesToPlyFourAndJudgementsColourOnlyTheirGame) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    Play(rules, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}});
    auto* tree = PGNExplorerTree::Create<RecordingTree>(Container(1000, 400), {1000, 400});
    tree->Init();
    tree->LoadGame(rules, "game-2", true);
    auto* row2 = tree->moveRowsParent->GetSceneObject()->GetChild(1)->GetComponent<PGNExplorerMoveRow>();
    row2->btnBlackMove->RaiseClick();
    EXPECT_EQ(tree->clicked, (std::vector<int>{4}));

    using J = GameAnalysis::MOVE_JUDGEMENTS;
    // Makes an analysis with one line per judgement, in ply order: the line at index 0 belongs to
    // ply 1. The judgement is the field that varies; the rest are fixed fillers.
    auto analysis = [](const std::string& uuid, std::vector<std::optional<J>> judgements) {
        GameAnalysis a(uuid, {});
        for (auto j : judgements) a.plyLines.emplace_back(GameAnalysis::PlyLine("", 20, "cp 10", "", j, ""));
        return a;
    };
    // Read before any colouring, as the reference for buttons that must stay unchanged.
    const rt::Color before = row2->btnWhiteMove->colors.normalColor;
    // Four blunders would recolour the whole table, so an unchanged button shows that the game's
    // id is compared before the judgements are used.
    tree->ColorizeMoves(analysis("another-game", {J::BLUNDER, J::BLUNDER, J::BLUNDER, J::BLUNDER}));
    EXPECT_EQ(row2->btnWhiteMove->colors.normalColor, before);
    // The lines map to e4, e5, Nf3 and Nc6, the last without a judgement. Two more follow for
    // plies 5 and 6, which the table lacks: an absent line and a blunder. Both have to be passed
    // over without failing.
    GameAnalysis mine = analysis("game-2", {J::BEST, J::GOOD, J::INACCURACY, std::nullopt});
    mine.plyLines.push_back(std::nullopt);
    mine.plyLines.push_back(GameAnalysis::PlyLine("", 1, "cp 0", "", J::BLUNDER, ""));  // no such ply: skipped
    tree->ColorizeMoves(mine);
    auto* row1 = tree->moveRowsParent->GetSceneObject()->GetChild(0)->GetComponent<PGNExplorerMoveRow>();
    EXPECT_EQ(row1->btnWhiteMove->colors.normalColor, *rt::RichText::ParseHexColor("#558A27"));
    EXPECT_EQ(row1->btnBlackMove->colors.normalColor, *rt::RichText::ParseHexColor("#4A633E"));
    EXPECT_EQ(row2->btnWhiteMove->colors.normalColor, *rt::RichText::ParseHexColor("#797141"));
    EXPECT_EQ(row2->btnBlackMove->colors.normalColor, before) << "a line without judgement changes nothing";
}

// Covers the normal count and the case in which the row height is zero, which would otherwise end
// in a division by zero.
TEST_F(MoveList, TheRowCountFitsTheHeightAndStaysOneWhenRowsHaveNoHeight) {
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    Play(rules, {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}});
    auto* tree = PGNExplorerTree::Create(Container(1000, 400), {1000, 400});
    tree->LoadGame(rules, "g", true);
    tree->CalculateRowCount();
    // Integer division drops the part row: 400 / 84 gives 4, with 64 units left over.
    EXPECT_EQ(tree->GetRowCount(), 400 / 84);
    // Rows without height (a layout not yet settled): the retry half a second later still finds
    // 0 and keeps one row rather than dividing by it.
    tree->moveRowsParent->GetComponent<rt::GridLayoutGroup>()->cellSize = {460, 0};
    tree->CalculateRowCount();
    Advance(600);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "FIX THIS: moveRowHeight == 0"));
    // The earlier count of 4 must not survive either: the fallback sets the count to one.
    EXPECT_EQ(tree->GetRowCount(), 1);
}

}  // namespace
