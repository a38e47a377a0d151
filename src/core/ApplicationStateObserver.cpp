// Periodic handlers and the application's life.
#include "core/ApplicationStateObserver.h"

#include <cmath>
#include <memory>

#include "core/Animations.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "net/APIv3.h"
#include "net/APIv6.h"
#include "net/APIv7_WS.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/render/Screen.h"

namespace {

bool IsLookingForOnlineGames() {
    auto& hook = ApplicationStateObserver::Ui().isLookingForOnlineGames;
    return hook && hook();
}

// Finished games and local ones are not live. This one test governs the polling, the idle
// disconnect and the reconnect.
bool NetworkGameIsLive() {
    const GameStates state = GameData::GetState();
    return GameData::IsNetworkGame() && (state == GameStates::AWAITING_JOIN || state == GameStates::IN_PROGRESS);
}

}  // namespace

ApplicationStateObserver::UiHooks& ApplicationStateObserver::Ui() {
    // Built on the first call, so the user interface can register its hooks at any point, whatever
    // the order of static initialisation.
    static UiHooks hooks;
    return hooks;
}

// Turns fixed steps into whole seconds from 0 to 59 and runs each handler when its second comes
// up. The last-run fields start at -1, so the very first step, at second 0, runs the 1-, 2- and
// 30-second handlers together.
void ApplicationStateObserver::FixedUpdate() {
    // Fixed steps come more often at a higher time scale; each is the same length of game time.
    timer = std::fmod(timer + static_cast<double>(rt::Runtime::FixedDeltaTime()), 60.0);
    seconds = static_cast<int>(timer);
    // Tests for a change, not an increase, because the count wraps from 59 to 0.
    if (seconds != lastSecond1sTimerWasExecuted) {
        lastSecond1sTimerWasExecuted = seconds;
        OnTimer_1_Second();
        if (IScenePlay* play = SceneHandler::GetScenePlay()) play->OnTimer_1_Second();
    }
    // Many steps fall within one even second; the stored second lets the first of them through and
    // holds back the rest.
    if (seconds != lastSecond2sTimerWasExecuted && seconds % 2 == 0) {
        lastSecond2sTimerWasExecuted = seconds;
        OnTimer_2_Seconds();
        if (IScenePlay* play = SceneHandler::GetScenePlay()) play->OnTimer_2_Seconds();
    }
    // The stored second alternates between 0 and 30, so each differs from the one before and both
    // halves of the minute fire.
    if (seconds != lastSecond30sTimerWasExecuted && (seconds == 0 || seconds == 30)) {
        lastSecond30sTimerWasExecuted = seconds;
        StartTimer_30_Seconds();
    }
    PollNetworkGame();
}

// The interval is read at each call, so a changed configuration value applies from the next step.
// With 4 s and a last update at 100.0, the poll is due once the fixed time passes 104.0.
bool ApplicationStateObserver::NetworkGamePollIsDue() {
    if (!NetworkGameIsLive()) return false;
    const int interval = GameData::GetState() == GameStates::AWAITING_JOIN
                             ? RemoteConfig::Get_gameStateUpdateIntervalAwaitingJoin()
                             : RemoteConfig::Get_gameStateUpdateIntervalInGame();
    return rt::Runtime::FixedTime() - GameData::NetworkAPI::GetTimeGameStateWasLastUpdated() > interval;
}

void ApplicationStateObserver::PollNetworkGame() {
    if (NetworkGamePollIsDue()) GameData::NetworkAPI::UpdateGameState();
}

void ApplicationStateObserver::OnTimer_1_Second() {
    if (Zandrovia::User::GetCurrentUser()->loggedIn) APIv3::PingServer().Detach();
    // The queue ping stops once a game is awaiting its join, even if the search hook still says
    // yes.
    if (IsLookingForOnlineGames() && GameData::GetState() != GameStates::AWAITING_JOIN && APIv6::IsConnected())
        APIv6::RandomGamesQueuePing().Detach();
}

void ApplicationStateObserver::OnTimer_2_Seconds() {
    auto user = Zandrovia::User::GetCurrentUser();
    // A guest counts as not signed in here, so a waiting social token can still turn a guest
    // session into a full one.
    if ((!user->loggedIn || user->anonymous) && Zandrovia::User::socialSignInTokenAwaitingVerification)
        Zandrovia::User::VerifyInAppSocialSignIn().Detach();
    // Asked again every two seconds for as long as the hook returns a code, which makes this a
    // poll for the confirmation.
    if (auto& nonce = Ui().signInQRCodeNonce; nonce)
        if (auto value = nonce(); value && !value->empty()) Zandrovia::User::VerifyQRCode(*value).Detach();
    // The one-second handler sends the pings, so ten seconds without a success means several in a
    // row have failed.
    if (IsLookingForOnlineGames() && ChessUtils::GetUnixTimestamp() - APIv6::lastSuccessfulRGQPing > 10) {
        rt::Debug::LogError("RGQ: restarting search, due to lack of successful pings.");
        if (auto& restart = Ui().restartLookingForOnlineGames; restart) restart();
    }
}

