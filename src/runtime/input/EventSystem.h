// The event system: the selected object, pointer hit-testing in drawing order, and delivery of
// pointer, navigation, submit and cancel events to the components that answer them.
#pragma once

#include <vector>

#include "runtime/SceneObject.h"
#include "runtime/ui/UIBehaviour.h"

namespace rt {

class Graphic;

struct RaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // drawing index; larger is in front
};

class EventSystem {
public:
    static SceneObject* currentSelectedGameObject();
    // Deselects the previous object and selects this one (or none); the same object again does nothing.
    static void SetSelectedGameObject(SceneObject* object);

    // Every raycast target under a screen point (pixels, y up), front first, honouring canvas
    // order, masks and groups that do not block raycasts.
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
    static SceneObject* RaycastTop(Vector2 screenPoint);
    // The object that would handle `events` for something hit: the hit itself or its nearest ancestor.
    static UIBehaviour* FindHandler(SceneObject* hit, uint32_t events);
    static bool IsPointerOverUI(Vector2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

    // Pointer stream: called by the input system.
    static void PointerMove(Vector2 position);
    static void PointerDown(Vector2 position, int button);
    static void PointerUp(Vector2 position, int button);
    static void Scroll(Vector2 position, Vector2 delta);
    // Keyboard, remote and gamepad: what the selected object is told.
    static void Navigate(MoveDirection direction);
    static void Submit();
    static void Cancel();

    // Pixels the pointer must travel before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10;
    // Forgets the selection and any press (tests, scene changes).
    static void Reset();
};

}  // namespace rt
