// The rectangle of a UI object: anchors in its parent, pivot, position, size, scale and turn.
#pragma once

#include "runtime/Component.h"
#include "runtime/Event.h"
#include "runtime/ui/RectMath.h"

namespace rt {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { HORIZONTAL = 0, VERTICAL = 1 };
    enum class Edge { LEFT, RIGHT, TOP, BOTTOM };

    Vector2 anchorMin() const { return p_.anchorMin; }
    Vector2 anchorMax() const { return p_.anchorMax; }
    Vector2 pivot() const { return p_.pivot; }
    Vector2 anchoredPosition() const { return p_.anchoredPosition; }
    Vector2 sizeDelta() const { return p_.sizeDelta; }
    void SetAnchorMin(Vector2 v) { p_.anchorMin = v; }
    void SetAnchorMax(Vector2 v) { p_.anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { p_.anchorMin = min; p_.anchorMax = max; }
    void SetPivot(Vector2 v) { p_.pivot = v; }
    void SetAnchoredPosition(Vector2 v) { p_.anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { p_.sizeDelta = v; }
    const RectPlacement& placement() const { return p_; }
    void SetPlacement(const RectPlacement& p) { p_ = p; }

    // Lower-left and upper-right corners relative to the anchor box.
    Vector2 offsetMin() const { return RectMath::OffsetMin(p_); }
    Vector2 offsetMax() const { return RectMath::OffsetMax(p_); }
    void SetOffsetMin(Vector2 v) { RectMath::SetOffsets(p_, v, offsetMax()); }
    void SetOffsetMax(Vector2 v) { RectMath::SetOffsets(p_, offsetMin(), v); }

    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) { scale_ = s; }
    // Turn about the pivot, degrees counter-clockwise.
    float localRotationZ() const { return rotationZ_; }
    void SetLocalRotationZ(float degrees) { rotationZ_ = degrees; }

    // The rectangle in its own space, whose origin is the pivot.
    Rect rect() const;
    // The pivot's place in the parent's space (whose origin is the parent's pivot); z is always 0.
    Vector3 localPosition() const;
    // Moves the pivot there by changing the anchored position.
    void SetLocalPosition(Vector3 p);

    // Size along one axis, keeping the anchors (the size delta absorbs the anchor box).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, at an inset from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches over the whole parent (anchors 0..1, offsets 0).
    void StretchToParent();

    // Given the parent's rectangle (in its own space), this one's rectangle and its map to the parent.
    void ResolveIn(const Rect& parentRect, Rect* ownRect, Affine2D* toParent) const;
    // Own space to the parent's, and to the root canvas's (y up, canvas units).
    Affine2D LocalToParent() const;
    Affine2D LocalToCanvas() const;
    // Own space to screen pixels (y down, as drawn).
    Affine2D LocalToScreen() const;
    // Corners on screen in drawing pixels (y down): lower-left, upper-left, upper-right, lower-right.
    void GetScreenCorners(Vector2 out[4]) const;
    // Whether a screen point (pixels, y up from the bottom) lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPointYUp) const;

    // Moves the object under another parent. With `keepScreenPlace` its pivot stays where it is
    // on screen and its size stays (the anchored position and size delta change); without, the
    // anchored values stay as they are.
    void SetParent(SceneObject* parent, bool keepScreenPlace);

    RectTransform* ParentRect() const;
    // The canvas at the root of this rectangle's tree, or none.
    Canvas* RootCanvas() const;

    // Raised by the UI pass once per frame when the resolved size changed.
    Event<>& DimensionsChanged() { return dimensionsChanged_; }
    void NotifyIfResized();

    RectTransform() = default;
    RectTransform(const RectTransform& o) : Component(o), p_(o.p_), scale_(o.scale_), rotationZ_(o.rotationZ_) {}

private:
    RectPlacement p_;
    Vector3 scale_{1, 1, 1};
    float rotationZ_ = 0;
    Vector2 lastSize_{-1, -1};
    Event<> dimensionsChanged_;
};

// The rectangle component of a scene object, added when missing.
RectTransform* RectOf(SceneObject* object);

}  // namespace rt
