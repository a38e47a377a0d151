// The board as people see it: the start position in each design with every marker and an arrow,
// drawn by the software renderer. The PNGs are kept for a look.
#include "BoardFixture.h"

#include <filesystem>

#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/Theme.h"

namespace {

// Renders a real board in software and reads pixels back to check colours, markers and piece
// shapes. Positions come from square labels through a probe that repeats the board's own layout,
// so the container's offset and the probe's must agree. A changed board needs a frame and then a
// render before any pixel is read, because reads return what was last drawn. Expected marker
// colours are computed by blending the design's translucent material over the bare square.
class BoardScreenshot : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Text is measured with SDL here, matching the renderer; TearDown takes this process-wide
        // setting back before the base fixture is torn down.
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
        dir = std::string(CHESSAPP_BINARY_DIR) + "/screenshots/board";
        // Must exist before the pictures are saved; an existing directory is no error.
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        rt::TextMeasure::SetCurrent(nullptr);
        BoardFixture::TearDown();
    }
    std::string dir;
};

bool Near(rt::Color a, rt::Color b, float tol = 0.03f) {
    // Compares channel by channel, so one channel out of tolerance is enough to differ. Alpha is
    // not looked at.
    auto n = [tol](float x, float y) { return std::fabs(x - y) <= tol; };
    return n(a.r, b.r) && n(a.g, b.g) && n(a.b, b.b);
}
rt::Color Over(rt::Color top, rt::Color under) {
    // Usual blending of a translucent colour on an opaque one: a channel of 1.0 at alpha 0.5 over
    // 0.2 gives 0.5 + 0.1 = 0.6.
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

// Screen pixel of a square's centre, or of a point inside it at (fx, fy) of its edge from its top-left.
struct Probe {
    Chessboard2D* board;
    // Screen position of the container's top-left corner, from which the border and the squares
    // are counted.
    float left, top;
    std::pair<int, int> At(const std::string& label, float fx = 0.5f, float fy = 0.5f) const {
        const int i = ChessRules::getIndexForSquareLabel(label);
        int col = i % 8, row = i / 8;
        // With White's pieces at the top both axes are mirrored: e4, column 4 and row 4, moves to
        // column 3 and row 3. The offsets fx and fy are not mirrored and still run from the
        // square's top-left on screen.
        if (!board->BlackPiecesAreUp()) {
            col = 7 - col;
            row = 7 - row;
        }
        const float s = board->squareSize;
        return {static_cast<int>(left + board->borderSize + s * (col + fx)),
                static_cast<int>(top + board->borderSize + s * (row + fy))};
    }
};

TEST_F(BoardScreenshot, EachDesignShowsItsColoursMarkersAndCrispPiecesOnBothSquareColours) {
    rt::Screen::SetSize(1080, 1920);
    canvas->AddComponent<rt::Image>()->color = Theme::BACKGROUND;
    auto* board = Chessboard2D::Create(Container(1000, 1000, 40, 300));
    board->Init([](int) {}, nullptr, ChessRules::DEFAULT_FEN);
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    // The same 40 and 300 as the container above; moving one without the other shifts every probe.
    const Probe probe{board, 40, 300};
    auto v = [](const char* l) { return ChessRules::getValueForSquareLabel(l); };
    for (int design = 0; design < 7; ++design) {
        SCOPED_TRACE(Chessboard::designNames[design]);
        // One board serves all designs, so each pass sets its design, rotation, position and
        // markers again. Old arrows are removed first, or they would pile up.
        board->ChangeDesign(design);
        board->RotateBoard(Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP);
        board->RemoveMoveArrows();
        // The markers are for show and need not fit the position: e8 is marked as checked although
        // no white piece attacks it.
        board->RepositionPieces("rnbqkbnr/pppp1ppp/8/4p3/4P3/5Q2/PPPP1PPP/RNB1KBNR w KQkq - 0 1");
        board->PlaceLastMoveMarkers(v("d1"), v("f3"));
        board->AddPossibleMoveMarker(v("f6"));
        board->AddPossibleMoveMarker(v("f5"));
        board->MarkCheckedKing("e8");
        board->AddPremove(v("b1"), v("c3"));
        board->GetSquareController(ChessRules::getIndexForSquareLabel("h4"))->MarkSquare_Hovered();
        board->AddMoveArrow("f3", "f7");
        Frame();
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        const std::string png = dir + "/design-" + std::to_string(design) + "-" + Chessboard::designNames[design] + ".png";
        ASSERT_TRUE(renderer->SavePNG(png));

        // Fetched after the design change, since the expected colours have to be those of the
        // current design.
        const auto& m = board->GetCurrentBoardDesignMaterials();
        const rt::Color light = m.boardWhiteSquaresMaterial->color, dark = m.boardBlackSquaresMaterial->color;
        auto px = [&](const std::string& label, float fx = 0.5f, float fy = 0.5f) {
            auto [x, y] = probe.At(label, fx, fy);
            return renderer->ReadPixel(x, y);
        };
        // Bare squares (grain textures stay within a few percent of the colour).
        EXPECT_TRUE(Near(px("d4"), dark, 0.06f));
        EXPECT_TRUE(Near(px("e3"), dark, 0.06f));
        EXPECT_TRUE(Near(px("d3"), light, 0.06f));
        // Markers over their squares.
        EXPECT_TRUE(Near(px("f6", 0.2f, 0.2f), Over(m.squareMaterialPossibleMove->color, dark), 0.06f));
        // The arrow from f3 to f7 runs through the middle of f5 and f6, so these two are probed
        // nearer a corner.
        EXPECT_TRUE(Near(px("f5", 0.2f, 0.2f), Over(m.squareMaterialPossibleMove->color, light), 0.06f));
        EXPECT_TRUE(Near(px("h4"), Over(m.materialHoveredSquare->color, dark), 0.06f));
        EXPECT_TRUE(Near(px("c3", 0.1f, 0.1f), Over(m.squareMaterialPremove->color, dark), 0.06f));
        EXPECT_TRUE(Near(px("d1", 0.1f, 0.1f), Over(m.squareMaterialLastMove->color, light), 0.06f));
        // The king covers the middle of e8, so the probe stays in the corner.
        EXPECT_TRUE(Near(px("e8", 0.95f, 0.05f), Over(m.squareMaterialChecked->color, light), 0.06f));
        // Pieces show on both square colours: a white piece's body is light, a black piece's dark.
        for (const char* whiteOn : {"a1", "h1", "d2", "e4"}) {
            // A little below the centre, where the piece's body is. White's three channels must
            // add up to more than 2.6 of 3, about 0.87 each; Black's to less than 0.5. The chosen
            // squares include light and dark ones for both sides.
            rt::Color c = px(whiteOn, 0.5f, 0.62f);
            EXPECT_GT(c.r + c.g + c.b, 2.6f) << whiteOn;
        }
        for (const char* blackOn : {"a8", "h8", "d7", "e5"}) {
            rt::Color c = px(blackOn, 0.5f, 0.62f);
            EXPECT_LT(c.r + c.g + c.b, 0.5f) << blackOn;
        }
    }
}

// The region a piece covers, as a set of pixels relative to its square's top-left corner.
std::vector<bool> Region(rt::SdlRenderer& r, const Probe& probe, const std::string& label, rt::Color squareColor) {
    const int s = static_cast<int>(probe.board->squareSize);
    auto [x0, y0] = probe.At(label, 0, 0);
    std::vector<bool> out(static_cast<size_t>(s) * s);
    // A pixel belongs to the piece if it differs clearly from the bare square. This needs the
    // square's true colour and no marker or grain on it, or background would count as piece.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) out[y * s + x] = !Near(r.ReadPixel(x0 + x, y0 + y), squareColor, 0.12f);
    return out;
}

TEST_F(BoardScreenshot, UnderRotationOneABlackPieceIsItsUprightImageTurnedHalfAround) {
    rt::Screen::SetSize(1080, 1920);
    auto* board = Chessboard2D::Create(Container(1000, 1000, 40, 300));
    board->Init([](int) {}, nullptr, ChessRules::DEFAULT_FEN);
    board->ChangeDesign(3);  // plain colours: the squares have no grain
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    const Probe probe{board, 40, 300};
    const rt::Color dark = board->GetCurrentBoardDesignMaterials().boardBlackSquaresMaterial->color;
    const rt::Color light = board->GetCurrentBoardDesignMaterials().boardWhiteSquaresMaterial->color;
    Frame();
    rt::UISystem::Render(*renderer);
    // Both regions are taken before the rotation. A knight has no symmetry that could hide a
    // missing turn.
    const auto knightUp = Region(*renderer, probe, "g8", light);
    const auto whiteUp = Region(*renderer, probe, "b1", light);
    board->RotateBoard(Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_INWARDS);
    Frame();
    rt::UISystem::Render(*renderer);
    ASSERT_TRUE(renderer->SavePNG(dir + "/rotation-1.png"));
    const auto knightTurned = Region(*renderer, probe, "g8", light);
    const int s = static_cast<int>(board->squareSize);
    int differing = 0, covered = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            covered += knightUp[y * s + x];
            // Half a turn sends pixel (x, y) to (s - 1 - x, s - 1 - y), so the top-left one is
            // compared with the bottom-right one.
            differing += knightUp[y * s + x] != knightTurned[(s - 1 - y) * s + (s - 1 - x)];
        }
    // Two empty regions would match perfectly, so the knight must cover more than a fifth of the
    // square first.
    EXPECT_GT(covered, s * s / 5);
    // Smoothed edges may differ slightly after turning. With s = 100 and 4000 covered pixels,
    // fewer than 80 + 100 = 180 may differ.
    EXPECT_LT(differing, covered / 50 + s) << "the turned region is the upright one turned 180 degrees";
    EXPECT_EQ(Region(*renderer, probe, "b1", light), whiteUp) << "white pieces stay upright";
    (void)dark;
}

}  // namespace
