// Scene loading for a new game, and the deferred calls.
#include "core/ChessUtils_Scene.h"

#include "core/Animations.h"
#include "core/Game.h"
#include "core/SceneHandler.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace {

bool loadingScenePlay = false;

bool IsVRPlatform() {
    const Game::Platform platform = Game::GetPlatform();
    return platform == Game::Platform::OCULUS_WINDOWS || platform == Game::Platform::OCULUS_ANDROID;
}

void GiveUp(const std::string& why) {
    rt::Debug::LogError("LoadScenePlay: " + why);
    loadingScenePlay = false;
}

// The flag is cleared however the start ends, so a failed start does not drop every later
// request.
rt::Task<> StartGameThenClear(IScenePlay* scene) {
    try {
        co_await scene->StartGame(true);
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("LoadScenePlay: the game did not start: ") + e.what());
    } catch (...) {
        rt::Debug::LogError("LoadScenePlay: the game did not start");
    }
    loadingScenePlay = false;
}

// Looks once per frame, on the main thread, for the new play scene to finish its start.
rt::Task<> WaitForPlaySceneThenStart(std::string sceneName) {
    for (;;) {
        IScenePlay* scene = SceneHandler::GetScenePlay();
        if (scene && scene->IsSceneStarted()) {
            co_await StartGameThenClear(scene);
            co_return;
        }
        // Another load replaced ours before the play scene came up: nobody will start the game.
        if (!rt::SceneManager::IsLoadPending() && rt::SceneManager::GetActiveSceneName() != sceneName) {
            GiveUp("the scene \"" + sceneName + "\" was replaced before it started");
            co_return;
        }
        co_await rt::NextFrame();
    }
}

void Transition() {
    if (SceneHandler::GetSceneMainMenu()) {
        const std::string sceneName = IsVRPlatform() ? "PlayXR" : "Play";
        if (!rt::SceneManager::HasScene(sceneName)) {
            GiveUp("no scene \"" + sceneName + "\"");
            return;
        }
        rt::SceneManager::LoadScene(sceneName);
        WaitForPlaySceneThenStart(sceneName).Detach();
    } else if (IScenePlay* scene = SceneHandler::GetScenePlay()) {
        StartGameThenClear(scene).Detach();
    } else {
        GiveUp("no scene is loaded");
    }
}

// The curtain's callback starts the transition once. Should the scene that was asked to drop it
// close first (its tween dropped with the scene), nobody would call back: give up then.
ChessUtils::Callback TransitionOnce(std::shared_ptr<bool> started) {
    return [started] {
        if (*started) return;
        *started = true;
        Transition();
    };
}

rt::Task<> GiveUpIfTheCurtainSceneCloses(ISceneHandler* asked, std::shared_ptr<bool> started) {
    while (!*started) {
        ISceneHandler* menu = SceneHandler::GetSceneMainMenu();
        ISceneHandler* play = SceneHandler::GetScenePlay();
        if (menu != asked && play != asked) {
            *started = true;
            GiveUp("the scene closed before its curtain fell");
            co_return;
        }
        co_await rt::NextFrame();
    }
}

void DropCurtainThenTransition(ISceneHandler* scene, const std::function<void(ChessUtils::Callback)>& drop) {
    auto started = std::make_shared<bool>(false);
    drop(TransitionOnce(started));
    if (!*started) GiveUpIfTheCurtainSceneCloses(scene, started).Detach();
}

}  // namespace

namespace ChessUtils {

void FadeInCurtain(rt::SceneObject* curtain, float seconds, Callback done) {
    auto shared = std::make_shared<Callback>(std::move(done));
    const bool fading = Animations::AnimateObject(curtain, 1, Animations::Property::ALPHA, seconds, [shared] {
        if (*shared) (*shared)();
    });
    if (fading) return;
    rt::Debug::LogError("FadeInCurtain: the curtain cannot fade; going on without it");
    if (*shared) (*shared)();
}

void LoadScenePlay(bool dropTheCurtain) {
    if (loadingScenePlay) return;
    loadingScenePlay = true;
    if (!dropTheCurtain) {
        Transition();
        return;
    }
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) {
        DropCurtainThenTransition(menu, [menu](Callback done) { menu->DropTheCurtain(std::move(done)); });
    } else if (IScenePlay* scene = SceneHandler::GetScenePlay()) {
        DropCurtainThenTransition(scene, [scene](Callback done) { scene->DropTheCurtain(std::move(done)); });
    } else {
        GiveUp("no scene is loaded");
    }
}

bool IsLoadingScenePlay() { return loadingScenePlay; }

rt::Routine ExecuteAfterTime(float seconds, Callback task) {
    co_yield rt::WaitForSeconds(seconds);
    if (task) task();
}

InvokeAfterFrames::InvokeAfterFrames(rt::SceneObject* context, Callback callback, int numberOfFrames)
    : m_TargetFrameCount(rt::Runtime::FrameCount() + numberOfFrames) {
    // The routine waits on its own copy, so this object may go out of scope at once.
    auto condition = std::make_shared<InvokeAfterFrames>(*this);
    auto routine = [](std::shared_ptr<InvokeAfterFrames> wait, Callback call) -> rt::Routine {
        co_yield std::shared_ptr<rt::WaitInstruction>(std::move(wait));
        if (call) call();
    };
    rt::Routines::Start(context, routine(std::move(condition), std::move(callback)));
}

bool InvokeAfterFrames::KeepWaiting() { return rt::Runtime::FrameCount() < m_TargetFrameCount; }

}  // namespace ChessUtils
