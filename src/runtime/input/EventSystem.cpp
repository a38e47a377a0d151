/*
 * Turns pointer, scroll and key input into calls on UI components. Pointer events find the topmost
 * graphic under the point, then climb its parents to a component that handles the event;
 * navigation, submit and cancel go straight to the selected object. One shared State carries a
 * press from PointerDown through PointerMove to PointerUp, which decides between click and drag.
 * Layout is brought up to date before hits are tested, so that they match the current rectangles.
 */
#include "runtime/input/EventSystem.h"
#include "runtime/world/World.h"

#include <cmath>

#include "runtime/render/Screen.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UISystem.h"

namespace rt {
namespace {
// Holds handles instead of bare pointers because objects may be destroyed between events, or by
// the callbacks themselves; test each one before use.
struct State {
    Handle<SceneObject> selected;
    Handle<SceneObject> hovered;        // object the pointer is over (the hit itself)
    Handle<UIBehaviour> hoverHandler;
    Handle<UIBehaviour> pressHandler;   // receives up
    Handle<UIBehaviour> clickHandler;   // receives click if still eligible
    Handle<UIBehaviour> dragHandler;
    PointerEventData pointer;
    bool pressed = false;
};
State& S() {
    static State s;
    return s;
}

// With several matching components the first in component order wins. One shared bit between its
// mask and events is enough.
UIBehaviour* HandlerOn(SceneObject* o, uint32_t events) {
    for (Component* c : o->Components()) {
        auto* b = dynamic_cast<UIBehaviour*>(c);
        if (b && b->IsActiveAndEnabled() && (b->HandledEvents() & events)) return b;
    }
    return nullptr;
}
}  // namespace

// An inactive object is reported as none but stays stored, so it counts as selected again once
// reactivated.
SceneObject* EventSystem::currentSelectedGameObject() {
    SceneObject* o = S().selected.Get();
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    SceneObject* old = S().selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so a component asking for the selection in OnDeselect already
    // sees the new one. Selecting the same object again returns above and calls nothing.
    S().selected = Handle<SceneObject>(object);
    if (old)
        for (auto* b : old->GetComponents<UIBehaviour>())
            if (b->HandledEvents() & UI_SELECT) b->OnDeselect();
    if (object)
        for (auto* b : object->GetComponents<UIBehaviour>())
            if (b->HandledEvents() & UI_SELECT) b->OnSelect();
}

// Returns the hits front to back; RaycastTop relies on this order and takes the first.
std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastHit> hits;
    // Pointer y counts from the opposite edge to drawn y: at a screen height of 1080, y 100
    // becomes 980.
    Vector2 drawn{p.x, static_cast<float>(Screen::height()) - p.y};
    auto targets = UISystem::HitTargets();
    // Walks backwards so that the last target in the list comes first in the result.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(drawn)) continue;
        // The clip above is tested in screen space, but rect is in the graphic's own space, so the
        // point is taken back through the inverse. This also covers rotated and scaled graphics.
        Affine2D inv = it->toScreen.Inverse();
        if (!it->rect.Contains(inv.Apply(drawn))) continue;
        hits.push_back({it->graphic, it->graphic->GetSceneObject(), it->sortingOrder, it->depth});
    }
    // Canvases lying in the world are behind the screen's: met by the pointer's ray on their plane.
    for (const WorldCanvasPoint& at : WorldCanvasesUnder(p)) {
        auto targets3D = UISystem::CanvasHitTargets(at.canvas, Affine2D{});
        for (auto it = targets3D.rbegin(); it != targets3D.rend(); ++it) {
            if (!it->blocksRaycasts) continue;
            if (!it->rect.Contains(it->toScreen.Inverse().Apply(at.point))) continue;
            hits.push_back({it->graphic, it->graphic->GetSceneObject(), it->sortingOrder, it->depth});
        }
    }
    return hits;
}

SceneObject* EventSystem::RaycastTop(Vector2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().object;
}

// Starts at the hit itself, so a label without handlers passes the event up to the button around
// it.
UIBehaviour* EventSystem::FindHandler(SceneObject* hit, uint32_t events) {
    for (SceneObject* at = hit; at; at = at->Parent())
        if (UIBehaviour* b = HandlerOn(at, events)) return b;
    return nullptr;
}

