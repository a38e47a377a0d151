// The arithmetic of UI rectangles: anchors, pivot, offsets, and the 2D transforms of the tree.
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/ui/Geometry.h"

namespace rt {

struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

namespace RectMath {

// The rectangle a placement resolves to inside its parent's rectangle (same space as the parent's).
constexpr Rect Resolve(const Rect& parent, const RectPlacement& p) {
    Vector2 aMin = parent.min() + Vector2::Scale(parent.size(), p.anchorMin);
    Vector2 aMax = parent.min() + Vector2::Scale(parent.size(), p.anchorMax);
    Vector2 size = (aMax - aMin) + p.sizeDelta;
    Vector2 ref = aMin + Vector2::Scale(aMax - aMin, p.pivot);
    Vector2 pivotPos = ref + p.anchoredPosition;
    Vector2 min = pivotPos - Vector2::Scale(size, p.pivot);
    return {min.x, min.y, size.x, size.y};
}

constexpr Vector2 OffsetMin(const RectPlacement& p) {
    return p.anchoredPosition - Vector2::Scale(p.sizeDelta, p.pivot);
}
constexpr Vector2 OffsetMax(const RectPlacement& p) {
    return p.anchoredPosition + Vector2::Scale(p.sizeDelta, Vector2{1, 1} - p.pivot);
}
// Sets both offsets at once; the anchors and pivot stay.
constexpr void SetOffsets(RectPlacement& p, Vector2 offsetMin, Vector2 offsetMax) {
    p.sizeDelta = offsetMax - offsetMin;
    p.anchoredPosition = offsetMin + Vector2::Scale(p.sizeDelta, p.pivot);
}

}  // namespace RectMath

// Affine map of the plane: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in degrees, with y upwards.
    static Affine2D Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    Affine2D operator*(const Affine2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned rectangle around the image of r (a rotated r maps to a tilted one).
    Rect Bounds(const Rect& r) const {
        Vector2 p[4] = {Apply(r.min()), Apply({r.xMax(), r.yMin()}), Apply(r.max()), Apply({r.xMin(), r.yMax()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool IsAxisAligned() const { return b == 0 && c == 0; }
};

}  // namespace rt
