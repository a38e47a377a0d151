// The 3D board without a display: its frame, piece heights and facings, rotation, design, arrows,
// every kind of move as 3D tweens, and picking squares and pieces by the ray through the screen.
#include "Board3DFixture.h"
#include "BoardMoveCases.h"

#include <cmath>

#include "runtime/ui/RectTransform.h"

namespace {

using namespace boardtest;

class Board3D : public Board3DFixture {};

rt::Vector3 PositionOf(rt::SceneObject* o) { return o->GetComponent<rt::Transform>()->localPosition(); }

void ExpectNear(rt::Vector3 a, rt::Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(Board3D, SquaresLieInTheBoardFrameAsTheOnlyChildrenOfTheirNodeInIndexOrder) {
    auto* board = Make3D(nullptr, std::nullopt);
    ASSERT_EQ(board->squares.size(), 64u);
    ExpectNear(PositionOf(board->squares[0]->GetSceneObject()), {-0.4375f, 0, 0.4375f});   // a8
    ExpectNear(PositionOf(board->squares[63]->GetSceneObject()), {0.4375f, 0, -0.4375f});  // h1
    const auto children = board->squaresParent->Children();
    ASSERT_EQ(children.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(children[i], board->squares[i]->GetSceneObject());
        EXPECT_EQ(children[i]->Name(), ChessRules::SQUARE_LABELS[i]);
        const rt::Vector3 scale = children[i]->GetComponent<rt::Transform>()->localScale();
        EXPECT_EQ(scale.x, 0.125f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_EQ(scale.z, 0.125f);
        // a8 light, alternating along ranks and files.
        EXPECT_EQ(board->squares[i]->IsWhiteSquare(), (i / 8 + i % 8) % 2 == 0) << i;
    }
    // The canvas spans the eight squares: a square of it is an eighth of its width.
    EXPECT_FLOAT_EQ(board->squareSize, board->uiCanvasBoard->rect().width / 8);
}

TEST_F(Board3D, PiecesStandAtTheirTemplatesHeightTimesTheScaleAndAreNamedAfterThem) {
    Chessboard3D* board = Chessboard3D::Create(world);
    // A pawn template standing 0.1 above the board, with a name of two words.
    board->pieceTemplates[0] = [](rt::SceneObject* parent) {
        rt::SceneObject* o = rt::SceneObject::Create("Pawn Tall", parent);
        rt::TransformOf(o)->SetLocalPosition({0, 0.1f, 0});
        o->AddComponent<PieceController>();
        return o;
    };
    board->Init(nullptr, nullptr, "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1");
    PieceController* pawn = board->GetPiece("d2");
    ASSERT_NE(pawn, nullptr);
    EXPECT_NEAR(PositionOf(pawn->GetSceneObject()).y, 0.14f, 1e-6);
    EXPECT_EQ(pawn->GetSceneObject()->Name(), "Pawn-w");
    EXPECT_EQ(board->GetPiece("e8")->GetSceneObject()->Name(), "King-b");
    const rt::Vector3 s = pawn->GetComponent<rt::Transform>()->localScale();
    EXPECT_FLOAT_EQ(s.x, 1.4f);
    EXPECT_FLOAT_EQ(s.y, 1.4f);
    EXPECT_FLOAT_EQ(s.z, 1.4f);
}

// Black pieces are turned half about the vertical: they stand upright, facing the other way.
TEST_F(Board3D, BlackAndWhitePiecesStandUprightFacingOppositeWays) {
    auto* board = Make3D(nullptr, ChessRules::DEFAULT_FEN);
    for (const char* pair : {"b1b8", "e1e8", "a1a8", "d2d7"}) {
        SCOPED_TRACE(pair);
        auto* white = board->GetPiece(std::string(pair, 2))->GetComponent<rt::Transform>();
        auto* black = board->GetPiece(std::string(pair + 2, 2))->GetComponent<rt::Transform>();
        for (auto* t : {white, black}) EXPECT_NEAR(t->up().y, 1.0f, 1e-5) << "upright";
        EXPECT_NEAR(rt::V3::Dot(white->forward(), black->forward()), -1.0f, 1e-5) << "opposite facings";
    }
    // The knight's head shows which way it faces: its nose is off the centre along its forward.
    auto* knight = board->GetPiece("g8");
    const rt::Mesh& mesh = *knight->GetComponent<rt::MeshRenderer>()->mesh;
    float ahead = 0, behind = 0;
    for (const rt::Vector3& v : mesh.vertices)
        if (v.y > mesh.boundsMax.y * 0.5f) (v.z > 0 ? ahead : behind) = std::max(v.z > 0 ? ahead : behind, std::fabs(v.z));
    EXPECT_GT(ahead, behind * 1.1f) << "the head reaches further forward than back";
}

TEST_F(Board3D, RotationTurnsTheBoardHalfAboutTheVerticalAndSkipsTheInwardFacings) {
    auto* board = Make3D(nullptr, ChessRules::DEFAULT_FEN);
    using R = Chessboard::BoardRotation;
    auto turn = [&] { return rt::Quaternion::Angle(board->GetComponent<rt::Transform>()->localRotation(), {}); };
    board->RotateBoard();
    EXPECT_EQ(board->GetBoardRotation(), R::WHITE_TOP_PIECES_FACING_TOP);
    EXPECT_NEAR(turn(), 180, 1e-3);
    EXPECT_TRUE(board->boardLabelsWhiteTopLetters->ActiveSelf());
    EXPECT_FALSE(board->boardLabelsBlackTopLetters->ActiveSelf());
    board->RotateBoard();
    EXPECT_EQ(board->GetBoardRotation(), R::BLACK_TOP_PIECES_FACING_TOP);
    EXPECT_NEAR(turn(), 0, 1e-3);
    // The pieces turn with the board, not on their own: a white piece keeps its local facing.
    const rt::Quaternion before = board->GetPiece("b1")->GetComponent<rt::Transform>()->localRotation();
    const struct { R from, to; float degrees; } cases[] = {
        {R::BLACK_TOP_PIECES_FACING_INWARDS, R::WHITE_TOP_PIECES_FACING_TOP, 180},
        {R::WHITE_TOP_PIECES_FACING_INWARDS, R::BLACK_TOP_PIECES_FACING_TOP, 0},
    };
    for (const auto& c : cases) {
        board->RotateBoard(c.from);
        board->RotateBoard();
        EXPECT_EQ(board->GetBoardRotation(), c.to);
        EXPECT_NEAR(turn(), c.degrees, 1e-3);
    }
    EXPECT_NEAR(rt::Quaternion::Angle(board->GetPiece("b1")->GetComponent<rt::Transform>()->localRotation(), before), 0, 0.1);
}

TEST_F(Board3D, ADesignChangeRestylesBorderAndPiecesButNotThePromotionHint) {
    auto* board = Make3D(nullptr, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    board->AddMoveArrow("b7", "b8", PieceTypes::QUEEN, ChessRules::WHITE);
    ASSERT_TRUE(board->promotionHint);
    auto material = [](PieceController* p) { return p->GetComponent<rt::MeshRenderer>()->sharedMaterial; };
    const auto hint = material(board->promotionHint.Get());
    EXPECT_EQ(hint, Chessboard3D::LitMaterial(board->GetCurrentBoardDesignMaterials().materialWhitePiecesPromotionHint));
    EXPECT_TRUE(hint->IsTranslucent());
    for (int design : {0, 4}) {
        board->ChangeDesign(design);
        const auto& m = board->GetCurrentBoardDesignMaterials();
        EXPECT_EQ(board->boardBorder->sharedMaterial, Chessboard3D::LitMaterial(m.boardBorderMaterial));
        EXPECT_EQ(material(board->GetPiece("b7")), Chessboard3D::LitMaterial(m.materialWhitePieces));
        EXPECT_EQ(material(board->GetPiece("e8")), Chessboard3D::LitMaterial(m.materialBlackPieces));
        EXPECT_EQ(material(board->promotionHint.Get()), hint) << "the hint keeps its material";
        EXPECT_EQ(board->squares[0]->GetComponent<rt::MeshRenderer>()->sharedMaterial,
                  Chessboard3D::LitMaterial(m.boardWhiteSquaresMaterial));
    }
    // The lit set is the one the 3D board takes.
    EXPECT_EQ(board->GetCurrentBoardDesignMaterials().materialWhitePieces,
              Chessboard::designsMaterialsLit.at(Chessboard::designNames[4]).materialWhitePieces);
}

TEST_F(Board3D, AnArrowFromE2ToE4IsTwoSquaresLessThreeTenthsLongOnTheCanvas) {
    auto* board = Make3D(nullptr, ChessRules::DEFAULT_FEN);
    board->AddMoveArrow("e2", "e4");
    const auto arrows = board->moveArrowsParent->Children();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(rt::RectOf(arrows[0])->rect().height, (2 - 0.3f) * board->squareSize, 1e-3);
    // It starts on e2's centre of the canvas that lies over the squares.
    const rt::Vector3 start = rt::RectOf(arrows[0])->localPosition();
    EXPECT_NEAR(start.x, board->squareSize * 4.5f, 1e-3);
    EXPECT_NEAR(start.y, -board->squareSize * 6.5f, 1e-3);
}

// An arrow that answers clicks (the analysis view's) is hit where the pointer's ray meets the
// board's canvas; a click beside it reaches no arrow.
TEST_F(Board3D, AClickableArrowIsHitThroughTheBoardsCanvas) {
    auto* board = Make3D([](int) {}, std::string("8/8/8/8/8/8/8/8 w - - 0 1"));
    int clicks = 0;
    board->AddMoveArrow("c3", "c6", std::nullopt, std::nullopt, [&] { ++clicks; });
    Frame();
    // Over c4/c5, the arrow's middle; and over f4, far from it.
    rt::InputSystem::ClickAt(ScreenOf(board, {-0.1875f, 0, 0.0f}));
    EXPECT_EQ(clicks, 1);
    rt::InputSystem::ClickAt(ScreenOf(board, Chessboard3D::SquareCentre(5, 4)));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rt::EventSystem::RaycastTop(ScreenOf(board, {-0.1875f, 0, 0.0f})),
              board->moveArrowsParent->Children()[0]);
}

TEST_F(Board3D, EveryKindOfMoveTweensInXAndZToTheSquareCentreAtThePiecesHeight) {
    for (bool fast : {false, true}) {
        for (bool instant : {true, false}) {
            for (const auto& c : AllMoveCases()) {
                SCOPED_TRACE(std::string(c.name) + (instant ? " instant" : " animated") + (fast ? " fast" : ""));
                auto* board = Make3D(nullptr, c.fen);
                board->fastPieces = fast;
                ChessRules rules;
                ASSERT_TRUE(rules.load(std::string(c.fen)));
                const Move move = MoveOf(rules, c.from, c.to, c.promotion);
                int ready = 0;
                bool done = false;
                board->MovePiece(move, instant, [&] {
                    ++ready;
                    done = true;
                });
                if (instant) {
                    EXPECT_EQ(ready, 1);
                } else {
                    EXPECT_EQ(ready, 0);
                    EXPECT_GT(Animations::CntActiveAnimations(), 0);
                    const int frames = FramesUntil(done);
                    EXPECT_NEAR(frames / 60.0f, c.seconds * (fast ? 0.5f : 1.0f), 1.0f / 60 + 1e-4);
                }
                Frames(60);
                EXPECT_EQ(ready, 1);
                EXPECT_EQ(Animations::CntActiveAnimations(), 0);
                for (const auto& [square, piece] : c.after) EXPECT_EQ(Show(*board, square), piece) << square;
                rules.make_move(move, false);
                ExpectMatches(*board, rules);
                for (const char* label : {c.to, c.after.size() > 1 ? c.after[1].first : c.to}) {
                    PieceController* piece = board->GetPiece(label);
                    if (!piece) continue;
                    const int v = ChessRules::getValueForSquareLabel(label);
                    const rt::Vector3 centre = Chessboard3D::SquareCentre(v % 16, v / 16);
                    const float height = board->initialPieceYPositions[static_cast<size_t>(piece->GetType())];
                    ExpectNear(PositionOf(piece->GetSceneObject()), {centre.x, height, centre.z});
                }
                rt::SceneObject::Destroy(board->GetSceneObject());
                Frame();
            }
        }
    }
}

// From each orientation's camera, turned and unturned: the ray through a square's projected
// centre finds that square on an empty board, and through a piece's middle that piece's square.
TEST_F(Board3D, TheRayThroughAProjectedCentrePicksThatSquareOrPiece) {
    for (bool landscape : {false, true}) {
        rt::Screen::SetSize(landscape ? 1920 : 1080, landscape ? 1080 : 1920);
        for (auto rotation : {Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP,
                              Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP}) {
            SCOPED_TRACE(std::string(landscape ? "landscape" : "portrait") +
                         (rotation == Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP ? "" : " turned"));
            auto* board = Make3D(nullptr, std::string("8/8/8/8/8/8/8/8 w - - 0 1"));
            board->RotateBoard(rotation);
            for (int i = 0; i < 64; ++i) EXPECT_EQ(Pick(board, SquareOnScreen(board, i)), i) << ChessRules::SQUARE_LABELS[i];
            board->RepositionPieces(ChessRules::DEFAULT_FEN);
            for (auto& piece : board->pieces) {
                auto* box = piece->GetComponent<rt::BoxCollider>();
                const rt::Vector3 middle = piece->GetComponent<rt::Transform>()->LocalToWorldMatrix().MultiplyPoint(box->center);
                const rt::Vector3 s = camera->WorldToScreenPoint(middle);
                EXPECT_EQ(Pick(board, {s.x, s.y}), ChessRules::getIndexForSquareLabel(piece->GetSquareLabel()))
                    << piece->GetSquareLabel();
            }
            // Nothing but squares and pieces is picked: a ray beside the board finds nothing.
            EXPECT_EQ(Pick(board, {2, 2}), -1);
            rt::SceneObject::Destroy(board->GetSceneObject());
            Frame();
        }
    }
}

}  // namespace
