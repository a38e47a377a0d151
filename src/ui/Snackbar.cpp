// Status bars: the static entry points, one copy's show and hide, the hide timer and the layout.
#include "ui/Snackbar.h"

#include "core/Animations.h"
#include "core/SceneHandler.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <array>

namespace {

// Both copies of the loaded scene: the main menu's, else the play scene's, else none.
std::array<Snackbar*, 2> CopiesOfLoadedScene() {
    // The main menu is asked first, and the play scene only when there is no menu. With neither
    // loaded the result is two nulls, which the callers skip.
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
        return {menu->portrait_snackbar(), menu->landscape_snackbar()};
    if (IScenePlay* play = SceneHandler::GetScenePlay()) return {play->portrait_snackbar(), play->landscape_snackbar()};
    return {nullptr, nullptr};
}

}  // namespace

void Snackbar::Show(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                    int hideAfterMS) {
    // Which scene is loaded is main-thread state too: queue the whole call, not just the steps.
    if (!rt::Runtime::IsMainThread()) {
        // The lambda holds copies of the text and tag, because the caller's string may be gone
        // when the queue runs.
        rt::Dispatcher::Enqueue([text, color, tag, hideAfterMS] { Show(text, color, tag, hideAfterMS); });
        return;
    }
    // The handle test drops a null copy before its fields are read. A copy that has not been
    // through Init has no container yet, so it is passed over too.
    for (Snackbar* copy : CopiesOfLoadedScene())
        if (rt::Handle<Snackbar>(copy) && copy->initialized_) copy->ShowOnThisCopy(text, color, tag, hideAfterMS);
}

void Snackbar::Hide(std::optional<std::string> onlyIfTagEquals) {
    if (!rt::Runtime::IsMainThread()) {
        rt::Dispatcher::Enqueue([onlyIfTagEquals] { Hide(onlyIfTagEquals); });
        return;
    }
    for (Snackbar* copy : CopiesOfLoadedScene())
        if (rt::Handle<Snackbar>(copy) && copy->initialized_) copy->HideOnThisCopy(onlyIfTagEquals);
}

// Finds the parts by the names Create gave them, "Background" and "Text", so a renamed object
// would leave its handle empty. The bar starts transparent and inactive, which lets the first
// message fade in from zero.
void Snackbar::Init() {
    currentlyShownMessageTag.reset();
    rt::SceneObject* self = GetSceneObject();
    rt::CanvasGroup* group = self->GetComponent<rt::CanvasGroup>();
    if (!group) group = self->AddComponent<rt::CanvasGroup>();
    group->alpha = 0;
    // The bar never takes a click: the page under it stays usable.
    group->blocksRaycasts = false;
    group->interactable = false;
    container = group;
    backgroundComponent = self->Find("Background");
    if (rt::SceneObject* bg = backgroundComponent.Get())
        if (rt::SceneObject* t = bg->Find("Text")) textComponent = t->GetComponent<rt::Label>();
    self->SetActive(false);
    initialized_ = true;
}

// Also true during a fade-out, since the object is deactivated only when that fade completes.
bool Snackbar::IsVisible() const {
    rt::CanvasGroup* g = container.Get();
    return g && g->GetSceneObject()->ActiveSelf();
}

void Snackbar::ShowOnThisCopy(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                              int hideAfterMS) {
    if (!rt::Runtime::IsMainThread()) {
        // The copy may be destroyed before the queued call runs; the handle then tests false and
        // the call is dropped.
        rt::Handle<Snackbar> h(this);
        rt::Dispatcher::Enqueue([h, text, color, tag, hideAfterMS] {
            if (h) h->ShowOnThisCopy(text, color, tag, hideAfterMS);
        });
        return;
    }
    // The old message's timer must not run on into the new message, which may have a longer time
    // or none.
    if (hideTimeoutCTS) {
        hideTimeoutCTS->Cancel();
        hideTimeoutCTS.reset();
    }
    // Cancelling may come too late for a timer whose delay has already ended. If message 4 is
    // replaced by message 5, timer 4 wakes, finds 5 in messageId_ and leaves without hiding
    // anything.
    const std::uint64_t id = ++messageId_;
    currentlyShownMessageTag = std::move(tag);
    if (rt::Label* label = textComponent.Get()) {
        label->SetText(text);
        label->color = color.value_or(TEXT_COLOR_YELLOW);
        if (rt::SceneObject* bg = backgroundComponent.Get())
            rt::LayoutRebuilder::ForceRebuildLayoutImmediate(rt::RectOf(bg));
    }
    rt::CanvasGroup* group = container.Get();
    if (!group) return;
    rt::SceneObject* bar = group->GetSceneObject();
    // A fade-out still running is replaced, and its completion (deactivate) runs now: activate after.
    Animations::AnimateObject(bar, 1, Animations::Property::ALPHA, FADE_SECONDS, nullptr);
    bar->SetActive(true);
    if (hideAfterMS > 0) {
        hideTimeoutCTS.emplace();
        HideAfter(hideAfterMS, id, hideTimeoutCTS->Token()).Detach();
    }
}

