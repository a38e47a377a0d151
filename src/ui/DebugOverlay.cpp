// The developer overlay's builder.
#include "ui/DebugOverlay.h"

#include "core/EnvironmentAudio.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UIFactory.h"
#include "ui/Theme.h"

// Found by object name, so a second call hands back the first canvas and adds nothing to it. The
// name "Debug" therefore has to stay unique among scene objects.
rt::SceneObject* CreateDebugOverlayIfNone() {
    if (rt::SceneObject* existing = rt::SceneObject::FindByName("Debug")) return existing;
    // Scaled by the shorter side, so it reads the same in portrait and landscape.
    rt::SceneObject* canvas = rt::UIFactory::CreateCanvas("Debug", {1080, 1080}, 1000);
    rt::SceneObject* panel = rt::UIFactory::CreateObject(canvas, "Panel", {260, 110});
    auto* rect = panel->GetComponent<rt::RectTransform>();
    // Anchor and pivot both sit at the top right corner, so the offset of -16 leaves a gap of 16
    // units to each of the two edges.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetAnchoredPosition({-16, -16});
    rt::UIFactory::CreatePanel(panel, "Background", Theme::OVERLAY_DIM);
    for (int row = 0; row < 2; ++row) {
        rt::Label* label = rt::UIFactory::CreateLabel(panel, row == 0 ? "State" : "FPS", "",
                                                      Theme::TEXT_BODY_SMALL, Theme::TEXT);
        auto* r = label->GetSceneObject()->GetComponent<rt::RectTransform>();
        // The rows split the panel by anchors alone: of its 110 units "State" takes the upper 55
        // and "FPS" the lower 55. The zero size delta makes each label fill its half exactly.
        r->SetAnchors({0, row == 0 ? 0.5f : 0.0f}, {1, row == 0 ? 1.0f : 0.5f});
        r->SetSizeDelta({0, 0});
        r->SetAnchoredPosition({0, 0});
        if (row == 0)
            label->GetSceneObject()->AddComponent<DebugState>();
        else
            label->GetSceneObject()->AddComponent<FPSCounter>();
    }
    return canvas;
}
