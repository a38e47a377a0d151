// Internal: what scene objects, components and the frame loop share. Not for game code.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Component.h"
#include "runtime/SceneObject.h"

namespace rt {

struct RuntimeAccess {
    static std::vector<std::shared_ptr<SceneObject>>& RootList();
    static void RegisterBehaviour(Behaviour* behaviour);
    static void UnregisterBehaviour(Behaviour* behaviour);
    static void QueueStart(Behaviour* behaviour);
    static void QueueDestroy(std::shared_ptr<Object> object);
    // Runs every queued teardown now (end of frame, scene loads).
    static void ProcessDestroyQueue();
    // OnDisable and OnDestroy where due, then out of the frame loop; parents before children.
    static void TearDownObject(SceneObject* object);
    static void TearDownTree(SceneObject* object);
    static void TearDownComponent(Component* component);
    static void MarkTreeDestroyed(SceneObject* object);
    // Runs a callback of game code; an exception goes to the log hook, never further.
    static void Invoke(const Component* where, const char* what, const std::function<void()>& fn);
    static std::string Describe(const Component* component);
    // Inside a catch block: logs the exception being handled as an exception with its context.
    static void LogCurrentException(const Component* where, const char* what);
    static bool IsDestroyed(const Object& object) { return object.destroyed_; }
    static void MarkDestroyed(Object& object) { object.destroyed_ = true; }

    // Timers on the unscaled or the scaled clock; callable from any thread.
    static std::uint64_t AddTimer(bool scaled, std::int64_t delayMicros, std::function<void()> fn);
    static void RemoveTimer(std::uint64_t id);
    static void ClearTimers();

    static void RunFrame(std::int64_t dtMicros);
    static void TearDownEverything();
    static void StopWorkers();
    static void DestroyAllFrames();
};

}  // namespace rt
