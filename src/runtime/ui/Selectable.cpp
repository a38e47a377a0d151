/*
 * Keeps one list of enabled controls, colours each by its state and moves the selection from one
 * to another. Pointer handlers change the pressed and hovered flags and then call RefreshTint,
 * which works the state out afresh and tints the target graphic. The selection itself is held by
 * the event system, so it is asked for rather than stored. A move event goes through Navigate,
 * which follows an explicit link or searches the list by screen direction. OnEnable and OnDisable
 * must stay paired, as they add and remove the list entry.
 */
#include "runtime/ui/Selectable.h"

#include <algorithm>
#include <limits>

#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {
// Handles, because a runtime reset tears objects down without their OnDisable.
std::vector<Handle<Selectable>>& Registry() {
    static std::vector<Handle<Selectable>> all;
    return all;
}

// Returns the middle of the diagonal, with y negated so that it can be compared with EdgePoint and
// with navigation directions.
Vector2 ScreenCenter(const RectTransform& r) {
    Vector2 c[4];
    r.GetScreenCorners(c);
    // Drawing pixels are y down; directions are y up.
    Vector2 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, -mid.y};
}

// Where a line from the centre in `dir` leaves the rectangle (y up screen units).
Vector2 EdgePoint(const RectTransform& r, Vector2 dir) {
    Vector2 c[4];
    r.GetScreenCorners(c);
    // Taking the extremes of all four corners gives a rotated control its upright bounding box.
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({-c[0].y, -c[1].y, -c[2].y, -c[3].y}), maxY = std::max({-c[0].y, -c[1].y, -c[2].y, -c[3].y});
    Vector2 center{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    // Dividing by the larger component puts the point on the box's border. For a box 100 wide and
    // 40 high centred on (0, 0), direction (1, 0.5) gives (50, 10), on the right edge.
    float len = std::max(std::fabs(dir.x), std::fabs(dir.y));
    // A zero direction has no edge to aim at and would divide by zero below.
    if (len == 0) return center;
    Vector2 d = dir * (1 / len);
    return {center.x + d.x * (maxX - minX) * 0.5f, center.y + d.y * (maxY - minY) * 0.5f};
}
}  // namespace

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::CombinedFor(GetSceneObject()).interactable;
}

bool Selectable::IsSelected() const { return EventSystem::currentSelectedGameObject() == GetSceneObject(); }

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority. A press also selects the control, so after release it shows
    // SELECTED, even with the pointer still over it; HIGHLIGHTED needs a hovered control that is
    // not selected.
    if (!IsInteractable()) return SelectionState::DISABLED;
    if (pressed_) return SelectionState::PRESSED;
    if (IsSelected()) return SelectionState::SELECTED;
    if (hovered_) return SelectionState::HIGHLIGHTED;
    return SelectionState::NORMAL;
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::NORMAL: c = colors.normalColor; break;
        case SelectionState::HIGHLIGHTED: c = colors.highlightedColor; break;
        case SelectionState::PRESSED: c = colors.pressedColor; break;
        case SelectionState::SELECTED: c = colors.selectedColor; break;
        case SelectionState::DISABLED: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too, and each channel is capped at 1: 0.78 with a multiplier of
    // 2 gives 1, not 1.56.
    float m = colors.colorMultiplier;
    g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::Select() { EventSystem::SetSelectedGameObject(GetSceneObject()); }

std::vector<Selectable*> Selectable::AllSelectables() {
    auto& reg = Registry();
    // Dead handles go first, because the loop below dereferences every entry that is left.
    std::erase_if(reg, [](const Handle<Selectable>& h) { return !h; });
    std::vector<Selectable*> out;
    for (auto& h : reg)
        if (h->IsActiveAndEnabled()) out.push_back(h.Get());
    return out;
}

void Selectable::OnEnable() {
    // A copy made by Instantiate starts unwired; the graphic on the same object is the usual target.
    if (!targetGraphic)
        if (auto* g = GetComponent<Graphic>()) targetGraphic = Handle<Graphic>(g);
    // Nothing looks for an existing entry here; OnDisable removes every entry for this control.
    Registry().push_back(Handle<Selectable>(this));
    RefreshTint();
}

