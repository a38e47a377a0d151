// The app-wide one-line prompt: a title, one text field, OK and Cancel. Open shows the prompt of
// the loaded scene in the current orientation; its task gives the trimmed text after OK or Enter
// and none after any other close (Cancel, close button, overlay, back key, HideAllDialogs), and
// none at once when no scene is loaded or that copy is already open or closing.
#pragma once

#include "core/Game.h"
#include "runtime/Task.h"
#include "runtime/ui/TextEditModel.h"
#include "ui/ModalDialog.h"

#include <optional>
#include <string>

namespace rt {
class InputField;
class Label;
}  // namespace rt

class InputDialog : public ModalDialog {
public:
    using Result = std::optional<std::string>;

    static rt::Task<Result> Open(const std::string& text, const std::optional<std::string>& prepopulateText,
                                 rt::ContentType inputFieldContentType);
    // Builds a prompt under a layer (not yet initialised); the scene calls Init on it.
    static InputDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    void Init() override;
    rt::Task<> OnBtnClose_Clicked() override;
    rt::Task<> Hide() override;
    void OnDestroy() override;

    // This copy's opening; Open picks the copy.
    rt::Task<Result> OpenThisCopy(const std::string& text, const std::optional<std::string>& prepopulateText,
                                  rt::ContentType inputFieldContentType);

    rt::Handle<rt::Label> txtTitle;
    rt::Handle<rt::InputField> inputField;
    rt::Handle<rt::Button> btnOK;
    rt::Handle<rt::Button> btnCancel;
    Result enteredValue;
    std::optional<rt::TaskCompletionSource<Result>> showTaskCompletionSource;

private:
    void OnOK();
    bool IsLandscapeCopy() const;
    void Complete();
};
