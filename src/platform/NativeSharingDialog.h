// Bridge to the system share sheet (the clipboard on the desktop).
#pragma once

#include <memory>
#include <string>

#include "platform/Plugins.h"

class NativeSharingDialog {
public:
    inline static std::shared_ptr<plugins::NativeSharingDialogMain> ajc;

    static void Init();
    static void ShareText(const std::string& shareText, bool showShareDialog, const std::string& shareDialogBoxText);
    static void ResetState() { ajc.reset(); }

    NativeSharingDialog() = delete;
};
