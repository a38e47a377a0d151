// Where the app's assets are, and text resources read from them.
#pragma once

#include <optional>
#include <string>

namespace rt {

class Assets {
public:
    // The runtime's assets option, else $CHESSAPP_ASSETS, else "assets" next to the executable,
    // else the source tree's assets folder.
    static std::string Directory();
    // A file under the assets directory; none for a path that leaves it (absolute, "..").
    static std::optional<std::string> Path(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);
};

class Resources {
public:
    // The text resource of that name: assets/<name>.json, then <name>.txt, then <name> itself.
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace rt
