// Square markers, premoves and move arrows.
#include "BoardFixture.h"
#include "runtime/input/EventSystem.h"

namespace {

// Drives a board through its marker calls and reads the result back from the square flags, the
// overlay material, the stored premove pair and the children of the arrow parent. Markers on one
// square are independent flags that can be set together; the overlay shows just the strongest one,
// so removing it uncovers the next. A frame is run after removals before objects are counted.
// Calls naming a square that does not exist must log an error and leave the earlier markers as
// they were.
class BoardMarkers : public BoardFixture {
protected:
    // The marker calls take values of the form row * 16 + column, with row 0 at the eighth rank:
    // e4 is 4 * 16 + 4 = 68.
    static int Value(const char* label) { return ChessRules::getValueForSquareLabel(label); }
    // Square controllers are looked up by a dense index from 0 to 63, not by the value above: e4
    // is 4 * 8 + 4 = 36. Mixing the two numberings would address another square or none.
    SquareController* Sq(Chessboard& b, const char* label) {
        return b.GetSquareController(ChessRules::getIndexForSquareLabel(label));
    }
    // Every object under the board, so a test can see that markers make none.
    static int CountObjects(rt::SceneObject* o) {
        // Starts at 1 for the object itself, so a leaf counts as 1 and the recursion adds whole
        // subtrees.
        int n = 1;
        for (auto* c : o->Children()) n += CountObjects(c);
        return n;
    }
};

TEST_F(BoardMarkers, RepositionKeepsLastMoveCheckAndPremoveAndDropsPossibleMoves) {
    auto* board = MakeBoard([](int) {});
    board->PlaceLastMoveMarkers(Value("e2"), Value("e4"));
    board->MarkCheckedKing("e8");
    board->AddPremove(Value("d7"), Value("d5"));
    board->AddPossibleMoveMarker(Value("g1"));
    board->AddPossibleMoveMarker(Value("f3"));
    // All markers are set before this call, so the checks below show what survives a new position.
    // Possible moves belong to the old position and go; last move, check and premove stay.
    board->RepositionPieces("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_TRUE(Sq(*board, "e2")->isLastMove);
    EXPECT_TRUE(Sq(*board, "e4")->isLastMove);
    EXPECT_TRUE(Sq(*board, "e8")->isChecked);
    EXPECT_TRUE(Sq(*board, "d7")->isPreMove);
    EXPECT_TRUE(Sq(*board, "d5")->isPreMove);
    EXPECT_FALSE(Sq(*board, "f3")->isPossibleMove);
    EXPECT_FALSE(Sq(*board, "g1")->isPossibleMove);
    EXPECT_TRUE(board->possibleMoveSquares.empty());
    EXPECT_EQ(board->GetPremove(), std::make_pair(Value("d7"), Value("d5")));
    EXPECT_TRUE(Sq(*board, "e4")->GetSquareOverlay()->ActiveSelf());
    EXPECT_FALSE(Sq(*board, "f3")->GetSquareOverlay()->ActiveSelf());
}

TEST_F(BoardMarkers, TheOverlayShowsTheFirstMarkerThatAppliesAndMakesNoObjects) {
    auto* board = MakeBoard([](int) {});
    const auto& m = board->GetCurrentBoardDesignMaterials();
    SquareController* e4 = Sq(*board, "e4");
    // An inactive overlay is reported as null, which lets the last step expect "no marker" in the
    // same comparison as the materials.
    auto overlay = [&]() -> std::shared_ptr<BoardMaterial> {
        if (!e4->GetSquareOverlay()->ActiveSelf()) return nullptr;
        return e4->CurrentMarkerMaterial();
    };
    Frame();
    // The baseline is taken after a frame, as is the count at the end, so both see a settled tree.
    // Markers therefore have to reuse the overlay that each square already has.
    const int objects = CountObjects(board->GetSceneObject());
    struct Step {
        const char* name;
        std::function<void()> act;
        std::shared_ptr<BoardMaterial> expected;
    };
    // The steps build on one another and their order matters. The first five add a stronger marker
    // on e4 each time, up to hover; the other five take them off from the top, so the flags
    // underneath must have been kept all along.
    const Step steps[] = {
        {"last move", [&] { board->PlaceLastMoveMarkers(Value("e2"), Value("e4")); }, m.squareMaterialLastMove},
        {"premove over last move", [&] { board->AddPremove(Value("e4"), -1); }, m.squareMaterialPremove},
        {"possible move over premove", [&] { board->AddPossibleMoveMarker(Value("e4")); }, m.squareMaterialPossibleMove},
        {"checked over possible move", [&] { board->MarkCheckedKing("e4"); }, m.squareMaterialChecked},
        {"hovered over all", [&] { e4->MarkSquare_Hovered(); }, m.materialHoveredSquare},
        {"hover leaves: checked again", [&] { e4->UnmarkSquare_Hovered(); }, m.squareMaterialChecked},
        {"check gone: possible move", [&] { board->UnmarkCheckedKing(); }, m.squareMaterialPossibleMove},
        {"possible moves gone: premove", [&] { board->RemovePossibleMoveMarkers(); }, m.squareMaterialPremove},
        {"premove gone: last move", [&] { board->RemovePremove(); }, m.squareMaterialLastMove},
        {"nothing", [&] { board->RemoveLastMoveMarkers(); }, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(overlay(), step.expected);
        // The square itself always shows its bare material.
        auto* image = e4->GetSceneObject()->GetComponent<rt::Image>();
        // A textured material is drawn with a white tint, which leaves the texture's colours
        // unchanged; a plain one puts its own colour on the image.
        EXPECT_EQ(image->color, e4->originalMaterial->texture ? rt::Color::White() : e4->originalMaterial->color);
    }
    Frame();
    EXPECT_EQ(CountObjects(board->GetSceneObject()), objects);
    EXPECT_EQ(board->GetPremove(), std::make_pair(-1, -1));
}

TEST_F(BoardMarkers, APremoveFromSquareAloneIsMarkedAndRemoved) {
    auto* board = MakeBoard([](int) {});
    // A target of -1 means that only the from-square has been chosen yet. The later call with the
    // same from-square completes the premove, and one removal clears both squares.
    board->AddPremove(Value("g1"), -1);
    EXPECT_TRUE(Sq(*board, "g1")->isPreMove);
    EXPECT_EQ(board->GetPremove(), std::make_pair(Value("g1"), -1));
    board->AddPremove(Value("g1"), Value("f3"));
    EXPECT_TRUE(Sq(*board, "f3")->isPreMove);
    board->RemovePremove();
    EXPECT_FALSE(Sq(*board, "g1")->isPreMove);
    EXPECT_FALSE(Sq(*board, "f3")->isPreMove);
    EXPECT_EQ(board->GetPremove(), std::make_pair(-1, -1));
}

TEST_F(BoardMarkers, LabelsAndValuesThatAreNoSquareAreLoggedAndIgnored) {
    auto* board = MakeBoard([](int) {});
    // Valid markers of three kinds are set first, so that a rejected call which cleared or half
    // replaced them would show up in the loop.
    board->PlaceLastMoveMarkers(Value("e2"), Value("e4"));
    board->MarkCheckedKing("e1");
    board->AddPremove(Value("a2"), Value("a3"));
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* log;
    };
    // One bad square rejects the whole call: the last move 8 to 68 has a valid target, yet e2
    // stays marked. 8 is column 8 of row 0, just past h8, and 120 is column 8 of row 7, just past
    // h1. As a premove target -1 is allowed, but not as a last-move square.
    const Case cases[] = {
        {"arrow from z9", [&] { board->AddMoveArrow("z9", "e4"); }, "Chessboard.AddMoveArrow(): no such square: z9, e4"},
        {"arrow to nothing", [&] { board->AddMoveArrow("e2", ""); }, "Chessboard.AddMoveArrow(): no such square: e2, "},
        {"check on i1", [&] { board->MarkCheckedKing("i1"); }, "Chessboard.MarkCheckedKing(): no such square: i1"},
        {"last move off the board", [&] { board->PlaceLastMoveMarkers(8, Value("e4")); },
         "Chessboard.PlaceLastMoveMarkers(): no such square: 8, 68"},
        {"last move of -1", [&] { board->PlaceLastMoveMarkers(-1, -1); },
         "Chessboard.PlaceLastMoveMarkers(): no such square: -1, -1"},
        {"premove to 200", [&] { board->AddPremove(Value("b2"), 200); }, "Chessboard.AddPremove(): no such square: 97, 200"},
        {"premove from 120", [&] { board->AddPremove(120, -1); }, "Chessboard.AddPremove(): no such square: 120, -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, c.log));
        // What was shown before stays.
        EXPECT_TRUE(Sq(*board, "e2")->isLastMove);
        EXPECT_TRUE(Sq(*board, "e1")->isChecked);
        EXPECT_EQ(board->GetPremove(), std::make_pair(Value("a2"), Value("a3")));
        EXPECT_EQ(board->moveArrowsParent->ChildCount(), 0);
    }
    // 64 is the first index past h1, which is 63.
    EXPECT_EQ(board->GetSquareController(64), nullptr);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "GetSquareController() called for invalid index: 64"));
}

TEST_F(BoardMarkers, ArrowsPointFromSquareToSquareAndAPromotionHintIsTranslucent) {
    auto* board = MakeBoard([](int) {}, "4k3/1P6/8/8/8/8/4P3/1N2K3 w - - 0 1");
    struct Case {
        const char* from;
        const char* to;
        float angle;
        float squares;
    };
    // Angles are counter-clockwise from straight up. From b1 to c3 is one file right and two ranks
    // up, so the turn is -atan(1/2) = -26.57 degrees and the length sqrt(1 + 4) squares, from
    // centre to centre.
    const Case cases[] = {{"e2", "e4", 0, 2},
                          {"b1", "c3", -26.57f, std::sqrt(5.0f)},
                          {"e4", "e2", 180, 2},
                          {"a1", "h1", -90, 7},
                          {"h1", "a8", 45, 7 * std::sqrt(2.0f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + c.to);
        board->RemoveMoveArrows();
        // Lets the removed arrow leave the parent, so that the count of 1 and child 0 below refer
        // to the new arrow.
        Frame();
        board->AddMoveArrow(c.from, c.to);
        ASSERT_EQ(board->moveArrowsParent->ChildCount(), 1);
        auto* arrow = rt::RectOf(board->moveArrowsParent->GetChild(0));
        EXPECT_NEAR(arrow->localRotationZ(), c.angle, 0.01);
        EXPECT_NEAR(arrow->rect().height, c.squares * board->squareSize, 1e-3);
        const int v = ChessRules::getValueForSquareLabel(c.from);
        // The arrow is anchored at the centre of its from-square, with y running down as negative
        // numbers. For e2, value 100, that is 4.5 squares across and -6.5 squares down.
        EXPECT_NEAR(arrow->anchoredPosition().x, board->squareSize * (v % 16 + 0.5f), 1e-3);
        EXPECT_NEAR(arrow->anchoredPosition().y, -board->squareSize * (v / 16 + 0.5f), 1e-3);
        // Without a click callback an arrow takes no pointer hits.
        for (auto* g : arrow->GetSceneObject()->GetComponentsInChildren<rt::Graphic>()) EXPECT_FALSE(g->raycastTarget);
    }
    board->RemoveMoveArrows();
    Frame();
    // The hint looks like a piece and names b8 as its square, but must not enter the piece list or
    // the square lookup, where it would pass for a real queen.
    const size_t piecesBefore = board->pieces.size();
    int clicks = 0;
    board->AddMoveArrow("b7", "b8", PieceTypes::QUEEN, ChessRules::WHITE, [&] { ++clicks; });
    ASSERT_TRUE(board->promotionHint);
    EXPECT_EQ(board->promotionHint->GetType(), PieceTypes::QUEEN);
    EXPECT_EQ(board->promotionHint->GetSquareLabel(), "b8");
    EXPECT_EQ(board->promotionHint->GetComponent<rt::Image>()->color.a, 0.5f);
    EXPECT_EQ(board->pieces.size(), piecesBefore);
    EXPECT_EQ(board->GetPiece("b8"), nullptr);
    // With a callback the same arrow does take the pointer, unlike those in the loop above.
    rt::InputSystem::ClickAt(CenterOf(board->moveArrowsParent->GetChild(0)));
    EXPECT_EQ(clicks, 1);
    // This copy of the handle follows the object's life: it turns false as soon as the arrows are
    // removed, before the next frame, while the arrow parent's children are counted only after it.
    auto hint = board->promotionHint;
    board->RemoveMoveArrows();
    EXPECT_FALSE(hint);
    Frame();
    EXPECT_EQ(board->moveArrowsParent->ChildCount(), 0);
    // A pawn "promotion" or no colour gives no hint.
    board->AddMoveArrow("b7", "b8", PieceTypes::PAWN, ChessRules::WHITE);
    board->AddMoveArrow("b7", "b8", PieceTypes::ROOK, std::nullopt);
    EXPECT_FALSE(board->promotionHint);
}

}  // namespace
