/*
 * Opens the UI font on demand through SDL_ttf and keeps one handle per pixel size and style in
 * process-wide state behind a single lock. Get starts the library itself, so calling Init first is
 * optional. The cache owns the handles: callers must not close them or use them after Shutdown.
 */
#include "runtime/render/FontCache.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "runtime/Debug.h"

namespace rt {
namespace {
// Recursive because Get calls Init while already holding it; a plain mutex would deadlock there.
std::recursive_mutex fontMutex;
// Never destroyed: open fonts stay reachable until the process ends (or Shutdown closes them).
auto& fonts = *new std::map<std::tuple<int, bool, bool>, TTF_Font*>();
std::string fontDir = "/usr/share/fonts/truetype/dejavu/";
bool initialised = false;
bool warned = false;

const char* FileFor(bool bold, bool italic) {
    if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
    if (bold) return "DejaVuSans-Bold.ttf";
    if (italic) return "DejaVuSans-Oblique.ttf";
    return "DejaVuSans.ttf";
}
}  // namespace

bool FontCache::Init() {
    std::lock_guard lock(fontMutex);
    if (initialised) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("FontCache: ") + TTF_GetError());
        return false;
    }
    initialised = true;
    return true;
}

void FontCache::Shutdown() {
    std::lock_guard lock(fontMutex);
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (initialised) TTF_Quit();
    initialised = false;
}

void FontCache::SetFontDirectory(const std::string& dir) {
    std::lock_guard lock(fontMutex);
    // Adds the slash that Get relies on when it appends the file name. Fonts already open stay
    // cached; only sizes and styles not yet opened come from the new directory.
    fontDir = dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

TTF_Font* FontCache::Get(float pixelSize, bool bold, bool italic) {
    std::lock_guard lock(fontMutex);
    if (!Init()) return nullptr;
    // 17.6 opens size 18, and 0.2 is raised to 1.
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    auto key = std::make_tuple(px, bold, italic);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((fontDir + FileFor(bold, italic)).c_str(), px);
    // Logged once only. The failure itself is not cached, so a later call tries the file again.
    if (!font && !warned) {
        warned = true;
        Debug::LogError("FontCache: cannot open the UI font in " + fontDir + ": " + TTF_GetError());
    }
    if (font) fonts[key] = font;
    return font;
}

}  // namespace rt
