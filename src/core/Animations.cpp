// The tween list and its per-frame step.
#include "core/Animations.h"

#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/world/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace {

using Animation = Animations::Animation;
using Property = Animations::Property;
using SmoothingFunction = Animations::SmoothingFunction;

// Shared ownership lets OnFrame's snapshot keep a tween alive after it has left this list.
std::vector<std::shared_ptr<Animation>> animations;
// Bounds the callbacks that one request in Start may run while it replaces tweens.
constexpr int MAX_REPLACE_ROUNDS = 100;

bool IsPosition(Property p) {
    return p == Property::X || p == Property::Y || p == Property::Z || p == Property::XZ || p == Property::XY;
}

bool IsRect(Property p) { return p == Property::RECT_WIDTH || p == Property::RECT_HEIGHT; }

// Why a request cannot run to its end, or none when it can.
const char* Unsupported(bool twoValues, Property property, SmoothingFunction law, rt::SceneObject* object,
                        float target1, float target2, float duration) {
    // Comes first because the component checks further down dereference the object.
    if (!object) return "no object";
    // A NaN is never near its target and an endless duration never moves: either would stay.
    if (!std::isfinite(target1) || !std::isfinite(target2) || !std::isfinite(duration)) return "not a finite value";
    const int p = static_cast<int>(property);
    const int l = static_cast<int>(law);
    // An enum can hold a number outside its named values, so the range is checked: 8 is one past
    // RECT_HEIGHT and is refused.
    if (p < 0 || p > static_cast<int>(Property::RECT_HEIGHT)) return "unsupported property";
    if (l < 0 || l > static_cast<int>(SmoothingFunction::LERP)) return "unsupported animation";
    // The number of targets must match the property: XZ and XY need the two-value form, the others
    // the one-value form.
    if (twoValues != (property == Property::XZ || property == Property::XY)) return "unsupported property";
    // Opacity accepts SMOOTH_DAMP or SMOOTH_STEP, and every other property SMOOTH_DAMP or LERP.
    if (property == Property::ALPHA ? law == SmoothingFunction::LERP : law == SmoothingFunction::SMOOTH_STEP)
        return "unsupported animation";
    // A 3D object moves in all three axes; XY belongs to the flat board.
    if (IsPosition(property) && object->GetComponent<rt::Transform>())
        return property == Property::XY ? "unsupported property" : nullptr;
    // UI rectangles are flat: a depth would never move, so a spring towards it would never end.
    if (property == Property::Z || property == Property::XZ) return "unsupported property";
    if (property == Property::ALPHA && !object->GetComponent<rt::CanvasGroup>()) return "no canvas group";
    if ((IsPosition(property) || IsRect(property)) && !object->GetComponent<rt::RectTransform>())
        return "no rectangle";
    return nullptr;
}

// The argument must not be a reference to an element of the list itself: std::remove shifts
// elements while it compares, which would change the value being searched for. Callers pass a copy
// or a snapshot's element.
void Remove(const std::shared_ptr<Animation>& animation) {
    animation->running = false;
    animations.erase(std::remove(animations.begin(), animations.end(), animation), animations.end());
}

// The driven quantities as they are now: one or two values.
rt::Vector3 PositionOf(const Animation& a) {
    // One of the two transforms must still exist; OnFrame checks that through Alive before each
    // step. The 3D one wins, in the same way as in SetPositionOf.
    return a.targetTransform3D ? a.targetTransform3D->localPosition() : a.targetTransform->localPosition();
}

void SetPositionOf(const Animation& a, rt::Vector3 p) {
    if (a.targetTransform3D) a.targetTransform3D->SetLocalPosition(p);
    else a.targetTransform->SetLocalPosition(p);
}

