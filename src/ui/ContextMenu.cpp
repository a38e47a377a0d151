// The popup menu: entries made from the main-menu scene's template, fades, and the top dialog's lock.
#include "ui/ContextMenu.h"

#include "core/Animations.h"
#include "core/SceneHandler.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/Dialog.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

namespace {

void DestroyChildren(rt::SceneObject* parent) {
    if (!parent) return;
    for (rt::SceneObject* child : parent->Children()) rt::SceneObject::Destroy(child);
}

// Deferred destruction: the old entries are gone for everyone at once, though teardown waits.
std::vector<rt::Button*> LiveButtons(rt::SceneObject* parent) {
    std::vector<rt::Button*> out;
    if (!parent) return out;
    for (rt::SceneObject* child : parent->Children())
        if (!child->IsDestroyed() && child->ActiveSelf())
            if (auto* b = child->GetComponent<rt::Button>()) out.push_back(b);
    return out;
}

}  // namespace

// Must run before Show, which refuses to work until container is set. Leaves the menu inactive
// with its background at alpha 0, the state a first fade-in starts from.
void ContextMenu::Init() {
    rt::SceneObject* self = GetSceneObject();
    container = self;
    self->SetActive(true);
    if (rt::CanvasGroup* g = contextMenuBackgroundCanvasGroup.Get()) g->alpha = 0;
    if (rt::Button* overlay = contextMenuOverlay.Get()) {
        overlay->SetInteractable(closeWhenClickingOnOverlay);
        overlay->navigation.mode = rt::Navigation::Mode::NONE;
        if (closeWhenClickingOnOverlay) {
            // The listener keeps a handle and tests it, so a click arriving after the menu is gone
            // does nothing.
            rt::Handle<ContextMenu> h(this);
            overlay->onClick.AddListener([h] {
                if (h) h->Hide();
            });
        }
    }
    self->SetActive(false);
}

void ContextMenu::SetInputEnabled(bool enabled) {
    if (rt::CanvasGroup* g = contextMenuBackgroundCanvasGroup.Get()) g->interactable = enabled;
    // Enabling input must not turn on an overlay that is not meant to close the menu.
    if (rt::Button* overlay = contextMenuOverlay.Get()) overlay->SetInteractable(enabled && closeWhenClickingOnOverlay);
}

// Titles and callbacks pair up by index. Lists of different length, or a call before Init, are
// logged and leave the menu as it was.
void ContextMenu::Show(const std::vector<std::string>& buttonTitles,
                       const std::vector<ButtonOnClickCallback>& onClickCallbacks) {
    if (buttonTitles.size() != onClickCallbacks.size()) {
        rt::Debug::LogError("ContextMenu::Show: " + std::to_string(buttonTitles.size()) + " titles but " +
                            std::to_string(onClickCallbacks.size()) + " callbacks");
        return;
    }
    if (!container) {
        rt::Debug::LogError("ContextMenu::Show before its Init");
        return;
    }
    rt::SceneObject::Template entryTemplate;
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) entryTemplate = menu->prefab_contextMenuButton();
    // Without a main-menu scene, or when it offers no template, entries are built in code.
    if (!entryTemplate) entryTemplate = BuildButton;
    // Raised before the animation starts, because starting it can run the completion of an older
    // fade. If a Hide at generation 3 is still fading, this makes it 4; that completion sees the
    // mismatch and returns, so it can neither deactivate the container nor unlock the dialog.
    const int generation = ++generation_;
    rt::Handle<ContextMenu> h(this);
    // A fade-out still running is replaced here and its completion runs now, before the new entries exist.
    Animations::AnimateObject(contextMenuBackground.Get(), 1, Animations::Property::ALPHA, FADE_SECONDS, [h, generation] {
        if (!h || h->generation_ != generation) return;
        h->isShown = true;
        // The dialog below is locked when the fade-in completes; the completion in Hide unlocks
        // it.
        if (Dialog* top = Dialog::GetTopMostShownDialog()) top->MakeInteractable(false);
        // An entry is preselected only after an arrow key was used, and only if the menu is still
        // active.
        if (Game::WasArrowKeyPressed() && h->container && h->container->ActiveInHierarchy())
            h->SelectFirstVisibleAndInteractableButton();
    });
    // A Hide cut short by this call returned early and left the flag set; the new entries would
    // then ignore their clicks.
    hiding_ = false;
    container->SetActive(true);
    SetInputEnabled(true);
    rt::SceneObject* parent = contextMenuButtons.Get();
    // Also clears the entries of an interrupted Hide, whose own cleanup was skipped.
    DestroyChildren(parent);
    for (size_t i = 0; i < buttonTitles.size() && parent; ++i) {
        rt::SceneObject* o = entryTemplate(parent);
        if (!o) continue;
        o->SetActive(true);
        if (rt::Label* label = o->GetComponentInChildren<rt::Label>()) label->SetText(buttonTitles[i]);
        if (rt::Button* b = o->GetComponent<rt::Button>()) {
            // Copied into the listener, since the caller's vector may be gone by the time of the
            // click.
            ButtonOnClickCallback action = onClickCallbacks[i];
            b->onClick.AddListener([h, action] {
                // Fading out: a second click (or a click on another entry) does nothing.
                if (!h || h->hiding_) return;
                // Hide comes before the action: if the action calls Show, the new menu stays open,
                // whereas the reverse order would fade it out at once.
                h->Hide();
                if (action) action();
            });
        }
    }
    if (rt::RectTransform* r = contextMenuBackgroundRectTransform.Get()) {
        r->SetAnchoredPosition({0, 0});
        // Lays out the new entries within this call, so the background is already fitted to them
        // as it fades in.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    }
}

