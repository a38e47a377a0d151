// Key and pointer state per frame: what is held, what went down or up in this frame. Input that
// arrives between frames (the window's events, a test's taps) counts for the next frame.
#pragma once

#include <string>

#include "runtime/input/KeyCode.h"
#include "runtime/ui/Geometry.h"

namespace rt {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels, y upwards from the bottom edge.
    static Vector2 MousePosition();
    // Text typed since the frame began (UTF-8).
    static const std::string& InputString();
    // Wheel movement since the frame began (positive y scrolls up).
    static Vector2 MouseScrollDelta();

    // Fed by the window's event pump, or by tests.
    static void KeyPressed(KeyCode key);
    static void KeyReleased(KeyCode key);
    static void TextTyped(const std::string& utf8);
    static void PointerMoved(Vector2 position);
    static void Scrolled(Vector2 delta);
    // Forgets what went down or up (held keys stay).
    static void NewFrame();
    // Forgets everything (between tests, or when the window loses focus).
    static void Reset();
};

}  // namespace rt
