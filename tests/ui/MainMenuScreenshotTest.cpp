// The menu as a person sees it: software renders with the real font at 1080x1920, 1920x1080 and
// on a television (highlight on the computer button), checked pixel by pixel and kept as PNGs.
#include "MainMenuFixture.h"

#include "ScreenshotHelpers.h"
#include "ui/FocusHighlight.h"
#include "ui/Theme.h"

namespace mmtest {
namespace {

using shots::ScreenRect;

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
        ASSERT_TRUE(shots::UseRealFont()) << "the UI font is missing";
    }
    void TearDown() override {
        rt::TextMeasure::SetCurrent(nullptr);
        MainMenuFixture::TearDown();
    }

    static constexpr float TOLERANCE = 0.03f;
    static bool Near(rt::Color a, rt::Color b) { return shots::Near(a, b, TOLERANCE); }
    // How many pixels of the area (screen pixels, y down) have that colour.
    static int Count(const rt::SdlRenderer& r, rt::Rect area, rt::Color color) {
        return shots::Count(r, area, color, TOLERANCE);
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
    ASSERT_TRUE(renderer->SavePNG(shots::OutputPath("", std::string("main-menu-") + GetParam().name + ".png")));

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
                         shots::NameOfCase());

}  // namespace
}  // namespace mmtest
