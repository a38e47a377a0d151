// Values a build or deployment sets (keys, passwords, endpoints, service identifiers), never written
// into the code as secrets: assets/settings.json, overridden by $XDG_CONFIG_HOME/chessapp/settings.json,
// overridden by environment variables CHESSAPP_<KEY> (the key upper-cased, words split by "_":
// "apiPassword" -> CHESSAPP_API_PASSWORD). Each getter takes the built-in default. Values are never logged.
#pragma once

#include <optional>
#include <string>

namespace rt {

class DeploymentSettings {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static double GetDouble(const std::string& key, double defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static bool HasKey(const std::string& key);
    // The environment variable that overrides a key.
    static std::string EnvironmentName(const std::string& key);
    // Forgets what was read, so the next getter reads the files and the environment again.
    static void Reload();

private:
    // The raw text of a value: environment first, then the override file, then the assets file.
    static std::optional<std::string> Lookup(const std::string& key, bool& fromJsonString);
};

}  // namespace rt
