/*
 * Turns pointer, submit and move events into changes of a stored value, then updates the visuals
 * and tells listeners. A toggle asks its group before switching off and has the group switch the
 * others off when it goes on; the group writes their state directly instead of going back through
 * their setters. A slider clamps each value it is given and shows it by moving the anchors of its
 * fill and handle. Both look up unset parts by child path when enabled, so those paths must match
 * the names the widgets are built with.
 */
#include "runtime/ui/Toggle.h"

#include <algorithm>
#include <cmath>

#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/RectTransform.h"

namespace rt {
namespace {
// Yields an empty handle when the owner, the child or the component is missing.
template <class T>
Handle<T> ChildPart(const Component* c, const char* path) {
    SceneObject* o = c->GetSceneObject() ? c->GetSceneObject()->Find(path) : nullptr;
    return Handle<T>(o ? o->GetComponent<T>() : nullptr);
}
}  // namespace

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving the old group first keeps the toggle from being switched off by a group it no longer
    // belongs to.
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the members already on are switched off and their
        // listeners told.
        if (isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    // The graphic is refreshed even without a change, because it may have been assigned after the
    // state was set.
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    ToggleGroup* g = group_.Get();
    // Group rules hold only while both the group and this toggle are active; otherwise the state
    // changes freely.
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (!on && !g->allowSwitchOff) {
            bool otherOn = false;
            for (Toggle* t : g->ActiveToggles())
                if (t != this) otherOn = true;
            // Refused without an event: if A is the one toggle on, switching A off leaves it on.
            if (!otherOn) return;
        }
    }
    // The state is stored before the group is told, so listeners of the toggles being switched off
    // already see this one on. Their events come before this toggle's own.
    isOn_ = on;
    if (on && g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetCanvasAlpha(isOn_ ? 1.0f : 0.0f);
}

uint32_t Toggle::HandledEvents() const { return Selectable::HandledEvents() | UI_POINTER_CLICK | UI_SUBMIT; }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    // Copies made by Instantiate find their parts by the standard child names.
    if (!graphic) graphic = ChildPart<Graphic>(this, "Background/Checkmark");
    if (!graphic) graphic = ChildPart<Graphic>(this, "Checkmark");
    if (!targetGraphic) targetGraphic = ChildPart<Graphic>(this, "Background");
    // Runs after the lookups, so the base class starts with targetGraphic filled in if the child
    // exists.
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    toggles_.push_back(Handle<Toggle>(t));
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Handles whose toggle is gone are dropped in the same pass.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, since a listener may add or remove toggles and that would invalidate iterators
    // into toggles_.
    for (auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

// Ignores allowSwitchOff, so it can leave a group with nothing on.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (auto& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.Get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

// Slider

float Slider::Clamp(float v) const {
    // The bounds are ordered first because std::clamp needs low <= high, and min_ may exceed max_
    // while the two are being set one after the other.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // An equal value still redraws, as the range may have moved: value 1 sits at 1.0 in 0..1 but
    // at 0.5 in 0..2.
    if (c == value_) {
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as position 0. A reversed range works: 4
    // in 10..0 gives 0.6.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        // The fill spans from the left edge to t, while the handle has both x anchors at t. The y
        // anchors are kept.
        f->SetAnchorMin({0, f->anchorMin().y});
        f->SetAnchorMax({t, f->anchorMax().y});
    }
    if (RectTransform* h = handleRect.Get()) {
        h->SetAnchorMin({t, h->anchorMin().y});
        h->SetAnchorMax({t, h->anchorMax().y});
    }
}

uint32_t Slider::HandledEvents() const { return Selectable::HandledEvents() | UI_DRAG; }

void Slider::SetFromPointer(Vector2 p) {
    // The track is the fill's or the handle's parent, or the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* f = fillRect.Get()) track = f->ParentRect();
    if (!track)
        if (RectTransform* h = handleRect.Get()) track = h->ParentRect();
    if (!track) track = GetRectTransform();
    if (!track) return;
    // Pointer positions have y up; the flip matches the y-down space that LocalToScreen maps to.
    Vector2 drawn{p.x, static_cast<float>(Screen::height()) - p.y};
    Vector2 local = track->LocalToScreen().Inverse().Apply(drawn);
    Rect r = track->rect();
    if (r.width <= 0) return;
    // With xMin = -100 and width 200, a local x of 50 gives 0.75. Points beyond the ends clamp to
    // 0 or 1.
    SetNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == 0 && IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnMove(MoveDirection d) {
    // Up and down, or any move while disabled, go to navigation so that focus can leave the
    // slider.
    if (!IsActiveAndEnabled() || !IsInteractable() || (d != MoveDirection::LEFT && d != MoveDirection::RIGHT)) {
        Navigate(d);
        return;
    }
    // A tenth of the range, so 0..20 moves by 2; whole-number sliders move by 1.
    float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    SetValue(value_ + (d == MoveDirection::RIGHT ? step : -step));
}

void Slider::OnEnable() {
    if (!fillRect) fillRect = ChildPart<RectTransform>(this, "Fill Area/Fill");
    if (!handleRect) handleRect = ChildPart<RectTransform>(this, "Handle Slide Area/Handle");
    if (!targetGraphic) targetGraphic = ChildPart<Graphic>(this, "Handle Slide Area/Handle");
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace rt