// Reads the live value from the object, with v2 left at 0 for one-value properties. Start uses it
// for the initial values and Step for each frame's starting point.
void Current(const Animation& a, float& v1, float& v2) {
    v1 = v2 = 0;
    switch (a.property) {
        case Property::X: v1 = PositionOf(a).x; break;
        case Property::Y: v1 = PositionOf(a).y; break;
        case Property::Z: v1 = PositionOf(a).z; break;
        case Property::XZ: {
            rt::Vector3 p = PositionOf(a);
            v1 = p.x;
            v2 = p.z;
            break;
        }
        case Property::XY: {
            rt::Vector3 p = PositionOf(a);
            v1 = p.x;
            v2 = p.y;
            break;
        }
        case Property::ALPHA: v1 = a.gameObjectCanvasGroup->alpha; break;
        // The inset is the negated offset: an offsetMax.x of -40 reads as a width value of 40.
        // Step negates again when it writes, so the two signs must change together.
        case Property::RECT_WIDTH: v1 = -a.targetRectTransform->offsetMax().x; break;
        case Property::RECT_HEIGHT: v1 = -a.targetRectTransform->offsetMax().y; break;
    }
}

// One step of a critically damped spring, with e approximating the exponential decay exp(-x). The
// velocity must be carried from frame to frame by the caller. From 0 towards 10 at rest, with
// smoothTime 0.1 and dt 0.02, omega is 20, x is 0.4 and e about 0.67, so the value moves to about
// 0.62 and the velocity becomes about 53.6.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite for a zero or negative duration.
    const float t = std::max(0.0001f, smoothTime);
    const float omega = 2 / t;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float next = target + (change + temp) * e;
    // Passing the target ends the motion on it; without this a long frame could carry the value
    // beyond and make it swing back.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

// Adds the frame to the tween's running time, so it must be called once per step. After 0.5 s of a
// 2 s tween it returns 0.25.
float Progress(Animation& a, float dt) {
    a.animationRunningTime += dt;
    // A zero or negative duration counts as finished, which also avoids dividing by zero.
    if (a.animationTargetDuration <= 0) return 1;
    return std::clamp(a.animationRunningTime / a.animationTargetDuration, 0.0f, 1.0f);
}

// Whether the tween's objects are all still there.
bool Alive(const Animation& a) {
    // A handle converts to false once its object is gone. Both the object and the component that
    // the property drives are needed, because Step dereferences them unchecked.
    if (!a.gameObject) return false;
    if (a.property == Property::ALPHA) return static_cast<bool>(a.gameObjectCanvasGroup);
    if (IsRect(a.property)) return static_cast<bool>(a.targetRectTransform);
    return static_cast<bool>(a.targetTransform3D) || static_cast<bool>(a.targetTransform);
}

// An exception from the callback is reported and stops here, so the caller can carry on with its
// remaining work.
void CallGuarded(const Animation::Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Analytics::LogEvent("FIX", std::string("Game broke: ") + e.what());
        rt::Debug::LogError(std::string("Game broke: ") + e.what());
    } catch (...) {
        Analytics::LogEvent("FIX", "Game broke: unknown exception");
        rt::Debug::LogError("Game broke: unknown exception");
    }
}

