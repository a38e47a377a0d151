// Settings may hold secrets: messages name the key and the file, never the value.
#include "runtime/DeploymentSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "runtime/Assets.h"
#include "runtime/Debug.h"
#include "runtime/Json.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {
// Guards loaded and merged.
std::mutex mutex;
bool loaded = false;
json::Json merged = json::Json::object();

// Treats a variable that is set but empty like an unset one. An empty result means there is no
// override file to look for.
std::string ConfigDirectory() {
    if (!Runtime::Options().configDir.empty()) return Runtime::Options().configDir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/chessapp";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/chessapp";
    return "";
}

// Replaces whole top-level values and does not merge nested objects: {"a":{"x":1}} over
// {"a":{"y":2}} leaves only x. A null replaces the earlier value too, and Lookup then reports the
// key as missing.
void Merge(const std::optional<std::string>& text, const std::string& where) {
    if (!text) return;
    auto parsed = json::Parse(*text);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError("DeploymentSettings: " + where + " is not a JSON object; ignored");
        return;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) merged[it.key()] = it.value();
}

// A file that cannot be opened gives none, which Merge skips silently, so the override file is
// optional.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The caller must hold the mutex. The assets file is merged first so that the user's file wins for
// keys found in both.
void EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    merged = json::Json::object();
    Merge(Assets::ReadText("settings.json"), "assets/settings.json");
    std::string dir = ConfigDirectory();
    if (!dir.empty()) Merge(ReadFile(dir + "/settings.json"), dir + "/settings.json");
}

std::optional<long long> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        // Rejects trailing text: "12px" stops after 2 of 4 characters. Text without digits or
        // beyond long long makes stoll throw, which also ends as none.
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> ParseDouble(const std::string& text) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

void Mistyped(const std::string& key, const char* wanted) {
    Debug::LogWarning("DeploymentSettings: \"" + key + "\" is not " + wanted + "; the built-in default is used");
}
}  // namespace

// An underscore goes in only where an upper-case letter follows a lower-case one, so "apiURL"
// becomes CHESSAPP_API_URL. Other characters turn into underscores, so "log.level" and "logLevel"
// share CHESSAPP_LOG_LEVEL.
std::string DeploymentSettings::EnvironmentName(const std::string& key) {
    std::string name = "CHESSAPP_";
    for (size_t i = 0; i < key.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(key[i]);
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1]))) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::optional<std::string> DeploymentSettings::Lookup(const std::string& key, bool& fromJsonString) {
    fromJsonString = false;
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) {
        // Environment text counts as a string so that GetString accepts it. A variable set to
        // nothing still overrides the files, with an empty value.
        fromJsonString = true;
        return std::string(env);
    }
    std::lock_guard lock(mutex);
    EnsureLoaded();
    auto it = merged.find(key);
    if (it == merged.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) {
        fromJsonString = true;
        return it->get<std::string>();
    }
    // Numbers and booleans become their JSON text, 42 as "42", which the typed getters parse just
    // like environment text.
    return it->dump();
}

std::string DeploymentSettings::GetString(const std::string& key, const std::string& defaultValue) {
    bool isString;
    auto raw = Lookup(key, isString);
    if (!raw) return defaultValue;
    // An unquoted 42 in a file is not taken as a string; the key is reported and the default
    // returned.
    if (!isString) {
        Mistyped(key, "a string");
        return defaultValue;
    }
    return *raw;
}

int DeploymentSettings::GetInt(const std::string& key, int defaultValue) {
    bool isString;
    auto raw = Lookup(key, isString);
    if (!raw) return defaultValue;
    auto v = ParseInt(*raw);
    // Checked before narrowing: 3000000000 fits long long but not int, so the default is returned.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
        Mistyped(key, "an integer");
        return defaultValue;
    }
    return static_cast<int>(*v);
}

double DeploymentSettings::GetDouble(const std::string& key, double defaultValue) {
    bool isString;
    auto raw = Lookup(key, isString);
    if (!raw) return defaultValue;
    auto v = ParseDouble(*raw);
    if (!v) {
        Mistyped(key, "a number");
        return defaultValue;
    }
    return *v;
}

bool DeploymentSettings::GetBool(const std::string& key, bool defaultValue) {
    bool isString;
    auto raw = Lookup(key, isString);
    if (!raw) return defaultValue;
    // The comparison is case-sensitive, so "True" falls through to the warning and the default.
    if (*raw == "true" || *raw == "1") return true;
    if (*raw == "false" || *raw == "0") return false;
    Mistyped(key, "true or false");
    return defaultValue;
}

// True for a value of the wrong type as well; a JSON null counts as absent.
bool DeploymentSettings::HasKey(const std::string& key) {
    bool isString;
    return Lookup(key, isString).has_value();
}

// Reads nothing itself; the next Lookup that gets past the environment loads the files.
void DeploymentSettings::Reload() {
    std::lock_guard lock(mutex);
    loaded = false;
    merged = json::Json::object();
}

}  // namespace rt
