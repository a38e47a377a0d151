/*
 * Debounces size changes of its own rectangle: a change cancels the pending timer and starts a new
 * one, and when that runs out the current scene gets OnScreenSizeChanged.
 */
#include "ui/ScreenSizeObserver.h"

#include "core/ChessUtils_Scene.h"
#include "core/SceneHandler.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/RectTransform.h"

void ScreenSizeObserver::Awake() {
    rt::Handle<ScreenSizeObserver> self(this);
    KeepSubscription(rt::RectOf(GetSceneObject())->DimensionsChanged().Subscribe([self] {
        if (self) self->OnRectTransformDimensionsChange();
    }));
}

void ScreenSizeObserver::OnRectTransformDimensionsChange() {
    // Changes at 0 s and 0.1 s give one call, at about 0.3 s.
    if (timer) {
        StopRoutine(timer);
        timer = {};
    }
    if (!IsActiveAndEnabled()) return;
    rt::Handle<ScreenSizeObserver> self(this);
    timer = StartRoutine(ChessUtils::ExecuteAfterTime(DELAY_SECONDS, [self] {
        if (!self || !self->IsActiveAndEnabled()) return;
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnScreenSizeChanged();
    }));
}
