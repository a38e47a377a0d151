// A board material: the colour (with alpha) a square, border, marker or piece is drawn in, an
// optional texture made here, and the lit values the 3D board reads. Materials are small JSON
// resources under assets/, loaded by resource path.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/ui/Geometry.h"
#include "runtime/ui/Texture.h"

struct BoardMaterial {
    std::string name;
    rt::Color color = rt::Color::White();
    // A texture made from the resource's description ("grain"), or none.
    std::shared_ptr<rt::Sprite> texture;
    float metallic = 0;
    float smoothness = 0.5f;

    // The resource at that path ("Materials/Board Designs/Unlit/Wood/Black Squares"); none, with a
    // warning, when it is missing or malformed.
    static std::shared_ptr<BoardMaterial> Load(const std::string& resourcePath);
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<rt::Color> ParseColor(const std::string& text);
};