void EventSystem::PointerMove(Vector2 position) {
    State& s = S();
    s.pointer.delta = position - s.pointer.position;
    s.pointer.position = position;
    UISystem::EnsureLayout();
    SceneObject* hit = RaycastTop(position);
    UIBehaviour* hover = hit ? FindHandler(hit, UI_POINTER_HOVER) : nullptr;
    // Compares handlers, not hit objects, so moving between children of one handler causes no exit
    // and enter.
    if (hover != s.hoverHandler.Get()) {
        if (UIBehaviour* old = s.hoverHandler.Get()) old->OnPointerExit(s.pointer);
        s.hoverHandler = Handle<UIBehaviour>(hover);
        if (hover) hover->OnPointerEnter(s.pointer);
    }
    s.hovered = Handle<SceneObject>(hit);
    if (!s.pressed) return;
    if (!s.pointer.dragging) {
        Vector2 d = position - s.pointer.pressPosition;
        // Measured from the press position, so slow small moves add up to a drag. Without a drag
        // handler the press stays eligible for a click however far the pointer goes.
        if (std::hypot(d.x, d.y) < DRAG_THRESHOLD || !s.dragHandler) return;
        s.pointer.dragging = true;
        s.pointer.eligibleForClick = false;
        s.dragHandler->OnBeginDrag(s.pointer);
    }
    // The move that begins a drag also arrives here. The handle is read again because OnBeginDrag
    // may have destroyed its own object.
    if (UIBehaviour* d = s.dragHandler.Get()) d->OnDrag(s.pointer);
}

void EventSystem::PointerDown(Vector2 position, int button) {
    State& s = S();
    s.pointer.position = position;
    s.pointer.pressPosition = position;
    s.pointer.delta = {};
    s.pointer.button = button;
    s.pointer.dragging = false;
    s.pointer.eligibleForClick = true;
    s.pressed = true;
    UISystem::UpdateLayout();  // a press may follow changes made this frame
    SceneObject* hit = RaycastTop(position);
    UIBehaviour* down = hit ? FindHandler(hit, UI_POINTER_DOWN) : nullptr;
    // Each kind of event climbs on its own, so a press, click and drag can go to different
    // objects, such as a button inside a scrolling list.
    s.clickHandler = Handle<UIBehaviour>(hit ? FindHandler(hit, UI_POINTER_CLICK) : nullptr);
    s.dragHandler = Handle<UIBehaviour>(hit ? FindHandler(hit, UI_DRAG) : nullptr);
    s.pressHandler = Handle<UIBehaviour>(down);
    // A press on nothing selectable clears the selection, as a tap on the background does.
    if (!down || !(down->HandledEvents() & UI_SELECT)) SetSelectedGameObject(nullptr);
    // Comes after the selection is cleared, so a handler can select its object here without losing
    // it again.
    if (down) down->OnPointerDown(s.pointer);
}

void EventSystem::PointerUp(Vector2 position, int button) {
    State& s = S();
    if (!s.pressed) return;
    s.pointer.position = position;
    s.pointer.button = button;
    s.pressed = false;
    // Goes to whoever received the press, even if the pointer has since left it.
    if (UIBehaviour* h = s.pressHandler.Get()) h->OnPointerUp(s.pointer);
    UISystem::EnsureLayout();
    SceneObject* hit = RaycastTop(position);
    UIBehaviour* click = hit ? FindHandler(hit, UI_POINTER_CLICK) : nullptr;
    // A click needs press and release to resolve to the same handler with no drag between.
    // Releasing on another child of that handler still counts.
    if (s.pointer.eligibleForClick && click && click == s.clickHandler.Get()) click->OnPointerClick(s.pointer);
    if (s.pointer.dragging)
        if (UIBehaviour* d = s.dragHandler.Get()) d->OnEndDrag(s.pointer);
    s.pointer.dragging = false;
    s.pressHandler.Reset();
    s.clickHandler.Reset();
    s.dragHandler.Reset();
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    UISystem::EnsureLayout();
    SceneObject* hit = RaycastTop(position);
    UIBehaviour* h = hit ? FindHandler(hit, UI_SCROLL) : nullptr;
    if (!h) return;
    // Works on a copy, so scrolling during a press doesn't disturb the stored position or drag
    // state.
    PointerEventData e = S().pointer;
    e.position = position;
    e.scrollDelta = delta;
    h->OnScroll(e);
}

// Asks the selected object alone, without climbing to its parents; Submit and Cancel do the same.
void EventSystem::Navigate(MoveDirection direction) {
    SceneObject* sel = currentSelectedGameObject();
    if (!sel) return;
    UISystem::UpdateLayout();
    if (UIBehaviour* h = HandlerOn(sel, UI_MOVE)) h->OnMove(direction);
}

void EventSystem::Submit() {
    SceneObject* sel = currentSelectedGameObject();
    if (!sel) return;
    if (UIBehaviour* h = HandlerOn(sel, UI_SUBMIT)) h->OnSubmit();
}

void EventSystem::Cancel() {
    SceneObject* sel = currentSelectedGameObject();
    if (!sel) return;
    if (UIBehaviour* h = HandlerOn(sel, UI_CANCEL)) h->OnCancel();
}

// Forgets everything without calling OnDeselect, OnPointerExit or OnEndDrag.
void EventSystem::Reset() { S() = State{}; }

}  // namespace rt