rt::Task<> Snackbar::HideAfter(int ms, std::uint64_t messageId, rt::CancellationToken token) {
    rt::Handle<Snackbar> self(this);
    try {
        co_await rt::Delay(ms, token);
    } catch (const rt::OperationCanceledException&) {
        co_return;
    }
    // Only the message this timer was started for: a newer one has its own timer or none.
    if (!self || self->messageId_ != messageId) co_return;
    // Passing the message's own tag makes the tag test succeed; an untagged message passes no tag
    // and is hidden without a test.
    self->HideOnThisCopy(self->currentlyShownMessageTag);
}

void Snackbar::HideOnThisCopy(const std::optional<std::string>& onlyIfTagEquals) {
    if (!rt::Runtime::IsMainThread()) {
        rt::Handle<Snackbar> h(this);
        rt::Dispatcher::Enqueue([h, onlyIfTagEquals] {
            if (h) h->HideOnThisCopy(onlyIfTagEquals);
        });
        return;
    }
    rt::CanvasGroup* group = container.Get();
    if (!group) return;
    // Optionals are compared whole, so a tagged call leaves an untagged message alone: "net" hides
    // only a message tagged "net", while a call without a tag hides whatever is shown.
    if (onlyIfTagEquals && onlyIfTagEquals != currentlyShownMessageTag) return;
    if (hideTimeoutCTS) {
        hideTimeoutCTS->Cancel();
        hideTimeoutCTS.reset();
    }
    currentlyShownMessageTag.reset();
    rt::Handle<rt::SceneObject> bar(group->GetSceneObject());
    // An inactive bar has nothing to fade. The tag and timer have been cleared by then, so the
    // state is the same on both ways out.
    if (!bar->ActiveSelf()) return;
    // The object is switched off in the completion, because doing it here would cut the fade
    // short. The handle covers a bar destroyed meanwhile.
    Animations::AnimateObject(bar.Get(), 0, Animations::Property::ALPHA, FADE_SECONDS, [bar] {
        if (bar) bar->SetActive(false);
    });
}

Snackbar* Snackbar::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* o = rt::SceneObject::Create("Snackbar", layer);
    rt::RectTransform* r = rt::RectOf(o);
    // A strip across the bottom edge, above everything the page draws.
    r->SetAnchors({0, 0}, {1, 0});
    r->SetPivot({0.5f, 0});
    r->SetAnchoredPosition({0, 0});
    // The anchors already span the layer's width, so the width delta is 0. The height is 140 in
    // portrait and 140 * 0.8 = 112 in landscape.
    r->SetSizeDelta({0, landscape ? Theme::BUTTON_HEIGHT * 0.8f : Theme::BUTTON_HEIGHT});
    auto* canvas = o->AddComponent<rt::Canvas>();
    // Its own sorting order of 100 lifts the strip out of the page's drawing order and over the
    // dialogs, which start at 20.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(Theme::SNACKBAR_SORTING_ORDER);
    rt::SceneObject* bg = DialogWidgets::CreateStretched(o, "Background");
    bg->AddComponent<rt::Image>()->color = Theme::TOP_BAR;
    rt::Label* text = DialogWidgets::CreateLabel(bg, "Text", "", landscape ? Theme::TEXT_BODY_SMALL : Theme::TEXT_BODY);
    text->SetRichText(true);
    rt::RectOf(text->GetSceneObject())->SetOffsetMin({Theme::SPACING_M, 0});
    // Offsets from the right edge are negative inwards, so the text keeps 32 pixels free on both
    // sides.
    rt::RectOf(text->GetSceneObject())->SetOffsetMax({-Theme::SPACING_M, 0});
    return o->AddComponent<Snackbar>();
}
