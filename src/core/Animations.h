// Tweens: each moves one property of a scene object from its current value to a target over a
// duration, with one of three easing laws, and calls a completion callback when it arrives. The
// loaded scene's per-frame work calls OnFrame first thing; nothing else advances them. Main
// thread only.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rt {
class SceneObject;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace rt

class Animations {
public:
    enum class Property : int32_t {
        X = 0,
        Y = 1,
        Z = 2,
        XZ = 3,  // 3D board pieces
        XY = 4,  // 2D board pieces
        ALPHA = 5,
        RECT_WIDTH = 6,   // the right inset of a UI rectangle
        RECT_HEIGHT = 7,  // the top inset of a UI rectangle
    };

    enum class SmoothingFunction : int32_t {
        SMOOTH_DAMP = 0,  // critically damped spring
        SMOOTH_STEP = 1,  // cubic ease in and out; opacity only
        LERP = 2,         // linear; anything but opacity
    };

    class Animation {
    public:
        using Callback = std::function<void()>;

        rt::Handle<rt::SceneObject> gameObject;
        rt::Handle<rt::CanvasGroup> gameObjectCanvasGroup;
        float targetValue1 = 0;
        float targetValue2 = 0;
        float initialValue1 = 0;
        float initialValue2 = 0;
        Property property = Property::X;
        rt::Handle<rt::RectTransform> targetTransform;
        rt::Handle<rt::RectTransform> targetRectTransform;
        // Positions of a 3D object (set instead of targetTransform when the object has one).
        rt::Handle<rt::Transform> targetTransform3D;
        // For SMOOTH_DAMP the spring's smoothing time: a third of the requested duration.
        float animationTargetDuration = 0;
        float animationVelocity1 = 0;
        float animationVelocity2 = 0;
        float animationRunningTime = 0;
        SmoothingFunction smoothingFunction = SmoothingFunction::SMOOTH_DAMP;
        Callback onComplete;
        // Cleared when the tween leaves the list, so a walk over an older snapshot skips it.
        bool running = true;
    };

    // Two values: the piece moves, XZ (3D) or XY (2D).
    // Both forms first replace a running tween of the same object and property (it is removed,
    // then its callback runs), and refuse, with an error logged and false returned, a request
    // they cannot run to its end: no object, a property or law the form does not support, or an
    // object without the component the property drives. A refused request changes nothing and
    // calls nothing.
    static bool AnimateObject(rt::SceneObject* gameObject, float targetValue1, float targetValue2, Property property,
                              float animationTargetDuration, Animation::Callback onComplete,
                              std::optional<SmoothingFunction> smoothingFunction = std::nullopt);
    // One value: everything else. Default law in both forms: SMOOTH_STEP for ALPHA, SMOOTH_DAMP
    // otherwise.
    static bool AnimateObject(rt::SceneObject* gameObject, float targetValue, Property property,
                              float animationTargetDuration, Animation::Callback onComplete,
                              std::optional<SmoothingFunction> smoothingFunction = std::nullopt);

    // Advances every tween by one frame of (scaled) frame time.
    static void OnFrame();
    static int CntActiveAnimations();
    // Drops every tween without calling any callback.
    static void CancelAll();

    Animations() = delete;
};
