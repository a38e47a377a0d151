// Screenshots with the software renderer and the real font: a two-button message box and the
// open main side menu, portrait and landscape. The PNGs are kept under the build tree
// (test-output/ui/) for a person to look at; the pixels are checked for the dimmed page, the
// panel's place and width, its text, and the menu whole at the right edge.
#include <gtest/gtest.h>

#include <filesystem>

#include "DialogTestScenes.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"

namespace dialogtest {
namespace {

using O = Game::DeviceOrientation;

bool Near(rt::Color a, rt::Color b, float tolerance = 6 / 255.f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
// The page's background as the dimming overlay leaves it.
rt::Color Dimmed(rt::Color page) {
    const float a = Theme::OVERLAY_DIM.a;
    return {page.r * (1 - a), page.g * (1 - a), page.b * (1 - a), 1};
}

class ScreenshotTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    }
    void TearDown() override {
        rt::TextMeasure::SetCurrent(nullptr);
        DialogFixture::TearDown();
    }
    std::unique_ptr<rt::SdlRenderer> Shoot(const std::string& name) {
        auto r = rt::SdlRenderer::CreateSoftware(rt::Screen::width(), rt::Screen::height());
        rt::UISystem::Render(*r, Theme::BACKGROUND);
        const std::filesystem::path dir = std::filesystem::path(CHESSAPP_BINARY_DIR) / "test-output" / "ui";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(r->SavePNG((dir / (name + ".png")).string()));
        return r;
    }
    // The run of pixels of a colour along a row, as [first, last]; (-1, -1) when none.
    static std::pair<int, int> Run(const rt::SdlRenderer& r, int y, rt::Color c) {
        int first = -1, last = -1;
        for (int x = 0; x < r.width(); ++x)
            if (Near(r.ReadPixel(x, y), c)) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
    static int CountNear(const rt::SdlRenderer& r, int x0, int y0, int x1, int y1, rt::Color c) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += Near(r.ReadPixel(x, y), c, 40 / 255.f);
        return n;
    }
};

TEST_F(ScreenshotTest, TwoButtonMessageBox) {
    for (O o : {O::Portrait, O::Landscape}) {
        const bool l = o == O::Landscape;
        SCOPED_TRACE(l ? "landscape" : "portrait");
        Turn(o);
        LoadMainMenu();
        MessageDialog* box = MessageDialog::ShowMessage(
            "Resign this game against <b>" + rt::RichText::Escape("<Deep Thought>") + "</b>?", {"YES", "NO"},
            {nullptr, nullptr});
        ASSERT_NE(box, nullptr);
        Settle();
        auto r = Shoot(l ? "message-box-landscape" : "message-box-portrait");
        const int w = r->width(), h = r->height();
        EXPECT_TRUE(Near(r->ReadPixel(10, 10), Dimmed(Theme::BACKGROUND))) << "the page is dimmed";
        // The panel: centred, as wide as the box's width at this scale (1 in both roots).
        auto [left, right] = Run(*r, h / 2 - 60, Theme::SURFACE_RAISED);
        const int width = right - left + 1;
        EXPECT_NEAR(width, l ? 950 : 850, 2);
        EXPECT_NEAR((left + right) / 2, w / 2, 2);
        // Text on it, and both buttons in the accent colour.
        rt::Rect panel = box->backgroundRectTransform->rect();
        const int top = h / 2 - static_cast<int>(panel.height / 2), bottom = h / 2 + static_cast<int>(panel.height / 2);
        EXPECT_GT(CountNear(*r, left, top, right, bottom, Theme::TEXT), 50) << "message text";
        EXPECT_GT(CountNear(*r, left, top, right, bottom, Theme::ACCENT), 2000) << "the two buttons";
        EXPECT_EQ(box->txtMessage->PlainText(), "Resign this game against <Deep Thought>?");
        box->OnBtnClose_Clicked().Detach();
        Settle();
    }
}

TEST_F(ScreenshotTest, OpenMainSideMenu) {
    for (O o : {O::Portrait, O::Landscape}) {
        const bool l = o == O::Landscape;
        SCOPED_TRACE(l ? "landscape" : "portrait");
        Turn(o);
        TestSceneMainMenu* menu = LoadMainMenu();
        menu->BtnMenu_OnClick();
        Settle();
        auto r = Shoot(l ? "side-menu-landscape" : "side-menu-portrait");
        const int w = r->width(), h = r->height();
        EXPECT_TRUE(Near(r->ReadPixel(10, h / 2), Dimmed(Theme::BACKGROUND))) << "the page is dimmed";
        // The panel: the last SIDE_MENU_WIDTH pixels of the row, up to the right edge.
        const int y = h - 40;
        EXPECT_TRUE(Near(r->ReadPixel(w - 1, y), Theme::SURFACE)) << "whole at the right edge";
        EXPECT_TRUE(Near(r->ReadPixel(w - static_cast<int>(Theme::SIDE_MENU_WIDTH), y), Theme::SURFACE));
        EXPECT_FALSE(Near(r->ReadPixel(w - static_cast<int>(Theme::SIDE_MENU_WIDTH) - 4, y), Theme::SURFACE));
        // Row labels in the panel.
        EXPECT_GT(CountNear(*r, w - static_cast<int>(Theme::SIDE_MENU_WIDTH), 0, w, h, Theme::TEXT), 200);
    }
}

}  // namespace
}  // namespace dialogtest
