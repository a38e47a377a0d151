// The dialog stack and the show and hide sequences.
#include "ui/Dialog.h"

#include "core/Game.h"
#include "core/SceneHandler.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogServiceImpl.h"

#include <algorithm>
#include <exception>

namespace {

// Bottom first, the last entry being the top dialog. The handles don't keep a dialog alive, so one
// destroyed while shown leaves a dead entry until DropDead removes it.
std::vector<rt::Handle<Dialog>> currentlyShownDialogs;

void DropDead() {
    std::erase_if(currentlyShownDialogs, [](const rt::Handle<Dialog>& d) { return !d; });
}

// An exception_ptr can't be read directly; it has to be rethrown and caught again to reach its
// message.
std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Buttons under an object in hierarchy order, active ones only.
void CollectButtons(rt::SceneObject* object, std::vector<rt::Button*>& out) {
    // An inactive object ends the walk for its whole subtree, so a button in a hidden group is
    // never offered for focus.
    if (!object || !object->ActiveInHierarchy()) return;
    for (rt::Button* b : object->GetComponents<rt::Button>()) out.push_back(b);
    for (rt::SceneObject* child : object->Children()) CollectButtons(child, out);
}

}  // namespace

void Dialog::Init() {
    rt::SceneObject* self = GetSceneObject();
    container_ = self;
    if (!dialogBackground) {
        rt::Debug::LogError("FIXME: " + self->Name());
        dialogBackground = self->Find("Background");
    }
    if (!btnClose) {
        rt::Debug::LogError("FIXME: " + self->Name());
        if (rt::SceneObject* bg = dialogBackground.Get())
            if (rt::SceneObject* close = bg->Find("Btn Close")) btnClose = close->GetComponent<rt::Button>();
    }
    if (rt::Button* close = btnClose.Get()) {
        // The listener holds a handle rather than `this`, so a click that arrives after the dialog
        // is destroyed does nothing. The call is virtual, so a subclass's override runs.
        rt::Handle<Dialog> me(this);
        close->onClick.AddListener([me] {
            if (me) me->OnBtnClose_Clicked().Detach();
        });
    }
    // Its own canvas, so the stack decides the drawing order whatever the layout's order is.
    rt::Canvas* canvas = self->GetComponent<rt::Canvas>();
    if (!canvas) canvas = self->AddComponent<rt::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(DEFAULT_CANVAS_ORDER_IN_LAYER);
    // There are two fade groups. This one on the container is switched off by Hide and on again by
    // Show; the background's follows the position in the stack through MakeInteractable.
    if (!self->GetComponent<rt::CanvasGroup>()) self->AddComponent<rt::CanvasGroup>();
    if (rt::SceneObject* bg = dialogBackground.Get()) {
        rt::CanvasGroup* group = bg->GetComponent<rt::CanvasGroup>();
        if (!group) group = bg->AddComponent<rt::CanvasGroup>();
        group->alpha = 0;
    }
    self->SetActive(false);
}

rt::Canvas* Dialog::GetCanvas() const {
    rt::SceneObject* c = container_.Get();
    return c ? c->GetComponent<rt::Canvas>() : nullptr;
}

void Dialog::Show(OnDialogShownDelegate shown, OnDialogCloseStartedDelegate closeStarted,
                  OnDialogCloseFinishedDelegate closeFinished) {
    // A refused call returns before the callbacks are stored, so those of the running opening stay
    // in place.
    if (isShown || isAnimating) return;
    if (!showAnimation || !container_) {
        rt::Debug::LogError("Dialog shown before its Init: " + Name());
        return;
    }
    DialogServiceImpl::EnsureRegistered();
    isAnimating = true;
    onDialogShownCallback = std::move(shown);
    onDialogCloseStartedCallback = std::move(closeStarted);
    onDialogCloseFinishedCallback = std::move(closeFinished);
    DropDead();
    // Pushed before the rotation and scene calls below, so anything they ask of the stack already
    // counts this dialog.
    currentlyShownDialogs.emplace_back(this);
    Game::ToggleScreenAutoRotation();
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
        menu->MakePageInteractable(false);
    else if (IScenePlay* play = SceneHandler::GetScenePlay())
        play->OnModalDialog_Shown();
    // Undoes what the last Hide switched off; without it a reopened dialog would be visible but
    // dead to input.
    if (auto* group = container_->GetComponent<rt::CanvasGroup>()) group->blocksRaycasts = group->interactable = true;
    // Must come before UpdateStackOrder: FocusOnDefaultButton gives up on an inactive container.
    container_->SetActive(true);
    UpdateStackOrder();
    // Last, because an animation that finishes at once calls OnShowAnimationCompleted from inside
    // this call.
    showAnimation(this);
}

void Dialog::OnShowAnimationCompleted() { RunShownCallback().Detach(); }

rt::Task<> Dialog::RunShownCallback() {
    rt::Handle<Dialog> self(this);
    // Both flags change before the callback is awaited, so the dialog can already be hidden while
    // the callback is still running.
    isShown = true;
    isAnimating = false;
    if (!onDialogShownCallback) co_return;
    // A copy in the coroutine's frame, so the function and its captures outlive the await even if
    // the dialog is destroyed or the member is replaced.
    auto callback = onDialogShownCallback;
    try {
        co_await callback();
    } catch (...) {
        rt::Debug::LogError("Dialog shown callback failed: " + ErrorText(std::current_exception()));
    }
    (void)self;
}

rt::Task<> Dialog::OnBtnClose_Clicked() { co_await Hide(); }

