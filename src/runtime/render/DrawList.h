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

// A corner of a triangle item: screen pixels (y down), colour, texture coordinates (0..1, y down).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct DrawItem {
    enum class Kind { QUAD, TEXT, TRIANGLES };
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
    // TRIANGLES: three corners per triangle, already on screen, drawn in order (blended when
    // `blend`); `texture` is optional.
    std::vector<DrawVertex> vertices;
    bool blend = false;
    // Screen-pixel clip rectangle (y down), when the item sits inside a mask.
    std::optional<Rect> clip;
};

using DrawList = std::vector<DrawItem>;

}  // namespace rt
