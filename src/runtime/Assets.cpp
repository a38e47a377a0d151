// The assets directory is resolved once per runtime; tests point it elsewhere through the options.
#include "runtime/Assets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Runtime.h"

#ifndef CHESSAPP_SOURCE_ASSETS
#define CHESSAPP_SOURCE_ASSETS "assets"
#endif

namespace rt {

namespace fs = std::filesystem;

namespace {
std::string ExecutableDirectory() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool IsDir(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}
}  // namespace

// The candidates are tested afresh on each call and the first existing directory wins. The last
// one is returned untested, so if that folder is missing it shows up later as a failed read.
std::string Assets::Directory() {
    if (IsDir(Runtime::Options().assetsDir)) return Runtime::Options().assetsDir;
    if (const char* env = std::getenv("CHESSAPP_ASSETS"); env && IsDir(env)) return env;
    std::string exeDir = ExecutableDirectory();
    if (IsDir(exeDir + "/assets")) return exeDir + "/assets";
    return CHESSAPP_SOURCE_ASSETS;
}

std::optional<std::string> Assets::Path(const std::string& relative) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return std::nullopt;
    // Whole path parts are compared: a/../b is refused although it stays inside, while a..b is an
    // ordinary name.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return (fs::path(Directory()) / rel).string();
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    auto path = Path(relative);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, not none.
    return buffer.str();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // The name openings is tried as openings.json, openings.txt and openings. A name that brings
    // its own suffix is matched last: book.txt is first tried as book.txt.json and book.txt.txt.
    for (const char* suffix : {".json", ".txt", ""})
        if (auto text = Assets::ReadText(name + suffix)) return text;
    return std::nullopt;
}

}  // namespace rt
