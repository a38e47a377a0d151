// The engine's crash reporter, as far as the game code feeds it: user metadata keys that a crash
// or a logged exception is reported with. On the desktop nothing leaves the process.
#pragma once

#include <optional>
#include <string>

namespace rt {

class CrashReporter {
public:
    // Callable from any thread; a later value of a key replaces the earlier one.
    static void SetUserMetadata(const std::string& key, const std::string& value);
    static std::optional<std::string> GetUserMetadata(const std::string& key);
    // Forgets every key (a fresh runtime).
    static void Clear();

    CrashReporter() = delete;
};

}  // namespace rt
