// Game's start-up sequence, the input bindings, the cast-connection handler and the log hook.
#include <clocale>
#include <exception>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "chess/Chess.h"
#include "core/ApplicationStateObserver.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "net/APIv6.h"
#include "net/APIv7_WS.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "platform/AndroidVersion.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "platform/InAppReviews.h"
#include "platform/NativeSharingDialog.h"
#include "platform/SelectFileDialog.h"
#include "platform/SignInWithGoogle.h"
#include "runtime/Assets.h"
#include "runtime/Async.h"
#include "runtime/CrashReporter.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputActions.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Texture.h"

namespace {

// What a run of Init has already done, so a run after a failure does not do it twice: one
// observer, one subscription, one set of bindings, one log hook.
struct InitState {
    // Covers the handler for unobserved task exceptions as well as the log hook, since Init
    // installs both under this flag.
    bool logHookInstalled = false;
    rt::Subscription configsFetched;
    bool configsFetchedSubscribed = false;
    rt::Handle<ApplicationStateObserver> observer;
    bool chessStarted = false;
    bool inputBound = false;
    bool castStarted = false;
    // An action name and the listener id it was given: ResetInitState looks the action up again by
    // name and needs the id to remove just that listener. Release listeners sit in a list of their
    // own because they hang on canceled, not on performed.
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> bindings;
    std::vector<std::pair<std::string, rt::ListenerList<const rt::CallbackContext&>::Id>> releaseBindings;
};
InitState initState;

// The one flag for every image that is not a country's (and for a country whose file is missing).
std::shared_ptr<rt::Sprite> FallbackFlag() {
    // Built on the first call and shared from then on, so every row without a flag of its own
    // points to the same sprite.
    static std::shared_ptr<rt::Sprite> sprite = [] {
        auto texture = std::make_shared<rt::Texture2D>(16, 11, rt::Color::FromRGBA8(0x9a, 0x9a, 0x9a));
        texture->name = "flag-fallback";
        return rt::Sprite::FromTexture(texture);
    }();
    return sprite;
}

// Rebuilds the sprite list in step with COUNTRY_FLAGS_SPRITE_MAPPING: each code adds exactly one
// sprite, so an index into the mapping is also an index into the list. An empty code, a missing
// file or an image that does not load adds the fallback; leaving the entry out would shift every
// later country to the wrong flag.
void LoadFlags() {
    Game::countryFlagSprites.clear();
    Game::countryFlagSprites.reserve(Game::COUNTRY_FLAGS_SPRITE_MAPPING.size());
    auto fallback = FallbackFlag();
    for (std::string_view code : Game::COUNTRY_FLAGS_SPRITE_MAPPING) {
        std::shared_ptr<rt::Sprite> sprite;
        if (!code.empty()) {
            const auto file = std::filesystem::path(Game::flagImagesDirectory) / (std::string(code) + ".png");
            // With an error code the file check reports a failing path as "not a regular file"
            // instead of throwing, so it ends in the fallback too.
            std::error_code ec;
            // A country without its own image shows the fallback; that is no error.
            if (!std::filesystem::is_regular_file(file, ec)) {
                Game::countryFlagSprites.push_back(fallback);
                continue;
            }
            if (auto texture = rt::Texture2D::LoadImage(file.string())) {
                texture->name = std::string(code);
                sprite = rt::Sprite::FromTexture(texture);
                sprite->name = std::string(code);
            }
        }
        Game::countryFlagSprites.push_back(sprite ? sprite : fallback);
    }
}

// Gives 0 whenever the version cannot be read: no resource, broken JSON, a top level that is not
// an object, or a value that is missing or not an integer. A value written as 12.0 is a float to
// the parser and also gives 0.
int ReadAppVersionCode() {
    auto text = rt::Resources::LoadText("runtime-config");
    if (!text) return 0;
    // The last argument turns parse exceptions off; broken text then yields a discarded value,
    // which the is_object() test rejects.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return 0;
    auto it = json.find("appVersionCode");
    return it != json.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Listeners must be added through this function or BindRelease, because ResetInitState can only
// remove those whose ids were recorded.
void Bind(const char* action, std::function<void(const rt::CallbackContext&)> handler) {
    auto id = rt::InputActions::Get(action).performed.AddListener(std::move(handler));
    initState.bindings.emplace_back(action, id);
}

void BindRelease(const char* action, std::function<void(const rt::CallbackContext&)> handler) {
    auto id = rt::InputActions::Get(action).canceled.AddListener(std::move(handler));
    initState.releaseBindings.emplace_back(action, id);
}

// The handlers capture nothing and ask SceneHandler for the scene at each event, so one set of
// bindings serves across scene changes. The lookup may give null, hence the test before each call.
void BindInputActions() {
    // The release of an arrow: the selection has moved by now, so a list row learns it has the focus.
    BindRelease("Navigate", [](const rt::CallbackContext& ctx) {
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionNavigate_Performed(ctx);
    });
    Bind("Click", [](const rt::CallbackContext& ctx) {
        if (!ctx.pressed) return;
        if (IScenePlay* play = SceneHandler::GetScenePlay()) play->OnInputActionClick_Performed(ctx);
    });
    Bind("Navigate", [](const rt::CallbackContext& ctx) {
        ISceneHandler* scene = SceneHandler::GetCurrentScene();
        // The first arrow press, or one made while nothing is selected, first gives the focus to
        // an item. The same press then still goes on to the scene's navigate handler below.
        if (!Game::WasArrowKeyPressed() || !rt::EventSystem::currentSelectedGameObject()) {
            Game::setArrowKeyPressed();
            if (scene) scene->SetFocusedItem(false);
        }
        // The focus change may have switched scenes' state; ask again.
        if (ISceneHandler* current = SceneHandler::GetCurrentScene()) current->OnInputActionNavigate_Performed(ctx);
    });
    Bind("Submit", [](const rt::CallbackContext& ctx) {
        if (!ctx.pressed) return;
        // The main menu comes first; the play scene gets the key only when there is no main menu.
        if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
            menu->OnInputActionSubmit_Performed(ctx);
        else if (IScenePlay* play = SceneHandler::GetScenePlay())
            play->OnInputActionSubmit_Performed(ctx);
    });
    Bind("Cancel", [](const rt::CallbackContext& ctx) {
        if (!ctx.pressed) return;
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnInputActionCancel_Performed(ctx);
    });
}

// Puts a hook in front of the one already set. The previous hook is fetched before SetHook
// replaces it and is held by value, so the chain stays intact after this function returns. Without
// a previous hook the message is printed by the call that bypasses hooks, as ordinary logging
// would lead back in here.
void InstallLogHook() {
    rt::Debug::Hook previous = rt::Debug::GetHook();
    rt::Debug::SetHook([previous](rt::LogLevel level, const std::string& message, const std::string& trace) {
        Game::OnLogMessageReceived(message, trace, level);
        if (previous)
            previous(level, message, trace);
        else
            rt::Debug::PrintWithoutHook(level, message);
    });
}

// An exception_ptr can only be examined by throwing it again, so the text is taken in the catch
// blocks. The pointer must not be null. Something thrown that is not a std::exception gets a fixed
// text.
std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void Game::ResetInitState() {
    for (auto& [action, id] : initState.bindings) rt::InputActions::Get(action).performed.RemoveListener(id);
    for (auto& [action, id] : initState.releaseBindings) rt::InputActions::Get(action).canceled.RemoveListener(id);
    if (initState.observer) rt::SceneObject::Destroy(initState.observer->GetSceneObject());
    // Cleared last, because the loops and the observer's removal above still read the ids and the
    // handle.
    initState = {};
}

// The initialized flag is set on the last line only, so a run that is cut short by an exception
// can be repeated. The steps guarded by initState are then skipped if they were completed, while
// the unguarded ones run again and have to bear that.
void Game::Init() {
    if (initialized) return;
    // Keeps the decimal point in C number formatting and parsing; under a locale with a decimal
    // comma, 1.5 would be printed as 1,5.
    std::setlocale(LC_NUMERIC, "C");
    deviceOrientation = rt::Screen::width() >= rt::Screen::height() ? DeviceOrientation::Landscape
                                                                     : DeviceOrientation::Portrait;
    // Has to come before the steps that read GetPlatform(), such as the platform event and the ad
    // check further down.
    SetPlatform(IsAndroidTv() ? Platform::ANDROID_TV : Platform::ANDROID_MOBILE);
    AndroidVersion::Init();
    rt::Screen::SetVSyncCount(0);
    if (!IsVRPlatform()) rt::Screen::SetTargetFrameRate(60);
    APP_VERSION_CODE = ReadAppVersionCode();

    RemoteConfig::Init();
    if (!initState.configsFetchedSubscribed) {
        initState.configsFetched = RemoteConfig::onConfigsFetched().Subscribe([] {
            if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) menu->ApplyRemoteConfigs();
        });
        initState.configsFetchedSubscribed = true;
    }

    // The access number is never logged.
    const int accessNumber = Settings::DEVELOPER_MODE_ACCESS_NUMBER();
    // An access number of 0 means developer mode is off. Without that test a device with no "dm"
    // entry would read the default 0, match it and be switched to developer mode.
    SetDeveloperMode(accessNumber != 0 && rt::PlayerPrefs::GetInt("dm", 0) == accessNumber);
    rt::CrashReporter::SetEchoToLog(IsDeveloperMode());
    Analytics::Init(Settings::GOOGLE_ANALYTICS_ID(), IsDeveloperMode());
    Analytics::SessionStart();

    // The highest level is the last index of the mapping, and move suggestions search one level
    // above it: ten entries would give 9 and 10. This must be set before the stored level is
    // checked against it below.
    MAX_PVC_LEVEL = static_cast<int>(Chess::Chess::LEVEL_TO_NODES_MAPPING.size()) - 1;
    SUGGEST_MOVE_SEARCH_LEVEL = static_cast<int>(Chess::Chess::LEVEL_TO_NODES_MAPPING.size());

    if (!initState.logHookInstalled) {
        InstallLogHook();
        rt::TaskScheduler::SetUnobservedTaskExceptionHandler([](std::exception_ptr error) {
            rt::Debug::LogException(DescribeException(error), "");
        });
        initState.logHookInstalled = true;
    }

    Analytics::LogEvent("platform", ToString(GetPlatform()));
    Analytics::LogEvent("ScreenInfo", "targetFPS: " + std::to_string(rt::Screen::targetFrameRate()) +
                                          ", refreshRate: " + std::to_string(60));
    Analytics::LogEvent("version", std::to_string(APP_VERSION_CODE));
    Analytics::LogEvent("lastUsedBoardDesignIndex",
                        std::to_string(rt::PlayerPrefs::GetInt("lastUsedBoardDesignIndex", -1)));

    if (!initState.observer) {
        rt::SceneObject* object = rt::SceneObject::Create("Application State Observer");
        initState.observer = object->AddComponent<ApplicationStateObserver>();
        rt::SceneObject::DontDestroyOnLoad(object);
    }

    // A TV counts as driven by arrow keys from the start, and its orientation overrides the one
    // derived from the screen size above.
    if (IsRunningOnTV()) {
        setArrowKeyPressed();
        deviceOrientation = DeviceOrientation::Landscape;
    }
    PushNotifications::Init();

    // A startChessEngine function, when set, replaces the built-in start. The flag is raised only
    // afterwards, so a start that throws is tried again on the next run.
    if (!initState.chessStarted) {
        if (startChessEngine)
            startChessEngine();
        else
            Chess::Chess::GetInstance().Init();
        initState.chessStarted = true;
    }

    cntMinutesSpentLifetime = rt::PlayerPrefs::GetInt("cntMinutesSpentLifetime", 0);
    cntGamesPlayedLifetime = rt::PlayerPrefs::GetInt("cntGamesPlayedLifetime", 0);
    cntTimesUserWasAskedForReview = rt::PlayerPrefs::GetInt("cntTimesUserWasAskedForReview", 0);
    Zandrovia::User::Init();

    lastPlayedPVCLevel = rt::PlayerPrefs::GetInt("lastPlayedPVCLevel", 1);
    // A stored level outside the range falls back to the default rather than to the nearest limit:
    // with a maximum of 9, a stored 12 becomes 1.
    if (lastPlayedPVCLevel < 0 || lastPlayedPVCLevel > MAX_PVC_LEVEL) lastPlayedPVCLevel = 1;
    lastPlayedPuzzleLevel = rt::PlayerPrefs::GetInt("lastPlayedPuzzleLevel", 2);
    if (lastPlayedPuzzleLevel < 0 || lastPlayedPuzzleLevel > Settings::MAX_PUZZLE_LEVEL) lastPlayedPuzzleLevel = 2;
    enableAudioEffects = true;
    if (rt::PlayerPrefs::HasKey("enableAudioEffects"))
        enableAudioEffects = rt::PlayerPrefs::GetInt("enableAudioEffects", 1) != 0;
    // Without a stored entry hasSeenAd keeps the value it has, unlike the audio setting, which is
    // first set to on.
    if (rt::PlayerPrefs::HasKey("hasSeenAd")) hasSeenAd = rt::PlayerPrefs::GetInt("hasSeenAd", 0) != 0;

    // The desktop mixer's buffer is set when its device opens; nothing to re-initialise here.
    if (IsDeveloperMode())
        if (rt::SceneObject* overlay = rt::SceneObject::FindByName("Debug")) rt::SceneObject::DontDestroyOnLoad(overlay);

    if (!initState.inputBound) {
        BindInputActions();
        initState.inputBound = true;
    }

    areAdsSupportedOnThisPlatform = GetPlatform() == Platform::ANDROID_MOBILE || GetPlatform() == Platform::IOS ||
                                    GetPlatform() == Platform::HUAWEI_MOBILE;
    LoadFlags();
    if (!initState.castStarted) {
        // Set before ChromeCast::Init so that a connection reported early already finds its
        // handler.
        ChromeCast::onApplicationConnected = CastMessages::SendSceneAndGameAgain;
        ChromeCast::Init(Settings::CHROMECAST_RECEIVER_APPID(), Settings::CHROMECAST_RECEIVER_CUSTOM_NAMESPACE);
        initState.castStarted = true;
    }
    InAppReviews::Init();
    NativeSharingDialog::Init();
    if (SignInWithGoogle::IsAvailable()) SignInWithGoogle::Init(Settings::SIGNIN_WITH_GOOGLE_CLIENT_ID());
    if (SelectFileDialog::IsAvailable()) SelectFileDialog::Init();
    PushNotifications::CheckForNotifications();
    initialized = true;
}

void Game::Shutdown() {
    APIv6::Shutdown();
    APIv7_WS::Shutdown();
}

// Can be entered on any thread. Off the main thread it only queues a copy of the texts and
// returns; the queued call comes back through here on the main thread and passes the test. The
// "!!!! " prefix marks such messages, so "load failed" arrives as "!!!! load failed".
void Game::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, rt::LogLevel type) {
    if (std::this_thread::get_id() != mainThread) {
        rt::Dispatcher::Enqueue([condition = "!!!! " + condition, stackTrace = "!!!! " + stackTrace, type] {
            OnLogMessageReceived(condition, stackTrace, type);
        });
        return;
    }
    if (type != rt::LogLevel::EXCEPTION) return;
    // At most the first 600 characters of the trace are sent; substr accepts a shorter or empty
    // trace and takes it whole.
    Analytics::LogEvent("exception", condition + "\n" + stackTrace.substr(0, 600));
}
