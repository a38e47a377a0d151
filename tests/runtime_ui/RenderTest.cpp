// The software renderer: quads, turned quads, textures and text land on the expected pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Texture.h"

namespace rt {
namespace {

// Local units to screen pixels for a 200 x 100 target with y up.
Affine2D ScreenOf(float height) { return Affine2D{1, 0, 0, -1, 0, height}; }

DrawItem Quad(Rect r, Color c) {
    DrawItem d;
    d.transform = ScreenOf(100);
    d.rect = r;
    d.color = c;
    return d;
}

bool Near(Color a, Color b) {
    auto n = [](float x, float y) { return std::fabs(x - y) < 0.02f; };
    return n(a.r, b.r) && n(a.g, b.g) && n(a.b, b.b) && n(a.a, b.a);
}

TEST(SdlRenderer, DrawsQuadsTexturesAndClipsInSoftware) {
    auto r = SdlRenderer::CreateSoftware(200, 100);
    ASSERT_NE(r, nullptr);
    r->Clear(Color::Black());
    DrawList list;
    list.push_back(Quad({0, 0, 50, 50}, Color::FromRGBA8(255, 0, 0)));              // lower left
    DrawItem half = Quad({0, 0, 50, 50}, Color::FromRGBA8(0, 0, 255, 128));         // blended over it
    list.push_back(half);
    // A 2x1 texture, left green, right white, tinted nothing.
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->SetPixel(0, 0, Color::FromRGBA8(0, 255, 0));
    tex->SetPixel(1, 0, Color::White());
    DrawItem textured = Quad({100, 50, 100, 50}, Color::White());
    textured.texture = tex;
    textured.textureRect = {0, 0, 2, 1};
    list.push_back(textured);
    // Turned 45 degrees about its centre (150, 25): a diamond.
    DrawItem turned = Quad({-10, -10, 20, 20}, Color::FromRGBA8(255, 255, 0));
    turned.transform = ScreenOf(100) * Affine2D::Translate({150, 25}) * Affine2D::Rotate(45);
    list.push_back(turned);
    // Clipped to the screen's top-left 10 x 10 pixels.
    DrawItem clipped = Quad({0, 0, 200, 100}, Color::FromRGBA8(255, 0, 255));
    clipped.clip = Rect{0, 0, 10, 10};
    list.push_back(clipped);
    r->Draw(list);
    r->Present();

    EXPECT_TRUE(Near(r->ReadPixel(25, 75), Color::FromRGBA8(127, 0, 128))) << "blended square";
    EXPECT_TRUE(Near(r->ReadPixel(110, 25), Color::FromRGBA8(0, 255, 0)));
    EXPECT_TRUE(Near(r->ReadPixel(190, 25), Color::White()));
    EXPECT_TRUE(Near(r->ReadPixel(150, 68), Color::FromRGBA8(255, 255, 0))) << "diamond's lower tip";
    EXPECT_TRUE(Near(r->ReadPixel(141, 67), Color::Black())) << "corner of the unturned square";
    EXPECT_TRUE(Near(r->ReadPixel(5, 5), Color::FromRGBA8(255, 0, 255)));
    EXPECT_TRUE(Near(r->ReadPixel(15, 15), Color::Black()));

    std::string png = ::testing::TempDir() + "/quads.png";
    ASSERT_TRUE(r->SavePNG(png));
    auto back = Texture2D::LoadImage(png);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 200);
    EXPECT_TRUE(Near(back->GetPixel(110, 25), Color::FromRGBA8(0, 255, 0)));
}

TEST(SdlRenderer, DrawsTextWithTheUiFontInItsColour) {
    auto r = SdlRenderer::CreateSoftware(200, 100);
    ASSERT_NE(r, nullptr);
    r->Clear(Color::Black());
    DrawItem t;
    t.kind = DrawItem::Kind::TEXT;
    t.transform = ScreenOf(100);
    t.textOrigin = {10, 90};
    t.text = "\xE2\x96\x88\xE2\x96\x88 chess";  // two full blocks, then letters
    t.fontSize = 40;
    t.color = Color::FromRGBA8(0, 255, 0);
    r->Draw({t});
    int green = 0, other = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = r->ReadPixel(x, y);
            if (c.g > 0.5f && c.r < 0.1f) ++green;
            else if (c.r > 0.1f || c.b > 0.1f) ++other;
        }
    EXPECT_GT(green, 400) << "glyphs drawn";
    EXPECT_EQ(other, 0) << "only the text colour appears";
    // The block glyph's middle is solid.
    EXPECT_TRUE(Near(r->ReadPixel(20, 35), Color::FromRGBA8(0, 255, 0)));

