// Process-wide application state: platform and orientation tests, auto-rotation, flags, the device
// id and the link opener.
#include "core/Game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "core/ChessUtils_Text.h"
#include "core/DialogService.h"
#include "core/DialogService.h"
#include "core/Settings.h"
#include "runtime/Device.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Texture.h"

namespace {

// Answers questions about the platform and device, and offers the services that rest on them:
// rotation control, flag lookup, a stored device id and link opening. The platform is plain state
// that starts as OTHER, so SetPlatform has to run before the platform tests and LaunchURL give
// answers for the real device. Rotation and the device id each keep a cached value that is
// compared before any work is done. ResetForTests puts the shared state back to its start values.
Game::Platform platform = Game::Platform::OTHER;
bool isDeveloperMode = false;

}  // namespace

// The position of a code is the index of its sprite, so entries can't be reordered without
// reordering the images. More than 248 entries won't compile; fewer would leave empty codes at the
// end.
const std::array<std::string_view, 248> Game::COUNTRY_FLAGS_SPRITE_MAPPING = {
#include "core/Game_Flags.inc"
};

Game::Platform Game::GetPlatform() { return platform; }
void Game::SetPlatform(Platform p) { platform = p; }
bool Game::IsDeveloperMode() { return isDeveloperMode; }
void Game::SetDeveloperMode(bool developerMode) { isDeveloperMode = developerMode; }

bool Game::IsVRPlatform() { return platform == Platform::OCULUS_WINDOWS || platform == Platform::OCULUS_ANDROID; }
bool Game::IsRunningOnTV() { return ChessUtils::IsTV(platform); }
// Asks the device, whereas IsRunningOnTV goes by the platform value, so the two need not agree.
bool Game::IsAndroidTv() { return rt::Device::IsTelevision(); }

Game::DeviceOrientation Game::GetDeviceOrientation() {
    return IsVRPlatform() ? DeviceOrientation::Portrait : deviceOrientation;
}

void Game::setArrowKeyPressed() { arrowKeyPressed = true; }
bool Game::WasArrowKeyPressed() { return arrowKeyPressed; }
bool Game::IsInitialized() { return initialized; }
bool Game::AdsAreSupportedOnThisPlatform() { return areAdsSupportedOnThisPlatform; }
bool Game::IsProductionBuild() { return true; }
bool Game::AdsShouldBeShown() {
    return areAdsSupportedOnThisPlatform && automationTestingType == AUTOMATION_TESTING_TYPE::NONE;
}

// A platform not listed here counts as having no browser, and LaunchURL then shows the link as
// text. That covers the TV platforms, WEBSITE and the start value OTHER.
bool Game::DeviceHasWebBrowser() {
    switch (platform) {
        case Platform::ANDROID_MOBILE:
        case Platform::AMAZON_MOBILE:
        case Platform::IOS:
        case Platform::HUAWEI_MOBILE:
        case Platform::OCULUS_WINDOWS:
        case Platform::OCULUS_ANDROID: return true;
        default: return false;
    }
}

// A television is answered first, without asking for its rotation setting.
bool Game::AndroidDeviceAutoRotationIsOn() {
    if (IsAndroidTv()) return false;
    return rt::Device::AutoRotationIsOn();
}

void Game::ToggleScreenAutoRotation() {
    bool enabled;
    // The page callback is tested before the call because calling an empty std::function throws.
    // Until initialisation is done, the system setting is ignored and only a dialog or the page
    // turns rotation off.
    if (DialogService::IsAnyDialogShown() || (isPlayVSComputerPageShown && isPlayVSComputerPageShown()))
        enabled = false;
    else
        enabled = initialized ? AndroidDeviceAutoRotationIsOn() : true;
    // Only a change reaches the screen. The cached flag must therefore stay in step with each
    // SetAutorotate call, or a needed change would be skipped here.
    if (enabled == screenAutoRotationEnabled) return;
    rt::Screen::SetAutorotate(enabled, enabled);
    screenAutoRotationEnabled = enabled;
}

