/*
 * Looks up the file chooser and passes requests on to it together with the application context.
 * The chosen URI comes back through a proxy around the caller's function and is what
 * GetContentData and GetContentType then take.
 */
#include "platform/SelectFileDialog.h"

void SelectFileDialog::Init() {
    // A lookup that found nothing leaves ajc empty, so a later Init tries again.
    if (ajc) return;
    plugins::InstallDesktopPlugins();
    ajc = rt::JavaBridge::Find<plugins::SelectFileDialogMain>(plugins::SELECT_FILE_CLASS);
    context = rt::JavaBridge::GetApplicationContext();
}

// Does its own lookup, so it works before Init and leaves ajc alone.
bool SelectFileDialog::IsAvailable() {
    plugins::InstallDesktopPlugins();
    return rt::JavaBridge::Find<plugins::SelectFileDialogMain>(plugins::SELECT_FILE_CLASS) != nullptr;
}

void SelectFileDialog::StartFileChooserActiviy(OnFileSelected onFileSelectedCallback) {
    if (!ajc) return;
    plugins::LogCall(plugins::SELECT_FILE_CLASS, "StartFileChooserActiviy");
    ajc->StartFileChooserActiviy(context, std::make_shared<SelectFileDialogCallback>(std::move(onFileSelectedCallback)));
}

std::optional<std::string> SelectFileDialog::GetContentData(const std::string& uri) {
    if (!ajc) return std::nullopt;
    plugins::LogCall(plugins::SELECT_FILE_CLASS, "GetContentData");
    return ajc->GetContentData(context, uri);
}

std::optional<std::string> SelectFileDialog::GetContentType(const std::string& uri) {
    if (!ajc) return std::nullopt;
    plugins::LogCall(plugins::SELECT_FILE_CLASS, "GetContentType");
    return ajc->GetContentType(context, uri);
}
