// The full-screen family: the panel parked one canvas width to the right, and the slides.
#include "ui/FullScreenDialog.h"

#include "core/Animations.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

// Measures the panel's two resting places and installs the slides, leaving the panel parked off to
// the right.
void FullScreenDialog::Init() {
    Dialog::Init();
    rt::Vector2 ref{1080, 1920};
    // An assigned scaler wins; otherwise the root canvas supplies one, and with neither the 1080 x
    // 1920 default stands.
    if (!rootCanvasScaler)
        if (rt::RectTransform* r = rt::RectOf(GetSceneObject()))
            if (rt::Canvas* root = r->RootCanvas()) rootCanvasScaler = root->GetComponent<rt::CanvasScaler>();
    if (rt::CanvasScaler* scaler = rootCanvasScaler.Get()) ref = scaler->referenceResolution;
    isPortraitMode = ref.x < ref.y;
    if (rt::SceneObject* bg = GetBackground()) {
        rt::RectTransform* r = rt::RectOf(bg);
        // The anchored position is set only to read back the matching local x, which the slides
        // use as their target. Parking comes last, so the first show starts from the right.
        r->SetAnchoredPosition({0, 0});
        shownX_ = r->localPosition().x;
        r->SetAnchoredPosition({ref.x, 0});
        parkedX_ = r->localPosition().x;
        if (auto* g = bg->GetComponent<rt::CanvasGroup>()) g->alpha = 1;
    }
    SetShowAnimation([](Dialog* d) {
        auto* f = static_cast<FullScreenDialog*>(d);
        rt::Handle<Dialog> h(d);
        // When no animation starts, the completion is called directly, or the show would never
        // finish. The handle covers a dialog destroyed during the slide.
        if (!Animations::AnimateObject(f->GetBackground(), f->shownX_, Animations::Property::X, SLIDE_IN_SECONDS, [h] {
                if (h) h->OnShowAnimationCompleted();
            }))
            d->OnShowAnimationCompleted();
    });
    SetHideAnimation([](Dialog* d) {
        auto* f = static_cast<FullScreenDialog*>(d);
        rt::Handle<Dialog> h(d);
        if (!Animations::AnimateObject(f->GetBackground(), f->parkedX_, Animations::Property::X, SLIDE_OUT_SECONDS,
                                       [h] {
                                           if (h) h->OnHideAnimationCompleted();
                                       },
                                       Animations::SmoothingFunction::LERP))
            d->OnHideAnimationCompleted();
    });
}
