/*
 * Runs the layout pass over a tree of UI objects. For each axis, CalculateInputs walks from the
 * leaves up and stores the sizes of enabled groups, then SetLayouts walks from the root down,
 * applying fitters and letting groups place their children. GetSizes joins the two walks: it reads
 * the stored group sizes, so it is up to date only after the first walk for that axis. The
 * arithmetic sits in LayoutMath; the groups here gather its input and write its results to the
 * rect transforms.
 */
#include "runtime/ui/LayoutGroup.h"

#include <algorithm>

#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UINode.h"

namespace rt {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    SceneObject* o = GetSceneObject();
    if (!o) return out;
    int count = o->ChildCount();
    for (int i = 0; i < count; ++i) {
        SceneObject* c = o->GetChild(i);
        if (!c->ActiveInHierarchy()) continue;
        UINode n = UINode::Of(c);
        if (!n.rect || (n.element && n.element->ignoreLayout)) continue;
        out.push_back(n.rect);
    }
    return out;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, bool setSize) {
    // Children of a group hang from its top-left corner.
    Vector2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta(), ap = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    if (axis == 0) {
        amin.x = amax.x = 0;
        // Without setSize the child keeps its size delta, which the position below then uses as
        // its size.
        if (setSize) sd.x = size;
        // The anchored position refers to the pivot, not the edge: pos 10, width 40 and pivot 0.5
        // give 30.
        ap.x = pos + sd.x * pivot.x;
    } else {
        amin.y = amax.y = 1;
        if (setSize) sd.y = size;
        // Distance down from the top becomes negative y: pos 10, height 20 and pivot 0.5 give -20,
        // so the child's top edge lies 10 below the group's.
        ap.y = -pos - sd.y * (1 - pivot.y);
    }
    child->SetAnchors(amin, amax);
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

LinearLayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
    LinearLayoutSettings s;
    s.vertical = vertical_;
    s.padding = padding;
    s.spacing = spacing;
    s.childAlignment = childAlignment;
    s.controlWidth = childControlWidth;
    s.controlHeight = childControlHeight;
    s.forceExpandWidth = childForceExpandWidth;
    s.forceExpandHeight = childForceExpandHeight;
    s.reverseArrangement = reverseArrangement;
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) {
    LinearLayoutSettings s = Settings();
    bool control = axis == 0 ? s.controlWidth : s.controlHeight;
    bool expand = axis == 0 ? s.forceExpandWidth : s.forceExpandHeight;
    std::vector<LayoutSizes> kids;
    for (RectTransform* c : children) {
        float current = axis == 0 ? c->rect().width : c->rect().height;
        // Reads sizes that child groups stored earlier in the same upward walk, which is why
        // CalculateInputs handles children first.
        kids.push_back(LayoutMath::ChildSizes(LayoutUtility::GetSizes(c, axis), current, control, expand));
    }
    sizes_[axis] = LayoutMath::LinearTotals(s, axis, kids);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis, const std::vector<RectTransform*>& children) {
    RectTransform* me = GetRectTransform();
    if (!me) return;
    LinearLayoutSettings s = Settings();
    std::vector<LayoutSizes> raw;
    std::vector<float> current;
    for (RectTransform* c : children) {
        // Raw sizes, because LinearPlace applies the control and expand rules itself; calling
        // ChildSizes here as well would apply them twice.
        raw.push_back(LayoutUtility::GetSizes(c, axis));
        current.push_back(axis == 0 ? c->sizeDelta().x : c->sizeDelta().y);
    }
    float groupSize = axis == 0 ? me->rect().width : me->rect().height;
    auto placed = LayoutMath::LinearPlace(s, axis, groupSize, raw, current);
    bool control = axis == 0 ? s.controlWidth : s.controlHeight;
    for (size_t i = 0; i < children.size(); ++i)
        SetChildAlongAxis(children[i], axis, placed[i].pos, placed[i].size, control);
}

GridLayoutSettings GridLayoutGroup::Settings() const {
    GridLayoutSettings s;
    s.padding = padding;
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.startCorner = startCorner;
    s.startAxis = startAxis;
    s.childAlignment = childAlignment;
    s.constraint = constraint;
    s.constraintCount = constraintCount;
    return s;
}

