// The UI pass of each frame: layout of every canvas, size-change notices, and the drawing order
// that both the renderer and pointer hit-testing follow.
#pragma once

#include <optional>
#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {

class Canvas;
class Graphic;
class SdlRenderer;
class SceneObject;

class UISystem {
public:
    struct HitTarget {
        Graphic* graphic;
        Affine2D toScreen;  // the graphic's space to drawing pixels (y down)
        Rect rect;
        std::optional<Rect> clip;
        int sortingOrder;
        int depth;
        bool blocksRaycasts;
    };

    // Makes sure the per-frame pass runs (it lives on a persistent object of its own).
    static void EnsureRunning();
    // Lays out every canvas and reports size changes; the frame's late update runs it, tests may too.
    static void UpdateLayout();
    // Lays out at most once per frame: pointer events call it, so a burst of them stays cheap.
    static void EnsureLayout();
    // Root canvases, back to front.
    static std::vector<Canvas*> RootCanvases();
    // Everything drawn this frame, back to front.
    static DrawList BuildDrawList();
    // One root canvas alone (a world-space one), with `toTarget` mapping canvas units (y up)
    // to wherever it is drawn.
    static DrawList BuildCanvasDrawList(Canvas* canvas, const Affine2D& toTarget);
    // Every raycast target, back to front.
    static std::vector<HitTarget> HitTargets();
    // The raycast targets of one root canvas alone (a world-space one), back to front.
    static std::vector<HitTarget> CanvasHitTargets(Canvas* canvas, const Affine2D& toTarget);
    // Layout, then draws what the 3D cameras see and all canvases onto the renderer (cleared to `background` first).
    static void Render(SdlRenderer& renderer, Color background = Color::Black());
};

}  // namespace rt
