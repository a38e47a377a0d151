/*
 * Answers questions about a canvas or an object by walking up its chain of parents: which canvas
 * is outermost, how many pixels a canvas unit takes, and how fade groups combine. The scale comes
 * from the outermost canvas, so a scaler on a nested one is not consulted.
 */
#include "runtime/ui/Canvas.h"

#include <cmath>

#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/UISystem.h"

namespace rt {

bool Canvas::isRootCanvas() const {
    SceneObject* o = GetSceneObject();
    for (SceneObject* at = o ? o->Parent() : nullptr; at; at = at->Parent())
        if (at->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    SceneObject* o = GetSceneObject();
    for (SceneObject* at = o ? o->Parent() : nullptr; at; at = at->Parent())
        if (auto* c = at->GetComponent<Canvas>()) found = c;
    return found;
}

float Canvas::ScaleFactor() const {
    Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
}

void Canvas::Awake() { UISystem::EnsureRunning(); }

float CanvasScaler::ComputeScaleFactor(int w, int h) const {
    if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    float lw = std::log2(static_cast<float>(w) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(h) / referenceResolution.y);
    // Blends the two ratios as logarithms. With a 1080 x 1920 reference, a 2160 x 1920 screen and
    // a match of 0.5, lw is 1 and lh is 0, which gives 2^0.5, about 1.41.
    float s = std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
    return s > 0 ? s : 1;
}

CanvasGroup::Combined CanvasGroup::CombinedFor(const SceneObject* object) {
    Combined c;
    for (const SceneObject* at = object; at; at = at->Parent()) {
        if (auto* g = at->GetComponent<CanvasGroup>()) {
            c.alpha *= g->alpha;
            c.interactable = c.interactable && g->interactable;
            c.blocksRaycasts = c.blocksRaycasts && g->blocksRaycasts;
            // The group that ignores its parents has been counted itself by now; just those above
            // it are left out.
            if (g->ignoreParentGroups) break;
        }
    }
    return c;
}

}  // namespace rt
