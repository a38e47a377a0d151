/*
 * Checks a link against a short list of schemes and hands it to an external opener process. Open
 * goes through Launch and leaves the child to a detached thread, while a direct caller of Launch
 * has to wait for the child itself. The opener's name is shared state behind a mutex.
 */
#include "runtime/input/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/Debug.h"

extern char** environ;

namespace rt {
namespace {
std::mutex programMutex;
std::string& Program() {
    static std::string program = "xdg-open";
    return program;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "mailto:")) rest = 7;
    else return false;
    if (url.size() <= rest) return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void UrlOpener::SetOpenerProgram(const std::string& program) {
    std::lock_guard lock(programMutex);
    Program() = program;
}

std::optional<pid_t> UrlOpener::Launch(const std::string& url) {
    if (!IsAllowed(url)) {
        Debug::LogWarning("OpenURL: refused a link that is not http, https or mailto");
        return std::nullopt;
    }
    // Copied under the lock, so a concurrent SetOpenerProgram cannot change the string while the
    // child is being started.
    std::string program;
    {
        std::lock_guard lock(programMutex);
        program = Program();
    }
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number directly instead of setting errno, so zero is the only success.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Debug::LogError("OpenURL: could not start " + program);
        return std::nullopt;
    }
    return pid;
}

bool UrlOpener::Open(const std::string& url) {
    auto pid = Launch(url);
    if (!pid) return false;
    // The opener usually exits at once; a waiter keeps it from lingering as a zombie.
    std::thread([p = *pid] {
        int status = 0;
        waitpid(p, &status, 0);
    }).detach();
    return true;
}

}  // namespace rt
