// Scene loads run at the end of a frame, after deferred destruction, so no Update sees a half scene.
#include "runtime/SceneManager.h"

#include <map>
#include <optional>

#include "runtime/Debug.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/SceneObject.h"

namespace rt {

namespace {
// Keeps builders by scene name and at most one pending load, which LoadScene sets and
// ProcessPendingLoad carries out once per frame. Clear also forgets the builders, so scenes must
// be registered again after a reset.
std::map<std::string, SceneManager::Builder> builders;
std::string activeScene;
std::optional<std::string> pending;
Event<const std::string&>& LoadedEvent() {
    static Event<const std::string&> event;
    return event;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("SceneManager: no scene named \"" + name + "\"");
        return;
    }
    pending = name;
}

const std::string& SceneManager::GetActiveSceneName() { return activeScene; }

bool SceneManager::IsLoadPending() { return pending.has_value(); }

Event<const std::string&>& SceneManager::SceneLoaded() { return LoadedEvent(); }

void SceneManager::ProcessPendingLoad() {
    if (!pending) return;
    std::string name = std::move(*pending);
    // Reset before the builder runs, so a LoadScene from the builder or a listener stays pending
    // for the next frame.
    pending.reset();
    for (SceneObject* root : SceneObject::Roots())
        if (!root->IsDontDestroyOnLoad()) SceneObject::Destroy(root);
    // Old objects finish their callbacks before the name changes and the builder runs.
    RuntimeAccess::ProcessDestroyQueue();
    activeScene = name;
    // A copy, so a builder may register its own name again while running.
    auto builder = builders[name];
    RuntimeAccess::Invoke(nullptr, ("the builder of scene " + name).c_str(), [&] { builder(); });
    LoadedEvent().Raise(name);
}

void SceneManager::Clear() {
    builders.clear();
    activeScene.clear();
    pending.reset();
    LoadedEvent().Clear();
}

}  // namespace rt