// One frame of one tween; true when it has arrived.
bool Step(Animation& a, float dt) {
    float now1, now2;
    // The spring goes on from where the object is now, so a move made by other code is taken in.
    // The two timed laws compute from the stored initial value and overwrite such a move.
    Current(a, now1, now2);
    float next1 = now1, next2 = now2;
    const bool twoValues = a.property == Property::XZ || a.property == Property::XY;
    switch (a.smoothingFunction) {
        case SmoothingFunction::SMOOTH_DAMP:
            next1 = SmoothDamp(now1, a.targetValue1, a.animationVelocity1, a.animationTargetDuration, dt);
            if (twoValues)
                next2 = SmoothDamp(now2, a.targetValue2, a.animationVelocity2, a.animationTargetDuration, dt);
            break;
        case SmoothingFunction::LERP: {
            const float t = Progress(a, dt);
            // From 100 to 300 at t = 0.25 this gives 150. The second value is computed for
            // one-value properties too, but the write below ignores it.
            next1 = a.initialValue1 + (a.targetValue1 - a.initialValue1) * t;
            next2 = a.initialValue2 + (a.targetValue2 - a.initialValue2) * t;
            break;
        }
        case SmoothingFunction::SMOOTH_STEP: {
            const float t = Progress(a, dt);
            // The slope is zero at both ends, so the fade starts and stops gently: t = 0.25 gives
            // 0.156, t = 0.5 gives 0.5.
            const float s = 3 * t * t - 2 * t * t * t;
            next1 = a.targetValue1 * s + a.initialValue1 * (1 - s);
            break;
        }
    }

    // A tween whose object is inactive in the hierarchy jumps to its target in this step and
    // counts as arrived, so its completion does not wait for the object to be shown again.
    const bool inactive = !a.gameObject->ActiveInHierarchy();
    // Far from zero a float's step exceeds the tolerance, and a spring one step short would stay
    // there: within two steps of the target counts as arrived.
    auto near = [](float v, float target, float tolerance) {
        const float magnitude = std::max(std::fabs(v), std::fabs(target));
        // The gap to the next larger float. Around 1,000,000 it is 0.0625, so two steps are 0.125,
        // well above the 0.01 tolerance used for positions.
        const float resolution = std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
        return std::fabs(v - target) < std::max(tolerance, 2 * resolution);
    };
    bool arrived = false;
    switch (a.property) {
        case Property::X:
        case Property::Y:
        case Property::Z: {
            // On arrival the exact target is written, so the remaining distance within the
            // tolerance does not stay behind as an offset.
            arrived = inactive || near(next1, a.targetValue1, 0.01f);
            const float value = arrived ? a.targetValue1 : next1;
            // The position is read afresh and one axis replaced, which lets separate X and Y
            // tweens run on the same object without undoing each other.
            rt::Vector3 p = PositionOf(a);
            (a.property == Property::X ? p.x : a.property == Property::Y ? p.y : p.z) = value;
            SetPositionOf(a, p);
            break;
        }
        case Property::XZ:
        case Property::XY: {
            // Both axes have to be near before either snaps, so the piece does not jump on one
            // axis while still moving on the other.
            arrived = inactive || (near(next1, a.targetValue1, 0.01f) && near(next2, a.targetValue2, 0.01f));
            rt::Vector3 p = PositionOf(a);
            p.x = arrived ? a.targetValue1 : next1;
            (a.property == Property::XZ ? p.z : p.y) = arrived ? a.targetValue2 : next2;
            SetPositionOf(a, p);
            break;
        }
        case Property::ALPHA:
            // Opacity spans just 0 to 1, so its tolerance is ten times finer than that of a
            // position.
            arrived = inactive || near(next1, a.targetValue1, 0.001f);
            a.gameObjectCanvasGroup->alpha = arrived ? a.targetValue1 : next1;
            break;
        case Property::RECT_WIDTH:
        case Property::RECT_HEIGHT: {
            arrived = inactive || near(next1, a.targetValue1, 1.0f);
            const float value = arrived ? a.targetValue1 : next1;
            // Only the driven inset moves; the other three stay where they are.
            rt::Vector2 upperRight = a.targetRectTransform->offsetMax();
            (a.property == Property::RECT_WIDTH ? upperRight.x : upperRight.y) = -value;
            a.targetRectTransform->SetOffsetMax(upperRight);
            break;
        }
    }
    return arrived;
}

