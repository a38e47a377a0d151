// Logging: the hook is swapped under a lock and called outside it, so a hook may log.
#include "runtime/Debug.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace rt {

namespace {
// Guards both currentHook and echo.
std::mutex hookMutex;
// Shared so that Write can hold a reference during the call; a hook replaced by another thread
// then stays alive until that call returns.
std::shared_ptr<Debug::Hook> currentHook;
bool echo = true;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::LOG: return "log";
        case LogLevel::WARNING: return "warning";
        case LogLevel::ERROR: return "error";
        case LogLevel::EXCEPTION: return "exception";
    }
    // Reached only by a value outside the enumerators.
    return "log";
}
}  // namespace

void Debug::Log(const std::string& message) { Write(LogLevel::LOG, message, ""); }
void Debug::LogWarning(const std::string& message) { Write(LogLevel::WARNING, message, ""); }
void Debug::LogError(const std::string& message) { Write(LogLevel::ERROR, message, ""); }
void Debug::LogException(const std::string& message, const std::string& stackTrace) {
    Write(LogLevel::EXCEPTION, message, stackTrace);
}

// Captures at most 48 frames, so deeper stacks are cut off. Frame 0 is this function, which the
// default skipFrames of 1 leaves out.
std::string Debug::StackTrace(int skipFrames) {
    void* frames[48];
    int count = ::backtrace(frames, 48);
    char** symbols = ::backtrace_symbols(frames, count);
    std::string trace;
    // backtrace_symbols returns null on failure, which gives an empty trace.
    for (int i = skipFrames; symbols && i < count; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    // The names live in the same allocation as the array, so one free releases them all.
    std::free(symbols);
    return trace;
}

void Debug::SetHook(Hook hook) {
    std::lock_guard lock(hookMutex);
    // An empty hook is stored as null, so Write need only test the pointer.
    currentHook = hook ? std::make_shared<Hook>(std::move(hook)) : nullptr;
}

Debug::Hook Debug::GetHook() {
    std::lock_guard lock(hookMutex);
    return currentHook ? *currentHook : Hook{};
}

void Debug::PrintWithoutHook(LogLevel level, const std::string& message) {
    bool doEcho;
    {
        std::lock_guard lock(hookMutex);
        doEcho = echo;
    }
    if (doEcho) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

void Debug::SetEcho(bool echoToStderr) {
    std::lock_guard lock(hookMutex);
    echo = echoToStderr;
}

void Debug::Write(LogLevel level, const std::string& message, const std::string& stackTrace) {
    std::shared_ptr<Hook> hook;
    bool doEcho;
    {
        std::lock_guard lock(hookMutex);
        hook = currentHook;
        doEcho = echo;
    }
    // A hook replaces the printing entirely; one that still wants the line on standard error can
    // call PrintWithoutHook.
    if (hook) {
        (*hook)(level, message, stackTrace);
        return;
    }
    if (doEcho) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

}  // namespace rt
