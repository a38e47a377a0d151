// The "UI" input actions ("Click", "Navigate", "Submit", "Cancel", "Point") raised from every device.
#pragma once

#include <string>

#include "runtime/input/KeyCode.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/ListenerList.h"

namespace rt {

enum class InputActionPhase { STARTED, PERFORMED, CANCELED };

// What a handler learns of one change of an action.
struct CallbackContext {
    std::string actionName;
    InputActionPhase phase = InputActionPhase::PERFORMED;
    // Navigate: the direction (x right, y up); Point and Click: the pointer in screen pixels.
    Vector2 value;
    // Whether the control that caused this is held down now.
    bool pressed = false;
    // The device and control, such as "<Keyboard>/escape".
    std::string controlPath;

    Vector2 ReadValueVector2() const { return value; }
    bool ReadValueAsButton() const { return pressed; }
    bool IsPressed() const { return pressed; }
};

class InputAction {
public:
    explicit InputAction(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }

    ListenerList<const CallbackContext&> started;
    ListenerList<const CallbackContext&> performed;
    ListenerList<const CallbackContext&> canceled;

    void Raise(const CallbackContext& ctx);

private:
    std::string name_;
    bool enabled_ = true;
};

class InputActions {
public:
    // One of the five UI actions by name; an unknown name gives an action that nothing raises.
    static InputAction& Get(const std::string& name);
    // The action a key drives, or "" ("Submit" for Enter, Space and the gamepad's south button...).
    static std::string ActionForKey(KeyCode key);
    // Navigation direction of an arrow key or d-pad button; (0, 0) otherwise.
    static Vector2 DirectionForKey(KeyCode key);
    static std::string ControlPath(KeyCode key);
    // Drops every handler (between tests and scenes of the test suite).
    static void RemoveAllHandlers();
};

}  // namespace rt
