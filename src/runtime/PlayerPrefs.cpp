// Preferences hold account tokens: the file is private to the user and never half-written.
#include "runtime/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/Debug.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
// Keeps the preferences as a JSON object in memory and writes them to disk only in Save. The
// public methods take the mutex, and except for Init and Unload they then call EnsureLoaded, which
// reads the file on first use. The helpers that touch the shared state take no lock themselves, so
// the caller must hold it. Setters and deletes change memory alone.
std::mutex mutex;
bool loaded = false;
std::string directory;
nlohmann::json values = nlohmann::json::object();

std::string DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chessapp";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/chessapp";
    return "chessapp-data";
}

std::string PathLocked() { return directory + "/prefs.json"; }

void MoveAside(const std::string& path, const std::string& reason) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".corrupt-" + stamp;
    // rename would replace an existing file of that name, so a second failure within the same
    // second gets the suffix -1, then -2.
    for (int n = 1; fs::exists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: " + path + " could not be read (" + reason + ") nor moved aside: " + ec.message());
    } else {
        Debug::LogError("PlayerPrefs: " + path + " could not be read (" + reason + "); moved to " + aside);
    }
}

// The flag is set before any reading, so a missing or unreadable file leaves an empty store and is
// not tried again on the next access.
void LoadLocked() {
    loaded = true;
    values = nlohmann::json::object();
    std::string path = PathLocked();
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MoveAside(path, std::strerror(errno));
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false argument makes parse return a discarded value instead of throwing. Text such as
    // [1] parses but is refused below, since key lookups need an object.
    auto parsed = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        in.close();
        MoveAside(path, parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return;
    }
    values = std::move(parsed);
}

void EnsureLoaded() {
    if (loaded) return;
    if (directory.empty()) directory = DefaultDirectory();
    LoadLocked();
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may accept fewer bytes than asked: if 4 of 10 are taken, the next call starts at
        // offset 4 with 6 left. EINTR means a signal came before anything was written, so the same
        // call is repeated.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void PlayerPrefs::Init(const std::string& dataDir) {
    std::lock_guard lock(mutex);
    // Read on first use, so a runtime that never touches preferences never reads the file.
    directory = dataDir.empty() ? DefaultDirectory() : dataDir;
    loaded = false;
    values = nlohmann::json::object();
}

void PlayerPrefs::Unload() {
    std::lock_guard lock(mutex);
    loaded = false;
    directory.clear();
    values = nlohmann::json::object();
}

// A value of another type counts as absent: a key stored by SetFloat as 3.0 yields defaultValue
// here and is not converted.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    values[key] = value;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = values.find(key);
    return it != values.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    // Stored as a float even when whole, so it reads back as a float and not as an int.
    values[key] = static_cast<double>(value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    values[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    return values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mutex);
    // Marks the store as loaded; without this the next access would read the file and bring the
    // deleted values back.
    EnsureLoaded();
    values = nlohmann::json::object();
}

bool PlayerPrefs::Save() {
    std::string text, path, dir;
    {
        // Only the snapshot is taken under the lock, so slow disk work does not hold up other
        // callers.
        std::lock_guard lock(mutex);
        EnsureLoaded();
        text = values.dump(1, '\t');
        path = PathLocked();
        dir = directory;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the old file in one step.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Debug::LogError("PlayerPrefs: cannot create a file in " + dir + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close is the left operand so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        // Syncing the directory makes the rename itself durable; a failure here does not change
        // the result.
        int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    // If ok is still true, the rename failed, and its errno is read before unlink can change it.
    if (ok) savedErrno = errno;
    ::unlink(temp.c_str());
    Debug::LogError("PlayerPrefs: cannot save " + path + ": " + std::strerror(savedErrno));
    return false;
}

std::string PlayerPrefs::DataDirectory() {
    std::lock_guard lock(mutex);
    // Also fills in the directory when Init has not set one.
    EnsureLoaded();
    return directory;
}

std::string PlayerPrefs::FilePath() {
    std::lock_guard lock(mutex);
    EnsureLoaded();
    return PathLocked();
}

}  // namespace rt
