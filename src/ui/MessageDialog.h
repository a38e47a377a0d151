// The app-wide message box: a rich-text message and a row of buttons, each with its own callback,
// optionally a close icon, at one of three places. Each ShowMessage builds a new box from the
// template under the layer of the current orientation, shows it on the dialog stack and destroys
// it once it has closed. Callers put outside text (names, chat, server messages) into the
// message through rt::RichText::Escape.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {
class Label;
class RectTransform;
}  // namespace rt

class MessageDialog : public ModalDialog {
public:
    enum class MESSAGE_DIALOG_POSITIONS : int32_t {
        TOP_CENTER = 0,
        CENTER_CENTER = 1,
        CENTER_LEFT = 2,
    };

    struct MessageDialogOptions {
        MESSAGE_DIALOG_POSITIONS PortraitPosition = MESSAGE_DIALOG_POSITIONS::CENTER_CENTER;
        MESSAGE_DIALOG_POSITIONS LandscapePosition = MESSAGE_DIALOG_POSITIONS::CENTER_CENTER;
        bool ShowCloseIcon = false;
    };

    // Builds one message box under the layer: an object carrying a MessageDialog whose fields
    // (background, overlay, close icon, text, button row and button template) are wired.
    using Template = std::function<rt::SceneObject*(rt::SceneObject* parent, Game::DeviceOrientation orientation)>;

    // Panel widths and the narrowest button, by orientation and number of buttons.
    static constexpr float WIDTH_LANDSCAPE = 950;
    static constexpr float WIDTH_PORTRAIT = 850;
    static constexpr float WIDTH_PORTRAIT_MANY_BUTTONS = 900;
    static constexpr float MIN_BUTTON_WIDTH = 260;
    static constexpr float MIN_BUTTON_WIDTH_MANY_BUTTONS = 200;
    static constexpr int AUTOMATION_ANSWER_MS = 1000;

    // Each scene calls it when it starts, before any message can be shown.
    static void Init(Template messageDialogTemplate, rt::SceneObject* portrait_parentContainer,
                     rt::SceneObject* landscape_parentContainer);
    // The same with a template that takes only the layer (Game::prefab_messageDialog's form);
    // it is handed the layer of the orientation shown.
    static void Init(rt::SceneObject::Template messageDialogTemplate, rt::SceneObject* portrait_parentContainer,
                     rt::SceneObject* landscape_parentContainer);
    // The built-in template, and its layer-only form (it reads the orientation off the layer's
    // root canvas), which the main menu hands to Game.
    static Template DefaultTemplate();
    static rt::SceneObject::Template DefaultPrefab();

    // Shows a box and returns it at once, still opening. Refused with an error logged, returning
    // none, when the lists differ in length or there is no live layer for the orientation.
    static MessageDialog* ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                                      const std::vector<ChessUtils::Callback>& btnClickCallbacks,
                                      const MessageDialogOptions* options = nullptr);
    // One localised OK button that only closes the box.
    static MessageDialog* ShowMessage(const std::string& message);

    // Wired by the template.
    // Makes one answer button under the row; its first child carries the label.
    rt::SceneObject::Template btnAnswerTemplate;
    rt::Handle<rt::RectTransform> backgroundRectTransform;
    rt::Handle<rt::Label> txtMessage;
    rt::Handle<rt::SceneObject> buttonsParent;
    rt::Handle<rt::SceneObject> closeIconParent;

    const std::vector<rt::Handle<rt::Button>>& Buttons() const { return buttons_; }

private:
    void LayOut(const std::string& message, const std::vector<std::string>& btnTitles,
                const std::vector<ChessUtils::Callback>& btnClickCallbacks, MESSAGE_DIALOG_POSITIONS position,
                bool showCloseIcon, Game::DeviceOrientation orientation, rt::Vector2 layerSize);
    void OnButtonClicked(size_t index);
    rt::Task<> AutomationStep();

    std::vector<rt::Handle<rt::Button>> buttons_;
    std::vector<ChessUtils::Callback> callbacks_;
    bool answered_ = false;
};

const char* ToString(MessageDialog::MESSAGE_DIALOG_POSITIONS position);