rt::Task<> Dialog::Hide() {
    if (!isShown || isAnimating || !isCloseable) co_return;
    rt::Handle<Dialog> self(this);
    // Set before the first await, so a second Hide during the close-started callback is refused
    // and the callback runs once per closing.
    isAnimating = true;
    if (onDialogCloseStartedCallback) {
        auto callback = onDialogCloseStartedCallback;
        try {
            co_await callback();
        } catch (...) {
            // A failing hook must not leave the dialog stacked and the page locked for good.
            rt::Debug::LogError("Dialog close-started callback failed: " + ErrorText(std::current_exception()));
        }
        // The scene went away meanwhile: nothing of this dialog is left to close.
        if (!self) co_return;
    }
    // From here GetTopMostShownDialog answers with the dialog below, although that one gets its
    // input back only in OnHideAnimationCompleted.
    auto it = std::find(currentlyShownDialogs.begin(), currentlyShownDialogs.end(), self);
    if (it != currentlyShownDialogs.end()) currentlyShownDialogs.erase(it);
    // Off the stack: it takes no input while it fades out, and what opens meanwhile is drawn
    // over it and gets the clicks.
    MakeInteractable(false);
    if (rt::SceneObject* c = container_.Get()) {
        if (auto* group = c->GetComponent<rt::CanvasGroup>()) group->blocksRaycasts = group->interactable = false;
        // One below the lowest stacked dialog: 19, while the stack starts at 20.
        if (rt::Canvas* canvas = c->GetComponent<rt::Canvas>()) canvas->SetSortingOrder(DEFAULT_CANVAS_ORDER_IN_LAYER - 1);
    }
    if (hideAnimation)
        hideAnimation(this);
    else
        OnHideAnimationCompleted();
}

void Dialog::OnHideAnimationCompleted() {
    isShown = false;
    isAnimating = false;
    if (rt::SceneObject* c = container_.Get()) c->SetActive(false);
    // With this dialog gone from the stack, the one below becomes interactive and takes the focus.
    UpdateStackOrder();
    DropDead();
    // Read after UpdateStackOrder, whose focus step may itself have opened or closed a dialog.
    const bool empty = currentlyShownDialogs.empty();
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) {
        // While another dialog is still open the page stays locked; only the last one to close
        // releases it.
        if (empty) menu->MakePageInteractable(true);
        menu->SetFocusedItem(true);
    } else if (IScenePlay* play = SceneHandler::GetScenePlay()) {
        play->OnModalDialog_Hidden();
    }
    if (empty) Game::ToggleScreenAutoRotation();
    if (onDialogCloseFinishedCallback) {
        // The callback may destroy this dialog (the message box does); take it off first.
        auto callback = onDialogCloseFinishedCallback;
        // The last statement for a reason: `this` may be gone when the callback returns, so no
        // member may be used after it.
        callback();
    }
}

void Dialog::MakeInteractable(bool enabled) {
    rt::SceneObject* bg = dialogBackground.Get();
    if (!bg) return;
    // Changes only `interactable`; blocksRaycasts stays as it is, whereas Hide clears both on the
    // container's group.
    if (rt::CanvasGroup* group = bg->GetComponent<rt::CanvasGroup>()) group->interactable = enabled;
}

void Dialog::FocusOnDefaultButton() {
    if (!Game::WasArrowKeyPressed()) return;
    rt::SceneObject* c = container_.Get();
    if (!c || !c->ActiveInHierarchy()) return;
    std::vector<rt::Button*> buttons;
    CollectButtons(dialogBackground.Get(), buttons);
    // The first usable button in hierarchy order wins. When there is none, the current selection
    // is left alone.
    for (rt::Button* b : buttons) {
        if (b->IsActiveAndEnabled() && b->interactable()) {
            rt::EventSystem::SetSelectedGameObject(b->GetSceneObject());
            return;
        }
    }
}

void Dialog::UpdateStackOrder() {
    DropDead();
    // A snapshot: FocusOnDefaultButton of a subclass may open or close dialogs.
    std::vector<rt::Handle<Dialog>> stack = currentlyShownDialogs;
    // With three dialogs the orders are 20, 21 and 22, and only the one at index 2 takes input and
    // focus.
    for (size_t i = 0; i < stack.size(); ++i) {
        Dialog* d = stack[i].Get();
        if (!d) continue;
        if (rt::Canvas* canvas = d->GetCanvas()) canvas->SetSortingOrder(DEFAULT_CANVAS_ORDER_IN_LAYER + static_cast<int>(i));
        const bool top = i + 1 == stack.size();
        d->MakeInteractable(top);
        if (top) d->FocusOnDefaultButton();
    }
}

Dialog* Dialog::GetTopMostShownDialog() {
    DropDead();
    return currentlyShownDialogs.empty() ? nullptr : currentlyShownDialogs.back().Get();
}

void Dialog::ResetShownDialogs() {
    DialogServiceImpl::EnsureRegistered();
    // Taken before clearing and without DropDead, because dialogs already destroyed with their
    // scene must count here too.
    const bool hadDialogs = !currentlyShownDialogs.empty();
    currentlyShownDialogs.clear();
    // Dialogs that went with their scene never run their last hide: without this the screen
    // would stay locked in its orientation for good.
    if (hadDialogs) Game::ToggleScreenAutoRotation();
}

void Dialog::HideAllDialogs() {
    DropDead();
    // Hide can erase from the live list before it returns, which would invalidate iterators into
    // it, so the loop walks a copy.
    std::vector<rt::Handle<Dialog>> stack = currentlyShownDialogs;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (Dialog* d = it->Get()) d->Hide().Detach();
}

// Returns plain pointers that were live at the time of the call; don't keep them across anything
// that can destroy a dialog.
std::vector<Dialog*> Dialog::CurrentlyShownDialogs() {
    DropDead();
    std::vector<Dialog*> out;
    for (auto& d : currentlyShownDialogs) out.push_back(d.Get());
    return out;
}
