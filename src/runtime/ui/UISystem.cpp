/*
 * Lays out the canvases and turns them into either a list of things to draw or a list of graphics
 * the pointer can hit, using one traversal for both so that their order agrees. A Walker goes
 * depth first below each canvas, handing down transform, alpha, raycast blocking and clip, and
 * collects results in layers: one for the canvas it starts from and one for each nested canvas
 * that overrides sorting. The layers are then sorted by sorting order and joined back to front.
 * Render runs the layout before it builds the list.
 */
#include "runtime/ui/UISystem.h"

#include <algorithm>
#include <iterator>

#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UINode.h"
#include "runtime/world/World.h"

namespace rt {
namespace {

class UISystemBehaviour : public Behaviour {
public:
    void LateUpdate() override {
        // This calls UpdateLayout and not EnsureLayout, so changes made after a pointer event
        // already forced a layout in this frame are still picked up.
        UISystem::UpdateLayout();
        for (Selectable* s : Selectable::AllSelectables()) s->RefreshVisuals();
    }
};

Handle<SceneObject>& SystemObject() {
    static Handle<SceneObject> h;
    return h;
}

// An absent clip means no limit, so b alone is the result. Rects that do not meet give a zero-size
// rect and not an absent one, which would lift the clipping: x 0..10 with x 20..30 gives x0 = 20,
// x1 = 10 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Layer {
    int sortingOrder;
    int sequence;
    DrawList items;
    std::vector<UISystem::HitTarget> targets;
};

struct Walker {
    bool draw;
    // Visit addresses layers by index because a nested canvas appends to this vector during the
    // recursion, which can move the elements and would leave a held reference dangling.
    std::vector<Layer> layers;
    int depth = 0;

    // An object's own graphics are emitted before its children, so children come out over their
    // parent and later siblings over earlier ones. The clip passed in does not yet contain this
    // object's own mask.
    void Visit(SceneObject* o, const UINode& node, size_t layer, const Affine2D& toScreen, const Rect& rect,
               float alpha, bool blocks, const std::optional<Rect>& clip) {
        for (int i = 0; i < node.graphicCount; ++i) {
            Graphic* g = node.graphics[i];
            if (!g->IsActiveAndEnabled()) continue;
            float a = alpha * g->canvasAlpha();
            // Zero alpha only keeps a graphic out of the drawing; the hit-test branch below does
            // not look at alpha, so an invisible graphic can still be a target.
            if (draw && a > 0) {
                Color mod = g->tint();
                mod.a *= a;
                size_t before = layers[layer].items.size();
                g->Populate(layers[layer].items, toScreen, rect, mod);
                if (clip)
                    for (size_t k = before; k < layers[layer].items.size(); ++k) layers[layer].items[k].clip = clip;
            }
            if (!draw && g->raycastTarget && blocks)
                layers[layer].targets.push_back({g, toScreen, rect, clip, layers[layer].sortingOrder, depth++, blocks});
        }
        std::optional<Rect> childClip = clip;
        // The mask narrows the clip for the children only; this object's own graphics were emitted
        // above with the outer clip.
        if (node.mask) childClip = Intersect(clip, toScreen.Bounds(rect));
        int count = o->ChildCount();
        for (int ci = 0; ci < count; ++ci) {
            SceneObject* child = o->GetChild(ci);
            if (!child->ActiveInHierarchy()) continue;
            UINode cn = UINode::Of(child);
            // Without a RectTransform there is no rect to resolve, so the child's whole subtree is
            // skipped.
            if (!cn.rect) continue;
            Rect childRect;
            Affine2D toParent;
            cn.rect->ResolveIn(rect, &childRect, &toParent);
            Affine2D m = toScreen * toParent;
            float a = alpha;
            bool b = blocks;
            if (CanvasGroup* g = cn.group) {
                // A group that ignores its parents starts again from its own values: under an
                // inherited alpha of 0.5, a group alpha of 0.8 gives 0.4 normally but 0.8 when
                // ignoring. Blocking is combined with "and", so one non-blocking group switches
                // off everything below it until a group ignores its parents.
                a = g->ignoreParentGroups ? g->alpha : a * g->alpha;
                b = g->ignoreParentGroups ? g->blocksRaycasts : b && g->blocksRaycasts;
            }
            size_t childLayer = layer;
            std::optional<Rect> clipForChild = childClip;
            if (Canvas* cv = cn.canvas; cv && cv->IsActiveAndEnabled() && cv->overrideSorting()) {
                // The nested canvas's subtree goes into a layer of its own. At equal sorting order
                // that layer stays after the parent's, so it also covers siblings that come later
                // in the parent's layer.
                layers.push_back({cv->sortingOrder(), static_cast<int>(layers.size()), {}, {}});
                childLayer = layers.size() - 1;
                // A canvas of its own draws over everything, so masks below it do not reach it
                // (an open dropdown list inside a scroll view stays whole).
                clipForChild.reset();
            }
            Visit(child, cn, childLayer, m, childRect, a, b, clipForChild);
        }
    }

