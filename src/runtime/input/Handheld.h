// Device services that a phone has and the desktop answers harmlessly.
#pragma once

namespace rt {

class Handheld {
public:
    // No effect on the desktop; counted so that callers can be checked.
    static void Vibrate();
    static int VibrationCount();
};

class TouchScreenKeyboard {
public:
    // The desktop has no on-screen keyboard.
    static bool IsVisible() { return false; }
    static bool IsSupported() { return false; }
};

}  // namespace rt
