// Components attach to a scene object; behaviours get the per-frame and application callbacks.
#pragma once

#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Object.h"

namespace rt {

class Behaviour;
class Routine;
class RoutineHandle;

// A component without callbacks (a layout rectangle, for instance). Copyable components can be
// cloned by Instantiate; the copy starts unattached.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* GetSceneObject() const { return owner_; }
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Keeps a subscription until this component is destroyed.
    void KeepSubscription(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class SceneObject;
    friend struct RuntimeAccess;
    SceneObject* owner_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return isActive_; }

    // Runs the routine on this behaviour's scene object until it ends, is stopped, or the object is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Callbacks, all on the main thread. Awake runs once, when the object is first active in the
    // hierarchy; Start before the first Update, in the frame after the behaviour was enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) { return *this; }

private:
    friend class SceneObject;
    friend struct RuntimeAccess;
    // Delivers Awake, OnEnable or OnDisable to match the current state.
    void Refresh();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool isActive_ = false;
    int slot_ = -1;
};

}  // namespace rt
