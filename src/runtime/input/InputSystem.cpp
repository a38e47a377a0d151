/*
 * Passes each device event on in a fixed order: key and pointer state first, then the named
 * action, then the event system, as far as the event concerns them. Handlers of an action
 * therefore already read the new state from Input, and can change the selection before the event
 * system acts on it. A text field being edited is offered keys ahead of the actions. Tap and
 * ClickAt run the ordinary press and release paths back to back.
 */
#include "runtime/input/InputSystem.h"

#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/ui/InputField.h"

namespace rt {
namespace {
// Horizontal wins over vertical: (1, 1) gives RIGHT, and only (0, 0) gives NONE.
MoveDirection ToMove(Vector2 d) {
    if (d.x < 0) return MoveDirection::LEFT;
    if (d.x > 0) return MoveDirection::RIGHT;
    if (d.y > 0) return MoveDirection::UP;
    if (d.y < 0) return MoveDirection::DOWN;
    return MoveDirection::NONE;
}

void RaiseAction(const std::string& name, InputActionPhase phase, Vector2 value, bool pressed, KeyCode key) {
    CallbackContext ctx;
    ctx.actionName = name;
    ctx.phase = phase;
    ctx.value = value;
    ctx.pressed = pressed;
    ctx.controlPath = InputActions::ControlPath(key);
    InputActions::Get(name).Raise(ctx);
}
}  // namespace

void InputSystem::KeyDown(KeyCode key, bool repeat) {
    if (key == KeyCode::NONE) return;
    if (!repeat) Input::KeyPressed(key);
    // A field being edited takes its editing keys before navigation sees them.
    InputField* field = InputField::Focused();
    // The result is kept instead of returning at once, because handlers of the action still hear
    // of a key the field consumed; only the event system is spared it.
    bool consumed = field && field->HandleKey(key);
    std::string action = InputActions::ActionForKey(key);
    if (action.empty()) return;
    if (field && key == KeyCode::SPACE) return;  // a typed space, not a submit
    Vector2 dir = InputActions::DirectionForKey(key);
    // Read before the action is raised, so that a selection made by one of its handlers shows up
    // as a difference below.
    SceneObject* selectedBefore = EventSystem::currentSelectedGameObject();
    if (!repeat) RaiseAction(action, InputActionPhase::PERFORMED, dir, true, key);
    if (consumed) return;
    if (action == "Navigate") {
        // A handler of the action that placed the selection has spent this press: moving on
        // from it would skip the control it chose.
        if (EventSystem::currentSelectedGameObject() != selectedBefore) return;
        // Editing ends before the selection moves away, or the field would go on taking keys.
        if (field) field->DeactivateInputField();
        EventSystem::Navigate(ToMove(dir));
    } else if (action == "Submit" && !repeat) {
        // Submit and Cancel act once per press; a held key repeats navigation only.
        EventSystem::Submit();
    } else if (action == "Cancel" && !repeat) {
        EventSystem::Cancel();
    }
}

void InputSystem::KeyUp(KeyCode key) {
    if (key == KeyCode::NONE) return;
    Input::KeyReleased(key);
    std::string action = InputActions::ActionForKey(key);
    // The release carries no direction: the value is (0, 0) even for an arrow key.
    if (!action.empty()) RaiseAction(action, InputActionPhase::CANCELED, {}, false, key);
}

void InputSystem::PointerMove(Vector2 position) {
    Input::PointerMoved(position);
    RaiseAction("Point", InputActionPhase::PERFORMED, position, false, KeyCode::NONE);
    EventSystem::PointerMove(position);
}

void InputSystem::PointerDown(Vector2 position, int button) {
    Input::PointerMoved(position);
    // The three pointer codes are consecutive in KeyCode, so button 1 becomes MOUSE1.
    Input::KeyPressed(static_cast<KeyCode>(static_cast<int>(KeyCode::MOUSE0) + (button < 0 || button > 2 ? 0 : button)));
    RaiseAction("Point", InputActionPhase::PERFORMED, position, false, KeyCode::NONE);
    // The event system learns the position before the press, even if no motion came first, as with
    // a touch.
    EventSystem::PointerMove(position);
    if (button == 0) RaiseAction("Click", InputActionPhase::PERFORMED, position, true, KeyCode::MOUSE0);
    EventSystem::PointerDown(position, button);
}

void InputSystem::PointerUp(Vector2 position, int button) {
    Input::PointerMoved(position);
    Input::KeyReleased(static_cast<KeyCode>(static_cast<int>(KeyCode::MOUSE0) + (button < 0 || button > 2 ? 0 : button)));
    if (button == 0) RaiseAction("Click", InputActionPhase::CANCELED, position, false, KeyCode::MOUSE0);
    EventSystem::PointerUp(position, button);
}

void InputSystem::Wheel(Vector2 position, Vector2 delta) {
    Input::Scrolled(delta);
    EventSystem::Scroll(position, delta);
}

void InputSystem::Text(const std::string& utf8) {
    Input::TextTyped(utf8);
    if (InputField* f = InputField::Focused()) f->TypeText(utf8);
}

void InputSystem::Tap(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputSystem::ClickAt(Vector2 position) {
    PointerDown(position, 0);
    PointerUp(position, 0);
}

}  // namespace rt