// For example, "YT" becomes "yt", is mapped to "fr", and yields the sprite at the index of "fr" in
// the mapping table. Once the list is known not to be empty, image 0 can serve as the fallback
// below.
std::shared_ptr<rt::Sprite> Game::GetFlagForCountryCode(std::string_view countryCode) {
    if (countryFlagSprites.empty()) return nullptr;
    std::string code(countryCode);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // Codes that borrow another entry's flag. The keys are lower case, so the lookup has to follow
    // the conversion above.
    static const std::map<std::string, std::string, std::less<>> sharedFlags = {
        {"bl", "fr"}, {"cp", "fr"}, {"mf", "fr"}, {"yt", "fr"}, {"sh", "gb"},
        {"mc", "id"}, {"bq", "nl"}, {"bv", "no"}, {"nq", "no"}, {"sj", "no"}};
    if (auto it = sharedFlags.find(code); it != sharedFlags.end()) code = it->second;
    auto entry = std::find(COUNTRY_FLAGS_SPRITE_MAPPING.begin(), COUNTRY_FLAGS_SPRITE_MAPPING.end(), code);
    size_t index = entry == COUNTRY_FLAGS_SPRITE_MAPPING.end()
                       ? 0
                       : static_cast<size_t>(entry - COUNTRY_FLAGS_SPRITE_MAPPING.begin());
    // Covers a list with fewer images than the table has codes, and a slot whose image is null.
    if (index >= countryFlagSprites.size() || !countryFlagSprites[index]) return countryFlagSprites[0];
    return countryFlagSprites[index];
}

namespace {

// 128 random bits as 32 hex digits, from the system's random source.
std::string NewDeviceId() {
    std::random_device source;
    std::string id;
    static constexpr char hex[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
        uint32_t word = source();
        // Takes eight hex digits from each word, lowest four bits first; four words give the 32
        // digits that IsDeviceId requires.
        for (int j = 0; j < 8; ++j, word >>= 4) id.push_back(hex[word & 0xF]);
    }
    return id;
}

// Rejects an empty or cut-off line. Upper-case digits pass too, although NewDeviceId writes lower
// case.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

const std::string& Game::DEVICE_UNIQUE_IDENTIFIER() {
    // One id per data directory, so a test's private directory gets its own.
    static std::string cachedDirectory;
    // The caller gets a reference to this string, and its content changes if the data directory
    // does. Copy it to keep an id across such a change.
    static std::string cachedId;
    const std::string directory = rt::PlayerPrefs::DataDirectory();
    // Without the directory comparison, the id of the previous directory would be returned after a
    // switch.
    if (!cachedId.empty() && directory == cachedDirectory) return cachedId;
    cachedDirectory = directory;
    const std::filesystem::path file = std::filesystem::path(directory) / "device-id";
    std::string id;
    // A file that can't be opened leaves id empty, which fails the check below and leads to a new
    // id, just as damaged content does.
    if (std::ifstream in(file); in) std::getline(in, id);
    if (!IsDeviceId(id)) {
        id = NewDeviceId();
        std::error_code ec;
        // The error_code overload doesn't throw; if the directory can't be made, the open below
        // fails and is logged.
        std::filesystem::create_directories(directory, ec);
        // A newly created file is readable and writable by its owner only. O_TRUNC drops invalid
        // old content, so nothing of it remains behind the new id.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const std::string line = id + "\n";
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                rt::Debug::LogError("device id: cannot write " + file.string());
            ::close(fd);
        } else {
            rt::Debug::LogError("device id: cannot create " + file.string());
        }
    }
    // Cached even when it could not be stored, so the id stays constant within this process. If no
    // valid file was left behind, the next process makes another.
    cachedId = id;
    return cachedId;
}

