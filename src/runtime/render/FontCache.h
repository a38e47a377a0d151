// The UI font (DejaVu Sans in four styles) opened once per pixel size.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace rt {

class FontCache {
public:
    // False when the font library or the font files are missing; text is then skipped.
    static bool Init();
    static void Shutdown();
    // Nearest whole pixel size, at least 1.
    static TTF_Font* Get(float pixelSize, bool bold, bool italic);
    static void SetFontDirectory(const std::string& dir);
};

}  // namespace rt
