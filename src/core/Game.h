// Process-wide application state and the one-time start-up of the app. Everything is static and
// main-thread only, except the log hook, which any thread may call.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/Debug.h"
#include "runtime/SceneObject.h"

namespace rt {
class Texture2D;
struct Sprite;
}  // namespace rt

// The automated run in progress; not stored, so a run ends with the process.
enum class AUTOMATION_TESTING_TYPE : int32_t {
    NONE = 0,
    COMPUTER_VS_COMPUTER = 1,
    COMPUTER_RANDOM = 2,
    COMPUTER_VS_COMPUTER_HOST = 3,
    COMPUTER_VS_COMPUTER_GUEST = 4,
};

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

    enum class DeviceOrientation : int32_t { Portrait = 0, Landscape = 1 };

    enum class NetworkConnectionProblems : int32_t {
        WHITE_LOST_CONNECTION = 0,
        BLACK_LOST_CONNECTION = 1,
        LOST_REST_API = 2,
        LOST_WEBSOCKET = 3,
    };

    // ---- state (start values as the process begins; Init fills most of it) ----
    static inline std::thread::id mainThread;
    // Draw and rematch offers already handled; never cleared.
    static inline std::vector<std::string> processedRequestIds;
    static inline AUTOMATION_TESTING_TYPE automationTestingType = AUTOMATION_TESTING_TYPE::NONE;
    static constexpr bool isGameLoopTestingMode = false;
    // The orientation whose layout copies are shown; read it through GetDeviceOrientation.
    static inline DeviceOrientation deviceOrientation = DeviceOrientation::Portrait;
    // All flag images, in the order of COUNTRY_FLAGS_SPRITE_MAPPING.
    static inline std::vector<std::shared_ptr<rt::Sprite>> countryFlagSprites;
    static inline int APP_VERSION_CODE = 0;
    static inline int MAX_PVC_LEVEL = 0;
    static inline int SUGGEST_MOVE_SEARCH_LEVEL = 0;
    // Arrow-key mode: once set it stays set for the process.
    static inline bool arrowKeyPressed = false;
    static inline bool initialized = false;
    static inline bool areAdsSupportedOnThisPlatform = false;
    static inline int cntGamesPlayedThisSession = 0;
    static inline int cntGamesPlayedLifetime = 0;
    static inline int cntMinutesSpentLifetime = 0;
    static inline int cntTimesUserWasAskedForReview = 0;
    static inline int lastPlayedPVCLevel = 0;
    static inline int lastPlayedPuzzleLevel = 0;
    static inline bool enableAudioEffects = false;
    static inline bool hasSeenAd = false;
    static inline bool screenAutoRotationEnabled = true;

    // Handed over by the main menu before Init, and again on each of its starts.
    static inline rt::SceneObject::Template prefabChessboard2D;
    static inline rt::SceneObject::Template prefabChessboard3D;
    static inline rt::SceneObject::Template prefabSideMenuButton;
    static inline rt::SceneObject::Template prefabSideMenuSeparator;
    static inline rt::SceneObject::Template prefabLanguageSelector;
    static inline rt::SceneObject::Template prefab_messageDialog;
    static inline std::shared_ptr<rt::Texture2D> anonymousUserAvatarTexture;

    // Where the flag images are read from: one PNG per country code.
    static inline std::string flagImagesDirectory = "/usr/share/flags/countries/16x11";
    // How start-up starts the computer opponent's engine; unset: the native engine. Tests hand
    // it a scripted engine.
    static inline std::function<void()> startChessEngine;

    // Entry i names the country of flag image i; the first 22 images are not country flags.
    static const std::array<std::string_view, 248> COUNTRY_FLAGS_SPRITE_MAPPING;

    // ---- start-up ----
    // The start-up sequence; does nothing once it has completed. A failure part-way leaves
    // initialized false, and the next call starts again without doubling what already ran.
    static void Init();
    // The last step of the quit, after OnApplicationQuit and before process statics are
    // destroyed: ends the threads that static objects run (the two sockets' I/O threads), so
    // none of them still works while the statics it reaches go away.
    static void Shutdown();

    // ---- platform and orientation ----
    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    static bool IsVRPlatform();
    static bool IsRunningOnTV();
    // The device reports a television UI mode (on the desktop: started with --tv).
    static bool IsAndroidTv();
    // Portrait on VR platforms, else deviceOrientation.
    static DeviceOrientation GetDeviceOrientation();
    static void setArrowKeyPressed();
    static bool WasArrowKeyPressed();
    static bool IsInitialized();
    static bool IsDeveloperMode();
    static void SetDeveloperMode(bool developerMode);
    static bool AdsAreSupportedOnThisPlatform();
    static bool IsProductionBuild();
    // Ads are supported here and no automated run is going on.
    static bool AdsShouldBeShown();
    static bool DeviceHasWebBrowser();
    // Rotation follows the device only while no dialog and no vs-computer page is shown and the
    // system's rotation setting is on.
    static void ToggleScreenAutoRotation();
    static bool AndroidDeviceAutoRotationIsOn();
    // Whether the play-against-computer page is shown; the page registers it (core sees no UI).
    static inline std::function<bool()> isPlayVSComputerPageShown;

    // The flag image of a two-letter country code; none, unknown or empty gives image 0 (none
    // when no flags are loaded).
    static std::shared_ptr<rt::Sprite> GetFlagForCountryCode(std::string_view countryCode);

    // The device id sent to the server: a random id made once per data directory.
    static const std::string& DEVICE_UNIQUE_IDENTIFIER();

    // ---- network-problem tracker: a kind counts its reports until it is fixed ----
    static void OnNetworkConnectionProblemsOccurred(NetworkConnectionProblems problemType);
    static void OnNetworkConnectionProblemsFixed(NetworkConnectionProblems problemType);
    static void ClearNetworkConnectionProblems();
    static const std::set<NetworkConnectionProblems>& GetCurrentNetworkConnectionProblems();
    static int GetCntTimesConnectionProblemHasBeenReported(NetworkConnectionProblems problemType);

    // ---- log hook: any thread; lines from other threads are handed to the main thread ----
    static void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                                     rt::LogLevel type);

    // Accessors of the fields above, for callers that prefer them.
    static void SetDeviceOrientation(DeviceOrientation orientation) { deviceOrientation = orientation; }
    static AUTOMATION_TESTING_TYPE GetAutomationTestingType() { return automationTestingType; }
    static void SetAutomationTestingType(AUTOMATION_TESTING_TYPE type) { automationTestingType = type; }
    static bool IsScreenAutoRotationEnabled() { return screenAutoRotationEnabled; }

    // Back to the start values (tests: a fresh process).
    static void ResetForTests();
    static void ResetUiState() { ResetForTests(); }

    Game() = delete;

private:
    // Forgets what Init has bound and created, so a fresh start binds again.
    static void ResetInitState();
};

// The enum's name as text (per-platform configuration keys, analytics, requests); "" when unnamed.
const char* ToString(Game::Platform platform);

class WebView {
public:
    // Opens the link in the browser, or, where the device has none, shows it in a message box.
    static void LaunchURL(const std::string& url);
    static void Dismiss() {}

    WebView() = delete;
};
