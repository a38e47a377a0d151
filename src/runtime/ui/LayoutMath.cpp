/*
 * Computes sizes and positions for linear and grid layouts from plain values, without touching
 * scene objects. The totals functions say how much room a group asks for; the placing functions
 * divide the room it was given. LinearTotals expects children already passed through ChildSizes,
 * while LinearPlace takes raw ones and converts them itself. Positions are measured from the
 * group's left or top edge, with y growing downward.
 */
#include "runtime/ui/LayoutMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rt::LayoutMath {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float PaddingOf(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }
float NearPadding(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }

float StartOffset(const RectOffset& padding, TextAnchor alignment, int axis, float groupSize,
                  float requiredWithoutPadding) {
    float required = requiredWithoutPadding + PaddingOf(padding, axis);
    // Group 200, padding 10 on each side and content 100 leave a surplus of 80; centred, the
    // content starts at 10 + 40 = 50. A negative surplus makes centred content spill over both
    // sides.
    float surplus = groupSize - required;
    return NearPadding(padding, axis) + surplus * AlignmentOnAxis(alignment, axis);
}
}  // namespace

float AlignmentOnAxis(TextAnchor alignment, int axis) {
    // Values run in rows of three: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
    int a = static_cast<int>(alignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

LayoutSizes ChildSizes(const LayoutSizes& child, float currentSize, bool controlSize, bool forceExpand) {
    LayoutSizes s;
    if (!controlSize) {
        s.min = currentSize;
        s.preferred = currentSize;
        s.flexible = 0;
    } else {
        s.min = child.min;
        s.preferred = std::max(child.min, child.preferred);
        s.flexible = child.flexible;
    }
    // For an uncontrolled child this enlarges its slot only; LinearPlace keeps the child at its
    // current size inside it.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes LinearTotals(const LinearLayoutSettings& s, int axis, const std::vector<LayoutSizes>& children) {
    float pad = PaddingOf(s.padding, axis);
    LayoutSizes total{pad, pad, 0};
    // True for the axis across the stacking direction: width in a vertical group, height in a
    // horizontal one. There the largest child decides; along the stack the children add up.
    bool alongOther = s.vertical != (axis == 1);
    for (const LayoutSizes& c : children) {
        if (alongOther) {
            total.min = std::max(c.min + pad, total.min);
            total.preferred = std::max(c.preferred + pad, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + s.spacing;
            total.preferred += c.preferred + s.spacing;
            total.flexible += c.flexible;
        }
    }
    // The loop adds a gap after each child, so one is taken back. Padding 10 in total, spacing 5
    // and minimums 30 and 50 give 10 + 35 + 55 - 5 = 95.
    if (!alongOther && !children.empty()) {
        total.min -= s.spacing;
        total.preferred -= s.spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

std::vector<AxisPlacement> LinearPlace(const LinearLayoutSettings& s, int axis, float groupSize,
                                       const std::vector<LayoutSizes>& rawChildren,
                                       const std::vector<float>& currentSizes) {
    bool control = axis == 0 ? s.controlWidth : s.controlHeight;
    bool expand = axis == 0 ? s.forceExpandWidth : s.forceExpandHeight;
    float alignment = AlignmentOnAxis(s.childAlignment, axis);
    bool alongOther = s.vertical != (axis == 1);
    size_t n = rawChildren.size();
    std::vector<LayoutSizes> kids(n);
    for (size_t i = 0; i < n; ++i) kids[i] = ChildSizes(rawChildren[i], currentSizes[i], control, expand);
    std::vector<AxisPlacement> out(n);

    if (alongOther) {
        float inner = groupSize - PaddingOf(s.padding, axis);
        for (size_t i = 0; i < n; ++i) {
            const LayoutSizes& k = kids[i];
            float required = std::clamp(inner, k.min, k.flexible > 0 ? groupSize : k.preferred);
            float start = StartOffset(s.padding, s.childAlignment, axis, groupSize, required);
            if (control) {
                out[i] = {start, required};
            } else {
                // Aligns the child inside its slot: slot 80, child 30 and alignment 0.5 give an
                // offset of 25.
                float offsetInCell = (required - currentSizes[i]) * alignment;
                out[i] = {start + offsetInCell, currentSizes[i]};
            }
        }
        return out;
    }

    LayoutSizes total = LinearTotals(s, axis, kids);
    float pos = NearPadding(s.padding, axis);
    float flexMultiplier = 0;
    // Room beyond the preferred total goes to flexible children by weight: group 300, preferred
    // 200 and weights 1 and 3 give a multiplier of 25, so 25 and 75 extra. With no weights, the
    // whole run of children is shifted by the alignment instead.
    float surplus = groupSize - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = StartOffset(s.padding, s.childAlignment, axis, groupSize, total.preferred - PaddingOf(s.padding, axis));
        else
            flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between minimum and preferred, children grow in step: minimum 100, preferred 200 and group
    // 150 give 0.5. Clamping keeps them at their minimum in a smaller group, where they overflow.
    // The check avoids dividing by zero.
    if (total.min != total.preferred) minMaxLerp = Clamp01((groupSize - total.min) / (total.preferred - total.min));
    for (size_t j = 0; j < n; ++j) {
        // Only the visiting order is reversed; results stay at the child's own index, so callers
        // can pair them up.
        size_t i = s.reverseArrangement ? n - 1 - j : j;
        const LayoutSizes& k = kids[i];
        float size = Lerp(k.min, k.preferred, minMaxLerp) + k.flexible * flexMultiplier;
        if (control) {
            out[i] = {pos, size};
        } else {
            float offsetInCell = (size - currentSizes[i]) * alignment;
            out[i] = {pos + offsetInCell, currentSizes[i]};
        }
        pos += size + s.spacing;
    }
    return out;
}

LayoutSizes GridTotals(const GridLayoutSettings& s, int axis, int childCount, float groupWidth) {
    int n = childCount;
    if (axis == 0) {
        int minCols = 0, prefCols = 0;
        switch (s.constraint) {
            case GridConstraint::FIXED_COLUMN_COUNT: minCols = prefCols = s.constraintCount; break;
            case GridConstraint::FIXED_ROW_COUNT:
                minCols = prefCols = (n + s.constraintCount - 1) / std::max(1, s.constraintCount);
                break;
            case GridConstraint::FLEXIBLE:
                minCols = 1;
                // Aims for a roughly square grid: 10 children prefer 4 columns.
                prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
                break;
        }
        float pad = s.padding.horizontal();
        return {pad + (s.cellSize.x + s.spacing.x) * minCols - s.spacing.x,
                pad + (s.cellSize.x + s.spacing.x) * prefCols - s.spacing.x, 0};
    }
    int minRows = 0;
    switch (s.constraint) {
        case GridConstraint::FIXED_COLUMN_COUNT:
            minRows = (n + s.constraintCount - 1) / std::max(1, s.constraintCount);
            break;
        case GridConstraint::FIXED_ROW_COUNT: minRows = s.constraintCount; break;
        case GridConstraint::FLEXIBLE: {
            int perRow = std::max(1, static_cast<int>(std::floor((groupWidth - s.padding.horizontal() + s.spacing.x + 0.001f) /
                                                                 (s.cellSize.x + s.spacing.x))));
            minRows = (n + perRow - 1) / perRow;
            break;
        }
    }
    float h = s.padding.vertical() + (s.cellSize.y + s.spacing.y) * minRows - s.spacing.y;
    return {h, h, 0};
}

std::vector<Rect> GridPlace(const GridLayoutSettings& s, Vector2 groupSize, int n) {
    std::vector<Rect> out;
    if (n <= 0) return out;
    int cellsX = 1, cellsY = 1;
    auto fit = [](float size, float pad, float cell, float spacing) {
        if (cell + spacing <= 0) return INT_MAX;
        // A row of cells has one gap fewer than cells, so one spacing is added before dividing:
        // size 320, cell 100 and spacing 10 give 330 / 110 = 3. The small extra keeps an exact fit
        // from being rounded down to 2.
        return std::max(1, static_cast<int>(std::floor((size - pad + spacing + 0.001f) / (cell + spacing))));
    };
    if (s.constraint == GridConstraint::FIXED_COLUMN_COUNT) {
        cellsX = std::max(1, s.constraintCount);
        cellsY = (n + cellsX - 1) / cellsX;
    } else if (s.constraint == GridConstraint::FIXED_ROW_COUNT) {
        cellsY = std::max(1, s.constraintCount);
        cellsX = (n + cellsY - 1) / cellsY;
    } else {
        cellsX = fit(groupSize.x, s.padding.horizontal(), s.cellSize.x, s.spacing.x);
        cellsY = fit(groupSize.y, s.padding.vertical(), s.cellSize.y, s.spacing.y);
    }
    // The remainder says whether columns are mirrored and the quotient whether rows are, so 3
    // mirrors both.
    int cornerX = static_cast<int>(s.startCorner) % 2, cornerY = static_cast<int>(s.startCorner) / 2;
    int perMain, actualX, actualY;
    if (s.startAxis == GridAxis::HORIZONTAL) {
        perMain = cellsX;
        // Counts used columns rather than capacity, so alignment applies to the block that is
        // filled: 3 children in a row of 5 count as 3.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    Vector2 required{actualX * s.cellSize.x + (actualX - 1) * s.spacing.x,
                     actualY * s.cellSize.y + (actualY - 1) * s.spacing.y};
    Vector2 start{StartOffset(s.padding, s.childAlignment, 0, groupSize.x, required.x),
                  StartOffset(s.padding, s.childAlignment, 1, groupSize.y, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (s.startAxis == GridAxis::HORIZONTAL) { px = i % perMain; py = i / perMain; }
        else { px = i / perMain; py = i % perMain; }
        // Mirrors within the used columns: with 3 of them, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        out.push_back({start.x + (s.cellSize.x + s.spacing.x) * px, start.y + (s.cellSize.y + s.spacing.y) * py,
                       s.cellSize.x, s.cellSize.y});
    }
    return out;
}

}  // namespace rt::LayoutMath
