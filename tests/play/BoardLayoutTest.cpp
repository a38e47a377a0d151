// The 2D board's layout in its container, clicks and keyboard walks under every rotation,
// previews, and the choice of design.
#include "BoardFixture.h"

#include "runtime/input/EventSystem.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Toggle.h"

namespace {

using Rot = Chessboard::BoardRotation;

// Checks the 2D board on its own, without the play scene: its size and insets, how screen
// positions and directions map to square indexes, and how designs are loaded, chosen and stored.
// Squares are numbered row by row from a8 = 0 to h1 = 63, so e2 is 6 * 8 + 4 = 52, and turning the
// board changes where an index appears on screen, not the index itself. A board does nothing
// useful until Init has run in a container with a rectangle, and the delegate given to Init
// decides whether it is played on or is only a preview.
class BoardLayout : public BoardFixture {};

// The board takes the shorter side of its container and splits the rest evenly: in 400x700 it is
// 400 wide with (700 - 400) / 2 = 150 above and below. The insets are those of the whole board
// with its border, so left is 0 there although the squares start 1.6 further in.
TEST_F(BoardLayout, FitsTheWidthInPortraitAndTheHeightInLandscapeCentred) {
    struct Case {
        const char* name;
        float w, h;
        float boardSize, left, right, top, bottom;
    };
    const Case cases[] = {
        {"portrait 400x700", 400, 700, 400, 0, 0, 150, 150},
        {"landscape 900x500", 900, 500, 500, 200, 200, 0, 0},
        {"square", 640, 640, 640, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* board = Chessboard2D::Create(Container(c.w, c.h));
        board->Init(nullptr, nullptr, std::nullopt);
        ASSERT_TRUE(board->IsInitialized());
        EXPECT_FLOAT_EQ(board->boardSize, c.boardSize);
        EXPECT_FLOAT_EQ(board->borderSize, c.boardSize * 0.004f);
        EXPECT_NEAR(board->squareSize, (c.boardSize - 2 * c.boardSize * 0.004f) / 8, 1e-4);
        auto* area = board->squareArea.Get();
        EXPECT_FLOAT_EQ(area->offsetMin().x, c.left);
        // offsetMax is measured from the top-right corner and is negative when the area is inset,
        // hence the sign change for the right and top gaps.
        EXPECT_FLOAT_EQ(-area->offsetMax().x, c.right);
        EXPECT_FLOAT_EQ(-area->offsetMax().y, c.top);
        EXPECT_FLOAT_EQ(area->offsetMin().y, c.bottom);
        // The board goes with its container, so the next case is laid out without it.
        rt::SceneObject::Destroy(board->GetSceneObject()->Parent());
    }
    auto* board = Chessboard2D::Create(Container(400, 700));
    board->Init(nullptr, nullptr, std::nullopt);
    EXPECT_FLOAT_EQ(board->borderSize, 1.6f);
    // The border is 0.4 percent of the board on each side: 400 * 0.004 = 1.6, which leaves (400 -
    // 3.2) / 8 = 49.6 for a square.
    EXPECT_NEAR(board->squareSize, 49.6f, 1e-4);
}

// The container is offset by (100, 200) so that a click mapped without the container's position
// would land on a wrong square. A half turn sends index i to the place of 63 - i, so e2 (52)
// appears where d7 (11) was, at column 3, row 1.
TEST_F(BoardLayout, AClickReportsTheSquareUnderThePointerOnAnUnturnedAndATurnedBoard) {
    std::vector<int> clicked;
    rt::SceneObject* container = Container(400, 700, 100, 200);
    auto* board = Chessboard2D::Create(container);
    board->Init([&](int i) { clicked.push_back(i); }, nullptr, ChessRules::DEFAULT_FEN);
    // e2 on screen: column 4, row 6 from the top-left of the squares of an unturned board, and
    // column 3, row 1 of a turned one.
    const float s = board->squareSize, top = 200 + 150 + board->borderSize, left = 100 + board->borderSize;
    auto screenPoint = [&](int col, int row) {
        // Rows are counted from the top but screen points from the bottom, so y is taken from the
        // canvas height of 1920. For column 4, row 6 this gives x = 101.6 + 49.6 * 4.5 = 324.8 and
        // y = 1920 - (351.6 + 49.6 * 6.5) = 1246.
        return rt::Vector2{left + s * (col + 0.5f), 1920 - (top + s * (row + 0.5f))};
    };
    rt::InputSystem::ClickAt(screenPoint(4, 6));
    board->RotateBoard(Rot::WHITE_TOP_PIECES_FACING_TOP);
    rt::InputSystem::ClickAt(screenPoint(3, 1));
    board->RotateBoard(Rot::WHITE_TOP_PIECES_FACING_INWARDS);
    rt::InputSystem::ClickAt(screenPoint(4, 6));  // now d7
    EXPECT_EQ(clicked, (std::vector<int>{52, 52, 11}));
}

// The steps h and v are in screen directions, right and up positive, while from and the result are
// board indexes. Unturned, up takes 8 off the index and right adds 1; on a turned board both signs
// flip. Without endless a step too far stops on the last square of its line, so 9 up from e2 gives
// 52 - 6 * 8 = 4. With endless it comes back in on the same file or rank: 60 goes to 4, and 55 to
// 48.
TEST_F(BoardLayout, NavigateSquareIndexMovesInScreenDirectionsAndStopsAtEdges) {
    auto* board = MakeBoard([](int) {});
    struct Case {
        const char* name;
        Rot rotation;
        int from, h, v;
        bool endless;
        int expected;
    };
    const Case cases[] = {
        {"up from e2", Rot::BLACK_TOP_PIECES_FACING_TOP, 52, 0, 1, false, 44},
        {"up 3 from e2", Rot::BLACK_TOP_PIECES_FACING_INWARDS, 52, 0, 3, false, 28},
        {"up 9 from e2 stops on e8", Rot::BLACK_TOP_PIECES_FACING_TOP, 52, 0, 9, false, 4},
        {"down from e2", Rot::BLACK_TOP_PIECES_FACING_TOP, 52, 0, -1, false, 60},
        {"down from e1 stays", Rot::BLACK_TOP_PIECES_FACING_TOP, 60, 0, -1, false, 60},
        {"down from e1 wraps", Rot::BLACK_TOP_PIECES_FACING_TOP, 60, 0, -1, true, 4},
        {"right from e2", Rot::BLACK_TOP_PIECES_FACING_TOP, 52, 1, 0, false, 53},
        {"right from h2 stays", Rot::BLACK_TOP_PIECES_FACING_TOP, 55, 1, 0, false, 55},
        {"right from h2 wraps", Rot::BLACK_TOP_PIECES_FACING_TOP, 55, 1, 0, true, 48},
        {"left from a2 stays", Rot::BLACK_TOP_PIECES_FACING_TOP, 48, -1, 0, false, 48},
        {"turned: up from e2 goes to e1", Rot::WHITE_TOP_PIECES_FACING_TOP, 52, 0, 1, false, 60},
        {"turned: up from e1 stays", Rot::WHITE_TOP_PIECES_FACING_INWARDS, 60, 0, 1, false, 60},
        {"turned: down from e2 goes to e3", Rot::WHITE_TOP_PIECES_FACING_TOP, 52, 0, -1, false, 44},
        {"turned: right from e2 goes to d2", Rot::WHITE_TOP_PIECES_FACING_TOP, 52, 1, 0, false, 51},
        {"turned: left from e2 goes to f2", Rot::WHITE_TOP_PIECES_FACING_TOP, 52, -1, 0, false, 53},
        {"turned: right from a2 stays", Rot::WHITE_TOP_PIECES_FACING_TOP, 48, 1, 0, false, 48},
        {"turned: up and right from a8", Rot::WHITE_TOP_PIECES_FACING_TOP, 0, -2, 1, false, 10},
        {"diagonal, vertical first", Rot::BLACK_TOP_PIECES_FACING_TOP, 63, -1, 1, false, 54},
    };
    // The cases share one board, so the rotation is set anew for each. In the case from 0 with h =
    // -2 and v = 1 the board is turned, so the steps count as 2 columns and 1 row forward: 0 + 2 +
    // 8 = 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->RotateBoard(c.rotation);
        EXPECT_EQ(board->NavigateSquareIndex(c.from, c.h, c.v, c.endless), c.expected);
    }
}

TEST_F(BoardLayout, ArrowKeysWalkTheSquaresOfAnUnturnedAndATurnedBoard) {
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    Game::arrowKeyPressed = true;
    auto* board = MakeBoard([](int) {});
    for (Rot rotation : {Rot::BLACK_TOP_PIECES_FACING_TOP, Rot::WHITE_TOP_PIECES_FACING_TOP}) {
        SCOPED_TRACE(static_cast<int>(rotation));
        board->RotateBoard(rotation);
        // Marking e2 as hovered also selects its object in the event system, which gives the arrow
        // keys a square to start from.
        board->GetSquareController(52)->MarkSquare_Hovered();
        ASSERT_EQ(rt::EventSystem::currentSelectedGameObject(), board->GetSquareController(52)->GetSceneObject());
        const bool turned = rotation == Rot::WHITE_TOP_PIECES_FACING_TOP;
        struct Step {
            rt::KeyCode key;
            const char* unturned;
            const char* turnedLabel;
        };
        // The four keys walk a closed loop in both rotations, so each round ends on e2. The
        // squares' objects are named by their labels, which lets the name of the selected object
        // stand for the square.
        const Step steps[] = {{rt::KeyCode::UP_ARROW, "e3", "e1"},
                              {rt::KeyCode::RIGHT_ARROW, "f3", "d1"},
                              {rt::KeyCode::DOWN_ARROW, "f2", "d2"},
                              {rt::KeyCode::LEFT_ARROW, "e2", "e2"}};
        for (const auto& step : steps) {
            Tap(step.key);
            Frame();
            const std::string expected = turned ? step.turnedLabel : step.unturned;
            ASSERT_NE(rt::EventSystem::currentSelectedGameObject(), nullptr);
            EXPECT_EQ(rt::EventSystem::currentSelectedGameObject()->Name(), expected);
            // The focus is always visible: the selected square shows the hovered marker.
            EXPECT_EQ(board->GetHoveredSquare()->GetSquareLabel(), expected);
            EXPECT_TRUE(board->GetHoveredSquare()->isHovered);
        }
        // The next rotation marks e2 itself, so no marker from this round is left behind.
        board->GetHoveredSquare()->UnmarkSquare_Hovered();
    }
}

// Passing no delegate is what makes a board a preview; there is no separate switch for it. Its
// squares and pieces are there as usual, but its buttons are off and carry no explicit navigation
// links.
TEST_F(BoardLayout, APreviewHasNoLinksAndTakesNoClicks) {
    auto* board = MakeBoard(nullptr);
    EXPECT_FALSE(board->IsInteractable());
    for (auto& square : board->squares) {
        EXPECT_FALSE(square->GetButton()->interactable());
        EXPECT_NE(square->GetButton()->navigation.mode, rt::Navigation::Mode::EXPLICIT);
        EXPECT_FALSE(square->GetButton()->navigation.selectOnUp);
    }
    // The buttons really do nothing: a click on e2 reaches no delegate and selects nothing.
    rt::InputSystem::ClickAt(CenterOf(board->GetSquareController(52)->GetSceneObject()));
    EXPECT_EQ(rt::EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(BoardLayout, RotateBoardCyclesWithItsPieceTurnsAndLabelSets) {
    auto* board = MakeBoard([](int) {});
    struct Expect {
        Rot rotation;
        float boardTurn, whiteTurn, blackTurn;
        bool whiteTopLabels;
    };
    // The piece turns are local and add to the board's turn. With the board at 180, a piece turned
    // 180 stands upright again (360), and one left at 0 is upside down on screen. So under
    // WHITE_TOP_PIECES_FACING_INWARDS the white pieces at the top face down and the black ones at
    // the bottom face up.
    const Expect cycle[] = {{Rot::BLACK_TOP_PIECES_FACING_INWARDS, 0, 0, 180, false},
                            {Rot::WHITE_TOP_PIECES_FACING_TOP, 180, 180, 180, true},
                            {Rot::WHITE_TOP_PIECES_FACING_INWARDS, 180, 0, 180, true},
                            {Rot::BLACK_TOP_PIECES_FACING_TOP, 0, 0, 0, false}};
    for (const auto& e : cycle) {
        // With no argument RotateBoard goes on to the next rotation. The board starts in
        // BLACK_TOP_PIECES_FACING_TOP, so the fourth call brings it back to its start.
        board->RotateBoard(std::nullopt);
        SCOPED_TRACE(static_cast<int>(e.rotation));
        ASSERT_EQ(board->GetBoardRotation(), e.rotation);
        EXPECT_EQ(board->squareArea->localRotationZ(), e.boardTurn);
        EXPECT_EQ(rt::RectOf(board->GetPiece("e1")->GetSceneObject())->localRotationZ(), e.whiteTurn);
        EXPECT_EQ(rt::RectOf(board->GetPiece("e8")->GetSceneObject())->localRotationZ(), e.blackTurn);
        EXPECT_EQ(board->boardLabelsWhiteTopLetters->ActiveSelf(), e.whiteTopLabels);
        EXPECT_EQ(board->boardLabelsWhiteTopNumbers->ActiveSelf(), e.whiteTopLabels);
        EXPECT_EQ(board->boardLabelsBlackTopLetters->ActiveSelf(), !e.whiteTopLabels);
        EXPECT_EQ(board->boardLabelsBlackTopNumbers->ActiveSelf(), !e.whiteTopLabels);
        // Navigation is rebuilt for the new rotation: up from e2 is e3 unturned, e1 turned.
        auto up = board->GetSquareController(52)->GetButton()->navigation.selectOnUp;
        EXPECT_EQ(up->GetSceneObject()->Name(), e.whiteTopLabels ? "e1" : "e3");
    }
    // A piece created under rotation 1 is turned as the others are.
    board->RotateBoard(Rot::BLACK_TOP_PIECES_FACING_INWARDS);
    board->RepositionPieces("k7/8/8/8/8/8/8/7K w - - 0 1");
    EXPECT_EQ(rt::RectOf(board->GetPiece("a8")->GetSceneObject())->localRotationZ(), 180);
    EXPECT_EQ(rt::RectOf(board->GetPiece("h1")->GetSceneObject())->localRotationZ(), 0);
}

TEST_F(BoardLayout, ABoardWithoutAContainerRefusesToInitialise) {
    rt::SceneObject* bare = rt::SceneObject::Create("NoRect");
    rt::SceneObject* object = Chessboard2D::BuildTemplate(nullptr);
    object->SetParent(bare);
    // The parent has no rectangle of its own: the board stays uninitialised.
    auto* board = object->GetComponent<Chessboard2D>();
    board->Init([](int) {}, nullptr, ChessRules::DEFAULT_FEN);
    EXPECT_FALSE(board->IsInitialized());
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "Chessboard:Init() called without a container, exiting."));
    bool ready = false;
    ChessRules rules;
    rules.load(ChessRules::DEFAULT_FEN);
    // The move is built from a separate rules engine because this board has no position. MovePiece
    // logs an error and returns without running the completion callback, so code that waits for
    // the callback would not go on.
    board->MovePiece(MoveOf(rules, "e2", "e4"), true, [&] { ready = true; });
    EXPECT_FALSE(ready);
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "MovePiece: Board not initialized!"));
    // A second Init on an initialised board does nothing.
    auto* good = MakeBoard();
    // The second call passes an empty position; the king still on e1 shows that it was ignored as
    // a whole and the first position kept.
    good->Init(nullptr, nullptr, "8/8/8/8/8/8/8/8 w - - 0 1");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Chessboard2D already initialized!"));
    EXPECT_NE(good->GetPiece("e1"), nullptr);
}

