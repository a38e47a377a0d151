// Keeps what the arrow keys (a remote, a gamepad) have selected inside the visible part of a
// scroll view, and centres a given element on request. Idle in touch mode.
//
// Geometry, in the content's parent units with y upwards: (cx, cy) is the content's anchored
// position (its scroll offset: 0 at the start, growing as the content moves up or left); p is an
// element's offset within the content, read as its left (p.x) and top (p.y) edge.
//
// It is itself a scroll view, so a layout makes it in place of a plain one; Replace swaps it in
// for a scroll view that another builder has made.
#pragma once

#include "runtime/Object.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/ScrollRect.h"

namespace rt {
class RectTransform;
class SceneObject;
}  // namespace rt

class KeyboardScrollRect : public rt::ScrollRect {
public:
    // Distance kept between a revealed element and the viewport's edge.
    static constexpr float MARGIN = 50;

    bool allowScrollingVertically = true;
    bool allowScrollingHorizontally = false;
    rt::Handle<rt::ScrollRect> scrollRect;
    rt::Handle<rt::RectTransform> contentPanel;
    rt::Handle<rt::SceneObject> lastSelected;
    bool initialized = false;

    // A keyboard scroll view with the settings of `plain`, which it replaces on the same object.
    static KeyboardScrollRect* Replace(rt::ScrollRect* plain);

    void Init();
    // Scrolls at once so that the element's centre is at the viewport's centre, within the ends.
    void FocusOnElement(rt::SceneObject* elementToFocus);
    void FocusOnElement(rt::RectTransform* elementToFocus);
    // The sum of the local positions of the target and its ancestors below the content.
    rt::Vector2 GetOffsetWithinContent(rt::RectTransform* targetRect) const;

    void Start() override { Init(); }
    void Update() override;

    KeyboardScrollRect() = default;
    KeyboardScrollRect(const KeyboardScrollRect& o)
        : rt::ScrollRect(o), allowScrollingVertically(o.allowScrollingVertically),
          allowScrollingHorizontally(o.allowScrollingHorizontally) {}

private:
    rt::Vector2 ViewportSize() const;
};
