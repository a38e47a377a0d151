// On/off controls, optionally grouped so that one of them is on.
#pragma once

#include "runtime/ui/Selectable.h"

namespace rt {

class ToggleGroup;

class Toggle : public Selectable {
public:
    // Gets the new state. A toggle switched off by its group raises it too, unless the change was
    // made without notifying.
    ListenerList<bool> onValueChanged;
    // The checkmark, shown while on.
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RefreshVisuals() override {
        RefreshTint();
        ShowGraphic();
    }

    Toggle() = default;
    // Listeners, the checkmark handle and the group are not carried over. The copy finds its
    // checkmark in OnEnable and joins a group only through SetGroup.
    Toggle(const Toggle& o) : Selectable(o), isOn_(o.isOn_) {}

private:
    // Lets the group write isOn_ and redraw directly, without passing through Set and its group
    // checks again.
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
public:
    // Whether the last toggle that is on may be turned off.
    bool allowSwitchOff = false;

    // Adding a toggle twice has no effect. Toggle::SetGroup makes this call, and calling it alone
    // does not set the toggle's own group.
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    // Members that are on; whether they are enabled is not checked.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    ToggleGroup() = default;
    // A copied group starts with no members, so the originals stay with their own group.
    ToggleGroup(const ToggleGroup& o) : UIBehaviour(o), allowSwitchOff(o.allowSwitchOff) {}

private:
    std::vector<Handle<Toggle>> toggles_;
};

class Slider : public Selectable {
public:
    ListenerList<float> onValueChanged;
    // Optional parts, placed by their x anchors relative to their parents.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises the change only when the value changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData&) override;
    void OnDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnMove(MoveDirection d) override;
    void OnEnable() override;

    Slider() = default;
    // Copies range and value but not listeners or part handles, which would point into the
    // original's subtree; OnEnable finds the copy's own parts.
    Slider(const Slider& o)
        : Selectable(o), min_(o.min_), max_(o.max_), whole_(o.whole_), value_(o.value_) {}

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    // Changing either bound runs the value through Clamp again and may raise onValueChanged.
    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace rt