// Shared by both AnimateObject forms: checks the request, replaces tweens already driving the same
// property, then records the starting values and adds the new tween. The order matters, since a
// refused request must leave the running tweens alone.
bool Start(bool twoValues, rt::SceneObject* gameObject, float target1, float target2, Property property,
           float duration, Animation::Callback onComplete, std::optional<SmoothingFunction> requested) {
    const SmoothingFunction law =
        requested.value_or(property == Property::ALPHA ? SmoothingFunction::SMOOTH_STEP : SmoothingFunction::SMOOTH_DAMP);
    if (const char* why = Unsupported(twoValues, property, law, gameObject, target1, target2, duration)) {
        rt::Debug::LogError(std::string("Animations.AnimateObject refused: ") + why + " (property " +
                            std::to_string(static_cast<int>(property)) + ", smoothing " +
                            std::to_string(static_cast<int>(law)) + ")");
        return false;
    }

    const rt::Handle<rt::SceneObject> object(gameObject);
    // A replaced tween leaves the list before its callback runs, so the callback sees the list
    // without it. The callback may start a tween of the same object and property; that one is
    // replaced in turn, so only this request drives the property. A chain of callbacks that
    // restarts for ever is cut, its later callbacks dropped.
    for (int round = 0;; ++round) {
        // The match is on the exact property, so a running X tween is not replaced by an XY one.
        const auto running = std::find_if(animations.begin(), animations.end(), [&](const auto& a) {
            return a->property == property && a->gameObject == object;
        });
        if (running == animations.end()) break;
        // A copy of the pointer, because Remove invalidates the iterator and the callback is still
        // needed afterwards.
        std::shared_ptr<Animation> replaced = *running;
        Remove(replaced);
        if (round >= MAX_REPLACE_ROUNDS) {
            rt::Debug::LogError("Animations.AnimateObject: replaced tweens keep restarting; callback dropped");
            // The loop goes on without calling back, so no callback can add another match and it
            // ends once the remaining ones are removed.
            continue;
        }
        if (replaced->onComplete) replaced->onComplete();
    }

    auto a = std::make_shared<Animation>();
    a->gameObject = object;
    a->gameObjectCanvasGroup = gameObject->GetComponent<rt::CanvasGroup>();
    a->onComplete = std::move(onComplete);
    a->targetValue1 = target1;
    a->targetValue2 = target2;
    a->property = property;
    // A spring nears its target without a fixed end. Starting at rest, it has roughly 2% of the
    // distance left after three smoothing times, so for this law the requested duration is
    // approximate: 1.5 s gives a smoothing time of 0.5.
    a->animationTargetDuration = law == SmoothingFunction::SMOOTH_DAMP ? duration / 3 : duration;
    a->smoothingFunction = law;
    if (IsRect(property)) a->targetRectTransform = gameObject->GetComponent<rt::RectTransform>();
    else if (IsPosition(property) && gameObject->GetComponent<rt::Transform>())
        a->targetTransform3D = gameObject->GetComponent<rt::Transform>();
    else if (IsPosition(property)) a->targetTransform = gameObject->GetComponent<rt::RectTransform>();
    // Read after the replaced tweens' callbacks have run, so the new tween starts from wherever
    // they left the object.
    if (property != Property::ALPHA || a->gameObjectCanvasGroup) Current(*a, a->initialValue1, a->initialValue2);
    animations.push_back(std::move(a));
    return true;
}

}  // namespace

bool Animations::AnimateObject(rt::SceneObject* gameObject, float targetValue1, float targetValue2,
                               Property property, float animationTargetDuration, Animation::Callback onComplete,
                               std::optional<SmoothingFunction> smoothingFunction) {
    return Start(true, gameObject, targetValue1, targetValue2, property, animationTargetDuration,
                 std::move(onComplete), smoothingFunction);
}

bool Animations::AnimateObject(rt::SceneObject* gameObject, float targetValue, Property property,
                               float animationTargetDuration, Animation::Callback onComplete,
                               std::optional<SmoothingFunction> smoothingFunction) {
    // The unused second target is passed as 0, which meets the finite-value check.
    return Start(false, gameObject, targetValue, 0, property, animationTargetDuration, std::move(onComplete),
                 smoothingFunction);
}

void Animations::OnFrame() {
    const float dt = rt::Runtime::DeltaTime();
    // A snapshot: callbacks may start, replace or cancel tweens while we walk. Tweens started now
    // first move next frame; tweens that left the list are skipped.
    const std::vector<std::shared_ptr<Animation>> snapshot = animations;
    // Walks from the newest tween to the oldest.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const std::shared_ptr<Animation>& a = *it;
        // An earlier callback in this same walk may have replaced or cancelled this tween.
        if (!a->running) continue;
        // Must come before Step, which would otherwise go through handles whose objects are gone.
        // The callback still runs, so code waiting for the tween's end is not left hanging.
        if (!Alive(*a)) {
            rt::Debug::LogError("I'm saving you this time, but fix this!");
            Remove(a);
            CallGuarded(a->onComplete);
            continue;
        }
        if (Step(*a, dt)) {
            // Removal comes before the callback, so the callback finds this tween no longer
            // counted and can start the same one again without replacing it.
            Remove(a);
            if (a->onComplete) a->onComplete();
        }
    }
}

int Animations::CntActiveAnimations() { return static_cast<int>(animations.size()); }

void Animations::CancelAll() {
    // Clearing the list alone would not stop a walk in OnFrame, whose snapshot still holds these
    // tweens.
    for (const auto& a : animations) a->running = false;
    animations.clear();
}
