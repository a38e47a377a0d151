/*
 * Keeps the app's view of the screen in file-level variables without a lock. Only a size change
 * notifies listeners; the other setters just record, apart from the sleep timeout, which goes to
 * SDL at once when video is running. AppWindow feeds the size in and polls the sync and sleep
 * values.
 */
#include "runtime/render/Screen.h"

#include <SDL.h>

namespace rt {
namespace {
int w = 1080, h = 1920;
ScreenOrientation requested = ScreenOrientation::AUTO_ROTATION;
bool rotPortrait = true, rotLandscape = true;
int sleep = SleepTimeout::SYSTEM_SETTING;
int fps = -1;
int vsync = 1;
// Built on first use, so it is ready even for a subscriber that runs during static initialisation.
ListenerList<int, int>& Listeners() {
    static ListenerList<int, int> l;
    return l;
}
}  // namespace

int Screen::width() { return w; }
int Screen::height() { return h; }
float Screen::dpi() { return 96; }

void Screen::SetSize(int width, int height) {
    // SDL can report one resize as two events; the second carries the same size and stops here, so
    // listeners hear of it once.
    if (width <= 0 || height <= 0 || (width == w && height == h)) return;
    // Both values are stored before the call, so a listener that reads width() or height() sees
    // the new size.
    w = width;
    h = height;
    Listeners().Invoke(w, h);
}

ScreenOrientation Screen::orientation() {
    // Judged by shape alone: a square counts as landscape, and the upside-down and right-hand
    // values are never returned.
    return w >= h ? ScreenOrientation::LANDSCAPE_LEFT : ScreenOrientation::PORTRAIT;
}
bool Screen::IsLandscape() { return w >= h; }
void Screen::SetRequestedOrientation(ScreenOrientation o) { requested = o; }
ScreenOrientation Screen::requestedOrientation() { return requested; }
void Screen::SetAutorotate(bool portrait, bool landscape) {
    rotPortrait = portrait;
    rotLandscape = landscape;
}
bool Screen::autorotateToPortrait() { return rotPortrait; }
bool Screen::autorotateToLandscape() { return rotLandscape; }

void Screen::SetSleepTimeout(int timeout) {
    sleep = timeout;
    // Only a window has a screen saver to hold off.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (timeout == SleepTimeout::NEVER_SLEEP) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}
int Screen::sleepTimeout() { return sleep; }

void Screen::SetTargetFrameRate(int f) { fps = f; }
int Screen::targetFrameRate() { return fps; }
// Negative counts become 0, which leaves -1 free as AppWindow's mark for "nothing applied yet".
void Screen::SetVSyncCount(int c) { vsync = c < 0 ? 0 : c; }
int Screen::vSyncCount() { return vsync; }

ListenerList<int, int>& Screen::SizeChanged() { return Listeners(); }

void Screen::Reset() {
    // Written directly rather than through SetSize, so no listener is told before the list is
    // emptied.
    w = 1080;
    h = 1920;
    requested = ScreenOrientation::AUTO_ROTATION;
    rotPortrait = rotLandscape = true;
    sleep = SleepTimeout::SYSTEM_SETTING;
    fps = -1;
    vsync = 1;
    Listeners().RemoveAllListeners();
}

}  // namespace rt
