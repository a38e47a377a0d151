#include "runtime/render/SdlTextMeasure.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "runtime/render/FontCache.h"

namespace rt {

float SdlTextMeasure::Width(std::string_view utf8, float size, bool bold, bool italic) {
    TTF_Font* font = FontCache::Get(size, bold, italic);
    if (!font || utf8.empty()) return 0;
    int w = 0, h = 0;
    std::string s(utf8);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    // The font is opened at the rounded size; scale back to the size asked for.
    return static_cast<float>(w) * size / static_cast<float>(std::max(1L, std::lround(size)));
}

float SdlTextMeasure::LineHeight(float size) {
    TTF_Font* font = FontCache::Get(size, false, false);
    if (!font) return size;
    return static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(std::max(1L, std::lround(size)));
}

}  // namespace rt
