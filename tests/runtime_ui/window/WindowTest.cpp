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
#include "runtime/world/World.h"

namespace rt::test {
namespace {

// Renders into an open window, saves the picture and compares some of its pixels with the expected
// colours. Opening the window also sets the screen size, so it comes before the canvas and camera
// that depend on it. A frame then takes fixed steps: pump events, run the frame, render, save,
// present, and load the saved picture. One test repeats them with a canvas alone, the other runs
// them once with lit boxes beneath a canvas.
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
    // Anchors count upwards from the bottom, so 0.5 to 1 is the upper half. In the picture, whose
    // rows count from the top, that is rows 0 to 149, hence yellow at row 50 and blue at row 250.
    RectOf(top)->SetAnchors({0, 0.5f}, {1, 1});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window->PumpEvents());
        Frames(1);
        UISystem::Render(window->renderer());
        std::string png = ::testing::TempDir() + "/window.png";
        // Saved before Present, because a back buffer's contents cannot be relied on once it has
        // been presented.
        ASSERT_TRUE(window->renderer().SavePNG(png));
        window->renderer().Present();
        auto shot = Texture2D::LoadImage(png);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetPixel(100, 50), Color::FromRGBA8(255, 255, 0));
        EXPECT_EQ(shot->GetPixel(100, 250), Color::FromRGBA8(0, 0, 255));
    }
    window.reset();
}

// The world layer in the same window: a camera's view of a near and a far box, lit, under a
// screen canvas with a bar across its top.
TEST_F(WindowTest, DrawsTheWorldUnderTheCanvasesIntoARealWindow) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under a display, e.g. xvfb-run -a";
    auto window = AppWindow::Open("window test", 300, 300, false);
    ASSERT_NE(window, nullptr);
    SceneObject* cam = SceneObject::Create("Camera");
    TransformOf(cam)->SetLocalPosition({0, 0, -4});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRGBA8(0, 0, 0);
    SceneObject* light = SceneObject::Create("Light");
    TransformOf(light)->SetLocalRotation(Quaternion::LookRotation({0, 0, 1}));
    light->AddComponent<Light>();
    auto box = [](const char* name, Vector3 at, Color color) {
        SceneObject* o = SceneObject::Create(name);
        TransformOf(o)->SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box({1, 1, 1});
        r->sharedMaterial = std::make_shared<Material>();
        r->sharedMaterial->color = color;
        // Without a specular part no highlight can brighten the channels that are expected to stay
        // dark.
        r->sharedMaterial->specular = 0;
    };
    box("Near", {0, 0, 0}, Color::FromRGBA8(255, 0, 0));
    box("Far", {0.9f, 0, 3}, Color::FromRGBA8(0, 0, 255));
    SceneObject* canvas = UIFactory::CreateCanvas("Canvas", {300, 300});
    SceneObject* top = UIFactory::CreatePanel(canvas, "Top", Color::FromRGBA8(255, 255, 0));
    RectOf(top)->SetAnchors({0, 0.9f}, {1, 1});
    ASSERT_TRUE(window->PumpEvents());
    Frames(1);
    UISystem::Render(window->renderer());
    std::string png = ::testing::TempDir() + "/window-world.png";
    ASSERT_TRUE(window->renderer().SavePNG(png));
    window->renderer().Present();
    auto shot = Texture2D::LoadImage(png);
    ASSERT_NE(shot, nullptr);
    const Vector3 nearCentre = camera->WorldToScreenPoint({0, 0, -0.5f});
    // Screen points count y from the bottom and picture rows from the top, so the row is flipped:
    // y = 150 becomes row 149.
    const Color nearSeen = shot->GetPixel(static_cast<int>(nearCentre.x), 300 - 1 - static_cast<int>(nearCentre.y));
    EXPECT_GT(nearSeen.r, 0.6f);
    EXPECT_LT(nearSeen.b, 0.2f);
    // Seen from the camera at z = -4, this point lies at 1.3 / 6.5 = 0.2 to the side, past the
    // near box's edge at 0.5 / 3.5 = 0.14, so the near box does not hide it.
    const Vector3 farEdge = camera->WorldToScreenPoint({1.3f, 0, 2.5f});
    const Color farSeen = shot->GetPixel(static_cast<int>(farEdge.x), 300 - 1 - static_cast<int>(farEdge.y));
    EXPECT_GT(farSeen.b, 0.6f);
    EXPECT_LT(farSeen.r, 0.2f);
    EXPECT_EQ(shot->GetPixel(150, 5), Color::FromRGBA8(255, 255, 0)) << "the canvas is drawn over the world";
    window.reset();
}

}  // namespace
}  // namespace rt::test
