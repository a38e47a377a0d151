// Logging for every layer: one hook receives each message, from any thread.
#pragma once

#include <functional>
#include <string>

namespace rt {

enum class LogLevel { LOG, WARNING, ERROR, EXCEPTION };

class Debug {
public:
    // Receives level, message and a stack-trace string. Called on the thread that logged.
    using Hook = std::function<void(LogLevel, const std::string&, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::string& message, const std::string& stackTrace);

    // The calling thread's stack, one frame a line (symbol names where the binary has them).
    static std::string StackTrace(int skipFrames = 1);

    // Replaces the hook; an empty hook restores printing to standard error.
    static void SetHook(Hook hook);
    // The hook in place (empty when none), so a new hook can pass lines on to it.
    static Hook GetHook();
    // What happens to a line when there is no hook: standard error, unless echo is off.
    static void PrintWithoutHook(LogLevel level, const std::string& message);
    // Without a hook, messages are printed to standard error unless echo is off (quiet tests).
    static void SetEcho(bool echoToStderr);

private:
    static void Write(LogLevel level, const std::string& message, const std::string& stackTrace);
};

}  // namespace rt
