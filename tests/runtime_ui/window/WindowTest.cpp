// A real window on a display (a virtual one in CI): a canvas drawn into it and read back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RuntimeFixture.h"
#include "runtime/render/AppWindow.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"

namespace rt::test {
namespace {

class WindowTest : public RuntimeFixture {};

TEST_F(WindowTest, DrawsAFrameIntoARealWindowAndClosesCleanly) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under a display, e.g. xvfb-run -a";
    auto window = AppWindow::Open("window test", 200, 300, false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_FALSE(Screen::IsLandscape());
    SceneObject* canvas = UIFactory::CreateCanvas("Canvas", {200, 300});
    UIFactory::CreatePanel(canvas, "Back", Color::FromRGBA8(0, 0, 255));
    SceneObject* top = UIFactory::CreatePanel(canvas, "Top", Color::FromRGBA8(255, 255, 0));
    RectOf(top)->SetAnchors({0, 0.5f}, {1, 1});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window->PumpEvents());
        Frames(1);
        UISystem::Render(window->renderer());
        std::string png = ::testing::TempDir() + "/window.png";
        ASSERT_TRUE(window->renderer().SavePNG(png));
        window->renderer().Present();
        auto shot = Texture2D::LoadImage(png);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetPixel(100, 50), Color::FromRGBA8(255, 255, 0));
        EXPECT_EQ(shot->GetPixel(100, 250), Color::FromRGBA8(0, 0, 255));
    }
    window.reset();
}

}  // namespace
}  // namespace rt::test
