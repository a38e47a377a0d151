// The computer page and the one-screen dialog as a person sees them: software renders with the
// real font in both orientations (and the landscape layout at 960x540), kept as PNGs under
// test-output/setup/. Every control lies inside the screen and its card, no two overlap, and the
// marked choices are drawn in the selected text colour.
#include "SetupFixture.h"

#include "ScreenshotHelpers.h"
#include "ui/Theme.h"

namespace setuptest {
namespace {

struct Shot {
    const char* name;
    rt::Vector2 size;
    bool dialog;
};

void PrintTo(const Shot& s, std::ostream* out) { *out << s.name; }

using shots::ScreenRect;

bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    const float e = 0.5f;
    return a.x < b.xMax() - e && b.x < a.xMax() - e && a.y < b.yMax() - e && b.y < a.yMax() - e;
}

int Count(const rt::SdlRenderer& r, rt::Rect area, rt::Color color, float tolerance = 0.04f) {
    return shots::Count(r, area, color, tolerance);
}

class SetupScreenshotTest : public SetupFixture, public ::testing::WithParamInterface<Shot> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam().size; }

    void SetUp() override {
        SetupFixture::SetUp();
        ASSERT_TRUE(shots::UseRealFont()) << "the UI font is missing";
    }
    void TearDown() override {
        rt::TextMeasure::SetCurrent(nullptr);
        SetupFixture::TearDown();
    }
};

TEST_P(SetupScreenshotTest, EveryControlInsideItsCardApartAndChoicesMarked) {
    LoadMenu();
    GameConfigButtons* group = nullptr;
    rt::SceneObject* frame = nullptr;  // what every control must stay inside
    std::vector<rt::SceneObject*> controls;
    if (GetParam().dialog) {
        OpenDialog();
        group = Dialog()->gameConfigButtons.Get();
        frame = Dialog()->GetBackground();
        controls.push_back(Dialog()->btnPlay->GetSceneObject());
        controls.push_back(Dialog()->btnClose->GetSceneObject());
        controls.push_back(Dialog()->GetBackground()->Find("Title"));
    } else {
        OpenComputerPage();
        group = Page()->gameConfigButtons.Get();
        controls.push_back(Page()->btnPlay->GetSceneObject());
        controls.push_back(Page()->levelSlider->GetSceneObject());
        controls.push_back(Page()->selectedLevelLabel->GetSceneObject());
    }
    ASSERT_NE(group, nullptr);
    // One handicap for black, so a piece button is drawn marked too.
    rt::Button* knight = group->blackHandicapButtons->GetChild(2)->GetComponent<rt::Button>();
    Click(knight->GetSceneObject());
    Frames(2);
    for (const auto& row : group->ChoiceRows())
        for (rt::Selectable* s : row) controls.push_back(s->GetSceneObject());
    controls.push_back(group->ddInitialTimer->GetSceneObject());
    if (GetParam().dialog) controls.push_back(group->ddIncrementTimer->GetSceneObject());

    auto renderer = rt::SdlRenderer::CreateSoftware(static_cast<int>(GetParam().size.x), static_cast<int>(GetParam().size.y));
    ASSERT_NE(renderer, nullptr);
    rt::UISystem::Render(*renderer, Theme::BACKGROUND);
    ASSERT_TRUE(renderer->SavePNG(shots::OutputPath("setup", std::string(GetParam().name) + ".png")));

    const rt::Rect screen{0, 0, GetParam().size.x, GetParam().size.y};
    for (size_t i = 0; i < controls.size(); ++i) {
        rt::SceneObject* c = controls[i];
        SCOPED_TRACE(c->Name());
        rt::Rect r = ScreenRect(c);
        EXPECT_GT(r.width, 10);
        EXPECT_GT(r.height, 10);
        EXPECT_TRUE(Inside(r, screen));
        // Inside its card: the dialog's panel, or the page card that holds it.
        rt::SceneObject* card = frame;
        if (!card)
            for (rt::SceneObject* p = c->Parent(); p; p = p->Parent())
                if (p->Name().rfind("Card", 0) == 0) {
                    card = p;
                    break;
                }
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(Inside(r, ScreenRect(card)));
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(r, ScreenRect(controls[j]))) << "overlaps " << controls[j]->Name();
    }

    // The marked choices in the selected colour, the others not.
    const Settings::Color s = Settings::COLOR_BUTTON_TEXT_SELECTED;
    const rt::Color selected{s.r, s.g, s.b, 1};
    auto marked = [&](rt::Button* b) { return Count(*renderer, ScreenRect(b->GetSceneObject()), selected); };
    const int minimum = GetParam().size.x < 1000 ? 15 : 60;
    EXPECT_GT(marked(group->btnStandardChess.Get()), minimum);
    EXPECT_EQ(marked(group->btnChess960.Get()), 0);
    EXPECT_GT(marked(group->btnDisableWhiteHandicap.Get()), minimum);
    EXPECT_EQ(marked(group->btnDisableBlackHandicap.Get()), 0);
    // The glyph's light edge under the selected tint (its shading strays a little further).
    EXPECT_GT(Count(*renderer, ScreenRect(knight->GetSceneObject()), selected, 0.15f), minimum / 3);
    if (!GetParam().dialog) {
        EXPECT_GT(marked(group->btnPlayWhite.Get()), minimum);
        EXPECT_EQ(marked(group->btnPlayBlack.Get()), 0);
        // The increment is not offered against the computer.
        EXPECT_FALSE(Active(group->ddIncrementTimer->GetSceneObject()));
    } else {
        EXPECT_EQ(group->btnPlayWhite, nullptr) << "no colour row in the dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SetupScreenshotTest,
                         ::testing::Values(Shot{"computer-page-portrait-1080x1920", {1080, 1920}, false},
                                           Shot{"computer-page-landscape-1920x1080", {1920, 1080}, false},
                                           Shot{"computer-page-landscape-960x540", {960, 540}, false},
                                           Shot{"same-screen-dialog-portrait-1080x1920", {1080, 1920}, true},
                                           Shot{"same-screen-dialog-landscape-1920x1080", {1920, 1080}, true}),
                         shots::NameOfCase());

}  // namespace
}  // namespace setuptest