void ContextMenu::Hide() {
    // A second call during the fade, or one on an inactive menu, does nothing.
    if (hiding_ || !container || !container->ActiveSelf()) return;
    hiding_ = true;
    SetInputEnabled(false);
    // Hide keeps the number of the Show it ends. A fade-in it cuts short therefore still completes
    // and locks the dialog, and the completion below unlocks it again.
    const int generation = generation_;
    rt::Handle<ContextMenu> h(this);
    if (!Animations::AnimateObject(contextMenuBackground.Get(), 0, Animations::Property::ALPHA, FADE_SECONDS,
                                   [h, generation] {
                                       if (!h || h->generation_ != generation) return;
                                       // The entries are kept until the fade is over, so they fade
                                       // together with the background.
                                       DestroyChildren(h->contextMenuButtons.Get());
                                       h->container->SetActive(false);
                                       h->isShown = false;
                                       h->hiding_ = false;
                                       if (Dialog* top = Dialog::GetTopMostShownDialog()) {
                                           top->MakeInteractable(true);
                                           top->FocusOnDefaultButton();
                                       }
                                   })) {
        // Clears the flag when the animation call reports failure, so that a later Hide is not
        // turned away by the test at its top.
        hiding_ = false;
    }
}

void ContextMenu::SelectFirstVisibleAndInteractableButton() {
    // LiveButtons passes over entries awaiting teardown, so the selection cannot land on one from
    // the previous Show.
    for (rt::Button* b : LiveButtons(contextMenuButtons.Get())) {
        if (b->IsActiveAndEnabled() && b->interactable()) {
            rt::EventSystem::SetSelectedGameObject(b->GetSceneObject());
            return;
        }
    }
}

// The fallback template: the title stays empty because Show fills in the label of each entry.
rt::SceneObject* ContextMenu::BuildButton(rt::SceneObject* parent) {
    rt::Button* b = DialogWidgets::CreateButton(parent, "Context Menu Button", "", {0, Theme::BUTTON_HEIGHT});
    b->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    return b->GetSceneObject();
}

// Builds the hierarchy and wires the fields that Init, Show and Hide use. Init is not called here
// and must follow before the first Show.
ContextMenu* ContextMenu::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Context Menu" : "Portrait Context Menu");
    // Over every dialog: it opens over the top one.
    auto* canvas = root->AddComponent<rt::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Theme::CONTEXT_MENU_SORTING_ORDER);
    auto* menu = root->AddComponent<ContextMenu>();
    rt::SceneObject* overlay = CreateOverlay(root);
    overlay->GetComponent<rt::Image>()->color = Theme::INVISIBLE;
    overlay->GetComponent<rt::CanvasGroup>()->alpha = 1;
    menu->contextMenuOverlay = overlay->GetComponent<rt::Button>();
    rt::SceneObject* bg = CreateRect(root, "Background", {landscape ? 700.f : 800.f, 300});
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    menu->contextMenuBackground = bg;
    menu->contextMenuBackgroundCanvasGroup = bg->AddComponent<rt::CanvasGroup>();
    menu->contextMenuBackgroundRectTransform = rt::RectOf(bg);
    auto* v = bg->AddComponent<rt::VerticalLayoutGroup>();
    v->padding = {Theme::SPACING_M, Theme::SPACING_M, Theme::SPACING_M, Theme::SPACING_M};
    v->spacing = Theme::SPACING_S;
    v->childForceExpandHeight = false;
    // The height of 300 is only a start: the fitter takes the preferred height from the layout
    // groups, so the background grows with the number of entries.
    bg->AddComponent<rt::ContentSizeFitter>()->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    rt::SceneObject* buttons = CreateRect(bg, "Buttons", {0, 0});
    auto* bv = buttons->AddComponent<rt::VerticalLayoutGroup>();
    bv->spacing = Theme::SPACING_S;
    bv->childForceExpandHeight = false;
    menu->contextMenuButtons = buttons;
    return menu;
}