// ---------------------------------------------------------------- designs

TEST_F(BoardLayout, ChangeDesignSetsOrCyclesAndStoresOnlyACycle) {
    auto* board = MakeBoard();
    EXPECT_EQ(board->GetCurrentDesignIndex(), 2) << "the first 2D board is Wood";
    EXPECT_EQ(Chessboard::designNames[board->GetCurrentDesignIndex()], "Wood");
    struct Case {
        const char* name;
        int before;
        std::optional<int> argument;
        int expected;
        bool stored;
    };
    // There are seven designs, 0 to 6. An index in that range is applied and not stored; no index,
    // or one outside the range, moves on by one from the current design and stores the result. So
    // 9 on design 3 gives 4, not 9 % 7 = 2.
    const Case cases[] = {{"null on 6 wraps to 0", 6, std::nullopt, 0, true},
                          {"3 is taken as is", 0, 3, 3, false},
                          {"9 cycles", 3, 9, 4, true},
                          {"-1 cycles", 6, -1, 0, true},
                          {"null cycles", 1, std::nullopt, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->ChangeDesign(c.before);
        // An earlier case may have stored an index. Removing the key between the two calls makes
        // HasKey tell about the second one only.
        rt::PlayerPrefs::DeleteKey("lastUsedBoardDesignIndex");
        board->ChangeDesign(c.argument);
        EXPECT_EQ(board->GetCurrentDesignIndex(), c.expected);
        EXPECT_EQ(rt::PlayerPrefs::HasKey("lastUsedBoardDesignIndex"), c.stored);
        if (c.stored) {
            EXPECT_EQ(rt::PlayerPrefs::GetInt("lastUsedBoardDesignIndex"), c.expected);
        }
        // The squares take the design's materials.
        const auto& m = board->GetCurrentBoardDesignMaterials();
        // Index 0 is a8, a white square, and index 1 is b8, a black one, so the two together cover
        // both square materials.
        EXPECT_EQ(board->GetSquareController(0)->originalMaterial, m.boardWhiteSquaresMaterial);
        EXPECT_EQ(board->GetSquareController(1)->originalMaterial, m.boardBlackSquaresMaterial);
    }
}

TEST_F(BoardLayout, OneLoadPerDesignFillsBothCachesFromTheExactPaths) {
    // No board may be made before this, since a board loads its own design and would shift both
    // the count and the recorded paths.
    Chessboard::LoadDesign("Grey");
    Chessboard::LoadDesign("Grey");
    EXPECT_EQ(Chessboard::cntDesignLoads, 1);
    ASSERT_TRUE(Chessboard::designsMaterialsLit.count("Grey"));
    ASSERT_TRUE(Chessboard::designsMaterialsUnlit.count("Grey"));
    // One load records 24 paths, the 12 of the lit set first and then the 12 of the unlit set. In
    // each set the first four are piece materials shared by the designs, and the other eight come
    // from the design's own folder.
    const std::vector<std::string> unlit(Chessboard::loadedResourcePaths.begin() + 12,
                                         Chessboard::loadedResourcePaths.end());
    EXPECT_EQ(unlit, (std::vector<std::string>{
                         "Materials/Board Designs/Unlit/Black Pieces",
                         "Materials/Board Designs/Unlit/White Pieces",
                         "Materials/Board Designs/Unlit/Black Pieces Promotion Hint",
                         "Materials/Board Designs/Unlit/White Pieces Promotion Hint",
                         "Materials/Board Designs/Unlit/Grey/Black Squares",
                         "Materials/Board Designs/Unlit/Grey/White Squares",
                         "Materials/Board Designs/Unlit/Grey/Board Border",
                         "Materials/Board Designs/Unlit/Grey/Checked Square",
                         "Materials/Board Designs/Unlit/Grey/Premove Square",
                         "Materials/Board Designs/Unlit/Grey/Possible Move",
                         "Materials/Board Designs/Unlit/Grey/Last Move",
                         "Materials/Board Designs/Unlit/Grey/Hovered Square"}));
    EXPECT_EQ(Chessboard::loadedResourcePaths[0], "Materials/Board Designs/Lit/Black Pieces");
    // Every material of every design exists in both sets, markers translucent, squares opaque.
    for (const auto& name : Chessboard::designNames) {
        SCOPED_TRACE(name);
        Chessboard::LoadDesign(name);
        for (auto* cache : {&Chessboard::designsMaterialsLit, &Chessboard::designsMaterialsUnlit}) {
            const auto& m = cache->at(name);
            for (const auto& opaque : {m.boardBlackSquaresMaterial, m.boardWhiteSquaresMaterial, m.boardBorderMaterial,
                                       m.materialBlackPieces, m.materialWhitePieces}) {
                ASSERT_NE(opaque, nullptr);
                EXPECT_EQ(opaque->color.a, 1);
            }
            for (const auto& marker : {m.squareMaterialPossibleMove, m.squareMaterialLastMove, m.squareMaterialChecked,
                                       m.squareMaterialPremove, m.materialHoveredSquare,
                                       m.materialBlackPiecesPromotionHint, m.materialWhitePiecesPromotionHint}) {
                ASSERT_NE(marker, nullptr);
                EXPECT_GT(marker->color.a, 0.1f);
                EXPECT_LT(marker->color.a, 0.9f);
            }
        }
    }
    // Grey was already counted above, so the loop adds the other six.
    EXPECT_EQ(Chessboard::cntDesignLoads, 7);
    // A later board, 2D or 3D, loads nothing again.
    MakeBoard();
    EXPECT_EQ(Chessboard::cntDesignLoads, 7);
}

// Without a usable stored index the default depends on the view: 2 for a 2D board and 6 for a 3D
// one. Only a stored value out of range logs a warning; a missing key is normal and stays quiet.
TEST_F(BoardLayout, AStoredOrRemoteIndexOutsideTheDesignsGivesTheDefault) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        Chessboard::BoardViewType view;
        int expected;
        bool warned;
    };
    const Case cases[] = {{"stored 42, 2D", 42, Chessboard::BoardViewType::VIEW_2D, 2, true},
                          {"stored -3, 3D", -3, Chessboard::BoardViewType::VIEW_3D, 6, true},
                          {"stored 5", 5, Chessboard::BoardViewType::VIEW_2D, 5, false},
                          {"none, 2D", std::nullopt, Chessboard::BoardViewType::VIEW_2D, 2, false},
                          {"none, 3D", std::nullopt, Chessboard::BoardViewType::VIEW_3D, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::PlayerPrefs::DeleteKey("lastUsedBoardDesignIndex");
        if (c.stored) rt::PlayerPrefs::SetInt("lastUsedBoardDesignIndex", *c.stored);
        // The log keeps the entries of earlier cases, so the search for a warning starts at its
        // length before the call.
        const size_t logsBefore = Logged().size();
        EXPECT_EQ(Chessboard::InitialDesignIndex(c.view), c.expected);
        bool warned = false;
        for (size_t i = logsBefore; i < Logged().size(); ++i)
            warned |= Logged()[i].level == rt::LogLevel::WARNING;
        EXPECT_EQ(warned, c.warned);
    }
    rt::PlayerPrefs::SetInt("lastUsedBoardDesignIndex", 42);
    EXPECT_EQ(MakeBoard()->GetCurrentDesignIndex(), 2);
}

}  // namespace

