// Opening links in the desktop's browser or mail program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace rt {

class UrlOpener {
public:
    // Only http, https and mailto links with no spaces or control characters are opened.
    static bool IsAllowed(std::string_view url);
    // Starts the opener with the URL as its one argument (never through a shell) and reaps it later.
    static bool Open(const std::string& url);
    // As Open, but hands the child to the caller to wait for.
    static std::optional<pid_t> Launch(const std::string& url);
    // The program started, looked up on PATH; "xdg-open" unless changed.
    static void SetOpenerProgram(const std::string& program);
};

}  // namespace rt
