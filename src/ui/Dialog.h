// The base of every dialog: the process-wide stack of shown dialogs, the show and hide sequences
// with their awaited callbacks, the drawing order and input of stacked dialogs, and the hand-over
// to the loaded scene (its page is locked and auto-rotation off while any dialog is open).
//
// A derived dialog overrides Init (calling its family's Init first), offers an opening operation
// that fills its content and calls Show, and may override FocusOnDefaultButton, OnBtnClose_Clicked
// and Hide. Everything here runs on the main thread.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/Task.h"

#include <functional>
#include <vector>

namespace rt {
class SceneObject;
class Button;
class Canvas;
class CanvasScaler;
}  // namespace rt

class Dialog : public rt::Behaviour {
public:
    using ShowAnimationDelegate = std::function<void(Dialog* dialog)>;
    using HideAnimationDelegate = std::function<void(Dialog* dialog)>;
    using OnDialogShownDelegate = std::function<rt::Task<>()>;
    using OnDialogCloseStartedDelegate = std::function<rt::Task<>()>;
    using OnDialogCloseFinishedDelegate = std::function<void()>;

    static constexpr int DEFAULT_CANVAS_ORDER_IN_LAYER = 20;

    // The scenes' back handling closes the top dialog only when this is set.
    bool closeWhenClickingBackButton = true;
    ShowAnimationDelegate showAnimation;
    HideAnimationDelegate hideAnimation;
    OnDialogShownDelegate onDialogShownCallback;
    OnDialogCloseStartedDelegate onDialogCloseStartedCallback;
    OnDialogCloseFinishedDelegate onDialogCloseFinishedCallback;
    // Set in the layout; Init falls back to the children "Background" and "Background/Btn Close".
    rt::Handle<rt::SceneObject> dialogBackground;
    rt::Handle<rt::Button> btnClose;
    rt::Handle<rt::CanvasScaler> rootCanvasScaler;
    bool isShown = false;
    bool isAnimating = false;
    bool isCloseable = true;

    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Wires the dialog; the scene calls it once on each copy before any Show.
    virtual void Init();
    // In arrow-key mode, selects the first active, interactable button under the background.
    virtual void FocusOnDefaultButton();
    // Refused (silently, callbacks not stored) while showing, shown or closing.
    virtual void Show(OnDialogShownDelegate onDialogShownCallback,
                      OnDialogCloseStartedDelegate onDialogCloseStartedCallback,
                      OnDialogCloseFinishedDelegate onDialogCloseFinishedCallback);
    // What the close button, the overlay and the back key call.
    virtual rt::Task<> OnBtnClose_Clicked();
    // The close sequence; completes once the dialog has left the stack and its hide animation
    // has started. Refused while not shown, while animating and while not closeable. Public,
    // because the play scene's and the social dialogs' code close dialogs directly.
    virtual rt::Task<> Hide();

    // Called by the family's animations when they end.
    void OnShowAnimationCompleted();
    void OnHideAnimationCompleted();

    // The input-enabled flag of the background's fade group.
    void MakeInteractable(bool enabled);
    void SetShowAnimation(ShowAnimationDelegate fn) { showAnimation = std::move(fn); }
    void SetHideAnimation(HideAnimationDelegate fn) { hideAnimation = std::move(fn); }
    void SetCloseable(bool c) { isCloseable = c; }
    rt::SceneObject* GetContainer() const { return container_.Get(); }
    rt::SceneObject* GetBackground() const { return dialogBackground.Get(); }
    bool IsShown() const { return isShown; }
    bool IsAnimating() const { return isAnimating; }
    // The dialog's own canvas, drawn in its own layer at 20 + its stack index.
    rt::Canvas* GetCanvas() const;

    // The last live dialog on the stack, or none.
    static Dialog* GetTopMostShownDialog();
    // Empties the stack without touching any dialog; each scene calls it when it starts and ends.
    static void ResetShownDialogs();
    // Hide on every shown dialog, top first; those still opening or closing refuse.
    static void HideAllDialogs();
    // The stack, bottom first; dialogs destroyed meanwhile are left out.
    static std::vector<Dialog*> CurrentlyShownDialogs();

private:
    static void UpdateStackOrder();
    rt::Task<> RunShownCallback();

    rt::Handle<rt::SceneObject> container_;
};
