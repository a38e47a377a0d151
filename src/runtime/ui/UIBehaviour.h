// Base of UI components that take part in pointer, keyboard and selection events.
#pragma once

#include <cstdint>

#include "runtime/Component.h"
#include "runtime/ui/Geometry.h"

namespace rt {

class RectTransform;

enum class MoveDirection { LEFT, UP, RIGHT, DOWN, NONE };

struct PointerEventData {
    Vector2 position;       // screen pixels, y up
    Vector2 pressPosition;
    Vector2 delta;
    Vector2 scrollDelta;
    int button = 0;
    bool dragging = false;
    // Still a click: no drag has started since the press.
    bool eligibleForClick = true;
};

// The events a component answers; the event system gives each event to the first object
// from the one hit upwards with a component that answers it.
enum UIEventMask : uint32_t {
    UI_POINTER_DOWN = 1, UI_POINTER_UP = 2, UI_POINTER_CLICK = 4, UI_POINTER_HOVER = 8,
    UI_DRAG = 16, UI_SCROLL = 32, UI_SUBMIT = 64, UI_CANCEL = 128, UI_MOVE = 256, UI_SELECT = 512,
};

class UIBehaviour : public Behaviour {
public:
    RectTransform* GetRectTransform() const;
    virtual uint32_t HandledEvents() const { return 0; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    virtual void OnMove(MoveDirection) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& o) : Behaviour(o) {}
};

}  // namespace rt
