// What one frame draws, in order: quads (filled or textured) and text runs, with optional clipping.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ui/Geometry.h"
#include "runtime/ui/RectMath.h"
#include "runtime/ui/Texture.h"

namespace rt {

struct DrawItem {
    enum class Kind { QUAD, TEXT };
    Kind kind = Kind::QUAD;
    // Maps the item's local units (y up) to screen pixels (y down).
    Affine2D transform;
    // QUAD: the local rectangle; TEXT: unused (the run carries its place).
    Rect rect;
    Color color;
    // QUAD: optional texture and the part of it (pixels, y from the texture's bottom).
    std::shared_ptr<Texture2D> texture;
    Rect textureRect;
    // TEXT: the run's top-left corner in local units, its text and font.
    Vector2 textOrigin;
    std::string text;
    float fontSize = 0;
    bool bold = false, italic = false;
    // Screen-pixel clip rectangle (y down), when the item sits inside a mask.
    std::optional<Rect> clip;
};

using DrawList = std::vector<DrawItem>;

}  // namespace rt