void ApplicationStateObserver::StartTimer_30_Seconds() {
    // A run can wait on the network for longer than 30 seconds; this keeps two from overlapping.
    if (timer30Running_) return;
    timer30Running_ = true;
    // The run holds a handle to this observer: it may outlive it when the runtime is torn down.
    rt::Launch([self = rt::Handle<ApplicationStateObserver>(this)]() -> rt::Task<> {
        // Its destructor clears the flag on every way out of the coroutine, including the early
        // return and an exception. A flag left set would block all later runs.
        struct Done {
            rt::Handle<ApplicationStateObserver> observer;
            ~Done() {
                if (observer) observer->timer30Running_ = false;
            }
        } done{self};
        // Taken before the wait below. Socket activity during that wait makes the idle time come
        // out smaller, so a connection just used is kept.
        const double now = ChessUtils::GetUnixTimestamp();
        auto user = Zandrovia::User::GetCurrentUser();
        if (user->loggedIn && !user->anonymous && !user->pushNotificationsTokenIsSavedInServer)
            user->SavePushNotificationsTokenInServer().Detach();
        // The single awaited call: the sign-in that follows starts after the guest account request
        // has finished.
        if (!Zandrovia::User::HasAnonymousUserToken()) co_await Zandrovia::User::CreateAnonymousUser();
        // The observer may have been destroyed during the wait; the run then ends without opening
        // or closing connections.
        if (!self) co_return;
        Zandrovia::User::SignInIfNeeded().Detach();
        // An idle socket is closed after 120 seconds unless a live game or a search needs it.
        if (APIv7_WS::IsConnected() && now - APIv7_WS::lastActivityUnixTime > 120 && !NetworkGameIsLive() &&
            !IsLookingForOnlineGames()) {
            APIv7_WS::Disconnect();
            rt::Debug::Log("apiv7: disconnect due to inactivity.");
        }
        // Restores the socket of a live game that lost it. The connecting test avoids starting a
        // second attempt beside one under way.
        if (NetworkGameIsLive() && !APIv7_WS::IsConnected() && !APIv7_WS::IsConnecting())
            APIv7_WS::Connect().Detach();
    }).Detach();
}

bool ApplicationStateObserver::IsOrientationChangeAllowed() {
    // Running tweens hold targets worked out for the current layout, so a rotation waits until the
    // list is empty.
    return Game::screenAutoRotationEnabled && !Game::IsRunningOnTV() && Animations::CntActiveAnimations() <= 0;
}

// Compares states instead of waiting for an event, so a rotation that comes while changes are
// barred is picked up on a later frame. A screen orientation that is neither landscape nor
// portrait changes nothing.
void ApplicationStateObserver::ObserveDeviceOrientation() {
    if (!IsOrientationChangeAllowed()) return;
    const rt::ScreenOrientation screen = rt::Screen::orientation();
    const bool screenIsLandscape =
        screen == rt::ScreenOrientation::LANDSCAPE_LEFT || screen == rt::ScreenOrientation::LANDSCAPE_RIGHT;
    const bool screenIsPortrait =
        screen == rt::ScreenOrientation::PORTRAIT || screen == rt::ScreenOrientation::PORTRAIT_UPSIDE_DOWN;
    if (Game::deviceOrientation == Game::DeviceOrientation::Portrait && screenIsLandscape)
        Game::deviceOrientation = Game::DeviceOrientation::Landscape;
    else if (Game::deviceOrientation == Game::DeviceOrientation::Landscape && screenIsPortrait)
        Game::deviceOrientation = Game::DeviceOrientation::Portrait;
    else
        return;
    // Called after the stored orientation is updated, so the scene reads the new value.
    if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnDeviceOrientationChanged();
}

void ApplicationStateObserver::LateUpdate() { ObserveDeviceOrientation(); }

void ApplicationStateObserver::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) Game::ToggleScreenAutoRotation();
}

void ApplicationStateObserver::OnApplicationPause(bool paused) {
    if (paused) {
        ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu();
        // The menu may be null while a search is on, hence the second test before closing.
        if (IsLookingForOnlineGames() || (menu && menu->IsPlayOnlineDialogShown())) {
            // The search does not go on in the background.
            if (menu) menu->ClosePlayOnlineDialogs();
        }
        return;
    }
    PushNotifications::CheckForNotifications();
    // Fetches the state on return to the foreground instead of waiting for the polling interval.
    GameData::NetworkAPI::UpdateGameState();
}

void ApplicationStateObserver::OnApplicationQuit() {
    Analytics::SessionStop();
    // Ties to even: 1.5 and 2.5 minutes both count as 2.
    Game::cntMinutesSpentLifetime += static_cast<int>(std::nearbyint(rt::Runtime::Time() / 60.0));
    rt::PlayerPrefs::SetInt("cntMinutesSpentLifetime", Game::cntMinutesSpentLifetime);
    // Written to storage before the cast message and the disconnects, so a failure in those cannot
    // lose the minutes.
    rt::PlayerPrefs::Save();
    ChromeCast::SendCastMessage(CastMessages::ApplicationQuit());
    APIv6::Disconnect();
    APIv7_WS::Disconnect();
}
