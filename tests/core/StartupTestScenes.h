// Scene stand-ins for start-up tests: a main menu and a play scene that count what shared code
// asks of them.
#pragma once

#include <string>
#include <vector>

#include "core/SceneLoadingTestStubs.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "runtime/SceneObject.h"

#include <thread>

namespace startupstubs {

class CountingMenu : public scenestubs::StubSceneMainMenu {
public:
    int cntCancel = 0, cntSubmit = 0, cntNavigate = 0, cntApplyRemoteConfigs = 0, cntOrientationChanged = 0;
    int cntClosePlayOnline = 0;
    std::vector<bool> focusCalls;
    bool playOnlineDialogShown = false;

    void OnInputActionCancel_Performed(const rt::CallbackContext&) override { ++cntCancel; }
    void OnInputActionSubmit_Performed(const rt::CallbackContext&) override { ++cntSubmit; }
    void OnInputActionNavigate_Performed(const rt::CallbackContext&) override { ++cntNavigate; }
    void SetFocusedItem(bool ignore) override { focusCalls.push_back(ignore); }
    void ApplyRemoteConfigs() override { ++cntApplyRemoteConfigs; }
    void OnDeviceOrientationChanged() override { ++cntOrientationChanged; }
    bool IsPlayOnlineDialogShown() override { return playOnlineDialogShown; }
    void ClosePlayOnlineDialogs() override { ++cntClosePlayOnline; }
};

class CountingPlay : public scenestubs::StubScenePlay {
public:
    int cnt1s = 0, cnt2s = 0;
    void OnTimer_1_Second() override { ++cnt1s; }
    void OnTimer_2_Seconds() override { ++cnt2s; }
};

template <class Scene>
Scene* Spawn(const char* name) {
    rt::SceneObject* object = rt::SceneObject::Create(name);
    return object->AddComponent<Scene>();
}

}  // namespace startupstubs

namespace startupstubs {

// A main menu that starts the application as the real one does: Init, then the configuration
// fetch (not awaited), then the problems of the start cleared.
class StartingMenu : public CountingMenu {
public:
    int cntBanner = 0;
    void Start() override {
        Game::mainThread = std::this_thread::get_id();
        Game::Init();
        RemoteConfig::FetchConfigs().Detach();
        Game::ClearNetworkConnectionProblems();
    }
    void UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>& problems) override {
        if (!problems.empty()) ++cntBanner;
    }
};

}  // namespace startupstubs
