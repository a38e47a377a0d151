// Registrations of the two scenes, held weakly through their components.
#include "core/SceneHandler.h"

#include "runtime/Component.h"
#include "runtime/Object.h"

namespace {

// The scene is a plain pointer, so it can't tell when its object is gone. Get() therefore hands it
// out only while the owner handle still resolves, and returns null once that component is
// destroyed.
template <class I>
struct Registration {
    I* scene = nullptr;
    rt::Handle<rt::Component> owner;

    I* Get() const { return scene && owner ? scene : nullptr; }
    void Set(I* newScene, rt::Component* newOwner) {
        // A scene passed without an owner isn't recorded, and a null scene drops the owner too, so
        // both fields are set or both are empty.
        scene = newOwner ? newScene : nullptr;
        owner = scene ? rt::Handle<rt::Component>(newOwner) : rt::Handle<rt::Component>();
    }
};

Registration<ISceneMainMenu> mainMenu;
Registration<IScenePlay> play;

}  // namespace

ISceneHandler* SceneHandler::GetCurrentScene() {
    if (ISceneMainMenu* scene = mainMenu.Get()) return scene;
    return play.Get();
}

ISceneMainMenu* SceneHandler::GetSceneMainMenu() { return mainMenu.Get(); }

IScenePlay* SceneHandler::GetScenePlay() { return play.Get(); }

void SceneHandler::SetSceneMainMenu(ISceneMainMenu* scene, rt::Component* owner) { mainMenu.Set(scene, owner); }

void SceneHandler::SetScenePlay(IScenePlay* scene, rt::Component* owner) { play.Set(scene, owner); }
