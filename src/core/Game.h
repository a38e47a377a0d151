// Process-wide application state: for now only the platform and developer mode, which the
// configuration and record code read; start-up and the rest of the state join it later.
#pragma once

#include <cstdint>

class Game {
public:
    enum class Platform : int32_t {
        ANDROID_MOBILE = 0,
        ANDROID_TV = 1,
        AMAZON_MOBILE = 2,
        AMAZON_TV = 3,
        IOS = 4,
        TVOS = 5,
        OTHER = 6,
        HUAWEI_MOBILE = 7,
        OCULUS_WINDOWS = 8,
        WEBSITE = 9,
        OCULUS_ANDROID = 10,
    };

    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    static bool IsDeveloperMode();
    static void SetDeveloperMode(bool developerMode);

    Game() = delete;
};

// The enum's name as text (per-platform configuration keys, analytics, requests); "" when unnamed.
const char* ToString(Game::Platform platform);
