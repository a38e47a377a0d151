// Layout groups that place their children, elements that state their own sizes, fitters that size
// an object to its content, and the rebuild that runs them.
#pragma once

#include <vector>

#include "runtime/ui/LayoutMath.h"
#include "runtime/ui/UIBehaviour.h"

namespace rt {

class RectTransform;

// Sizes an object asks for; a negative value leaves that size to the other components.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

    // The group's own sizes from its children, computed by the rebuild.
    const LayoutSizes& sizes(int axis) const { return sizes_[axis]; }
    virtual void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) = 0;
    virtual void SetLayout(int axis, const std::vector<RectTransform*>& children) = 0;
    // Children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) : UIBehaviour(o), padding(o.padding), childAlignment(o.childAlignment) {}
    // Puts a child at `pos` from the group's left (x) or top (y) edge, with a size when given.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize);
    LayoutSizes sizes_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) override;
    void SetLayout(int axis, const std::vector<RectTransform*>& children) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    LinearLayoutSettings Settings() const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    GridAxis startAxis = GridAxis::HORIZONTAL;
    GridConstraint constraint = GridConstraint::FLEXIBLE;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) override;
    void SetLayout(int axis, const std::vector<RectTransform*>& children) override;

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

private:
    GridLayoutSettings Settings() const;
};

// Sizes its own object to the minimum or preferred size of its content.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::UNCONSTRAINED;
};

class LayoutUtility {
public:
    // What an object asks for along an axis, from its layout group, text, image and layout element.
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* r, int axis) { return GetSizes(r, axis).min; }
    static float GetPreferredSize(const RectTransform* r, int axis) { return GetSizes(r, axis).preferred; }
    static float GetFlexibleSize(const RectTransform* r, int axis) { return GetSizes(r, axis).flexible; }
};

class LayoutRebuilder {
public:
    // Lays out the whole subtree now: sizes bottom-up, then places top-down, width before height.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The frame's UI pass rebuilds everything anyway; kept for the callers that ask for it.
    static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace rt
