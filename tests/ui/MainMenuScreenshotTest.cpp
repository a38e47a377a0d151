// The menu as a person sees it: software renders with the real font at 1080x1920, 1920x1080 and
// on a television (highlight on the computer button), checked pixel by pixel and kept as PNGs.
#include "MainMenuFixture.h"

#include "runtime/render/FontCache.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "ui/FocusHighlight.h"
#include "ui/Theme.h"

#include <filesystem>

namespace mmtest {
namespace {

struct Shot {
    const char* name;
    rt::Vector2 size;
    bool television;
    bool puzzlesPage;
};

void PrintTo(const Shot& s, std::ostream* out) { *out << s.name; }

class MainMenuScreenshotTest : public MainMenuFixture, public ::testing::WithParamInterface<Shot> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam().size; }
    bool Television() override { return GetParam().television; }

    void SetUp() override {
        MainMenuFixture::SetUp();
        ASSERT_NE(rt::FontCache::Get(16, false, false), nullptr) << "the UI font is missing";
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    }
    void TearDown() override {
        rt::TextMeasure::SetCurrent(nullptr);
        MainMenuFixture::TearDown();
    }

    // Screen pixels (y down) of an object's rectangle.
    static rt::Rect ScreenRect(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        rt::RectOf(o)->GetScreenCorners(c);
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool Near(rt::Color a, rt::Color b, float tolerance = 0.03f) {
        return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
    }
    // How many pixels of the area (screen pixels, y down) have that colour.
    static int Count(const rt::SdlRenderer& r, rt::Rect area, rt::Color color) {
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < rt::Screen::width() && y < rt::Screen::height() &&
                    Near(r.ReadPixel(x, y), color))
                    ++n;
        return n;
    }
};

TEST_P(MainMenuScreenshotTest, RendersTheMenuLegiblyWithOneHighlight) {
    LoadMenu();
    if (GetParam().puzzlesPage) {
        Click(Shown().pageMainBtnDailyPuzzles);
        Settle();
        AdvanceAndSettle(100);
    }
    Frames(2);
    auto renderer = rt::SdlRenderer::CreateSoftware(static_cast<int>(GetParam().size.x), static_cast<int>(GetParam().size.y));
    ASSERT_NE(renderer, nullptr);
    rt::UISystem::Render(*renderer);
    renderer->Present();
    const std::string dir = std::string(CHESSAPP_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer->SavePNG(dir + "/main-menu-" + GetParam().name + ".png"));

    // No curtain: the page shows through.
    EXPECT_FALSE(Menu()->Current().fullscreenOverlay->ActiveSelf());
    // The background fills the screen's bottom strip; the top bar its own colour.
    EXPECT_TRUE(Near(renderer->ReadPixel(4, static_cast<int>(GetParam().size.y) - 4), Theme::BACKGROUND));
    EXPECT_TRUE(Near(renderer->ReadPixel(static_cast<int>(GetParam().size.x) / 4, 8), Theme::TOP_BAR));
    // The title is drawn: light text pixels in the top bar.
    rt::Rect bar = ScreenRect(Shown().root->Find("Top Bar"));
    EXPECT_GT(Count(*renderer, bar, Theme::TEXT), 50);

    if (!GetParam().puzzlesPage) {
        // The tiles: their fill, and their titles in light text.
        for (auto button : {Shown().pageMainBtnPlayWithAComputer, Shown().pageMainBtnDailyPuzzles}) {
            rt::Rect r = ScreenRect(button->GetSceneObject());
            rt::Color fill = button->IsSelected() ? Theme::TILE_HIGHLIGHTED : Theme::TILE;
            EXPECT_GT(Count(*renderer, r, fill), static_cast<int>(r.width * r.height * 0.4f)) << button->GetSceneObject()->Name();
            EXPECT_GT(Count(*renderer, r, Theme::TEXT), 100) << "title of " << button->GetSceneObject()->Name();
        }
        rt::Rect online = ScreenRect(Shown().pageMainBtnPlayOnline->GetSceneObject());
        EXPECT_GT(Count(*renderer, online, Theme::ACCENT), static_cast<int>(online.width * online.height * 0.3f));
        EXPECT_GT(Count(*renderer, online, Theme::TEXT_ON_ACCENT), 100) << "dark text on the accent";
    } else {
        rt::Rect label = ScreenRect(Shown().pageDailyPuzzlesSelectedLevelLabel->GetSceneObject());
        EXPECT_GT(Count(*renderer, label, Theme::ACCENT), 100) << "LEVEL in the accent colour";
    }

    // The focus ring: exactly around the selected control on a television, nowhere otherwise.
    const int ringPixels = Count(*renderer, {0, 0, GetParam().size.x, GetParam().size.y}, Theme::FOCUS_RING);
    if (GetParam().television) {
        rt::SceneObject* target = Shown().pageMainBtnPlayWithAComputer->GetSceneObject();
        ASSERT_EQ(rt::EventSystem::currentSelectedGameObject(), target);
        rt::Rect r = ScreenRect(target);
        const float pad = 20;
        rt::Rect around{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
        const int near = Count(*renderer, around, Theme::FOCUS_RING);
        EXPECT_GT(near, static_cast<int>(2 * (r.width + r.height)));
        EXPECT_EQ(near, ringPixels) << "one highlight, and only there";
    } else {
        EXPECT_EQ(ringPixels, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuScreenshotTest,
                         ::testing::Values(Shot{"portrait-1080x1920", {1080, 1920}, false, false},
                                           Shot{"landscape-1920x1080", {1920, 1080}, false, false},
                                           Shot{"landscape-960x540", {960, 540}, false, false},
                                           Shot{"tv-1920x1080", {1920, 1080}, true, false},
                                           Shot{"puzzles-portrait-1080x1920", {1080, 1920}, false, true},
                                           Shot{"puzzles-landscape-960x540", {960, 540}, false, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace mmtest
