// The play-with-the-computer page of the main menu. For now only what the menu calls: the page
// fades in and out and answers its focus; its controls join it later.
#pragma once

#include "core/ChessUtils_Text.h"
#include "runtime/Component.h"
#include "runtime/Object.h"

namespace rt {
class Button;
class Slider;
}  // namespace rt

class PagePlayVSComputer : public rt::Behaviour {
public:
    static constexpr float MOVE_SPEED = 0.3f;

    rt::Handle<rt::Slider> levelSlider;
    rt::Handle<rt::Button> btnPlay;

    // The main menu is loaded and a copy of this page is shown.
    static bool IsPageShown();

    void Init() {}
    // Fades the page in; the menu's back buttons become usable once it is shown.
    void Show();
    // Fades the page out; the callback (may be none) runs once it is hidden.
    void Hide(ChessUtils::Callback onCompleteCallback);
    void FocusOnDefaultButton();
    rt::Slider* GetLevelSlider() const { return levelSlider.Get(); }
    rt::Button* GetBtnPlay() const { return btnPlay.Get(); }

    void OnDestroy() override;

private:
    bool isPageShown = false;
};
