// Automated test runs, the review prompt and the configuration switch.
#include "core/MainMenuSteps.h"

#include <random>
#include <string>

#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Scene.h"
#include "core/ChessUtils_Text.h"
#include "core/DialogService.h"
#include "core/GameData.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "net/APIv3.h"
#include "net/APIv6.h"
#include "net/APIv7_WS.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "platform/InAppReviews.h"
#include "runtime/Async.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Selectable.h"

namespace {

// True from the start of ToggleRemoteConfigURL until its last step has ended. That function tests
// it to refuse a second switch.
bool configurationSwitchUnderWay = false;

// The menu is looked up at each press, because callers may have waited since they last saw it.
// With no menu loaded, or no such button on it, the press is dropped silently.
void Press(ISceneMainMenu::AutomationButton which) {
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
        if (rt::Button* button = menu->GetPortraitButton(which)) button->RaiseClick();
}

// The scale holds for the whole runtime and outlives the step that set it; the NONE step puts it
// back to 1.
void SpeedUp() { rt::Runtime::SetTimeScale(static_cast<float>(RemoteConfig::Get_automationTestingTimeScale())); }

struct Store {
    const char* name;
    std::string link;
};

// None means that no dialog can be offered. Keep these platforms in line with
// ReviewConditionsHold: one accepted there but absent here would use up its only request in
// PromptStep without showing the dialog.
std::optional<Store> StoreOfPlatform() {
    switch (Game::GetPlatform()) {
        case Game::Platform::IOS: return Store{"App Store", Settings::RATE_US_LINK_APPLE()};
        case Game::Platform::ANDROID_MOBILE: return Store{"Google Play", Settings::RATE_US_LINK_GOOGLE()};
        case Game::Platform::HUAWEI_MOBILE: return Store{"Huawei AppGallery", Settings::RATE_US_LINK_HUAWEI()};
        default: return std::nullopt;
    }
}

void AskUserForReview() {
    auto store = StoreOfPlatform();
    if (!store) return;
    // The answer handler captures its own copy, since it may run after this function and its store
    // record are gone.
    const std::string link = store->link;
    DialogService::ShowMessage(
        ChessUtils::GetLocalizedString("message.rateUs.title",
                                       "Would you like to rate us in {0}? Your feedback helps us a lot!",
                                       {std::string(store->name)}),
        {ChessUtils::GetLocalizedString("general.answers.sure", "SURE"),
         ChessUtils::GetLocalizedString("general.answers.notNow", "NOT NOW")},
        {[link] {
             Analytics::LogEvent("Asked user review", "reply: sure");
             WebView::LaunchURL(link);
         },
         [] { Analytics::LogEvent("Asked user review", "reply: not now"); }});
    Analytics::LogEvent("Asked user review", "question");
}

// Runs half a second after the check, so the menu may have been left. It then returns before
// counting, and a later check can still ask.
void PromptStep() {
    if (!SceneHandler::GetSceneMainMenu()) return;
    // Counted and saved before anything is shown: a count above 0 fails ReviewConditionsHold, so
    // even a request that is refused, or that the platform does not display, is the last one.
    ++Game::cntTimesUserWasAskedForReview;
    rt::PlayerPrefs::SetInt("cntTimesUserWasAskedForReview", Game::cntTimesUserWasAskedForReview);
    rt::PlayerPrefs::SetString("lastTimeUserWasAskedForReview",
                               std::to_string(static_cast<long long>(ChessUtils::GetUnixTimestamp())));
    rt::PlayerPrefs::Save();
    // The platform's own review replaces our dialog. There is no falling back to the dialog when
    // it turns out not to be applicable.
    if (RemoteConfig::Get_enableInAppReviews()) {
        Analytics::LogEvent("Asked user review", "in-app-review-applicable");
        InAppReviews::ShowIfApplicable();
        return;
    }
    AskUserForReview();
}

}  // namespace

