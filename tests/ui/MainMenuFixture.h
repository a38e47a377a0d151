// The main menu loaded as the app loads it, on the manual clock, driven as a person drives it:
// clicks and taps on the named controls, arrow keys, Enter and Escape.
#pragma once

#include "RuntimeFixture.h"
#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/ISceneHandler.h"
#include "core/Puzzles.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/Device.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UISystem.h"
#include "ui/PagePlayVSComputer.h"
#include "ui/SceneMainMenu.h"
#include "ui/UIInteractionsMainMenu.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace mmtest {

// The menu's globals as a fresh start leaves them, with a scripted engine behind the engine start
// so the native one's table stays out of these tests.
inline void ResetMenuGlobals(const std::shared_ptr<UCIEngineFake>& engine) {
    rt::TextMeasure::SetCurrent(nullptr);
    Game::ResetForTests();
    Game::mainThread = std::this_thread::get_id();
    Game::startChessEngine = [engine] { Chess::Chess::GetInstance().Init(engine); };
    UIInteractionsMainMenu::ResetForTests();
}

// An object's centre in input coordinates (pixels, y down).
inline rt::Vector2 CenterOnScreen(rt::SceneObject* o) {
    rt::UISystem::UpdateLayout();
    rt::Vector2 c[4];
    rt::RectOf(o)->GetScreenCorners(c);
    rt::Vector2 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, static_cast<float>(rt::Screen::height()) - mid.y};
}

// A stand-in link opener: a script that appends each link it is given to the record file.
inline void UseRecordingOpener(const std::string& script, const std::string& record) {
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << record << "'\n";
    ::chmod(script.c_str(), 0700);
    rt::UrlOpener::SetOpenerProgram(script);
}

class MainMenuFixture : public rt::test::RuntimeFixture {
protected:
    // A port that takes connections and never answers, open for the whole test process.
    static int SilentPort() {
        static const int port = [] {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 64) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                return 9;
            return static_cast<int>(ntohs(address.sin_port));
        }();
        return port;
    }

    // The screen the test starts on; a test of the other layout overrides it.
    virtual rt::Vector2 ScreenSize() { return {1080, 1920}; }
    // Whether the device stand-in reports a television.
    virtual bool Television() { return false; }

    void SetUp() override {
        // No configuration server here: a closed port fails at once.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "http://127.0.0.1:9/rc.json", 1);
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV", "http://127.0.0.1:9/rc.json", 1);
        // Account requests of the start-up timers wait on a server that never answers, so they
        // report no network trouble in the middle of a test.
        const std::string silent = "http://127.0.0.1:" + std::to_string(SilentPort()) + "/api/";
        setenv("CHESSAPP_ENDPOINT_API_PROD", silent.c_str(), 1);
        setenv("CHESSAPP_ENDPOINT_API_DEV", silent.c_str(), 1);
        RuntimeFixture::SetUp();
        // An installation that has accepted the terms: their dialog stays out of the way.
        rt::PlayerPrefs::SetInt("acceptedTerms", 1);
        rt::DeploymentSettings::Reload();
        rt::Screen::Reset();
        rt::Screen::SetSize(static_cast<int>(ScreenSize().x), static_cast<int>(ScreenSize().y));
        rt::EventSystem::Reset();
        rt::Input::Reset();
        rt::InputActions::RemoveAllHandlers();
        ResetMenuGlobals(engine);
        Puzzles::SetRandomPuzzleSourceForTests({});
        RemoteConfig::Init();
        if (Television()) rt::Device::SetTelevision(true);
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    }
    void TearDown() override {
        rt::Device::Reset();
        unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD");
        unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV");
        unsetenv("CHESSAPP_ENDPOINT_API_PROD");
        unsetenv("CHESSAPP_ENDPOINT_API_DEV");
        rt::InputActions::RemoveAllHandlers();
        rt::EventSystem::Reset();
        Puzzles::SetRandomPuzzleSourceForTests({});
        RuntimeFixture::TearDown();
        Game::ResetForTests();
        rt::DeploymentSettings::Reload();
    }

    // Loads the menu and lets its start sequence and curtain run to the end.
    void LoadMenu(bool settle = true) {
        rt::SceneManager::LoadScene("MainMenu");
        Frames(2);
        if (settle) Settle();
    }

    std::shared_ptr<UCIEngineFake> engine = std::make_shared<UCIEngineFake>();

    SceneMainMenu* Menu() { return SceneMainMenu::instance; }
    SceneMainMenu::Layout Shown() { return Menu()->Current(); }

    // Frames until no tween runs (springs outlast their nominal time).
    void Settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && Animations::CntActiveAnimations() > 0; ++i) Frames(1);
        Frames(1);
    }
    // Frames for the given time, then until every tween has ended.
    void AdvanceAndSettle(int ms) {
        Advance(ms);
        Settle();
    }

    static rt::Vector2 CenterOf(rt::SceneObject* o) { return CenterOnScreen(o); }
    template <class T>
    static void Click(const rt::Handle<T>& control) {
        ASSERT_TRUE(control);
        rt::InputSystem::ClickAt(CenterOf(control->GetSceneObject()));
    }
    static void Click(rt::SceneObject* o) { rt::InputSystem::ClickAt(CenterOf(o)); }
    static void Tap(rt::KeyCode key) { rt::InputSystem::Tap(key); }

    static bool Active(rt::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    template <class T>
    static bool Active(const rt::Handle<T>& h) {
        if (!h) return false;
        if constexpr (std::is_same_v<T, rt::SceneObject>) return h->ActiveInHierarchy();
        else return h->GetSceneObject()->ActiveInHierarchy();
    }
    static std::string Selected() {
        rt::SceneObject* s = rt::EventSystem::currentSelectedGameObject();
        return s ? s->Name() : "";
    }
    static std::string TextOf(const rt::Handle<rt::Label>& label) { return label ? label->text() : "<none>"; }
    bool QuitAsked() { return rt::Runtime::QuitRequested(); }
};

// The same menu started on a landscape screen.
class MainMenuLandscapeFixture : public MainMenuFixture {
protected:
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
};

}  // namespace mmtest
