// Both online dialogs as a person sees them (the settings list open), in both orientations with
// the real font: their texts stay inside their panels. Kept as PNGs under test-output.
#include "MainMenuFixture.h"

#include "ScreenshotHelpers.h"
#include "ui/DropdownCustom.h"
#include "ui/PlayOnlineDialog.h"
#include "ui/PlayOnlineSettingsDialog.h"

namespace mmtest {
namespace {

// Besides the two full sizes there is a "small" case of 960 by 540, half of the landscape screen
// in each direction, which shows whether the texts still fit when the layout is scaled down.
struct Orientation {
    const char* name;
    rt::Vector2 size;
};
// gtest finds this through the argument's namespace and prints the name in failures in place of
// the raw bytes of the struct.
void PrintTo(const Orientation& o, std::ostream* out) { *out << o.name; }

class MainMenuPlayOnlineScreenshotTest : public MainMenuFixture, public ::testing::WithParamInterface<Orientation> {
protected:
    rt::Vector2 ScreenSize() override { return GetParam().size; }
    // All the preparation stands before LoadMenu(), because the scene has to start with the real
    // font and the changed endpoint. The variable is set first, then Reload() is called, then the
    // remote configuration is set up. If the font assertion fails, gtest skips the test body but
    // still runs TearDown().
    void SetUp() override {
        MainMenuFixture::SetUp();
        ASSERT_TRUE(shots::UseRealFont()) << "the UI font is missing";
        setenv(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str(), "http://127.0.0.1:9/api/v6/", 1);
        rt::DeploymentSettings::Reload();
        RemoteConfig::Init();
        LoadMenu();
    }
    // The environment variable and the text measurer belong to the whole process, so both are
    // reset here before later tests can meet them.
    void TearDown() override {
        unsetenv(rt::DeploymentSettings::EnvironmentName("endpointApiV6Prod").c_str());
        rt::TextMeasure::SetCurrent(nullptr);
        MainMenuFixture::TearDown();
    }
    // Half a unit of slack absorbs rounding: with a panel starting at x = 100, an inner edge at
    // 99.5 passes and one at 99.4 fails. The width check is needed because an empty rectangle
    // would pass all four edge checks.
    static void ExpectInside(rt::SceneObject* inner, rt::SceneObject* outer) {
        const rt::Rect a = shots::ScreenRect(inner), b = shots::ScreenRect(outer);
        EXPECT_GE(a.x, b.x - 0.5f) << inner->Name();
        EXPECT_GE(a.y, b.y - 0.5f) << inner->Name();
        EXPECT_LE(a.xMax(), b.xMax() + 0.5f) << inner->Name();
        EXPECT_LE(a.yMax(), b.yMax() + 0.5f) << inner->Name();
        EXPECT_GT(a.width, 0) << inner->Name();
    }
    // Draws the current state of the UI into a software renderer of the case's own size, so no
    // window is needed. The case name is part of the file name, as in "play-online-small.png",
    // which keeps the orientations from overwriting each other.
    void Save(const std::string& what) {
        auto renderer =
            rt::SdlRenderer::CreateSoftware(static_cast<int>(GetParam().size.x), static_cast<int>(GetParam().size.y));
        ASSERT_NE(renderer, nullptr);
        rt::UISystem::Render(*renderer);
        renderer->Present();
        ASSERT_TRUE(renderer->SavePNG(shots::OutputPath("", what + "-" + GetParam().name + ".png")));
    }
};

TEST_P(MainMenuPlayOnlineScreenshotTest, TheSearchAndTheClockChoiceFitTheirPanels) {
    Click(Shown().pageMainBtnPlayOnline);
    Frames(2);
    // The dialog becomes closeable once the join has been answered. Each round lets the workers
    // finish and then moves time on by 100, for at most 100 rounds.
    for (int i = 0; i < 100 && !Shown().playOnlineDialog->isCloseable; ++i) {
        rt::Runtime::WaitForWorkers();
        Advance(100);
    }
    AdvanceAndSettle(300);
    PlayOnlineDialog* search = Shown().playOnlineDialog.Get();
    ASSERT_TRUE(search->isShown);
    ExpectInside(search->playOnlineDialog_text->GetSceneObject(), search->dialogBackground.Get());
    ExpectInside(search->btnClose->GetSceneObject(), search->dialogBackground.Get());
    EXPECT_EQ(search->btnClose->GetSceneObject()->GetComponentInChildren<rt::Label>(true)->text(), "CLOSE");
    Save("play-online");
    // The close handler returns a task. Detach() lets it run without being awaited, and the 500 on
    // the next line carries it to its end before the second dialog opens.
    search->OnBtnClose_Clicked().Detach();
    AdvanceAndSettle(500);

    PlayOnlineSettingsDialog* settings = Shown().playOnlineSettingsDialog.Get();
    settings->Open();
    AdvanceAndSettle(300);
    ASSERT_TRUE(settings->isShown);
    ExpectInside(settings->ddSelectedTime->GetSceneObject(), settings->dialogBackground.Get());
    ExpectInside(settings->btnClose->GetSceneObject(), settings->dialogBackground.Get());
    auto* title = settings->dialogBackground->Find("Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<rt::Label>()->text(), "Time per player");
    ExpectInside(title, settings->dialogBackground.Get());
    // Expanded after the fit checks, so that those measure the closed control and the picture
    // shows the open list.
    settings->ddSelectedTime->Show();
    AdvanceAndSettle(300);
    EXPECT_TRUE(settings->ddSelectedTime->IsExpanded());
    Save("play-online-settings");
}

INSTANTIATE_TEST_SUITE_P(Orientations, MainMenuPlayOnlineScreenshotTest,
                         ::testing::Values(Orientation{"portrait", {1080, 1920}}, Orientation{"landscape", {1920, 1080}},
                                           Orientation{"small", {960, 540}}),
                         shots::NameOfCase());

}  // namespace
}  // namespace mmtest
