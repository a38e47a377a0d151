// Process-wide application state: for now only the platform and developer mode, which the
// configuration and record code read; start-up and the rest of the state join it later.
#pragma once

#include <cstdint>
#include <set>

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

    enum class NetworkConnectionProblems : int32_t {
        WHITE_LOST_CONNECTION = 0,
        BLACK_LOST_CONNECTION = 1,
        LOST_REST_API = 2,
        LOST_WEBSOCKET = 3,
    };

    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    static bool IsDeveloperMode();
    static void SetDeveloperMode(bool developerMode);

    // Network-problem tracker (main thread): a kind counts its reports until it is fixed.
    static void OnNetworkConnectionProblemsOccurred(NetworkConnectionProblems problemType);
    static void OnNetworkConnectionProblemsFixed(NetworkConnectionProblems problemType);
    static void ClearNetworkConnectionProblems();
    static const std::set<NetworkConnectionProblems>& GetCurrentNetworkConnectionProblems();
    static int GetCntTimesConnectionProblemHasBeenReported(NetworkConnectionProblems problemType);

    Game() = delete;
};

// The enum's name as text (per-platform configuration keys, analytics, requests); "" when unnamed.
const char* ToString(Game::Platform platform);
