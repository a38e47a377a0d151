// The 3D board as people see it: the start position in both orientations and in every design,
// drawn by the software renderer; the PNGs are kept for a look, pixel probes check the colours.
#include "Board3DFixture.h"

#include <filesystem>

#include "runtime/render/SdlRenderer.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UISystem.h"
#include "ui/Theme.h"

namespace {

// Draws the 3D board with the software renderer, saves the pictures under the build directory and
// compares pixels with colours worked out from the materials and the light. The camera is framed
// when Make3D runs, so the screen size has to be set before it. Each picture needs a Frame() and
// then a Render before its pixels are read or saved.
class Board3DScreenshot : public Board3DFixture {
protected:
    void SetUp() override {
        Board3DFixture::SetUp();
        dir = std::string(CHESSAPP_BINARY_DIR) + "/screenshots/board3d";
        std::filesystem::create_directories(dir);
    }
    std::string dir;
};

TEST_F(Board3DScreenshot, StartPositionInBothOrientations) {
    for (bool landscape : {false, true}) {
        const int w = landscape ? 1920 : 1080, h = landscape ? 1080 : 1920;
        // Make3D frames the camera from this size. In portrait the board area is 1080 square with
        // its bottom at 1920 - 270 - 1080 = 570.
        rt::Screen::SetSize(w, h);
        auto* board = Make3D([](int) {});
        camera->backgroundColor = Theme::BACKGROUND;
        board->AddMoveArrow("e2", "e4");
        auto renderer = rt::SdlRenderer::CreateSoftware(w, h);
        ASSERT_NE(renderer, nullptr);
        Frame();
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        ASSERT_TRUE(renderer->SavePNG(dir + (landscape ? "/start-landscape.png" : "/start-portrait.png")));
        // Both passes share one world, so the board is removed and a frame run before the next one
        // is made; otherwise two boards would stand in the same place.
        rt::SceneObject::Destroy(board->GetSceneObject());
        Frame();
    }
}

// Each channel has to be within the tolerance by itself; alpha is ignored.
bool Near(rt::Color a, rt::Color b, float tol) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}
// The weights add up to 1, so a grey keeps its own value and white gives 1.
float Luma(rt::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The colour a flat, upward-facing material shows under the scene's light, by Lambert's law
// alone (the highlight and the grain stay inside the tolerance).
rt::Color Lit(const BoardMaterial& m, const rt::Light& light) {
    const rt::Vector3 toLight = -light.GetComponent<rt::Transform>()->forward();
    // For a surface facing straight up, the cosine in Lambert's law is just the y of the direction
    // to the light, about 0.82 for a light tipped 55 degrees down. Ambient red stands for all
    // three channels, which holds for a grey ambient.
    const float k = light.ambient.r + std::max(0.0f, toLight.y) * light.intensity;
    rt::Color base = m.color;
    // A texture one pixel wide does not count as grain, and the material's own colour is kept. A
    // wider one replaces that colour instead of tinting it.
    if (m.texture && m.texture->texture && m.texture->texture->width() > 1) {
        // A grain texture carries the colour: its mean.
        float r = 0, g = 0, b = 0;
        const auto& t = *m.texture->texture;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const rt::Color c = t.GetPixel(x, y);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        const float n = static_cast<float>(t.width() * t.height());
        base = {r / n, g / n, b / n, 1};
    }
    return {std::min(1.0f, base.r * k), std::min(1.0f, base.g * k), std::min(1.0f, base.b * k), 1};
}

TEST_F(Board3DScreenshot, EachDesignShowsItsLitSquareColoursAndPiecesThatStandApart) {
    rt::Screen::SetSize(1080, 1920);
    auto* board = Make3D([](int) {});
    camera->backgroundColor = Theme::BACKGROUND;
    auto renderer = rt::SdlRenderer::CreateSoftware(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    for (int design = 0; design < 7; ++design) {
        SCOPED_TRACE(Chessboard::designNames[design]);
        board->ChangeDesign(design);
        Frame();
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        ASSERT_TRUE(renderer->SavePNG(dir + "/design-" + std::to_string(design) + "-" +
                                      Chessboard::designNames[design] + ".png"));
        auto pixel = [&](rt::Vector2 p) {
            // Screen points have y up while the picture's rows count from the top, so y 0 reads
            // row 1919.
            return renderer->ReadPixel(static_cast<int>(p.x), 1920 - 1 - static_cast<int>(p.y));
        };
        const auto& m = board->GetCurrentBoardDesignMaterials();
        // The local light hides the fixture's member of the same name, hence this->light here and
        // below.
        const rt::Color light = Lit(*m.boardWhiteSquaresMaterial, *this->light);
        const rt::Color dark = Lit(*m.boardBlackSquaresMaterial, *this->light);
        // The empty middle ranks.
        for (int i = 16; i < 48; ++i) {
            const rt::Color seen = pixel(SquareOnScreen(board, i));
            // An even sum of row and file is a light square: a6 (16) gives 2 + 0, b6 (17) gives 2
            // + 1 and is dark.
            const bool isLight = (i / 8 + i % 8) % 2 == 0;
            EXPECT_TRUE(Near(seen, isLight ? light : dark, 0.1f))
                << ChessRules::SQUARE_LABELS[i] << " " << seen.r << "," << seen.g << "," << seen.b;
        }
        // Without this, a design whose two square colours nearly match could pass the loop above,
        // as its tolerance would accept either.
        EXPECT_GT(std::fabs(Luma(light) - Luma(dark)), 0.1f) << "light and dark squares differ";
        // White and black pieces: their bodies, seen through the camera.
        auto body = [&](const char* label) {
            PieceController* piece = board->GetPiece(label);
            auto* box = piece->GetComponent<rt::BoxCollider>();
            const rt::Vector3 p = piece->GetComponent<rt::Transform>()->LocalToWorldMatrix().MultiplyPoint(box->center);
            const rt::Vector3 s = camera->WorldToScreenPoint(p);
            return pixel({s.x, s.y});
        };
        // Each string holds a white and a black square. The first label has to be copied out,
        // while pair + 2 already ends with the string.
        for (const char* pair : {"e1e8", "d2d7", "a1a8"})
            EXPECT_GT(Luma(body(std::string(pair, 2).c_str())), Luma(body(pair + 2)) + 0.35f) << pair;
    }
    // The board's corners lie inside the view.
    for (rt::Vector3 corner : {rt::Vector3{-0.55f, 0, -0.55f}, {0.55f, 0, -0.55f}, {-0.55f, 0, 0.55f}, {0.55f, 0, 0.55f}}) {
        const rt::Vector2 s = ScreenOf(board, corner);
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 1080);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 1920);
    }
}

}  // namespace
