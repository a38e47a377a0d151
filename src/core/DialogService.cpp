// The registered dialog implementation and the forwarders core calls.
#include "core/DialogService.h"

#include "runtime/Debug.h"

#include <atomic>

namespace {
// Read from any thread by the status-line forwarders.
std::atomic<IDialogService*> service{nullptr};
}  // namespace

// Only the pointer is stored and nothing here deletes it, so the object must outlive its
// registration.
void DialogService::Register(IDialogService* s) { service.store(s); }

IDialogService* DialogService::Get() { return service.load(); }

bool DialogService::ShowMessage(const std::string& message) {
    // One title and one empty callback, so the button has no action of its own to run.
    return ShowMessage(message, {ChessUtils::GetLocalizedString("general.answers.ok", std::nullopt)}, {nullptr});
}

bool DialogService::ShowMessage(const std::string& message, const std::vector<std::string>& btnTitles,
                                const std::vector<ChessUtils::Callback>& btnClickCallbacks) {
    // Loaded once into a local, so the null check and the call use the same pointer even if
    // Register runs in between.
    IDialogService* s = service.load();
    if (!s) {
        rt::Debug::LogError("ShowMessage before the dialogs are set up: " + message);
        return false;
    }
    return s->ShowMessage(message, btnTitles, btnClickCallbacks);
}

void DialogService::SnackbarShow(const std::string& text, std::optional<rt::Color> color,
                                 std::optional<std::string> tag, int hideAfterMS) {
    // Before registration the text is dropped without a log entry, unlike in ShowMessage.
    if (IDialogService* s = service.load()) s->SnackbarShow(text, color, std::move(tag), hideAfterMS);
}

void DialogService::SnackbarHide(std::optional<std::string> onlyIfTagEquals) {
    if (IDialogService* s = service.load()) s->SnackbarHide(std::move(onlyIfTagEquals));
}

bool DialogService::IsAnyDialogShown() {
    IDialogService* s = service.load();
    // The null test comes first, so no registered service simply means false.
    return s && s->IsAnyDialogShown();
}
