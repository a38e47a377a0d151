// What code below the user interface asks of the dialogs: a message box, the status line and
// whether a dialog is open. The dialog code registers the implementation when a scene sets its
// dialogs up, so core never includes a ui header. Main thread only, except the status line.
#pragma once

#include "core/ChessUtils_Text.h"
#include "runtime/ui/Geometry.h"

#include <optional>
#include <string>
#include <vector>

class IDialogService {
public:
    virtual ~IDialogService() = default;

    // MessageDialog::ShowMessage with default options; false when no box could be shown.
    virtual bool ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                             const std::vector<ChessUtils::Callback>& btnClickCallbacks) = 0;
    // Snackbar::Show and Snackbar::Hide; callable from any thread.
    virtual void SnackbarShow(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                              int hideAfterMS) = 0;
    virtual void SnackbarHide(std::optional<std::string> onlyIfTagEquals) = 0;
    // Dialog::GetTopMostShownDialog() is not none.
    virtual bool IsAnyDialogShown() = 0;
};

class DialogService {
public:
    // The implementation lives for the process; none unregisters.
    static void Register(IDialogService* service);
    static IDialogService* Get();

    // Forwarders that answer "nothing shown" until the dialog code has registered.
    static bool ShowMessage(const std::string& message);
    static bool ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                            const std::vector<ChessUtils::Callback>& btnClickCallbacks);
    static void SnackbarShow(const std::string& text, std::optional<rt::Color> color = std::nullopt,
                             std::optional<std::string> tag = std::nullopt, int hideAfterMS = 0);
    static void SnackbarHide(std::optional<std::string> onlyIfTagEquals = std::nullopt);
    static bool IsAnyDialogShown();

    DialogService() = delete;
};
