// The modal family: overlay wiring and the fade animations.
#include "ui/ModalDialog.h"

#include "core/Animations.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Selectable.h"

namespace {

// Wires the overlay of a modal dialog and installs its fades. Init makes the overlay transparent,
// lets its button close the dialog if that is wanted, and sets a show and a hide function, each of
// which reports its end to Dialog. GroupOf supplies the fade group, adding one where it is missing
// and returning null for a null object.
rt::CanvasGroup* GroupOf(rt::SceneObject* o) {
    if (!o) return nullptr;
    rt::CanvasGroup* g = o->GetComponent<rt::CanvasGroup>();
    return g ? g : o->AddComponent<rt::CanvasGroup>();
}

}  // namespace

void ModalDialog::Init() {
    Dialog::Init();
    rt::SceneObject* self = GetSceneObject();
    if (!modalDialogOverlay) {
        rt::Debug::LogError("FIXME: " + self->Name());
        modalDialogOverlay = self->Find("Overlay");
    }
    rt::SceneObject* overlay = modalDialogOverlay.Get();
    if (rt::CanvasGroup* g = GroupOf(overlay)) g->alpha = 0;
    if (overlay) {
        if (rt::Button* b = overlay->GetComponent<rt::Button>()) {
            // The flag is read here once; changing it after Init neither adds nor removes the
            // listener.
            b->SetInteractable(closeWhenClickingOnOverlay);
            // The overlay closes by pointer only; arrow keys never land on it.
            b->navigation.mode = rt::Navigation::Mode::NONE;
            if (closeWhenClickingOnOverlay) {
                rt::Handle<ModalDialog> me(this);
                b->onClick.AddListener([me] {
                    if (me) me->OnBtnClose_Clicked().Detach();
                });
            }
        }
    }
    // Completions hold the dialog by handle: a scene change mid-fade leaves nothing to call.
    SetShowAnimation([](Dialog* d) {
        auto* m = static_cast<ModalDialog*>(d);
        rt::Handle<Dialog> h(d);
        // The overlay fades without a completion; the panel's fade alone reports the end, so it is
        // reported once.
        Animations::AnimateObject(m->GetOverlay(), 1, Animations::Property::ALPHA, FADE_SECONDS, nullptr);
        // When no animation starts, no completion will follow, so the end is reported directly;
        // otherwise the dialog would stay in its opening state.
        if (!Animations::AnimateObject(m->GetBackground(), 1, Animations::Property::ALPHA, FADE_SECONDS, [h] {
                if (h) h->OnShowAnimationCompleted();
            }))
            d->OnShowAnimationCompleted();
    });
    SetHideAnimation([](Dialog* d) {
        auto* m = static_cast<ModalDialog*>(d);
        rt::Handle<ModalDialog> h(m);
        if (!Animations::AnimateObject(m->GetBackground(), 0, Animations::Property::ALPHA, FADE_SECONDS, [h] {
                if (!h) return;
                // The overlay fades on its own, so its alpha is set to 0 here in case that fade
                // has not quite ended when the panel's has.
                if (rt::CanvasGroup* g = GroupOf(h->GetOverlay())) g->alpha = 0;
                h->OnHideAnimationCompleted();
            })) {
            d->OnHideAnimationCompleted();
            return;
        }
        Animations::AnimateObject(m->GetOverlay(), 0, Animations::Property::ALPHA, FADE_SECONDS, nullptr);
    });
}
