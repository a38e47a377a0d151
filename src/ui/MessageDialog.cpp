// Message boxes: creation under the orientation's layer, layout, answers and the automation step.
#include "ui/MessageDialog.h"

#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogServiceImpl.h"

#include <cmath>

namespace {

// Builds a box from the stored template under the layer of the current orientation, sizes and
// places it, then shows it with one step to run once it is up and another that destroys it after
// closing. Init fills the template and the two layers kept here, so it has to run before
// ShowMessage can succeed. A click arrives in OnButtonClicked, which locks the box, starts hiding
// it and runs the callback with the same index as the title. Whatever may run later holds the box
// by handle, since the box can be gone by then.
MessageDialog::Template messageDialogTemplate;
// Handles, not raw pointers: a layer that went away with its scene reads as null, and ShowMessage
// then refuses instead of building under a dead object.
rt::Handle<rt::SceneObject> portrait_parentContainer;
rt::Handle<rt::SceneObject> landscape_parentContainer;

// A layer without a rect, or one whose width or height is still zero, gets a fixed size by
// orientation, so LayOut has an edge to place the box against.
rt::Vector2 LayerSize(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    if (rt::RectTransform* r = rt::RectOf(layer)) {
        rt::Rect rect = r->rect();
        if (rect.width > 0 && rect.height > 0) return {rect.width, rect.height};
    }
    return orientation == Game::DeviceOrientation::Landscape ? rt::Vector2{1920, 1080} : rt::Vector2{1080, 1920};
}

}  // namespace

// A value outside the enum gives an empty string; LayOut relies on that to log the number instead.
const char* ToString(MessageDialog::MESSAGE_DIALOG_POSITIONS p) {
    switch (p) {
        case MessageDialog::MESSAGE_DIALOG_POSITIONS::TOP_CENTER: return "TOP_CENTER";
        case MessageDialog::MESSAGE_DIALOG_POSITIONS::CENTER_CENTER: return "CENTER_CENTER";
        case MessageDialog::MESSAGE_DIALOG_POSITIONS::CENTER_LEFT: return "CENTER_LEFT";
    }
    return "";
}

void MessageDialog::Init(Template t, rt::SceneObject* portrait, rt::SceneObject* landscape) {
    messageDialogTemplate = std::move(t);
    portrait_parentContainer = portrait;
    landscape_parentContainer = landscape;
    DialogServiceImpl::EnsureRegistered();
}

void MessageDialog::Init(rt::SceneObject::Template t, rt::SceneObject* portrait, rt::SceneObject* landscape) {
    Template adapted;
    // An empty template has to stay empty: wrapped in a lambda it would pass ShowMessage's check
    // and fail only when called.
    if (t) adapted = [t](rt::SceneObject* parent, Game::DeviceOrientation) { return t(parent); };
    Init(std::move(adapted), portrait, landscape);
}

MessageDialog* MessageDialog::ShowMessage(const std::string& message) {
    // The null callback keeps both lists at length one; OnButtonClicked skips it, so OK just hides
    // the box.
    return ShowMessage(message, {ChessUtils::GetLocalizedString("general.answers.ok", std::nullopt)}, {nullptr});
}

MessageDialog* MessageDialog::ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                                          const std::vector<ChessUtils::Callback>& btnClickCallbacks,
                                          const MessageDialogOptions* options) {
    // Titles and callbacks are paired by index. The check comes before anything is built, so a
    // refusal leaves nothing to remove.
    if (btnTitles.size() != btnClickCallbacks.size()) {
        rt::Debug::LogError("ShowMessage: " + std::to_string(btnTitles.size()) + " titles but " +
                            std::to_string(btnClickCallbacks.size()) + " callbacks");
        return nullptr;
    }
    MessageDialogOptions defaults;
    if (!options) options = &defaults;
    const Game::DeviceOrientation orientation = Game::GetDeviceOrientation();
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* layer = landscape ? landscape_parentContainer.Get() : portrait_parentContainer.Get();
    if (!layer || !messageDialogTemplate) {
        rt::Debug::LogError("ShowMessage without a layer to show it in: " + message);
        return nullptr;
    }
    rt::SceneObject* root = messageDialogTemplate(layer, orientation);
    MessageDialog* box = root ? root->GetComponent<MessageDialog>() : nullptr;
    if (!box) {
        rt::Debug::LogError("ShowMessage: the template made no message box");
        // The template has already put its object under the layer, so a result without a
        // MessageDialog must be destroyed here or it would stay there.
        if (root) rt::SceneObject::Destroy(root);
        return nullptr;
    }
    // LayOut comes before Show because it runs ModalDialog::Init, which installs the fade
    // animations and makes the overlay transparent.
    box->LayOut(message, btnTitles, btnClickCallbacks, landscape ? options->LandscapePosition : options->PortraitPosition,
                options->ShowCloseIcon, orientation, LayerSize(layer, orientation));
    rt::Handle<MessageDialog> h(box);
    box->Show([h]() -> rt::Task<> { return h ? h->AutomationStep() : rt::Task<>::CompletedTask(); }, nullptr,
              [h] {
                  if (h) rt::SceneObject::Destroy(h->GetSceneObject());
              });
    return box;
}

