// Core's view of the dialogs, answered by MessageDialog, Snackbar and the dialog stack.
#include "ui/DialogServiceImpl.h"

#include "core/DialogService.h"
#include "ui/Dialog.h"
#include "ui/MessageDialog.h"
#include "ui/Snackbar.h"

namespace {

// Holds no state of its own: each call is passed straight to the static functions of the dialog
// classes, so one instance serves the whole process.
class Service final : public IDialogService {
public:
    bool ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                     const std::vector<ChessUtils::Callback>& btnClickCallbacks) override {
        // A null dialog means the message was not shown, which the caller sees as false.
        return MessageDialog::ShowMessage(message, btnTitles, btnClickCallbacks) != nullptr;
    }
    void SnackbarShow(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                      int hideAfterMS) override {
        Snackbar::Show(text, color, std::move(tag), hideAfterMS);
    }
    void SnackbarHide(std::optional<std::string> onlyIfTagEquals) override { Snackbar::Hide(std::move(onlyIfTagEquals)); }
    bool IsAnyDialogShown() override { return Dialog::GetTopMostShownDialog() != nullptr; }
};

}  // namespace

void DialogServiceImpl::EnsureRegistered() {
    static Service service;
    // Dialog::Show calls this each time, so it registers only when another service, or none, is in
    // place. The static instance keeps the registered pointer valid between calls.
    if (DialogService::Get() != &service) DialogService::Register(&service);
}
