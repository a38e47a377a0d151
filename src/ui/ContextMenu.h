// A small popup list of text buttons over a transparent overlay, opened over the top dialog to
// offer a few actions for one item. Not a dialog and not on the stack: while shown it locks the
// top dialog instead. An entry's click hides the menu and runs its action, once: the menu takes no
// input from the moment its hide starts.
#pragma once

#include "core/Game.h"
#include "runtime/Component.h"
#include "runtime/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {
class Button;
class CanvasGroup;
class RectTransform;
class SceneObject;
}  // namespace rt

class ContextMenu : public rt::Behaviour {
public:
    using ButtonOnClickCallback = std::function<void()>;
    static constexpr float FADE_SECONDS = 0.2f;

    bool closeWhenClickingOnOverlay = true;
    rt::Handle<rt::SceneObject> container;
    rt::Handle<rt::Button> contextMenuOverlay;
    rt::Handle<rt::SceneObject> contextMenuBackground;
    rt::Handle<rt::CanvasGroup> contextMenuBackgroundCanvasGroup;
    rt::Handle<rt::RectTransform> contextMenuBackgroundRectTransform;
    rt::Handle<rt::SceneObject> contextMenuButtons;
    bool isShown = false;

    // Builds a menu under a layer (not yet initialised).
    static ContextMenu* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);
    // The entry template the main-menu scene hands out.
    static rt::SceneObject* BuildButton(rt::SceneObject* parent);

    virtual void Init();
    // Parallel lists; unequal lengths are refused with an error.
    virtual void Show(const std::vector<std::string>& buttonTitles,
                      const std::vector<ButtonOnClickCallback>& onClickCallbacks);
    virtual void Hide();
    void SelectFirstVisibleAndInteractableButton();

    rt::SceneObject* GetContainer() const { return container.Get(); }
    rt::Button* GetOverlay() const { return contextMenuOverlay.Get(); }
    rt::SceneObject* GetBackground() const { return contextMenuBackground.Get(); }
    bool IsShown() const { return isShown; }
    // Fading out: the entries and the overlay no longer answer.
    bool IsHiding() const { return hiding_; }

private:
    void SetInputEnabled(bool enabled);
    bool hiding_ = false;
    // Bumped by every Show, so a stale fade completion does nothing to a newer opening.
    int generation_ = 0;
};
