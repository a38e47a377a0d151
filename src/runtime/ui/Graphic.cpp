/*
 * Turns an image's settings into at most one draw item: where it goes, its colour, and which
 * pixels of the texture it shows. Without a texture the item is still emitted, as a plain coloured
 * rectangle. The preferred sizes are in texture pixels too.
 */
#include "runtime/ui/Graphic.h"

#include <algorithm>

#include "runtime/SceneObject.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

RectTransform* UIBehaviour::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Image::Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) {
    DrawItem d;
    d.transform = transform;
    d.rect = rect;
    d.color = color * modulate;
    if (sprite && sprite->texture) {
        d.texture = sprite->texture;
        d.textureRect = sprite->rect;
        if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && rect.width > 0 && rect.height > 0) {
            // Fits the tighter side and centres along the other. A 200 x 100 sprite in a 100 x 100
            // rectangle has ratio 2 against 1, so h is 50 and drawing starts 25 above the lower
            // edge.
            float spriteRatio = sprite->rect.width / sprite->rect.height, rectRatio = rect.width / rect.height;
            if (spriteRatio > rectRatio) {
                float h = rect.width / spriteRatio;
                d.rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
            } else {
                float w = rect.height * spriteRatio;
                d.rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
            }
        }
    }
    // Cuts the target and the source by the same fraction, so the picture is cropped and not
    // squeezed. It comes after the aspect fit, so the fraction applies to the fitted area.
    if (type == Type::FILLED) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        if (fillMethod == FillMethod::HORIZONTAL) {
            d.rect.width *= f;
            d.textureRect.width *= f;
        } else {
            d.rect.height *= f;
            d.textureRect.height *= f;
        }
    }
    out.push_back(std::move(d));
}

float Image::PreferredSize(int axis) {
    if (!sprite) return 0;
    return axis == 0 ? sprite->rect.width : sprite->rect.height;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* r = GetRectTransform()) {
        // Brings both anchors to one point, since the size delta is added to the span between them
        // and would otherwise not be the whole size.
        r->SetAnchorMax(r->anchorMin());
        r->SetSizeDelta(sprite->rect.size());
    }
}

void RawImage::Populate(DrawList& out, const Affine2D& transform, const Rect& rect, Color modulate) {
    DrawItem d;
    d.transform = transform;
    d.rect = rect;
    d.color = color * modulate;
    if (texture) {
        d.texture = texture;
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // Converts fractions to pixels: on a texture 256 wide, a uvRect with x 0.5 and width 0.25
        // starts at 128 and spans 64.
        d.textureRect = {uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h};
    }
    out.push_back(std::move(d));
}

float RawImage::PreferredSize(int axis) {
    if (!texture) return 0;
    return static_cast<float>(axis == 0 ? texture->width() : texture->height()) * (axis == 0 ? uvRect.width : uvRect.height);
}

}  // namespace rt