void Selectable::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<Selectable>& h) { return !h || h.Get() == this; });
    // The flags are cleared here because they would otherwise survive until the next enable and
    // show a press or hover that has ended.
    pressed_ = hovered_ = false;
    RefreshTint();
}

uint32_t Selectable::HandledEvents() const { return UI_POINTER_DOWN | UI_POINTER_UP | UI_POINTER_HOVER | UI_MOVE | UI_SELECT; }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    // Set before Select, so that a refresh caused by the selection change already sees the press.
    pressed_ = true;
    Select();
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not checked, so a control disabled while held down still drops its
    // pressed flag.
    if (e.button != 0) return;
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is tracked on a disabled control too; once it is interactable again, the next refresh
    // can highlight it.
    hovered_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshTint();
}

// Measures from the edge of this control to the centre of each candidate and keeps the highest
// score. Only active, interactable controls whose navigation mode is not NONE take part. Returns
// null when nothing lies ahead.
Selectable* Selectable::FindSelectable(Vector2 dir) {
    RectTransform* me = GetRectTransform();
    if (!me) return nullptr;
    Vector2 from = EdgePoint(*me, dir);
    float best = -std::numeric_limits<float>::infinity();
    Selectable* found = nullptr;
    for (Selectable* s : AllSelectables()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::NONE) continue;
        RectTransform* r = s->GetRectTransform();
        if (!r) continue;
        Vector2 v = ScreenCenter(*r) - from;
        float dot = dir.x * v.x + dir.y * v.y;
        // Drops what is beside or behind the edge point. It also drops a centre exactly on that
        // point, which would make the division below 0 by 0.
        if (dot <= 0) continue;
        // Favour what lies straight ahead and near.
        float score = dot / (v.x * v.x + v.y * v.y);
        // With direction (0, 1), an offset of (30, 40) scores 40 / 2500 = 0.016 and beats (0, 100)
        // at 0.01. On a tie the control enabled earlier stays, as the comparison is strict.
        if (score > best) {
            best = score;
            found = s;
        }
    }
    return found;
}

Selectable* Selectable::FindSelectableOnUp() {
    // An explicit link is final: if it is unset the result is null, with no search in its place.
    // The other three directions work alike.
    if (navigation.mode == Navigation::Mode::EXPLICIT) return navigation.selectOnUp.Get();
    if (navigation.mode == Navigation::Mode::VERTICAL || navigation.mode == Navigation::Mode::AUTOMATIC)
        return FindSelectable({0, 1});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
    if (navigation.mode == Navigation::Mode::EXPLICIT) return navigation.selectOnDown.Get();
    if (navigation.mode == Navigation::Mode::VERTICAL || navigation.mode == Navigation::Mode::AUTOMATIC)
        return FindSelectable({0, -1});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() {
    if (navigation.mode == Navigation::Mode::EXPLICIT) return navigation.selectOnLeft.Get();
    if (navigation.mode == Navigation::Mode::HORIZONTAL || navigation.mode == Navigation::Mode::AUTOMATIC)
        return FindSelectable({-1, 0});
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
    if (navigation.mode == Navigation::Mode::EXPLICIT) return navigation.selectOnRight.Get();
    if (navigation.mode == Navigation::Mode::HORIZONTAL || navigation.mode == Navigation::Mode::AUTOMATIC)
        return FindSelectable({1, 0});
    return nullptr;
}

void Selectable::Navigate(MoveDirection d) {
    Selectable* next = nullptr;
    switch (d) {
        case MoveDirection::UP: next = FindSelectableOnUp(); break;
        case MoveDirection::DOWN: next = FindSelectableOnDown(); break;
        case MoveDirection::LEFT: next = FindSelectableOnLeft(); break;
        case MoveDirection::RIGHT: next = FindSelectableOnRight(); break;
        case MoveDirection::NONE: break;
    }
    // An explicit link may name a disabled control, so activity is checked here. With no target
    // the selection stays where it is.
    if (next && next->IsActiveAndEnabled()) next->Select();
}

void Selectable::OnMove(MoveDirection d) { Navigate(d); }

uint32_t Button::HandledEvents() const { return Selectable::HandledEvents() | UI_POINTER_CLICK | UI_SUBMIT; }

void Button::OnPointerClick(PointerEventData& e) {
    // Only button 0 clicks, and state is checked at the moment of the click, so a control disabled
    // between press and click raises nothing.
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace rt
