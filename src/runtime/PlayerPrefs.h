// The key/value preference store: one JSON file in the app's data directory, saved atomically.
#pragma once

#include <string>

namespace rt {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file (mode 0600) through a temporary file, fsync and rename; false on failure,
    // which is logged. Also runs on quit.
    static bool Save();

    // The directory holding the file: the runtime's data directory, else $XDG_DATA_HOME/chessapp,
    // else ~/.local/share/chessapp.
    static std::string DataDirectory();
    static std::string FilePath();

private:
    friend class Runtime;
    friend struct RuntimeAccess;
    // Loads the file of that directory (empty: the default); an unreadable file is moved aside.
    static void Init(const std::string& dataDir);
    // Forgets the values without saving (runtime reset).
    static void Unload();
};

}  // namespace rt
