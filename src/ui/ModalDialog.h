// A pop-up panel over a dimming overlay, faded in and out in 0.2 s. A click on the overlay closes
// it when closeWhenClickingOnOverlay is set (clear it before ModalDialog::Init to keep it open).
#pragma once

#include "ui/Dialog.h"

class ModalDialog : public Dialog {
public:
    static constexpr float FADE_SECONDS = 0.2f;

    bool closeWhenClickingOnOverlay = true;
    // Set in the layout; Init falls back to the child "Overlay": a full-screen button with its
    // own fade group, drawn under the panel.
    rt::Handle<rt::SceneObject> modalDialogOverlay;

    void Init() override;
    rt::SceneObject* GetOverlay() const { return modalDialogOverlay.Get(); }
};
