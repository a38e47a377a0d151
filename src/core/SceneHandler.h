// The loaded scene, as the scenes register themselves: the main menu when it is loaded, else
// the play scene, else none (between two scenes). Main thread only.
#pragma once

#include "core/ISceneHandler.h"
#include "core/ISceneMainMenu.h"
#include "core/IScenePlay.h"

namespace rt {
class Component;
}

class SceneHandler {
public:
    static ISceneHandler* GetCurrentScene();
    // SceneMainMenu.instance and ScenePlay.instance: none while that scene is not loaded.
    static ISceneMainMenu* GetSceneMainMenu();
    static IScenePlay* GetScenePlay();

    // A scene registers itself when it starts and passes none when it closes. The component is
    // the scene's own: once it is destroyed the registration reads as none even if the scene
    // never cleared it.
    static void SetSceneMainMenu(ISceneMainMenu* scene, rt::Component* owner);
    static void SetScenePlay(IScenePlay* scene, rt::Component* owner);

    SceneHandler() = delete;
};
