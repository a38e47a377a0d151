/*
 * Keeps a frame of four thin bars around the selected control, working it out afresh in every late
 * update. Create builds the stretched ring object with its own sorting canvas and four hidden
 * bars. Refresh then decides whether the current selection qualifies, records it as the target,
 * shows or hides the bars and finally places them.
 */
#include "ui/FocusHighlight.h"

#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/Theme.h"

namespace {
// Space between the control's edge and the ring.
constexpr float GAP = 4;
}  // namespace

FocusHighlight* FocusHighlight::Create(rt::SceneObject* layoutRoot) {
    rt::SceneObject* o = rt::SceneObject::Create("Focus Highlight", layoutRoot);
    rt::RectOf(o)->StretchToParent();
    auto* canvas = o->AddComponent<rt::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Theme::SORT_FOCUS_RING);
    auto* ring = o->AddComponent<FocusHighlight>();
    for (int i = 0; i < 4; ++i) {
        rt::SceneObject* bar = rt::SceneObject::Create("Bar", o);
        auto* r = rt::RectOf(bar);
        // With centred anchors and a bottom-left pivot, a bar's anchored position is its
        // bottom-left corner, so Refresh can write rectangle corners straight into it.
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetPivot({0, 0});
        auto* image = bar->AddComponent<rt::Image>();
        image->color = Theme::FOCUS_RING;
        image->raycastTarget = false;
        bar->SetActive(false);
        ring->bars_[i] = bar;
    }
    return ring;
}

void FocusHighlight::LateUpdate() { Refresh(); }

void FocusHighlight::Refresh() {
    rt::SceneObject* self = GetSceneObject();
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    // The ring's parent is the layout root, so a selection in another root leaves this ring
    // hidden.
    bool show = Game::arrowKeyPressed && selected && selected->ActiveInHierarchy() && self->Parent() &&
                selected->IsChildOf(self->Parent());
    if (show) {
        auto* selectable = selected->GetComponent<rt::Selectable>();
        show = !selectable || selectable->IsInteractable();
    }
    target_ = show ? selected : nullptr;
    // Runs before the early return, so a ring that no longer applies disappears.
    for (auto& bar : bars_)
        if (bar) bar->SetActive(show);
    if (!show) return;

    // The control's corners in the layout root's space, which the ring's own space matches.
    rt::RectTransform* r = rt::RectOf(selected);
    rt::Affine2D toSelf = rt::RectOf(self)->LocalToCanvas().Inverse() * r->LocalToCanvas();
    rt::Rect box = toSelf.Bounds(r->rect());
    float minX = box.xMin(), minY = box.yMin(), maxX = box.xMax(), maxY = box.yMax();
    const float w = Theme::FOCUS_RING_WIDTH;
    // The box grows by gap plus bar width: with w = 3, a left edge at 100 moves to 93, and the bar
    // covers 93 to 96.
    minX -= GAP + w;
    minY -= GAP + w;
    maxX += GAP + w;
    maxY += GAP + w;
    const rt::Rect sides[4] = {
        {minX, maxY - w, maxX - minX, w},  // top
        {minX, minY, maxX - minX, w},      // bottom
        {minX, minY, w, maxY - minY},      // left
        {maxX - w, minY, w, maxY - minY},  // right
    };
    for (int i = 0; i < 4; ++i) {
        auto* br = rt::RectOf(bars_[i].Get());
        br->SetAnchoredPosition({sides[i].x, sides[i].y});
        br->SetSizeDelta({sides[i].width, sides[i].height});
    }
}
