/*
 * Switches between an in-process string and SDL's clipboard under one lock, keeping the string up
 * to date in both modes so that it holds the last text set here after switching back.
 */
#include "runtime/input/Clipboard.h"

#include <SDL.h>

#include <mutex>

namespace rt {
namespace {
std::mutex clipMutex;
std::string stored;
bool useSystem = false;
}  // namespace

void Clipboard::SetText(const std::string& text) {
    std::lock_guard lock(clipMutex);
    stored = text;
    if (useSystem) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::GetText() {
    std::lock_guard lock(clipMutex);
    if (useSystem) {
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        // SDL hands over ownership of the text, so it is copied first and then freed with SDL's
        // own function.
        SDL_free(t);
        return s;
    }
    return stored;
}

void Clipboard::UseSystemClipboard(bool on) {
    std::lock_guard lock(clipMutex);
    useSystem = on;
}

}  // namespace rt
