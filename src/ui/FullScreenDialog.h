// A full-screen panel that slides in from the right edge in 0.3 s and out in 0.15 s.
#pragma once

#include "ui/Dialog.h"

class FullScreenDialog : public Dialog {
public:
    static constexpr float SLIDE_IN_SECONDS = 0.3f;
    static constexpr float SLIDE_OUT_SECONDS = 0.15f;

    // The root canvas's reference resolution is taller than wide.
    bool isPortraitMode = false;

    void Init() override;
    bool IsPortraitMode() const { return isPortraitMode; }

private:
    // The panel slides between these two places, so a close never aims from mid-slide.
    float shownX_ = 0;
    float parkedX_ = 0;
};
