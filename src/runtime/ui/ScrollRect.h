// A scroll view: content moved inside a viewport by dragging, the wheel or code.
#pragma once

#include "runtime/ui/ListenerList.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UIBehaviour.h"

namespace rt {

class ScrollRect : public UIBehaviour {
public:
    enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

    Handle<RectTransform> content;
    // The visible window; its own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::ELASTIC;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 30;
    ListenerList<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0..1 along each axis: x 0 shows the left end, y 0 the bottom end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(Vector2{v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(Vector2{normalizedPosition().x, v}); }

    uint32_t HandledEvents() const override { return UI_DRAG | UI_SCROLL; }
    void OnBeginDrag(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData&) override;
    void LateUpdate() override;
    void OnEnable() override;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o)
        : UIBehaviour(o), horizontal(o.horizontal), vertical(o.vertical), movementType(o.movementType),
          elasticity(o.elasticity), inertia(o.inertia), decelerationRate(o.decelerationRate),
          scrollSensitivity(o.scrollSensitivity) {}

private:
    RectTransform* View() const;
    // Content and view rectangles in the view's space; content grown to the view when smaller.
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    Vector2 ToViewLocal(Vector2 screenPoint) const;

    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    Vector2 velocity_;
};

}  // namespace rt