    void RunOne(Canvas* c, const Affine2D& toScreen) {
        SceneObject* o = c->GetSceneObject();
        auto* r = o->GetComponent<RectTransform>();
        if (!r) return;
        CanvasGroup::Combined g = CanvasGroup::CombinedFor(o);
        layers.push_back({c->sortingOrder(), static_cast<int>(layers.size()), {}, {}});
        Visit(o, UINode::Of(o), layers.size() - 1, toScreen, r->rect(), g.alpha, g.blocksRaycasts, std::nullopt);
    }

    void Run() {
        for (Canvas* c : UISystem::RootCanvases()) {
            float s = c->ScaleFactor();
            // Scales canvas units to pixels and flips y from up to down: with s = 2 and a screen
            // height of 600, canvas y = 0 lands at 600 and y = 100 at 400.
            RunOne(c, Affine2D{s, 0, 0, -s, 0, static_cast<float>(Screen::height())});
        }
        // Sorted root canvases are not enough, since a nested canvas may have to rise above a
        // later root. The stable sort keeps walk order among equal orders.
        std::stable_sort(layers.begin(), layers.end(),
                         [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    }
};

void NotifyResized(SceneObject* o) {
    if (auto* r = o->GetComponent<RectTransform>()) r->NotifyIfResized();
    for (SceneObject* child : o->Children())
        if (child->ActiveInHierarchy()) NotifyResized(child);
}

}  // namespace

void UISystem::EnsureRunning() {
    if (SystemObject()) return;
    SceneObject* o = SceneObject::Create("UI System");
    o->AddComponent<UISystemBehaviour>();
    SceneObject::DontDestroyOnLoad(o);
    SystemObject() = Handle<SceneObject>(o);
}

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> out;
    for (SceneObject* root : SceneObject::Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (Canvas* c : root->GetComponentsInChildren<Canvas>())
            if (c->IsActiveAndEnabled() && c->isRootCanvas() && !c->GetComponent<WorldSpaceCanvas>()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

namespace {
int lastLayoutFrame = -1;
}

void UISystem::EnsureLayout() {
    if (lastLayoutFrame == Runtime::FrameCount()) return;
    UpdateLayout();
}

void UISystem::UpdateLayout() {
    // The frame is marked before the work, so an EnsureLayout call made while the rebuild is
    // running returns at once and does not start another.
    lastLayoutFrame = Runtime::FrameCount();
    for (Canvas* c : RootCanvases()) {
        auto* r = c->GetComponent<RectTransform>();
        if (!r) continue;
        LayoutRebuilder::ForceRebuildLayoutImmediate(r);
        NotifyResized(c->GetSceneObject());
    }
}

DrawList UISystem::BuildDrawList() {
    Walker w{true, {}};
    w.Run();
    DrawList out;
    for (Layer& l : w.layers) out.insert(out.end(), l.items.begin(), l.items.end());
    return out;
}

DrawList UISystem::BuildCanvasDrawList(Canvas* canvas, const Affine2D& toTarget) {
    Walker w{true, {}};
    if (canvas) w.RunOne(canvas, toTarget);
    std::stable_sort(w.layers.begin(), w.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    DrawList out;
    for (Layer& l : w.layers) out.insert(out.end(), l.items.begin(), l.items.end());
    return out;
}

std::vector<UISystem::HitTarget> UISystem::HitTargets() {
    Walker w{false, {}};
    w.Run();
    std::vector<HitTarget> out;
    for (Layer& l : w.layers) out.insert(out.end(), l.targets.begin(), l.targets.end());
    // The walk numbered the targets in visiting order, which sorting the layers may have shuffled;
    // renumbering makes depth equal to the final position, with the highest on top.
    for (size_t i = 0; i < out.size(); ++i) out[i].depth = static_cast<int>(i);
    return out;
}

std::vector<UISystem::HitTarget> UISystem::CanvasHitTargets(Canvas* canvas, const Affine2D& toTarget) {
    Walker w{false, {}};
    if (canvas) w.RunOne(canvas, toTarget);
    std::stable_sort(w.layers.begin(), w.layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<HitTarget> out;
    for (Layer& l : w.layers) out.insert(out.end(), l.targets.begin(), l.targets.end());
    return out;
}

void UISystem::Render(SdlRenderer& renderer, Color background) {
    UpdateLayout();
    // The world layer first, the canvases over it, as one frame.
    DrawList frame = WorldRenderer::BuildDrawList(Screen::width(), Screen::height());
    DrawList ui = BuildDrawList();
    frame.insert(frame.end(), std::make_move_iterator(ui.begin()), std::make_move_iterator(ui.end()));
    renderer.DrawFrame(background, frame);
}

}  // namespace rt
