// Named scenes made by registered builders. A load replaces the current scene at the end of the
// frame, keeps the objects marked to survive loads, and the new behaviours start the next frame.
#pragma once

#include <functional>
#include <string>

#include "runtime/Event.h"

namespace rt {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // At the end of the current frame (the next one when called between frames); a later call in
    // the same frame wins. An unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    static const std::string& GetActiveSceneName();
    static bool IsLoadPending();
    // Raised with the scene's name once its builder has run.
    static Event<const std::string&>& SceneLoaded();

private:
    friend class Runtime;
    friend struct RuntimeAccess;
    static void ProcessPendingLoad();
    static void Clear();
};

}  // namespace rt