    SdlTextMeasure m;
    EXPECT_GT(m.Width("chess", 20, false, false), 20);
    EXPECT_GT(m.Width("chess", 20, true, false), m.Width("chess", 20, false, false));
    EXPECT_NEAR(m.Width("ab", 40, false, false), 2 * m.Width("ab", 20, false, false), 2);
}

}  // namespace
}  // namespace rt

#include <SDL_image.h>

namespace rt {
namespace {

TEST(Sprite, SheetsAreCutIntoCellsLeftToRightTopToBottom) {
    // A 3 x 2 sheet of 4-pixel cells, each cell a different red level.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int cell = 0; cell < 6; ++cell) {
        SDL_Rect r{(cell % 3) * 4, (cell / 3) * 4, 4, 4};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, static_cast<Uint8>(cell * 40), 0, 0, 255));
    }
    std::string path = ::testing::TempDir() + "/sheet.png";
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    auto sprites = Sprite::LoadSheet(path, 4, 4);
    ASSERT_EQ(sprites.size(), 6u);
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        const Sprite& sp = *sprites[cell];
        // Sprite rectangles count y from the bottom; pixels are read from the top.
        int x = static_cast<int>(sp.rect.x) + 1;
        int y = sp.texture->height() - static_cast<int>(sp.rect.yMax()) + 1;
        EXPECT_EQ(sp.texture->GetPixel(x, y), Color::FromRGBA8(static_cast<uint8_t>(cell * 40), 0, 0));
    }
    EXPECT_TRUE(Sprite::LoadSheet(::testing::TempDir() + "/none.png", 4, 4).empty());
}

}  // namespace
// A software frame equal to the last one is left as it is; any change of background, item or
// image content, or a drawing in between, draws it again.
TEST(SdlRenderer, AnUnchangedFrameIsLeftAsItIsAndAnyChangeDrawsAgain) {
    auto r = SdlRenderer::CreateSoftware(200, 100);
    ASSERT_NE(r, nullptr);
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::FromRGBA8(0, 255, 0));
    DrawItem image = Quad({100, 0, 100, 100}, Color::White());
    image.texture = tex;
    image.textureRect = {0, 0, 1, 1};
    DrawList list{Quad({0, 0, 50, 50}, Color::FromRGBA8(255, 0, 0)), image};
    struct Step {
        const char* name;
        std::function<void()> change;
        Color background;
        bool drawn;
        int x, y;
        Color expected;
    } steps[] = {
        {"first frame", [] {}, Color::Black(), true, 25, 75, Color::FromRGBA8(255, 0, 0)},
        {"the same again", [] {}, Color::Black(), false, 25, 75, Color::FromRGBA8(255, 0, 0)},
        {"an item's colour", [&] { list[0].color = Color::FromRGBA8(0, 0, 255); }, Color::Black(), true, 25, 75,
         Color::FromRGBA8(0, 0, 255)},
        {"the image's pixels", [&] { tex->SetPixel(0, 0, Color::FromRGBA8(255, 255, 0)); }, Color::Black(), true, 150, 50,
         Color::FromRGBA8(255, 255, 0)},
        {"a drawing in between", [&] { r->Draw({Quad({0, 0, 200, 100}, Color::White())}); }, Color::Black(), true, 60, 50,
         Color::Black()},
        {"another background", [] {}, Color::FromRGBA8(0, 0, 80), true, 60, 50, Color::FromRGBA8(0, 0, 80)},
    };
    uint64_t unchanged = 0;
    for (Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        r->DrawFrame(s.background, list);
        r->Present();
        if (!s.drawn) ++unchanged;
        EXPECT_EQ(r->UnchangedFrames(), unchanged);
        EXPECT_TRUE(Near(r->ReadPixel(s.x, s.y), s.expected));
    }
    // A first item that covers the target opaquely stands for the clearing.
    r->DrawFrame(Color::FromRGBA8(0, 0, 80), {Quad({0, 0, 200, 100}, Color::FromRGBA8(10, 20, 30)), list[0]});
    EXPECT_TRUE(Near(r->ReadPixel(150, 50), Color::FromRGBA8(10, 20, 30)));
    EXPECT_TRUE(Near(r->ReadPixel(25, 75), Color::FromRGBA8(0, 0, 255)));
}

}  // namespace rt
