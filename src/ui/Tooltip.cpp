// Tooltips: the per-frame selection check, the fades and the deferred hide.
#include "ui/Tooltip.h"

#include "core/Animations.h"
#include "core/ChessUtils_Scene.h"
#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

void Tooltip::Update() {
    // The selection is looked at only in frames with an arrow key press, so a selection moved by
    // touch or by code neither shows nor hides a tooltip until the next such press.
    if (!Game::WasArrowKeyPressed()) return;
    rt::SceneObject* parent = GetSceneObject()->Parent();
    if (parent && rt::EventSystem::currentSelectedGameObject() == parent) {
        if (!isShown && showTooltipOnceObjectGetsSelected) Show();
    } else {
        // Once the selection is elsewhere, the tooltip is armed again for the next visit to its
        // control.
        showTooltipOnceObjectGetsSelected = true;
        if (isShown) Hide();
    }
}

void Tooltip::Show() {
    if (isShown) return;
    // The background must have the size of its text before the fade starts, or the first frames
    // could show an old size.
    if (rt::SceneObject* bg = background.Get()) rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(bg));
    Animations::AnimateObject(GetSceneObject(), 1, Animations::Property::ALPHA, FADE_IN_SECONDS, nullptr);
    isShown = true;
    rt::Handle<Tooltip> h(this);
    // Dividing by 1000.0f keeps fractions of a second: 2000 gives 2 s and 2500 gives 2.5 s.
    hideTimer_ = StartRoutine(ChessUtils::ExecuteAfterTime(hideAfterMS / 1000.0f, [h] {
        if (!h) return;
        // Disarming before the hide keeps further arrow presses from showing the tooltip again
        // while its control is still selected.
        h->showTooltipOnceObjectGetsSelected = false;
        h->Hide();
    }));
}

void Tooltip::Hide() {
    if (!isShown) return;
    isShown = false;
    Animations::AnimateObject(GetSceneObject(), 0, Animations::Property::ALPHA, FADE_OUT_SECONDS, nullptr);
    // A hide caused by a moved selection comes before the timer has run out; left running, that
    // timer would disarm and hide a later showing.
    if (hideTimer_) StopRoutine(hideTimer_);
    hideTimer_ = {};
}

Tooltip* Tooltip::Create(rt::SceneObject* control, const std::string& text) {
    using namespace DialogWidgets;
    rt::SceneObject* o = rt::SceneObject::Create("Tooltip", control);
    rt::RectTransform* r = rt::RectOf(o);
    // Just above its control, centred on it.
    r->SetAnchors({0.5f, 1}, {0.5f, 1});
    r->SetPivot({0.5f, 0});
    r->SetAnchoredPosition({0, Theme::SPACING_S});
    r->SetSizeDelta({0, 0});
    // The tooltip is a child of the control, so without this a layout group on the control would
    // make room for it.
    o->AddComponent<rt::LayoutElement>()->ignoreLayout = true;
    auto* group = o->AddComponent<rt::CanvasGroup>();
    group->alpha = 0;
    // Clicks pass through the label to whatever lies beneath, even while it is fully visible.
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* fit = o->AddComponent<rt::ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    auto* h = o->AddComponent<rt::HorizontalLayoutGroup>();
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    rt::SceneObject* bg = rt::SceneObject::Create("Background", o);
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    auto* bh = bg->AddComponent<rt::HorizontalLayoutGroup>();
    bh->padding = {Theme::SPACING_S, Theme::SPACING_S, Theme::SPACING_XS, Theme::SPACING_XS};
    bh->childForceExpandWidth = bh->childForceExpandHeight = false;
    rt::Label* label = CreateLabel(bg, "Text", text, Theme::TEXT_CAPTION);
    label->SetWrap(false);
    auto* t = o->AddComponent<Tooltip>();
    t->canvasGroup = group;
    t->background = bg;
    return t;
}
