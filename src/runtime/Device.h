// The device the app runs on, as the platform would report it. On the desktop this is a stand-in:
// a phone with rotation on, or a television when the app is started as one.
#pragma once

namespace rt {

class Device {
public:
    // The UI mode is television.
    static bool IsTelevision();
    static void SetTelevision(bool television);
    // The system's auto-rotate setting.
    static bool AutoRotationIsOn();
    static void SetAutoRotation(bool on);
    // Phone, rotation on (tests, a fresh runtime).
    static void Reset();

    Device() = delete;
};

}  // namespace rt
