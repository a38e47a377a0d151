/*
 * Holds the named actions in a registry that creates each on first request, and maps keys to
 * action names, directions and control paths. Handlers subscribe to an action's listener lists,
 * and Raise passes the context to the list that matches its phase. ActionForKey and
 * DirectionForKey must agree: a key that drives "Navigate" needs a non-zero direction, since
 * InputSystem turns that direction into the move.
 */
#include "runtime/input/InputActions.h"

#include <map>
#include <memory>

namespace rt {
namespace {
// Built on first use, so it is ready even for callers in other static initialisers. Entries are
// never erased, which keeps a reference from Get valid while the program runs.
std::map<std::string, std::unique_ptr<InputAction>>& Actions() {
    static std::map<std::string, std::unique_ptr<InputAction>> actions;
    return actions;
}
}  // namespace

void InputAction::Raise(const CallbackContext& ctx) {
    // A disabled action drops the event; nothing is queued for a later Enable.
    if (!enabled_) return;
    switch (ctx.phase) {
        case InputActionPhase::STARTED: started.Invoke(ctx); break;
        case InputActionPhase::PERFORMED: performed.Invoke(ctx); break;
        case InputActionPhase::CANCELED: canceled.Invoke(ctx); break;
    }
}

InputAction& InputActions::Get(const std::string& name) {
    // For a new name operator[] inserts a null pointer, which the next line fills.
    auto& a = Actions()[name];
    if (!a) a = std::make_unique<InputAction>(name);
    return *a;
}

std::string InputActions::ActionForKey(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW: case KeyCode::DOWN_ARROW: case KeyCode::LEFT_ARROW: case KeyCode::RIGHT_ARROW:
        case KeyCode::GAMEPAD_DPAD_UP: case KeyCode::GAMEPAD_DPAD_DOWN:
        case KeyCode::GAMEPAD_DPAD_LEFT: case KeyCode::GAMEPAD_DPAD_RIGHT:
            return "Navigate";
        case KeyCode::RETURN: case KeyCode::KEYPAD_ENTER: case KeyCode::SPACE: case KeyCode::GAMEPAD_SOUTH:
            return "Submit";
        case KeyCode::ESCAPE: case KeyCode::BACK: case KeyCode::GAMEPAD_EAST:
            return "Cancel";
        default:
            return "";
    }
}

Vector2 InputActions::DirectionForKey(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW: case KeyCode::GAMEPAD_DPAD_UP: return {0, 1};
        case KeyCode::DOWN_ARROW: case KeyCode::GAMEPAD_DPAD_DOWN: return {0, -1};
        case KeyCode::LEFT_ARROW: case KeyCode::GAMEPAD_DPAD_LEFT: return {-1, 0};
        case KeyCode::RIGHT_ARROW: case KeyCode::GAMEPAD_DPAD_RIGHT: return {1, 0};
        default: return {0, 0};
    }
}

// A key without an entry gives an empty path, as does the NONE that InputSystem passes for
// "Point".
std::string InputActions::ControlPath(KeyCode key) {
    switch (key) {
        case KeyCode::UP_ARROW: return "<Keyboard>/upArrow";
        case KeyCode::DOWN_ARROW: return "<Keyboard>/downArrow";
        case KeyCode::LEFT_ARROW: return "<Keyboard>/leftArrow";
        case KeyCode::RIGHT_ARROW: return "<Keyboard>/rightArrow";
        case KeyCode::RETURN: return "<Keyboard>/enter";
        case KeyCode::KEYPAD_ENTER: return "<Keyboard>/numpadEnter";
        case KeyCode::SPACE: return "<Keyboard>/space";
        case KeyCode::ESCAPE: return "<Keyboard>/escape";
        case KeyCode::BACK: return "<Keyboard>/back";
        case KeyCode::GAMEPAD_SOUTH: return "<Gamepad>/buttonSouth";
        case KeyCode::GAMEPAD_EAST: return "<Gamepad>/buttonEast";
        case KeyCode::GAMEPAD_DPAD_UP: return "<Gamepad>/dpad/up";
        case KeyCode::GAMEPAD_DPAD_DOWN: return "<Gamepad>/dpad/down";
        case KeyCode::GAMEPAD_DPAD_LEFT: return "<Gamepad>/dpad/left";
        case KeyCode::GAMEPAD_DPAD_RIGHT: return "<Gamepad>/dpad/right";
        case KeyCode::MOUSE0: return "<Mouse>/leftButton";
        default: return "";
    }
}

// The actions themselves stay, so references to them remain usable. Each is enabled again, so that
// a Disable does not carry over into the next user's run.
void InputActions::RemoveAllHandlers() {
    for (auto& [name, a] : Actions()) {
        a->started.RemoveAllListeners();
        a->performed.RemoveAllListeners();
        a->canceled.RemoveAllListeners();
        a->Enable();
    }
}

}  // namespace rt
