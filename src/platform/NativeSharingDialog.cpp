/*
 * Forwards text to the sharing plug-in that Init looks up once the desktop defaults are
 * registered; without one, ShareText silently does nothing.
 */
#include "platform/NativeSharingDialog.h"

void NativeSharingDialog::Init() {
    plugins::InstallDesktopPlugins();
    ajc = rt::JavaBridge::Find<plugins::NativeSharingDialogMain>(plugins::NATIVE_SHARING_CLASS);
}

void NativeSharingDialog::ShareText(const std::string& shareText, bool showShareDialog,
                                    const std::string& shareDialogBoxText) {
    if (!ajc) return;
    plugins::LogCall(plugins::NATIVE_SHARING_CLASS, "ShareText");
    ajc->ShareText(shareText, showShareDialog, shareDialogBoxText);
}
