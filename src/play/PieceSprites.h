// Piece sprites drawn from the UI font's chess glyphs at the exact pixel size they are shown at,
// so pieces stay crisp on every board: a white piece is the solid glyph in a light colour under
// the outline glyph in a dark one, a black piece the solid glyph in a dark colour with a light
// edge. Also the arrow head drawn in code.
#pragma once

#include <memory>
#include <vector>

#include "chess/Piece.h"
#include "runtime/ui/Texture.h"

class PieceSprites {
public:
    // Six sprites indexed by PieceTypes, of pixelSize x pixelSize; cached per size. Without the
    // font the sprites are blank (headless machines without it still run).
    static const std::vector<std::shared_ptr<rt::Sprite>>& White(int pixelSize);
    static const std::vector<std::shared_ptr<rt::Sprite>>& Black(int pixelSize);
    // A filled triangle pointing up, white, anti-aliased; tinted by the image that shows it.
    static std::shared_ptr<rt::Sprite> ArrowHead();
    static void ClearCache();

    PieceSprites() = delete;
};
