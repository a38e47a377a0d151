// What a UI object draws: a coloured or textured rectangle (Image, RawImage) or text (Label).
#pragma once

#include <memory>

#include "runtime/render/DrawList.h"
#include "runtime/ui/Texture.h"
#include "runtime/ui/UIBehaviour.h"

namespace rt {

class Graphic : public UIBehaviour {
public:
    Color color = Color::White();
    // Pointer hits land on graphics that are raycast targets.
    bool raycastTarget = true;

    // Set by a selectable's colour states; multiplies the colour.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Extra opacity (a toggle's checkmark fades with it).
    float canvasAlpha() const { return canvasAlpha_; }
    void SetCanvasAlpha(float a) { canvasAlpha_ = a; }

    // Appends what this graphic draws; `transform` maps its rectangle's space to the screen, and
    // `modulate` (tint and the groups' opacity) multiplies its colours.
    virtual void Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) = 0;
    // Preferred size for layout (0 when it has none).
    virtual float PreferredSize(int /*axis*/) { return 0; }

protected:
    Graphic() = default;
    Graphic(const Graphic& o) : UIBehaviour(o), color(o.color), raycastTarget(o.raycastTarget) {}

private:
    Color tint_ = Color::White();
    float canvasAlpha_ = 1;
};

class Image : public Graphic {
public:
    enum class Type { SIMPLE, FILLED };
    enum class FillMethod { HORIZONTAL, VERTICAL };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::SIMPLE;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    float fillAmount = 1;
    // Keeps the sprite's shape inside the rectangle.
    bool preserveAspect = false;

    void Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) override;
    float PreferredSize(int axis) override;
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    Image() = default;
    Image(const Image&) = default;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    // The part of the texture shown, in 0..1 with y up.
    Rect uvRect{0, 0, 1, 1};

    void Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) override;
    float PreferredSize(int axis) override;

    RawImage() = default;
    RawImage(const RawImage&) = default;
};

}  // namespace rt
