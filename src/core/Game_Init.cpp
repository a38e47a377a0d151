// Game's start-up sequence and the log hook.
#include <algorithm>

#include "chess/Chess.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "platform/Analytics.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/render/Screen.h"

namespace {

// What a run of Init has already done, so a run after a failure does not do it twice.
struct InitState {
    bool chessStarted = false;
};
InitState initState;

}  // namespace

void Game::ResetInitState() { initState = {}; }

void Game::Init() {
    if (initialized) return;
    deviceOrientation = rt::Screen::width() >= rt::Screen::height() ? DeviceOrientation::Landscape
                                                                     : DeviceOrientation::Portrait;
    SetPlatform(IsAndroidTv() ? Platform::ANDROID_TV : Platform::ANDROID_MOBILE);
    rt::Screen::SetVSyncCount(0);
    if (!IsVRPlatform()) rt::Screen::SetTargetFrameRate(60);
    const int accessNumber = Settings::DEVELOPER_MODE_ACCESS_NUMBER();
    SetDeveloperMode(accessNumber != 0 && rt::PlayerPrefs::GetInt("dm", 0) == accessNumber);
    Analytics::Init(Settings::GOOGLE_ANALYTICS_ID(), IsDeveloperMode());
    Analytics::SessionStart();
    MAX_PVC_LEVEL = static_cast<int>(Chess::Chess::LEVEL_TO_NODES_MAPPING.size()) - 1;
    SUGGEST_MOVE_SEARCH_LEVEL = static_cast<int>(Chess::Chess::LEVEL_TO_NODES_MAPPING.size());
    if (IsRunningOnTV()) {
        setArrowKeyPressed();
        deviceOrientation = DeviceOrientation::Landscape;
    }
    cntMinutesSpentLifetime = rt::PlayerPrefs::GetInt("cntMinutesSpentLifetime", 0);
    cntGamesPlayedLifetime = rt::PlayerPrefs::GetInt("cntGamesPlayedLifetime", 0);
    cntTimesUserWasAskedForReview = rt::PlayerPrefs::GetInt("cntTimesUserWasAskedForReview", 0);
    lastPlayedPVCLevel = rt::PlayerPrefs::GetInt("lastPlayedPVCLevel", 1);
    if (lastPlayedPVCLevel < 0 || lastPlayedPVCLevel > MAX_PVC_LEVEL) lastPlayedPVCLevel = 1;
    lastPlayedPuzzleLevel = rt::PlayerPrefs::GetInt("lastPlayedPuzzleLevel", 2);
    if (lastPlayedPuzzleLevel < 0 || lastPlayedPuzzleLevel > Settings::MAX_PUZZLE_LEVEL) lastPlayedPuzzleLevel = 2;
    enableAudioEffects = true;
    if (rt::PlayerPrefs::HasKey("enableAudioEffects"))
        enableAudioEffects = rt::PlayerPrefs::GetInt("enableAudioEffects", 1) != 0;
    if (rt::PlayerPrefs::HasKey("hasSeenAd")) hasSeenAd = rt::PlayerPrefs::GetInt("hasSeenAd", 0) != 0;
    areAdsSupportedOnThisPlatform =
        GetPlatform() == Platform::ANDROID_MOBILE || GetPlatform() == Platform::IOS ||
        GetPlatform() == Platform::HUAWEI_MOBILE;
    initialized = true;
}

void Game::OnLogMessageReceived(const std::string& condition, const std::string& stackTrace, rt::LogLevel type) {
    if (std::this_thread::get_id() != mainThread) {
        rt::Dispatcher::Enqueue([condition = "!!!! " + condition, stackTrace = "!!!! " + stackTrace, type] {
            OnLogMessageReceived(condition, stackTrace, type);
        });
        return;
    }
    if (type != rt::LogLevel::EXCEPTION) return;
    Analytics::LogEvent("exception", condition + "\n" + stackTrace.substr(0, 600));
}
