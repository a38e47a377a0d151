// Behaviour state changes: Awake once, OnEnable/OnDisable on every change, Start queued once.
#include "runtime/Component.h"

#include "runtime/Routine.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/SceneObject.h"

namespace rt {

const std::string& Component::Name() const {
    // Gives the reference something that outlives the call when the component is unattached.
    static const std::string none;
    return owner_ ? owner_->Name() : none;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Behaviour::Refresh() {
    SceneObject* owner = GetSceneObject();
    if (!owner || IsDestroyed()) return;
    if (!awoken_ && owner->ActiveInHierarchy()) {
        // Set before Awake runs, so a SetEnabled call made inside Awake re-enters Refresh without
        // waking the behaviour twice.
        awoken_ = true;
        RuntimeAccess::RegisterBehaviour(this);
        RuntimeAccess::Invoke(this, "Awake", [this] { Awake(); });
        if (IsDestroyed()) return;
    }
    // Computed after Awake because Awake may change the inputs: if it calls SetEnabled(false),
    // this is false and OnEnable is skipped.
    bool shouldBeActive = enabled_ && owner->ActiveInHierarchy() && awoken_;
    if (shouldBeActive == isActive_) return;
    // Stored before the callback so a nested Refresh compares against the new state.
    isActive_ = shouldBeActive;
    if (shouldBeActive) {
        RuntimeAccess::Invoke(this, "OnEnable", [this] { OnEnable(); });
        // Disabling and enabling again before Start has run must not queue it a second time.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            RuntimeAccess::QueueStart(this);
        }
    } else {
        RuntimeAccess::Invoke(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Routines::Start(GetSceneObject(), std::move(routine), this); }

void Behaviour::StopRoutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Behaviour::StopAllRoutines() { Routines::StopAll(this); }

}  // namespace rt
