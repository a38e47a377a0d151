// Analytics facade: every event becomes one debug-log line; nothing leaves the device.
#pragma once

#include <string>

class Analytics {
public:
    // Nothing is stored: the tracking id only exists so start-up can hand it over.
    static void Init(const std::string& gaTrackingID, bool developerMode);
    static void SessionStart();
    static void SessionStop();

    // "Analytics event: " + name, and " | " + argument in the two-argument form.
    // Callable from any thread. A null C string counts as empty text.
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& eventArg0);
    static void LogEvent(const char* eventName);
    static void LogEvent(const char* eventName, const char* eventArg0);

    Analytics() = delete;
};
