// Where every device's input enters: the window's event pump and the tests call the same operations.
// Each one updates the key state, raises the UI actions and drives the event system at once.
#pragma once

#include <string>

#include "runtime/input/KeyCode.h"
#include "runtime/ui/Geometry.h"

namespace rt {

class InputSystem {
public:
    // `repeat` is the keyboard's auto-repeat of a held key: it moves the selection again but is no new press.
    static void KeyDown(KeyCode key, bool repeat = false);
    static void KeyUp(KeyCode key);
    // Pointer positions are screen pixels with y upwards from the bottom edge. Touch uses the same calls.
    static void PointerMove(Vector2 position);
    static void PointerDown(Vector2 position, int button = 0);
    static void PointerUp(Vector2 position, int button = 0);
    static void Wheel(Vector2 position, Vector2 delta);
    static void Text(const std::string& utf8);

    // A press and release of a key, as a person taps it.
    static void Tap(KeyCode key);
    // A press and release of the pointer at one place.
    static void ClickAt(Vector2 position);
};

}  // namespace rt
