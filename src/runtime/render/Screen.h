// The screen as the app sees it: size, orientation by aspect, sleep, frame rate and sync settings.
#pragma once

#include "runtime/ui/ListenerList.h"

namespace rt {

enum class ScreenOrientation { PORTRAIT, PORTRAIT_UPSIDE_DOWN, LANDSCAPE_LEFT, LANDSCAPE_RIGHT, AUTO_ROTATION };

class SleepTimeout {
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Set by the window (or a test) when the drawable size changes; raises SizeChanged on a change.
    static void SetSize(int width, int height);
    // Landscape when the screen is at least as wide as it is high.
    static ScreenOrientation orientation();
    static bool IsLandscape();
    // Requested orientation; the desktop follows the window's shape instead and only records it.
    static void SetRequestedOrientation(ScreenOrientation o);
    static ScreenOrientation requestedOrientation();
    static void SetAutorotate(bool portrait, bool landscape);
    static bool autorotateToPortrait();
    static bool autorotateToLandscape();

    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();

    // -1 means as fast as possible (or the display's rate with vertical sync).
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void SetVSyncCount(int count);
    static int vSyncCount();

    static ListenerList<int, int>& SizeChanged();
    // Back to 1080 x 1920 and defaults (tests).
    static void Reset();
};

}  // namespace rt
