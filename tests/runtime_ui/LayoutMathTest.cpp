// Rectangle and layout-group arithmetic on tables of anchors, pivots, paddings and alignments.
#include <gtest/gtest.h>

#include "runtime/ui/LayoutMath.h"
#include "runtime/ui/RectMath.h"

namespace rt {
namespace {

// Checks layout arithmetic on plain values, with no scene objects: rectangles from anchors, pivot
// and offsets, 2D transforms, and the sizes and positions of children in linear and grid groups.
// The larger tests are tables whose rows run through the same call. Rectangles from RectMath count
// y upwards from the parent's lower edge, while group placements are measured from the top or left
// edge of the group.
TEST(RectMath, ResolvesAnchorsPivotsAndOffsets) {
    const Rect parent{0, 0, 400, 200};
    // A placement lists anchor min, anchor max, pivot, anchored position and size delta, in that
    // order.
    struct Case { const char* name; RectPlacement p; Rect expected; };
    // Top-left row traced: the anchor is (0, 200), the offset puts the pivot at (5, 195), and as
    // the pivot is the top-left corner the lower edge is 195 - 20 = 175. With stretched anchors
    // the size is a difference: 400 - 20 = 380.
    const Case cases[] = {
        {"centred fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {150, 75, 100, 50}},
        {"moved from centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}}, {160, 55, 100, 50}},
        {"stretch all, no offsets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 400, 200}},
        {"stretch with 10 inset each side", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {10, 10, 380, 180}},
        {"top-left anchor, top-left pivot", {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}}, {5, 175, 50, 20}},
        {"bottom-right pivot", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 20}}, {350, 0, 50, 20}},
        {"horizontal stretch at top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 30}}, {20, 170, 360, 30}},
        {"stretch with off-centre pivot", {{0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}}, {10, 10, 380, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RectMath::Resolve(parent, c.p), c.expected);
        // Offsets read back and written again leave the rectangle where it was.
        RectPlacement q = c.p;
        // Setting both offsets recomputes position and size delta from two corners while anchors
        // and pivot stay; doing it with the values just read must change nothing, whatever the
        // pivot.
        RectMath::SetOffsets(q, RectMath::OffsetMin(c.p), RectMath::OffsetMax(c.p));
        EXPECT_EQ(RectMath::Resolve(parent, q), c.expected);
    }
}

TEST(RectMath, OffsetsPlaceEdgesInsideTheAnchorBox) {
    RectPlacement p{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    // left 10, bottom 20, right 30, top 40
    RectMath::SetOffsets(p, {10, 20}, {-30, -40});
    EXPECT_EQ(RectMath::Resolve({0, 0, 400, 200}, p), (Rect{10, 20, 360, 140}));
}

TEST(Affine2D, ComposesAndInverts) {
    // Applied from right to left: (1, 0) is scaled to (2, 0), turned to (0, 2), then moved to (10,
    // 7).
    Affine2D m = Affine2D::Translate({10, 5}) * Affine2D::Rotate(90) * Affine2D::Scale({2, 2});
    Vector2 p = m.Apply({1, 0});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 7, 1e-5);
    Vector2 back = m.Inverse().Apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

struct LinearCase {
    const char* name;
    LinearLayoutSettings s;
    float groupSize;
    std::vector<LayoutSizes> kids;
    // Present sizes, which count only when the group does not control its children.
    std::vector<float> current;
    // 0 for horizontal, 1 for vertical; a vertical group asked about axis 0 is placed across its
    // direction.
    int axis;
    std::vector<AxisPlacement> expected;
};

TEST(LayoutMath, PlacesChildrenOfLinearGroups) {
    auto vertical = [](RectOffset pad, float spacing, TextAnchor align, bool control, bool expand) {
        LinearLayoutSettings s;
        s.vertical = true;
        s.padding = pad;
        s.spacing = spacing;
        s.childAlignment = align;
        s.controlWidth = s.controlHeight = control;
        s.forceExpandWidth = s.forceExpandHeight = expand;
        return s;
    };
    // Minimum 20, preferred 30, flexible 0. In the squeezed case two of these need 40 at least and
    // 60 at best, so 50 lies halfway and each gets 25. In the flexible case the 40 left over goes
    // to the child with weight 1: 30 + 40 = 70.
    const LayoutSizes row{20, 30, 0};
    const LinearCase cases[] = {
        {"preferred heights from the top with padding and spacing",
         vertical({5, 5, 10, 10}, 4, TextAnchor::UPPER_LEFT, true, false), 200, {row, row, row}, {0, 0, 0}, 1,
         {{10, 30}, {44, 30}, {78, 30}}},
        {"free space below when aligned to the middle",
         vertical({0, 0, 0, 0}, 0, TextAnchor::MIDDLE_CENTER, true, false), 100, {row, row}, {0, 0}, 1,
         {{20, 30}, {50, 30}}},
        {"lower alignment", vertical({0, 0, 0, 0}, 0, TextAnchor::LOWER_LEFT, true, false), 100, {row, row},
         {0, 0}, 1, {{40, 30}, {70, 30}}},
        {"force expand shares the surplus", vertical({0, 0, 0, 0}, 0, TextAnchor::UPPER_LEFT, true, true), 100,
         {row, row}, {0, 0}, 1, {{0, 50}, {50, 50}}},
        {"squeezed between min and preferred", vertical({0, 0, 0, 0}, 0, TextAnchor::UPPER_LEFT, true, false), 50,
         {row, row}, {0, 0}, 1, {{0, 25}, {25, 25}}},
        {"flexible child takes the rest", vertical({0, 0, 0, 0}, 0, TextAnchor::UPPER_LEFT, true, false), 100,
         {row, {20, 30, 1}}, {0, 0}, 1, {{0, 30}, {30, 70}}},
        {"uncontrolled sizes keep their own", vertical({0, 0, 0, 0}, 10, TextAnchor::UPPER_LEFT, false, false), 200,
         {row, row}, {40, 60}, 1, {{0, 40}, {50, 60}}},
        {"across: stretched to the inner width", vertical({5, 15, 0, 0}, 0, TextAnchor::UPPER_LEFT, true, true), 100,
         {{10, 50, 0}}, {0}, 0, {{5, 80}}},
        {"across: preferred width centred", vertical({0, 0, 0, 0}, 0, TextAnchor::UPPER_CENTER, true, false), 100,
         {{10, 50, 0}}, {0}, 0, {{25, 50}}},
        {"across: uncontrolled width right-aligned", vertical({0, 10, 0, 0}, 0, TextAnchor::UPPER_RIGHT, false, false),
         100, {{0, 0, 0}}, {30}, 0, {{60, 30}}},
    };
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutMath::LinearPlace(c.s, c.axis, c.groupSize, c.kids, c.current), c.expected);
    }
}

TEST(LayoutMath, HorizontalGroupTotalsAndReverseOrder) {
    LinearLayoutSettings s;
    s.padding = {3, 7, 0, 0};
    s.spacing = 5;
    s.forceExpandWidth = false;
    std::vector<LayoutSizes> kids{{10, 20, 0}, {30, 40, 0}};
    EXPECT_EQ(LayoutMath::LinearTotals(s, 0, kids), (LayoutSizes{55, 75, 0}));
    EXPECT_EQ(LayoutMath::LinearTotals(s, 1, kids), (LayoutSizes{30, 40, 0}));  // the larger child across
    s.reverseArrangement = true;
    // 75 is the preferred total, so nothing is left over. The second child comes first, at 3, and
    // the other at 3 + 40 + 5 = 48; results stay indexed by child, not by position.
    auto placed = LayoutMath::LinearPlace(s, 0, 75, kids, {0, 0});
    EXPECT_EQ(placed[1], (AxisPlacement{3, 40}));
    EXPECT_EQ(placed[0], (AxisPlacement{48, 20}));
}

TEST(LayoutMath, GridFillsCellsByCornerAxisAndConstraint) {
    GridLayoutSettings g;
    g.cellSize = {10, 10};
    g.spacing = {2, 2};
    g.padding = {1, 1, 1, 1};
    // 36 wide: (36 - 2 + 2) / 12 = 3 columns.
    auto cells = LayoutMath::GridPlace(g, {36, 100}, 5);
    ASSERT_EQ(cells.size(), 5u);
    // Cells step by 12, size plus spacing, from the padding: the third is at 1 + 2 * 12 = 25, the
    // fourth on a new row at 13.
    EXPECT_EQ(cells[0], (Rect{1, 1, 10, 10}));
    EXPECT_EQ(cells[2], (Rect{25, 1, 10, 10}));
    EXPECT_EQ(cells[3], (Rect{1, 13, 10, 10}));

    g.startCorner = GridCorner::UPPER_RIGHT;
    cells = LayoutMath::GridPlace(g, {36, 100}, 5);
    EXPECT_EQ(cells[0].x, 25);

    g.startCorner = GridCorner::UPPER_LEFT;
    g.startAxis = GridAxis::VERTICAL;
    g.constraint = GridConstraint::FIXED_ROW_COUNT;
    g.constraintCount = 2;
    cells = LayoutMath::GridPlace(g, {100, 100}, 5);
    EXPECT_EQ(cells[1], (Rect{1, 13, 10, 10}));
    EXPECT_EQ(cells[2], (Rect{13, 1, 10, 10}));

    g.constraint = GridConstraint::FIXED_COLUMN_COUNT;
    g.constraintCount = 2;
    EXPECT_EQ(LayoutMath::GridTotals(g, 0, 5, 0), (LayoutSizes{24, 24, 0}));
    EXPECT_EQ(LayoutMath::GridTotals(g, 1, 5, 0), (LayoutSizes{36, 36, 0}));  // 3 rows
    g.childAlignment = TextAnchor::MIDDLE_CENTER;
    // The single used cell is centred, not a block of two columns: (100 - 10) / 2 = 45.
    cells = LayoutMath::GridPlace(g, {100, 100}, 1);
    EXPECT_EQ(cells[0], (Rect{45, 45, 10, 10}));
}

}  // namespace
}  // namespace rt
