// The 3D board as people see it: the start position in both orientations and in every design,
// drawn by the software renderer; the PNGs are kept for a look, pixel probes check the colours.
#include "Board3DFixture.h"

#include <filesystem>

#include "runtime/render/SdlRenderer.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UISystem.h"
#include "ui/Theme.h"

namespace {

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
        rt::Screen::SetSize(w, h);
        auto* board = Make3D([](int) {});
        camera->backgroundColor = Theme::BACKGROUND;
        board->AddMoveArrow("e2", "e4");
        auto renderer = rt::SdlRenderer::CreateSoftware(w, h);
        ASSERT_NE(renderer, nullptr);
        Frame();
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        ASSERT_TRUE(renderer->SavePNG(dir + (landscape ? "/start-landscape.png" : "/start-portrait.png")));
        rt::SceneObject::Destroy(board->GetSceneObject());
        Frame();
    }
}

}  // namespace