namespace {

// The preview comes from the prefab kept in Game, as an instance placed under a container. Init
// gets no position here, and the pieces come later through RepositionPieces, followed by a
// rotation and a design change, all without a scene.
TEST_F(BoardLayout, APreviewMadeFromTheTemplateGameHoldsNeedsNoScene) {
    Game::prefabChessboard2D = Chessboard2D::Prefab();
    rt::SceneObject* object = rt::SceneObject::Instantiate(Game::prefabChessboard2D, Container(300, 300));
    auto* preview = object->GetComponent<Chessboard2D>();
    ASSERT_NE(preview, nullptr);
    preview->Init(nullptr, nullptr, std::nullopt);
    preview->RepositionPieces("8/8/8/4k3/8/8/8/4K3 w - - 0 1");
    preview->RotateBoard(Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
    preview->ChangeDesign(4);
    EXPECT_NE(preview->GetPiece("e5"), nullptr);
    EXPECT_EQ(preview->squares.size(), 64u);
    EXPECT_FALSE(preview->IsInteractable());
}

TEST_F(BoardLayout, BorderLabelsTakeTheLettersFontSizeAFifthOfASecondLater) {
    auto* board = Chessboard2D::Create(Container(800, 800));
    // The label position and border size are set before Init, because Init lays the board out and
    // picks the label set from them.
    board->labelsPosition = Chessboard2D::LabelsPosition::IN_BORDER;
    board->borderSizePercentage = 5;
    board->Init(nullptr, nullptr, ChessRules::DEFAULT_FEN);
    EXPECT_FALSE(board->boardLabelsInSquaresParent->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(board->boardLabelsInBorderParent->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(board->boardLabelsInBorderNumbersParent->sizeDelta().x, board->borderSize);
    auto* letter = board->boardLabelsInBorderLettersParent->GetSceneObject()->GetComponentInChildren<rt::Label>(true);
    // The letter is given a size of its own so that the numbers taking it over can be told apart
    // from the size they had.
    letter->SetFontSize(17);
    Frames(6);  // 0.1 s
    auto numbers = board->boardLabelsInBorderNumbersParent->GetSceneObject()->GetComponentsInChildren<rt::Label>(true);
    ASSERT_EQ(numbers.size(), 8u);
    EXPECT_NE(numbers[0]->fontSize(), 17);
    // Six and eight frames at 60 a second make about 0.23 s, just past the delay; after the first
    // six (0.1 s) the numbers must still have their old size.
    Frames(8);  // past 0.2 s
    for (auto* n : numbers) EXPECT_EQ(n->fontSize(), 17);
    // A board destroyed before then takes its pending step with it.
    auto* other = Chessboard2D::Create(Container(800, 800));
    other->labelsPosition = Chessboard2D::LabelsPosition::IN_BORDER;
    other->Init(nullptr, nullptr, std::nullopt);
    rt::SceneObject::Destroy(other->GetSceneObject());
    // Twenty frames are about 0.33 s, longer than the delay, so a step left pending would fall due
    // within them. There is no value to compare; the frames only have to run through.
    Frames(20);
}

}  // namespace
