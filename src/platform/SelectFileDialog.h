// Bridge to the file chooser plug-in (a picture for the avatar). The choice comes through a proxy
// on the plug-in's own thread; type and data are read there too, then handed to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Plugins.h"

class SelectFileDialog {
public:
    using OnFileSelected = std::function<void(const std::string& selectedContentURI)>;

    class SelectFileDialogCallback : public plugins::IFileChooserCallback {
    public:
        explicit SelectFileDialogCallback(OnFileSelected onFileSelected) : onFileSelected_(std::move(onFileSelected)) {}
        void onFileSelected(const std::string& selectedContentURI) override {
            if (onFileSelected_) onFileSelected_(selectedContentURI);
        }

    private:
        OnFileSelected onFileSelected_;
    };

    inline static std::shared_ptr<plugins::SelectFileDialogMain> ajc;
    inline static rt::JavaContext context;

    // Only the first call takes the class and the application context.
    static void Init();
    // Whether the platform has a chooser (on the desktop: the dialog program is installed).
    static bool IsAvailable();
    static void StartFileChooserActiviy(OnFileSelected onFileSelectedCallback);
    // The chosen file's bytes as Base64, and its MIME type; none without the class.
    static std::optional<std::string> GetContentData(const std::string& uri);
    static std::optional<std::string> GetContentType(const std::string& uri);
    static void ResetState() {
        ajc.reset();
        context = {};
    }

    SelectFileDialog() = delete;
};