namespace {

// A message box through the dialogs; before they are set up the text goes to the log.
void ShowMessageBox(const std::string& text) {
    if (!DialogService::Get()) {
        rt::Debug::Log(text);
        return;
    }
    DialogService::ShowMessage(text);
}

// The status line's yellow, the selected-button text colour.
rt::Color StatusLineYellow() {
    const auto c = Settings::COLOR_BUTTON_TEXT_SELECTED;
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

void WebView::LaunchURL(const std::string& url) {
    if (!Game::DeviceHasWebBrowser()) {
        ShowMessageBox(ChessUtils::GetLocalizedString(
            "message.launchURL.title", "Open this page on your mobile device or a computer:\n{0}", {url}));
        return;
    }
    // A copy, because the language parameter may be appended.
    std::string target = url;
    const std::string domain = Settings::PRODUCT_WEB_DOMAIN();
    // Only links containing the product domain get the language. The test for an empty domain is
    // needed because find matches an empty string in any link. With the language "de", "page"
    // becomes "page?u3dlc=de" and "page?x=1" becomes "page?x=1&u3dlc=de".
    if (auto locale = rt::Localization::SelectedLocale();
        locale && locale->hasCulture && !locale->twoLetterIsoLanguageName.empty() && !domain.empty() &&
        target.find(domain) != std::string::npos)
        target += (target.find('?') != std::string::npos ? "&" : "?") + std::string("u3dlc=") +
                  locale->twoLetterIsoLanguageName;
    // The text shown after a failed open includes the language parameter, unlike the message for
    // devices without a browser.
    if (!rt::UrlOpener::Open(target)) {
        ShowMessageBox(ChessUtils::GetLocalizedString(
            "message.launchURL.title", "Open this page on your mobile device or a computer:\n{0}", {target}));
        return;
    }
    // Here the page opens in the PC's browser, so a notice in the app tells the player where to
    // look.
    if (Game::GetPlatform() == Game::Platform::OCULUS_WINDOWS)
        DialogService::SnackbarShow(
            ChessUtils::GetLocalizedString("message.launchURL.done", "The page was opened in your PC browser.", {}),
            StatusLineYellow(), "webview-launchurl", 5000);
}

// A new mutable static in Game needs a line here, or its value carries over from one test to the
// next.
void Game::ResetForTests() {
    platform = Platform::OTHER;
    isDeveloperMode = false;
    mainThread = {};
    processedRequestIds.clear();
    automationTestingType = AUTOMATION_TESTING_TYPE::NONE;
    deviceOrientation = DeviceOrientation::Portrait;
    countryFlagSprites.clear();
    APP_VERSION_CODE = 0;
    MAX_PVC_LEVEL = 0;
    SUGGEST_MOVE_SEARCH_LEVEL = 0;
    arrowKeyPressed = false;
    initialized = false;
    areAdsSupportedOnThisPlatform = false;
    cntGamesPlayedThisSession = 0;
    cntGamesPlayedLifetime = 0;
    cntMinutesSpentLifetime = 0;
    cntTimesUserWasAskedForReview = 0;
    lastPlayedPVCLevel = 0;
    lastPlayedPuzzleLevel = 0;
    enableAudioEffects = false;
    hasSeenAd = false;
    screenAutoRotationEnabled = true;
    prefabChessboard2D = prefabChessboard3D = prefabSideMenuButton = prefabSideMenuSeparator = {};
    prefabLanguageSelector = prefab_messageDialog = {};
    anonymousUserAvatarTexture.reset();
    isPlayVSComputerPageShown = {};
    startChessEngine = {};
    // Repeats the initial value from the class; change both together.
    flagImagesDirectory = "/usr/share/flags/countries/16x11";
    ClearNetworkConnectionProblems();
    ResetInitState();
    // Brings the screen in line with screenAutoRotationEnabled, set to true above. Otherwise
    // ToggleScreenAutoRotation could see no change and leave the screen locked.
    rt::Screen::SetAutorotate(true, true);
}

// With no default case, compilers can warn when a new platform is left out. The empty string is
// for values outside the enum.
const char* ToString(Game::Platform p) {
    switch (p) {
        case Game::Platform::ANDROID_MOBILE: return "ANDROID_MOBILE";
        case Game::Platform::ANDROID_TV: return "ANDROID_TV";
        case Game::Platform::AMAZON_MOBILE: return "AMAZON_MOBILE";
        case Game::Platform::AMAZON_TV: return "AMAZON_TV";
        case Game::Platform::IOS: return "IOS";
        case Game::Platform::TVOS: return "TVOS";
        case Game::Platform::OTHER: return "OTHER";
        case Game::Platform::HUAWEI_MOBILE: return "HUAWEI_MOBILE";
        case Game::Platform::OCULUS_WINDOWS: return "OCULUS_WINDOWS";
        case Game::Platform::WEBSITE: return "WEBSITE";
        case Game::Platform::OCULUS_ANDROID: return "OCULUS_ANDROID";
    }
    return "";
}
