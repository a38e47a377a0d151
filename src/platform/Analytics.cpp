// Analytics facade: plain concatenation, written at the ordinary log level in every mode.
#include "platform/Analytics.h"

#include "runtime/Debug.h"

// Both arguments are ignored, so events are logged alike whether or not this was called.
void Analytics::Init(const std::string&, bool) {}
void Analytics::SessionStart() {}
void Analytics::SessionStop() {}

void Analytics::LogEvent(const std::string& eventName) {
    rt::Debug::Log("Analytics event: " + eventName);
}

void Analytics::LogEvent(const std::string& eventName, const std::string& eventArg0) {
    rt::Debug::Log("Analytics event: " + eventName + " | " + eventArg0);
}

void Analytics::LogEvent(const char* eventName) {
    // The explicit std::string selects the string overload; passing the bare pointer would call
    // this same function without end.
    LogEvent(std::string(eventName ? eventName : ""));
}

void Analytics::LogEvent(const char* eventName, const char* eventArg0) {
    // Null is replaced first because std::string must not be built from a null pointer.
    LogEvent(std::string(eventName ? eventName : ""), std::string(eventArg0 ? eventArg0 : ""));
}
