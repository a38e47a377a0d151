/*
 * Computes UI rectangles and their maps to parent, canvas and screen on demand from the stored
 * placement, scale and turn. Apart from the last size seen by the resize check, no resolved value
 * is kept, so a query climbs the parent chain and moving a parent needs no update of its children.
 * The climb ends at a root canvas, or at an object without a parent rectangle, which resolves
 * inside an empty one. The size and position setters solve the same equations backwards for the
 * size delta and anchored position.
 */
#include "runtime/ui/RectTransform.h"
#include "runtime/world/World.h"

#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"

namespace rt {

RectTransform* RectOf(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

// Looks at the direct parent only: one without a RectTransform yields null, even if a rectangle
// sits higher up.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* o = GetSceneObject();
    SceneObject* parent = o ? o->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Climbs on past the first hit, so with nested canvases the outermost one wins.
    for (SceneObject* at = GetSceneObject(); at; at = at->Parent())
        if (auto* c = at->GetComponent<Canvas>()) found = c;
    return found;
}

namespace {
// A root canvas covers the screen; its own space starts at its lower-left corner.
bool IsRootCanvas(const RectTransform& r) {
    // The parent test first: it is cheap and settles almost every call.
    return r.ParentRect() == nullptr && r.GetComponent<Canvas>() != nullptr;
}
// Needs a Canvas on the object, which IsRootCanvas has checked. A 1920x1080 screen at scale factor
// 2 gives 960x540 units.
Vector2 CanvasSize(const RectTransform& r) {
    float s = r.GetComponent<Canvas>()->ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}
}  // namespace

Rect RectTransform::rect() const {
    if (IsRootCanvas(*this)) {
        // A canvas in the world has the size it was given, about its pivot; a screen one is the screen.
        if (GetComponent<WorldSpaceCanvas>())
            return {-p_.sizeDelta.x * p_.pivot.x, -p_.sizeDelta.y * p_.pivot.y, p_.sizeDelta.x, p_.sizeDelta.y};
        Vector2 size = CanvasSize(*this);
        return {0, 0, size.x, size.y};
    }
    RectTransform* parent = ParentRect();
    Rect parentRect = parent ? parent->rect() : Rect{0, 0, 0, 0};
    Rect r = RectMath::Resolve(parentRect, p_);
    // Keeps just the size and puts the origin at the pivot: width 200 with pivot.x 0.25 runs from
    // -50 to 150.
    return {-r.width * p_.pivot.x, -r.height * p_.pivot.y, r.width, r.height};
}

Vector3 RectTransform::localPosition() const {
    if (IsRootCanvas(*this)) return {0, 0, 0};
    RectTransform* parent = ParentRect();
    Rect parentRect = parent ? parent->rect() : Rect{0, 0, 0, 0};
    Rect r = RectMath::Resolve(parentRect, p_);
    Vector2 pivotPos = r.min() + Vector2::Scale(r.size(), p_.pivot);
    return {pivotPos.x, pivotPos.y, 0};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 now = localPosition();
    // Adding the difference works for any anchors, since the pivot's place is a fixed reference
    // point plus the anchored position.
    p_.anchoredPosition += Vector2{p.x - now.x, p.y - now.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->rect().size() : Vector2{0, 0};
    int a = static_cast<int>(axis);
    float anchorSpan = a == 0 ? (p_.anchorMax.x - p_.anchorMin.x) * parentSize.x
                              : (p_.anchorMax.y - p_.anchorMin.y) * parentSize.y;
    // The resolved size is anchor span plus size delta, so anchors 0..1 in a parent 400 wide need
    // a delta of -100 for size 300.
    if (a == 0) p_.sizeDelta.x = size - anchorSpan;
    else p_.sizeDelta.y = size - anchorSpan;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::TOP || edge == Edge::BOTTOM) ? 1 : 0;
    bool end = edge == Edge::TOP || edge == Edge::RIGHT;
    float anchor = end ? 1.0f : 0.0f;
    if (axis == 0) {
        // With both anchors on one edge the span is zero and the size delta is the whole size.
        // RIGHT with inset 10, size 100 and pivot.x 0.25 puts the pivot at -85 and the right edge
        // 75 further on, at -10.
        p_.anchorMin.x = p_.anchorMax.x = anchor;
        p_.sizeDelta.x = size;
        p_.anchoredPosition.x = end ? -inset - size * (1 - p_.pivot.x) : inset + size * p_.pivot.x;
    } else {
        p_.anchorMin.y = p_.anchorMax.y = anchor;
        p_.sizeDelta.y = size;
        p_.anchoredPosition.y = end ? -inset - size * (1 - p_.pivot.y) : inset + size * p_.pivot.y;
    }
}

void RectTransform::StretchToParent() {
    p_.anchorMin = {0, 0};
    p_.anchorMax = {1, 1};
    p_.sizeDelta = {0, 0};
    p_.anchoredPosition = {0, 0};
}

void RectTransform::ResolveIn(const Rect& parentRect, Rect* ownRect, Affine2D* toParent) const {
    Rect r = RectMath::Resolve(parentRect, p_);
    Vector2 pivotPos = r.min() + Vector2::Scale(r.size(), p_.pivot);
    *ownRect = {-r.width * p_.pivot.x, -r.height * p_.pivot.y, r.width, r.height};
    *toParent = Affine2D::Translate(pivotPos) * Affine2D::Rotate(rotationZ_) * Affine2D::Scale({scale_.x, scale_.y});
}

Affine2D RectTransform::LocalToParent() const {
    Vector3 lp = localPosition();
    // Applied right to left: scale, turn, move. The origin is the pivot, so scaling and turning
    // leave it in place.
    return Affine2D::Translate({lp.x, lp.y}) * Affine2D::Rotate(rotationZ_) * Affine2D::Scale({scale_.x, scale_.y});
}

Affine2D RectTransform::LocalToCanvas() const {
    if (IsRootCanvas(*this)) return {};
    RectTransform* parent = ParentRect();
    Affine2D m = LocalToParent();
    return parent ? parent->LocalToCanvas() * m : m;
}

Affine2D RectTransform::LocalToScreen() const {
    Canvas* canvas = RootCanvas();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // Flips y: with a screen height of 1080 and s = 2, canvas y 100 lands at 880.
    Affine2D toScreen{s, 0, 0, -s, 0, static_cast<float>(Screen::height())};
    return toScreen * LocalToCanvas();
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Rect r = rect();
    Affine2D m = LocalToScreen();
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector2 drawn{p.x, static_cast<float>(Screen::height()) - p.y};
    Vector2 local = LocalToScreen().Inverse().Apply(drawn);
    return rect().Contains(local);
}

void RectTransform::SetParent(SceneObject* parent, bool keepScreenPlace) {
    SceneObject* o = GetSceneObject();
    if (!o) return;
    if (!keepScreenPlace) {
        o->SetParent(parent);
        return;
    }
    // Place and size both depend on the present parent, so they must be read before the object
    // moves.
    Vector2 pivotOnCanvas = LocalToCanvas().Apply({0, 0});
    Vector2 size = rect().size();
    o->SetParent(parent);
    SetSizeWithCurrentAnchors(Axis::HORIZONTAL, size.x);
    SetSizeWithCurrentAnchors(Axis::VERTICAL, size.y);
    RectTransform* newParent = ParentRect();
    Vector2 local = newParent ? newParent->LocalToCanvas().Inverse().Apply(pivotOnCanvas) : pivotOnCanvas;
    SetLocalPosition({local.x, local.y, 0});
}

void RectTransform::NotifyIfResized() {
    Vector2 size = rect().size();
    // A negative width means no size has been seen yet; the first call records one without raising
    // the event.
    if (lastSize_.x < 0) {
        lastSize_ = size;
        return;
    }
    if (size == lastSize_) return;
    // Stored before raising, so a listener that calls back in at the same size does not raise the
    // event again.
    lastSize_ = size;
    dimensionsChanged_.Raise();
}

}  // namespace rt