void MessageDialog::LayOut(const std::string& message, const std::vector<std::string>& btnTitles,
                           const std::vector<ChessUtils::Callback>& btnClickCallbacks, MESSAGE_DIALOG_POSITIONS position,
                           bool showCloseIcon, Game::DeviceOrientation orientation, rt::Vector2 layerSize) {
    ModalDialog::Init();
    if (rt::SceneObject* icon = closeIconParent.Get()) icon->SetActive(showCloseIcon);
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    // From three answers on, the portrait panel grows from 850 to 900 and the narrowest button
    // shrinks from 260 to 200: three buttons then need at least 600 instead of 780, before
    // spacing.
    const bool many = btnTitles.size() >= 3;
    rt::RectTransform* panel = backgroundRectTransform.Get();
    if (!panel && GetBackground()) panel = rt::RectOf(GetBackground());
    if (panel)
        panel->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::HORIZONTAL,
                                         landscape ? WIDTH_LANDSCAPE : many ? WIDTH_PORTRAIT_MANY_BUTTONS : WIDTH_PORTRAIT);
    callbacks_ = btnClickCallbacks;
    rt::SceneObject* row = buttonsParent.Get();
    for (size_t i = 0; i < btnTitles.size() && row && btnAnswerTemplate; ++i) {
        rt::SceneObject* o = btnAnswerTemplate(row);
        o->SetActive(true);
        o->SetName(btnTitles[i]);
        if (o->ChildCount() > 0)
            if (rt::Label* label = o->GetChild(0)->GetComponent<rt::Label>()) label->SetText(btnTitles[i]);
        rt::Button* b = o->GetComponent<rt::Button>();
        // A button object without a Button keeps its title but gets no listener and no entry in
        // buttons_. The list can therefore be shorter than the titles, which is why the listener
        // captures the title's index i and not a position in buttons_.
        if (!b) continue;
        rt::Handle<MessageDialog> me(this);
        b->onClick.AddListener([me, i] {
            if (me) me->OnButtonClicked(i);
        });
        buttons_.emplace_back(b);
    }
    if (rt::Label* text = txtMessage.Get()) text->SetText(message);
    GetSceneObject()->SetActive(true);
    if (panel) {
        // Texts and panel width have just changed; the loop below reads button widths, which are
        // only right after a rebuild.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    }
    const float minWidth = many ? MIN_BUTTON_WIDTH_MANY_BUTTONS : MIN_BUTTON_WIDTH;
    for (int i = 0; row && i < static_cast<int>(btnTitles.size()) && i < row->ChildCount(); ++i) {
        rt::SceneObject* child = row->GetChild(i);
        rt::RectTransform* r = rt::RectOf(child);
        const float width = r->rect().width;
        if (width >= minWidth) continue;
        if (auto* layout = child->GetComponent<rt::HorizontalLayoutGroup>()) {
            // Half of the missing width goes to each side, fractions cut off: a button 201 wide
            // with a minimum of 260 lacks 59, so each side gains 29 and it ends at 259.
            const float e = std::trunc((minWidth - width) * 0.5f);
            layout->padding = {layout->padding.left + e, layout->padding.right + e, 0, 0};
        }
    }
    if (panel) {
        // The wider padding may have changed the panel again, so its size is read only after
        // another rebuild.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        const float w = panel->rect().width, h = panel->rect().height;
        switch (position) {
            case MESSAGE_DIALOG_POSITIONS::CENTER_CENTER: break;
            case MESSAGE_DIALOG_POSITIONS::CENTER_LEFT:
            case MESSAGE_DIALOG_POSITIONS::TOP_CENTER:
                if (Game::IsVRPlatform()) {
                    panel->SetAnchoredPosition({0, 0});
                } else if (position == MESSAGE_DIALOG_POSITIONS::CENTER_LEFT) {
                    // Against the layer's own edge, so the box stays on screen in both orientations.
                    panel->SetAnchoredPosition({w / 2 - layerSize.x / 2, 0});
                } else {
                    // Measured from the layer's centre: a panel 400 high in a layer 1920 high gets
                    // 960 - 200 = 760, or 710 in portrait with the close icon.
                    float y = layerSize.y / 2 - h / 2;
                    if (showCloseIcon && !landscape) y -= 50;
                    panel->SetAnchoredPosition({0, y});
                }
                break;
            default:
            {
                const std::string name = ToString(position);
                rt::Debug::LogError("Unsupported message dialog position: " +
                                    (name.empty() ? std::to_string(static_cast<int>(position)) : name));
            }
                break;
        }
    }
}

void MessageDialog::OnButtonClicked(size_t index) {
    // Only a box that is up answers, and only once: a click while it fades in or out, or a
    // second click on another button, does nothing.
    if (!isShown || isAnimating || answered_) return;
    answered_ = true;
    for (auto& b : buttons_)
        if (b) b->SetInteractable(false);
    // Hiding starts before the callback and is not awaited, so the callback runs while the box is
    // still fading out.
    Hide().Detach();
    if (index < callbacks_.size() && callbacks_[index]) {
        // A copy, because the callback may destroy this box and callbacks_ with it while it is
        // still running.
        auto callback = callbacks_[index];
        callback();
    }
}

rt::Task<> MessageDialog::AutomationStep() {
    if (Game::GetAutomationTestingType() == AUTOMATION_TESTING_TYPE::NONE || buttons_.empty()) co_return;
    // The box can be destroyed during the delay, so after it members are reached only through the
    // handle, and the conditions of OnButtonClicked are tested afresh.
    rt::Handle<MessageDialog> self(this);
    co_await rt::Delay(AUTOMATION_ANSWER_MS);
    if (!self || !self->isShown || self->isAnimating || self->answered_) co_return;
    // Raises the button's own click, so the answer takes the same path through OnButtonClicked as
    // a user's.
    if (rt::Button* first = self->buttons_.front().Get()) first->RaiseClick();
}