void GridLayoutGroup::CalculateLayoutInput(int axis, const std::vector<RectTransform*>& children) {
    RectTransform* me = GetRectTransform();
    // In the height pass this width has already been set by the finished width pass, and a
    // flexible grid derives its row count from it.
    float width = me ? me->rect().width : 0;
    sizes_[axis] = LayoutMath::GridTotals(Settings(), axis, static_cast<int>(children.size()), width);
}

void GridLayoutGroup::SetLayout(int axis, const std::vector<RectTransform*>& children) {
    RectTransform* me = GetRectTransform();
    if (!me) return;
    if (axis == 0) {
        // Sizes first, so the cells' own content lays out against them.
        for (RectTransform* c : children) {
            SetChildAlongAxis(c, 0, 0, cellSize.x, true);
            SetChildAlongAxis(c, 1, 0, cellSize.y, true);
        }
        // The positions of 0 are temporary. The axis 1 call replaces them, since a flexible grid
        // needs both the width and the height of the group to place its cells.
        return;
    }
    auto cells = LayoutMath::GridPlace(Settings(), me->rect().size(), static_cast<int>(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        SetChildAlongAxis(children[i], 0, cells[i].x, cellSize.x, true);
        SetChildAlongAxis(children[i], 1, cells[i].y, cellSize.y, true);
    }
}

// Takes the largest request from the enabled group and graphics, then lets the layout element
// replace it, even with a smaller value. Text preferring 80 with an element preferring 50 gives
// 50; an element minimum of 60 then lifts the preferred size to 60.
LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    LayoutSizes s;
    if (!rect) return s;
    UINode n = UINode::Of(rect->GetSceneObject());
    if (LayoutGroup* g = n.layoutGroup; g && g->IsEnabled()) {
        const LayoutSizes& gs = g->sizes(axis);
        s.min = std::max(s.min, gs.min);
        s.preferred = std::max(s.preferred, gs.preferred);
        s.flexible = std::max(s.flexible, gs.flexible);
    }
    for (int i = 0; i < n.graphicCount; ++i)
        if (n.graphics[i]->IsEnabled()) s.preferred = std::max(s.preferred, n.graphics[i]->PreferredSize(axis));
    if (auto* e = n.element) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pf = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fx = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pf >= 0) s.preferred = pf;
        if (fx >= 0) s.flexible = fx;
    }
    s.preferred = std::max(s.min, s.preferred);
    return s;
}

namespace {
void CalculateInputs(SceneObject* o, int axis) {
    int count = o->ChildCount();
    for (int i = 0; i < count; ++i)
        if (SceneObject* c = o->GetChild(i); c->ActiveInHierarchy()) CalculateInputs(c, axis);
    UINode n = UINode::Of(o);
    if (LayoutGroup* g = n.layoutGroup; g && g->IsEnabled()) g->CalculateLayoutInput(axis, g->LayoutChildren());
}

void SetLayouts(SceneObject* o, int axis) {
    UINode n = UINode::Of(o);
    auto* r = n.rect;
    // The fitter runs before the group, so children are placed in the resized rectangle.
    if (auto* f = n.fitter; f && r) {
        auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
        if (mode != ContentSizeFitter::FitMode::UNCONSTRAINED) {
            LayoutSizes s = LayoutUtility::GetSizes(r, axis);
            float size = mode == ContentSizeFitter::FitMode::MIN_SIZE ? s.min : s.preferred;
            r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::HORIZONTAL : RectTransform::Axis::VERTICAL,
                                         size);
        }
    }
    if (LayoutGroup* g = n.layoutGroup; g && g->IsEnabled()) g->SetLayout(axis, g->LayoutChildren());
    // Children come after their parent's group, since it may have just changed the size they lay
    // out in.
    int count = o->ChildCount();
    for (int i = 0; i < count; ++i)
        if (SceneObject* c = o->GetChild(i); c->ActiveInHierarchy()) SetLayouts(c, axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->GetSceneObject()) return;
    SceneObject* o = root->GetSceneObject();
    // Width is finished for the whole tree before height starts, because wrapped text and flexible
    // grids need their width to know their height. Handling both axes in one walk would measure
    // heights against old widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(o, axis);
        SetLayouts(o, axis);
    }
}

}  // namespace rt
