// Controls that can be selected and pressed: colour per state and navigation to neighbours.
#pragma once

#include <vector>

#include "runtime/Object.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/ListenerList.h"

namespace rt {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable;

struct Navigation {
    enum class Mode { NONE, HORIZONTAL, VERTICAL, AUTOMATIC, EXPLICIT };
    Mode mode = Mode::AUTOMATIC;
    Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

enum class SelectionState { NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED };

class Selectable : public UIBehaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every fade group above it.
    bool IsInteractable() const;

    ColorBlock colors;
    Navigation navigation;
    Handle<Graphic> targetGraphic;

    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    // The best interactable selectable in a screen direction (x right, y up).
    Selectable* FindSelectable(Vector2 direction);

    // Makes this the event system's selected object.
    void Select();
    bool IsSelected() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }
    SelectionState currentSelectionState() const;
    // Applies the state's colour to the target graphic.
    void RefreshTint();
    // Everything the state shows (the UI pass calls it every frame): the tint, a toggle's checkmark.
    virtual void RefreshVisuals() { RefreshTint(); }

    // The active selectables, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnMove(MoveDirection direction) override;
    void OnSelect() override { RefreshTint(); }
    void OnDeselect() override { RefreshTint(); }
    void OnEnable() override;
    void OnDisable() override;

    Selectable() = default;
    Selectable(const Selectable& o) : UIBehaviour(o), colors(o.colors), navigation(o.navigation), interactable_(o.interactable_) {}

protected:
    // Moves the selection on, as the base navigation does.
    void Navigate(MoveDirection direction);

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable {
public:
    ListenerList<> onClick;
    // Raises the click whatever the button's state (the game relies on it).
    void RaiseClick() { onClick.Invoke(); }

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;

    Button() = default;
    Button(const Button& o) : Selectable(o) {}
};

}  // namespace rt
