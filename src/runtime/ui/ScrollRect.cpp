/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drags place the
 * content relative to where the press began, the wheel moves it by steps, and LateUpdate measures
 * drag speed, then glides or springs the content once the drag has ended. These paths share
 * CalculateOffset, which tells how far a planned move would leave the view uncovered, and finish
 * in SetContentAnchoredPosition, which holds locked axes and tells the listeners.
 */
#include "runtime/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"

namespace rt {
namespace {
// Turns an overshoot into a smaller shift that keeps its sign and stays below the view size: 100
// past the edge of a view 200 long gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::OnEnable() {
    // Copies made by Instantiate find their viewport and content by the standard child names.
    SceneObject* o = GetSceneObject();
    // A handle that is already set is kept. If the viewport stays empty, View() falls back to this
    // object's own rectangle.
    if (!viewport)
        if (SceneObject* v = o->Find("Viewport")) viewport = Handle<RectTransform>(v->GetComponent<RectTransform>());
    if (!content)
        if (SceneObject* c = o->Find("Viewport/Content")) content = Handle<RectTransform>(c->GetComponent<RectTransform>());
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

void ScrollRect::Bounds(Rect& view, Rect& cb) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    view = v ? v->rect() : Rect{};
    if (!c) {
        cb = view;
        return;
    }
    // Content space to canvas, then canvas to view, so both rectangles can be compared in the
    // view's space even when the content is scaled or turned.
    Affine2D toView = v->LocalToCanvas().Inverse() * c->LocalToCanvas();
    cb = toView.Bounds(c->rect());
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vector2 pivot = c->pivot();
    // Without this, short content could leave gaps at both ends and no offset would close them. A
    // view 300 wide and content 100 wide adds 200: all on the right with pivot.x 0, all on the
    // left with 1.
    if (cb.width < view.width) {
        float grow = view.width - cb.width;
        cb.x -= grow * pivot.x;
        cb.width = view.width;
    }
    if (cb.height < view.height) {
        float grow = view.height - cb.height;
        cb.y -= grow * pivot.y;
        cb.height = view.height;
    }
}

// The correction to add after moving the content by delta so that it covers the view again; zero
// if it already does. View 0..200, content -50..350 and delta 80 put the left edge at 30, so
// offset.x is -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::UNRESTRICTED) return offset;
    Rect view, cb;
    Bounds(view, cb);
    if (horizontal) {
        float mn = cb.xMin() + delta.x, mx = cb.xMax() + delta.x;
        if (mn > view.xMin()) offset.x = view.xMin() - mn;
        else if (mx < view.xMax()) offset.x = view.xMax() - mx;
    }
    if (vertical) {
        float mn = cb.yMin() + delta.y, mx = cb.yMax() + delta.y;
        if (mx < view.yMax()) offset.y = view.yMax() - mx;
        else if (mn > view.yMin()) offset.y = view.yMin() - mn;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // An unchanged position raises no event, so listeners hear about real moves only.
    if (p == now) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ToViewLocal(Vector2 sp) const {
    RectTransform* v = View();
    Vector2 drawn{sp.x, static_cast<float>(Screen::height()) - sp.y};
    // Canvas units (not screen pixels), so a drag moves the content under the finger.
    Affine2D toCanvas = v->LocalToCanvas();
    // Undoing LocalToScreen and applying LocalToCanvas leaves just the canvas scale and y flip
    // undone: at scale factor 2, a drag of 100 pixels is 50 units.
    Vector2 local = v->LocalToScreen().Inverse().Apply(drawn);
    Vector2 canvas = toCanvas.Apply(local);
    return canvas;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !content) return;
    dragging_ = true;
    // Starts from the press, not the current pointer, so movement made before the drag began is
    // included.
    pointerStart_ = ToViewLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    prevPosition_ = contentStart_;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 delta = ToViewLocal(e.position) - pointerStart_;
    // Worked out from the drag's start each time, so distance lost at a limit is not lost for good
    // when the pointer comes back.
    Vector2 position = contentStart_ + delta;
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::ELASTIC) {
        Rect view, cb;
        Bounds(view, cb);
        // The position is at the limit by now; this lets part of the overshoot back in. An offset
        // of -100 in a view 200 wide leaves the content about 43 past the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate can carry the glide on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    // The wheel's up shows what lies above: the content moves down.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With one free axis the larger of the two deltas drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // The wheel never overshoots, whatever the movement type.
    if (movementType != MovementType::UNRESTRICTED) position += CalculateOffset(position - content->anchoredPosition());
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Runtime::UnscaledDeltaTime();
    // Also keeps the division by dt below from meeting zero.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::ELASTIC && off != 0) {
                // Springs back over about `elasticity` seconds.
                float step = std::min(1.0f, dt / std::max(0.001f, elasticity));
                // With dt 0.02 and elasticity 0.1 the step is 0.2, so an offset of 100 shrinks to
                // 80. Once less than half a unit would remain, the next line lands exactly on the
                // edge.
                p += off * step;
                if (std::fabs(off * (1 - step)) < 0.5f) p = p + off * (1 - step);
                v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second; raising it to dt makes the
                // decay independent of frame rate.
                v *= std::pow(decelerationRate, dt);
                // Decay alone only approaches zero, so slow motion is cut off here to let the
                // content come to rest.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::CLAMPED) {
            // The glide may have run past an edge. The content has not moved yet this frame, so
            // the difference is the whole planned move.
            Vector2 o = CalculateOffset(position - c->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 nv = (c->anchoredPosition() - prevPosition_) * (1 / dt);
        // Blends in the newest speed, a fifth of the way at dt 0.02, so one uneven frame does not
        // decide the glide and holding still before release lets it die down.
        velocity_ = velocity_ + (nv - velocity_) * std::min(1.0f, dt * 10);
    }
    // Taken after this frame's moves, so the next speed covers exactly the movement since now.
    prevPosition_ = c->anchoredPosition();
}

Vector2 ScrollRect::normalizedPosition() {
    Rect view, cb;
    Bounds(view, cb);
    Vector2 out;
    float hx = cb.width - view.width, hy = cb.height - view.height;
    // 0 shows the left end and 1 the right. View 0..200 over content -100..400 hides 300 and gives
    // 100 / 300, about 0.33; an elastic overshoot falls outside 0..1.
    out.x = hx <= 0.001f ? (view.xMin() > cb.xMin() ? 1.0f : 0.0f) : (view.xMin() - cb.xMin()) / hx;
    out.y = hy <= 0.001f ? (view.yMin() > cb.yMin() ? 1.0f : 0.0f) : (view.yMin() - cb.yMin()) / hy;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 t) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect view, cb;
    Bounds(view, cb);
    Vector2 ap = c->anchoredPosition();
    if (horizontal) {
        float hidden = cb.width - view.width;
        // Moves by the gap between wanted and present left edge: in a view 0..200 over content
        // -100..400, t.x 0.5 wants -150, so the content shifts by -50.
        ap.x += (view.xMin() - t.x * hidden) - cb.xMin();
    }
    if (vertical) {
        float hidden = cb.height - view.height;
        ap.y += (view.yMin() - t.y * hidden) - cb.yMin();
    }
    SetContentAnchoredPosition(ap);
}

}  // namespace rt
