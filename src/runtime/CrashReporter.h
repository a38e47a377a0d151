// The engine's crash reporter, as far as the game code feeds it: user metadata keys that a crash
// or a logged exception is reported with. On the desktop nothing leaves the process.
#pragma once

#include <optional>
#include <string>

namespace rt {

class CrashReporter {
public:
    // Callable from any thread; a later value of a key replaces the earlier one. A key that names
    // a token or a password is refused: such secrets are never kept here.
    static void SetUserMetadata(const std::string& key, const std::string& value);
    static std::optional<std::string> GetUserMetadata(const std::string& key);
    // Forgets every key (a fresh runtime).
    static void Clear();
    // With echo on (developer mode) each key set is also written to the log.
    static void SetEchoToLog(bool echo);

    CrashReporter() = delete;
};

}  // namespace rt
