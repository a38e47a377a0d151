// What the screenshot tests of the menus share: the real font for measuring, an object's
// rectangle on screen, colour matches and counts on a software render, where the PNGs go, and
// test names made from a case's name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/SceneObject.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"

namespace shots {

// Measures text with the font that draws it; false when the font is missing.
inline bool UseRealFont() {
    if (!rt::FontCache::Get(16, false, false)) return false;
    rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    return true;
}

// Screen pixels of an object's rectangle (after layout): the box around its corners.
inline rt::Rect ScreenRect(rt::SceneObject* o) {
    rt::UISystem::UpdateLayout();
    rt::Vector2 c[4];
    rt::RectOf(o)->GetScreenCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Near(rt::Color a, rt::Color b, float tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

// How many pixels of the area (screen pixels) have that colour; the part off the render counts none.
inline int Count(const rt::SdlRenderer& r, rt::Rect area, rt::Color color, float tolerance) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(r.height(), static_cast<int>(area.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(r.width(), static_cast<int>(area.xMax())); ++x)
            if (Near(r.ReadPixel(x, y), color, tolerance)) ++n;
    return n;
}

// Where a PNG of the build's test output goes (the folder is made): test-output/<folder>/<file>.
inline std::string OutputPath(const std::string& folder, const std::string& file) {
    std::filesystem::path dir = std::filesystem::path(CHESSAPP_BINARY_DIR) / "test-output";
    if (!folder.empty()) dir /= folder;
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

// A parameterised test's name from its case's name, with '-' as '_'.
struct NameOfCase {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == '-') c = '_';
        return n;
    }
};

}  // namespace shots
