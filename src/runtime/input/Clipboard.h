// The system clipboard; an in-process store until a window provides the real one.
#pragma once

#include <string>

namespace rt {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
    // Set by the window: route to the desktop's clipboard. Off again when the window closes.
    static void UseSystemClipboard(bool on);
};

}  // namespace rt
