// The arithmetic of layout groups, apart from the scene tree: sizes in, child places out.
#pragma once

#include <vector>

#include "runtime/ui/Geometry.h"
#include "runtime/ui/TextLayout.h"

namespace rt {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
};

// Minimum, preferred and flexible size of an element along one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
    bool operator==(const LayoutSizes&) const = default;
};

// A child's place along one axis: distance of its near edge from the group's left (x) or top (y) edge.
struct AxisPlacement {
    float pos = 0;
    float size = 0;
    bool operator==(const AxisPlacement&) const = default;
};

struct LinearLayoutSettings {
    bool vertical = false;
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
    bool controlWidth = true, controlHeight = true;
    bool forceExpandWidth = true, forceExpandHeight = true;
    bool reverseArrangement = false;
};

enum class GridCorner { UPPER_LEFT = 0, UPPER_RIGHT = 1, LOWER_LEFT = 2, LOWER_RIGHT = 3 };
enum class GridAxis { HORIZONTAL, VERTICAL };
enum class GridConstraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

struct GridLayoutSettings {
    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    GridAxis startAxis = GridAxis::HORIZONTAL;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
    GridConstraint constraint = GridConstraint::FLEXIBLE;
    int constraintCount = 2;
};

namespace LayoutMath {

// Fraction of the free space that goes before the children: 0, 0.5 or 1.
float AlignmentOnAxis(TextAnchor alignment, int axis);

// The child's sizes as the group sees them: its own size when the group does not control it.
LayoutSizes ChildSizes(const LayoutSizes& child, float currentSize, bool controlSize, bool forceExpand);

// The group's own sizes from its children's (already passed through ChildSizes).
LayoutSizes LinearTotals(const LinearLayoutSettings& s, int axis, const std::vector<LayoutSizes>& children);

// Places the children along one axis inside a group of `groupSize`; `currentSizes` are the
// children's sizes, used where the group does not control them.
std::vector<AxisPlacement> LinearPlace(const LinearLayoutSettings& s, int axis, float groupSize,
                                       const std::vector<LayoutSizes>& rawChildren,
                                       const std::vector<float>& currentSizes);

LayoutSizes GridTotals(const GridLayoutSettings& s, int axis, int childCount, float groupWidth);
// Cells of every child: x from the left edge, y from the top edge.
std::vector<Rect> GridPlace(const GridLayoutSettings& s, Vector2 groupSize, int childCount);

}  // namespace LayoutMath
}  // namespace rt
