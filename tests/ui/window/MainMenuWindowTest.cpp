// The main menu in a real window on a display (a virtual one in CI): resizing the window from a
// portrait to a landscape shape switches the menu's layout.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "RuntimeFixture.h"
#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/AppWindow.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/UISystem.h"
#include "ui/SceneMainMenu.h"

namespace {

// Opens a real SDL window, loads the main menu in it and resizes it twice, checking which layout
// root is active after each turn. SetUp prepares the preferences and game globals that the scene
// load relies on, and Pump then carries window events into frames until the expected state appears
// or the frame limit runs out.
class MainMenuWindowTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        // The variable points at the loopback address, so a config request made through it stays
        // on this machine.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "http://127.0.0.1:9/rc.json", 1);
        RuntimeFixture::SetUp();
        // Terms accepted: an open dialog would hold the rotation.
        rt::PlayerPrefs::SetInt("acceptedTerms", 1);
        Game::ResetForTests();
        Game::mainThread = std::this_thread::get_id();
        // The init-capture copies the shared pointer, so the callback holds its own share of the
        // fake engine and does not depend on the fixture object.
        Game::startChessEngine = [engine = engine] { Chess::Chess::GetInstance().Init(engine); };
    }
    void TearDown() override {
        rt::EventSystem::Reset();
        RuntimeFixture::TearDown();
        Game::ResetForTests();
        unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD");
    }
    // Frames with the window's events, as the app's loop runs them, until the condition holds.
    bool Pump(rt::AppWindow& window, const std::function<bool()>& condition, int maxFrames = 600) {
        // The condition is tested before each frame, so one that already holds costs none. With
        // the default 600 frames the sleeps alone add up to at least 1.2 s before giving up.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            if (!window.PumpEvents()) return false;
            Frames(1);
            rt::UISystem::Render(window.renderer());
            window.renderer().Present();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last frame may be the one that fulfils the condition, hence one more look after the
        // loop.
        return condition();
    }
    std::shared_ptr<UCIEngineFake> engine = std::make_shared<UCIEngineFake>();
};

TEST_F(MainMenuWindowTest, ResizingTheWindowSwitchesTheLayout) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under a display, e.g. xvfb-run -a";
    auto window = rt::AppWindow::Open("main menu", 540, 960, false);
    ASSERT_NE(window, nullptr);
    rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    rt::SceneManager::LoadScene("MainMenu");
    ASSERT_TRUE(Pump(*window, [] { return SceneMainMenu::instance && Animations::CntActiveAnimations() == 0 &&
                                          !SceneMainMenu::instance->Current().fullscreenOverlay->ActiveSelf(); }));
    SceneMainMenu* menu = SceneMainMenu::instance;
    EXPECT_FALSE(menu->IsLandscape());
    EXPECT_TRUE(menu->uiLayerPortraitRoot->ActiveSelf());

    SDL_SetWindowSize(window->window(), 960, 540);
    // Waiting for the screen size first tells a window that never resized from a menu that did not
    // follow it.
    ASSERT_TRUE(Pump(*window, [] { return rt::Screen::IsLandscape(); })) << "the window did not take its new size";
    ASSERT_TRUE(Pump(*window, [menu] { return menu->IsLandscape(); }));
    EXPECT_TRUE(menu->uiLayerLandscapeRoot->ActiveSelf());
    EXPECT_FALSE(menu->uiLayerPortraitRoot->ActiveSelf());

    SDL_SetWindowSize(window->window(), 540, 960);
    ASSERT_TRUE(Pump(*window, [menu] { return !menu->IsLandscape(); }));
    EXPECT_TRUE(menu->uiLayerPortraitRoot->ActiveSelf());
    window.reset();
}

}  // namespace