rt::Task<> MainMenuSteps::HandleAutomationTestingStuff() {
    switch (Game::automationTestingType) {
        case AUTOMATION_TESTING_TYPE::NONE:
            // Back to the menu's own choice: developer mode keeps the screen awake.
            rt::Screen::SetSleepTimeout(Game::IsDeveloperMode() ? rt::SleepTimeout::NEVER_SLEEP
                                                                : rt::SleepTimeout::SYSTEM_SETTING);
            rt::Runtime::SetTimeScale(1);
            co_return;
        case AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER: {
            SpeedUp();
            // The user may leave the menu during this wait; the test below then keeps a game from
            // being started over whatever came next.
            co_await rt::Delay(1500);
            if (!SceneHandler::GetSceneMainMenu()) co_return;
            // With MAX_PVC_LEVEL at 10 the draw is from 2 to 9. The inner maximum keeps the upper
            // bound from dropping below 2, as a distribution with reversed bounds is undefined.
            std::uniform_int_distribution<int> levels(2, std::max(2, Game::MAX_PVC_LEVEL - 1));
            const int level = levels(ChessUtils::GetRandomObject());
            // Awaited so that the game is set up before the play scene that is to show it gets
            // loaded.
            co_await GameData::StartCVC(level, false, std::nullopt, std::nullopt, 0, 0);
            ChessUtils::LoadScenePlay(true);
            co_return;
        }
        case AUTOMATION_TESTING_TYPE::COMPUTER_RANDOM:
            rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
            SpeedUp();
            Press(ISceneMainMenu::AutomationButton::PLAY_ONLINE);
            co_return;
        case AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_HOST:
            rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
            SpeedUp();
            // This press only leads to the friend page; FriendPageStep makes the second one,
            // HOST_GAME here and JOIN_GAME for the guest.
            Press(ISceneMainMenu::AutomationButton::PLAY_WITH_A_FRIEND);
            co_return;
        case AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_GUEST:
            rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
            SpeedUp();
            Press(ISceneMainMenu::AutomationButton::PLAY_WITH_A_FRIEND);
            co_await rt::Delay(500);
            // Polls until the host's game has a code; 0 or less counts as not yet. The first
            // positive code ends the loop, even if the menu has gone or the join dialog is not on
            // top.
            while (true) {
                const int code = co_await APIv3::GetDevHostedGameCode();
                if (code > 0) {
                    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
                        menu->EnterJoinGameCodeIfTopDialog(std::to_string(code));
                    co_return;
                }
                co_await rt::Delay(1000);
                // Tested after each wait, so choosing another type stops the polling within about
                // a second plus the request's time.
                if (Game::automationTestingType != AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_GUEST) co_return;
            }
    }
}

void MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE type) {
    // Stored first, because the step reads the type as soon as it starts. Detached, so the caller
    // does not wait for the delays or the guest's polling.
    Game::automationTestingType = type;
    HandleAutomationTestingStuff().Detach();
}

rt::Task<> MainMenuSteps::FriendPageStep() {
    // Copied before the wait, so the button pressed matches the type that passed the test below.
    const AUTOMATION_TESTING_TYPE type = Game::automationTestingType;
    if (type != AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_HOST &&
        type != AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_GUEST)
        co_return;
    co_await rt::Delay(300);
    Press(type == AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_HOST ? ISceneMainMenu::AutomationButton::HOST_GAME
                                                                      : ISceneMainMenu::AutomationButton::JOIN_GAME);
}

// The last comparison demands games from an earlier session: 30 lifetime games all played in this
// session fail, while 31 with 5 of them in this session pass.
bool MainMenuSteps::ReviewConditionsHold() {
    const Game::Platform platform = Game::GetPlatform();
    return Game::cntTimesUserWasAskedForReview == 0 &&
           (platform == Game::Platform::ANDROID_MOBILE || platform == Game::Platform::IOS ||
            platform == Game::Platform::HUAWEI_MOBILE) &&
           rt::Runtime::Time() > 2000 && Game::cntGamesPlayedThisSession >= 5 && Game::cntGamesPlayedLifetime >= 30 &&
           Game::cntGamesPlayedLifetime > Game::cntGamesPlayedThisSession;
}

void MainMenuSteps::CheckForReview() {
    if (!ReviewConditionsHold()) return;
    rt::Launch([]() -> rt::Task<> {
        co_await rt::Delay(500);
        // The prompt is handed to the dispatcher instead of running inside the launched task.
        rt::Dispatcher::Enqueue(PromptStep);
    }).Detach();
}

bool MainMenuSteps::IsConfigurationSwitchUnderWay() { return configurationSwitchUnderWay; }

rt::Task<> MainMenuSteps::ToggleRemoteConfigURL(std::function<void()> setTRCButtonLabel) {
    // Another switch now could apply the other document under this one's label.
    if (configurationSwitchUnderWay) co_return;
    configurationSwitchUnderWay = true;
    // Clears the flag however the coroutine ends, by an exception too; otherwise one failed switch
    // would block later ones until restart.
    struct Done {
        ~Done() { configurationSwitchUnderWay = false; }
    } done;
    // Connections opened under the old configuration are closed before the setting flips.
    APIv6::Disconnect();
    APIv7_WS::Disconnect();
    RemoteConfig::SetUsesProdJSON(!RemoteConfig::GetUsesProdJSON());
    // Called after the flip, since the label shows the configuration now in use; an empty callback
    // is allowed.
    if (setTRCButtonLabel) setTRCButtonLabel();
    // User set-up and logout wait for the fetch, and the flag stays set until the logout has
    // finished.
    co_await RemoteConfig::FetchConfigs();
    Zandrovia::User::Init();
    co_await Zandrovia::User::LogoutRegisteredUser();
}
