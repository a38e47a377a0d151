// Page switching, page buttons and the back key of the main menu.
#include "ui/UIInteractionsMainMenu.h"

#include "core/Animations.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Scene.h"
#include "core/GameData.h"
#include "core/MainMenuSteps.h"
#include "core/Puzzles.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Handheld.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Texture.h"
#include "runtime/ui/Toggle.h"
#include "net/User.h"
#include "platform/NativeSharingDialog.h"
#include "ui/DropdownCustom.h"
#include "ui/MessageDialog.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/MainMenuDialogs.h"
#include "ui/MenuText.h"
#include "ui/PagePlayVSComputer.h"
#include "ui/PVPSingleScreenDialog.h"
#include "ui/PlayOnlineDialog.h"
#include "ui/PlayOnlineSettingsDialog.h"
#include "ui/SceneMainMenu.h"

#include <cctype>
#include <memory>

namespace {

using Layout = SceneMainMenu::Layout;

std::shared_ptr<rt::TaskCompletionSource<>> tcsHidePageMain;
std::shared_ptr<rt::TaskCompletionSource<>> tcsShowPageMain;
// From a back press on the computer page until the main page starts to fade in: the page is
// hidden and the main page not yet shown, which the back key must not read as "nothing open".
bool computerPageBackRunning = false;
// While a puzzle is fetched the play buttons stay locked, whoever clicks them.
bool puzzleFetchRunning = false;
// Counts scene entries, so a puzzle that arrives after the user has left starts nothing.
int puzzlePageGeneration = 0;

// Null once the menu is gone. Code that resumes after a wait or a fade asks again instead of
// keeping the old pointer, because the user may have left the scene in between.
SceneMainMenu* Scene() { return SceneMainMenu::instance; }

// The tween guard: a page transition is running.
bool TransitionRunning() { return Animations::CntActiveAnimations() > 0 || computerPageBackRunning; }

// Tests the whole parent chain, so a page that is switched on inside an inactive orientation layer
// does not count as active.
bool IsActive(rt::SceneObject* o) { return o && o->ActiveInHierarchy(); }

void SetBackButtonsInteractable(bool interactable) {
    if (SceneMainMenu* s = Scene())
        for (bool landscape : {false, true})
            if (auto b = s->Copy(landscape).btnBack) b->SetInteractable(interactable);
}

// A missing page completes at once. Without that, a task waiting for the callback, such as the one
// HidePageMain returns, would never finish.
void Fade(rt::SceneObject* page, float alpha, Animations::Animation::Callback done = {}) {
    if (!page) {
        if (done) done();
        return;
    }
    Animations::AnimateObject(page, alpha, Animations::Property::ALPHA, UIInteractionsMainMenu::MOVE_SPEED,
                              std::move(done));
}

void SetPuzzlePlayButtonsInteractable(bool interactable) {
    if (SceneMainMenu* s = Scene())
        for (bool landscape : {false, true})
            if (auto b = s->Copy(landscape).pageDailyPuzzlesBtnPlay) b->SetInteractable(interactable);
}

// Locks the play buttons, stores the chosen level, fetches a puzzle and starts it, provided the
// user is still on the puzzles page. The flag is set before the first wait, so a second click in
// the meantime returns at once.
rt::Task<> PlayPuzzle() {
    SceneMainMenu* scene = Scene();
    if (!scene || puzzleFetchRunning) co_return;
    puzzleFetchRunning = true;
    // Remembered before the wait and compared after it. If the fetch starts at 3 and the user
    // presses back, the counter is 4 when the puzzle arrives, and the puzzle is dropped even if
    // the page has been opened again.
    const int generation = puzzlePageGeneration;
    SetPuzzlePlayButtonsInteractable(false);
    int level = 2;
    if (auto slider = scene->portrait_pageDailyPuzzlesSelectedLevelSlider) level = static_cast<int>(slider->value());
    Puzzles::SetSelectedLevel(level);
    std::optional<Puzzle> puzzle;
    try {
        // An exception leaves the optional empty and goes no further, so the code below still
        // unlocks the buttons before it gives up.
        puzzle = co_await Puzzles::GetRandomPuzzle();
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("puzzle fetch failed: ") + e.what());
    }
    // Cleared ahead of every early exit below; otherwise one abandoned fetch would lock the play
    // buttons for good.
    puzzleFetchRunning = false;
    // The user may have left the menu (or come back to a new one) while the puzzle was on its way.
    if (!Scene() || generation != puzzlePageGeneration || !IsActive(Scene()->Current().pageDailyPuzzles.Get())) {
        if (Scene()) SetPuzzlePlayButtonsInteractable(true);
        co_return;
    }
    SetPuzzlePlayButtonsInteractable(true);
    if (!puzzle) co_return;
    // A puzzle need not have a position for every level. In that case the error is logged and the
    // user stays on the page with working buttons.
    std::optional<std::string> fen = puzzle->GetFenForLevel(level);
    if (!fen) {
        rt::Debug::LogError("the puzzle has no start position for level " + std::to_string(level));
        co_return;
    }
    // The winning side's colour is passed on: WHITE when whiteWins is set, otherwise BLACK.
    bool started = co_await GameData::StartPuzzle(puzzle->whiteWins ? PieceColors::WHITE : PieceColors::BLACK, level,
                                                  fen);
    // Starting the puzzle is a second wait, so the menu may have gone during it as well.
    if (!started || !Scene()) co_return;
    ChessUtils::LoadScenePlay(true);
}

// Hides both copies of the computer page, gives them 300 ms to go and then brings the main page
// back. The flag makes TransitionRunning true over that gap, when no page may be active and a
// second back press would otherwise reach the quit step.
rt::Task<> ComputerPageBack() {
    SceneMainMenu* scene = Scene();
    if (!scene) co_return;
    computerPageBackRunning = true;
    for (bool landscape : {false, true})
        if (auto page = scene->Copy(landscape).pagePlayWithAComputer) page->Hide(nullptr);
    co_await rt::Delay(300);
    // Reset before the scene test, so that leaving the menu during the delay cannot leave the next
    // menu's buttons blocked.
    computerPageBackRunning = false;
    if (!Scene()) co_return;
    UIInteractionsMainMenu::ShowPageMain().Detach();
}

}  // namespace

void UIInteractionsMainMenu::ResetForTests() {
    // A runtime reset tears the scene down without its callbacks.
    SceneMainMenu::instance = nullptr;
    tcsHidePageMain.reset();
    tcsShowPageMain.reset();
    computerPageBackRunning = false;
    puzzleFetchRunning = false;
    // Counted up, not set to zero: a fetch still under way must find a number different from the
    // one it remembered.
    ++puzzlePageGeneration;
}

// ---- main-page fades ----

rt::Task<> UIInteractionsMainMenu::HidePageMain() {
    // The completion lambda shares ownership of this source, so the returned task ends with this
    // call's own fade even if a later call has replaced the global one.
    auto tcs = std::make_shared<rt::TaskCompletionSource<>>();
    tcsHidePageMain = tcs;
    SceneMainMenu* scene = Scene();
    if (!scene) {
        tcs->TrySetResult();
        return tcs->GetTask();
    }
    // Both orientation copies fade together, but only the current one carries the completion, so
    // the task is completed once. That completion then deactivates both copies, which keeps them
    // in step when the device is rotated.
    Fade(scene->Other().pageMain.Get(), 0);
    Fade(scene->Current().pageMain.Get(), 0, [tcs] {
        if (SceneMainMenu* s = Scene())
            for (bool landscape : {false, true})
                if (auto page = s->Copy(landscape).pageMain) page->SetActive(false);
        tcs->TrySetResult();
    });
    return tcs->GetTask();
}

rt::Task<> UIInteractionsMainMenu::ShowPageMain() {
    auto tcs = std::make_shared<rt::TaskCompletionSource<>>();
    tcsShowPageMain = tcs;
    SceneMainMenu* scene = Scene();
    if (!scene) {
        tcs->TrySetResult();
        return tcs->GetTask();
    }
    // The pages were deactivated at the end of HidePageMain, so they have to be active again
    // before a fade can be seen.
    for (bool landscape : {false, true})
        if (auto page = scene->Copy(landscape).pageMain) page->SetActive(true);
    Fade(scene->Other().pageMain.Get(), 1);
    Fade(scene->Current().pageMain.Get(), 1, [tcs] {
        // The main page has no page to go back to, so its arrival locks the on-screen back
        // buttons; the friend and puzzles pages unlock them when they have faded in.
        SetBackButtonsInteractable(false);
        if (SceneMainMenu* s = Scene()) s->SetFocusedItem(true);
        tcs->TrySetResult();
    });
    return tcs->GetTask();
}

// ---- main page ----

void UIInteractionsMainMenu::MainMenu_BtnPlayWithAComputer_Click() {
    // A click during a fade is ignored, since two overlapping transitions could leave two pages
    // active at once.
    if (TransitionRunning() || !Scene()) return;
    rt::Launch([]() -> rt::Task<> {
        co_await HidePageMain();
        SceneMainMenu* scene = Scene();
        // The fade takes time, so the scene is looked up again after it and may be gone.
        if (!scene) co_return;
        for (bool landscape : {false, true})
            if (auto page = scene->Copy(landscape).pagePlayWithAComputer) page->Show();
    });
}

void UIInteractionsMainMenu::MainMenu_BtnPlayWithAFriend_Click() {
    if (TransitionRunning() || !Scene()) return;
    // The fetch runs beside the transition, and the page does not wait for its result.
    RemoteConfig::FetchConfigs().Detach();
    rt::Launch([]() -> rt::Task<> {
        co_await HidePageMain();
        SceneMainMenu* scene = Scene();
        if (!scene) co_return;
        for (bool landscape : {false, true})
            if (auto page = scene->Copy(landscape).pagePlayWithAFriend) page->SetActive(true);
        Fade(scene->portrait_pagePlayWithAFriend.Get(), 1);
        // The landscape copy carries the completion in both orientations, so the back buttons, the
        // focus and the friend page's step are handled once per opening.
        Fade(scene->landscape_pagePlayWithAFriend.Get(), 1, [] {
            SetBackButtonsInteractable(true);
            if (SceneMainMenu* s = Scene()) s->SetFocusedItem(true);
            MainMenuSteps::FriendPageStep().Detach();
        });
    });
}

void UIInteractionsMainMenu::MainMenu_BtnDailyPuzzles_Click() {
    if (TransitionRunning() || !Scene()) return;
    rt::Launch([]() -> rt::Task<> {
        co_await HidePageMain();
        SceneMainMenu* scene = Scene();
        if (!scene) co_return;
        // Brings the texts of both copies in line with the slider's present value before the pages
        // become visible.
        if (auto slider = scene->landscape_pageDailyPuzzlesSelectedLevelSlider)
            PageDailyPuzzles_LevelSlider_ChangeValue(static_cast<int>(slider->value()));
        for (bool landscape : {false, true})
            if (auto page = scene->Copy(landscape).pageDailyPuzzles) page->SetActive(true);
        // With no puzzle played yet the value is -1 and level 2 is taken; a stored 5 stays 5 if
        // the maximum allows it.
        int level = Game::lastPlayedPuzzleLevel == -1 ? 2 : Game::lastPlayedPuzzleLevel;
        // A stored level of 0 would start at the final, mated position: the sliders start at 1.
        level = std::clamp(level, 1, Settings::MAX_PUZZLE_LEVEL);
        if (auto p = scene->portrait_pageDailyPuzzlesSelectedLevelSlider) p->SetValue(static_cast<float>(level));
        if (auto l = scene->landscape_pageDailyPuzzlesSelectedLevelSlider) {
            // The landscape slider takes over what the portrait one reports after being set, so
            // both agree even if the slider has adjusted the value. Without a portrait slider the
            // level itself is used.
            float value = scene->portrait_pageDailyPuzzlesSelectedLevelSlider
                              ? scene->portrait_pageDailyPuzzlesSelectedLevelSlider->value()
                              : static_cast<float>(level);
            l->SetValue(value);
        }
        Fade(scene->portrait_pageDailyPuzzles.Get(), 1);
        Fade(scene->landscape_pageDailyPuzzles.Get(), 1, [] {
            SetBackButtonsInteractable(true);
            if (SceneMainMenu* s = Scene()) s->SetFocusedItem(true);
        });
    });
}

void UIInteractionsMainMenu::MainMenu_BtnPlayOnline_Click() { PlayOnlineDialog::StartLookingForOnlineGames(); }

void UIInteractionsMainMenu::MainMenu_BtnPlayOnlineSettings_Click() {
    if (!Scene()) return;
    SceneMainMenu* scene = Scene();
    // Each orientation has its own copy of the dialog; the one for the present layout is opened,
    // and nothing happens if there is none.
    if (PlayOnlineSettingsDialog* d = scene->Copy(scene->IsLandscape()).playOnlineSettingsDialog.Get()) d->Open();
}

// ---- friend page ----

void UIInteractionsMainMenu::PlayWithAFriend_BtnHostGame_Click() {
    if (TransitionRunning() || !Scene()) return;
    MainMenuDialogs::Open("hostGameDialog");
}

void UIInteractionsMainMenu::PlayWithAFriend_BtnJoinGame_Click() {
    if (TransitionRunning() || !Scene()) return;
    MainMenuDialogs::Open("joinGameDialog");
}

void UIInteractionsMainMenu::PlayWithAFriend_BtnPlayOnTheSameScreen_Click() {
    if (TransitionRunning() || !Scene()) return;
    if (auto dialog = Scene()->Current().pvpSingleScreenDialog) dialog->Open(nullptr);
}

void UIInteractionsMainMenu::PlayWithAFriend_BtnBack_Click() {
    if (TransitionRunning()) return;
    SceneMainMenu* scene = Scene();
    if (!scene) return;
    Fade(scene->portrait_pagePlayWithAFriend.Get(), 0);
    Fade(scene->landscape_pagePlayWithAFriend.Get(), 0, [] {
        SceneMainMenu* s = Scene();
        if (!s) return;
        // The page is deactivated only after it has faded out, and the main page starts to fade in
        // after that, so the two are never seen on top of each other.
        for (bool landscape : {false, true})
            if (auto page = s->Copy(landscape).pagePlayWithAFriend) page->SetActive(false);
        SetBackButtonsInteractable(true);
        ShowPageMain().Detach();
    });
}

// ---- puzzles page ----

void UIInteractionsMainMenu::PageDailyPuzzles_LevelSlider_ChangeValue(int selectedLevel) {
    SceneMainMenu* scene = Scene();
    if (!scene) return;
    std::string description = MenuText::Get("main.puzzles.description", {selectedLevel});
    std::string label = MenuText::Get("main.puzzles.levelSlider.label", {selectedLevel});
    // Both copies get the same level and texts whichever slider was moved, so a rotation does not
    // change the choice. Each part may be missing and is tested by itself.
    for (bool landscape : {false, true}) {
        Layout l = scene->Copy(landscape);
        if (l.pageDailyPuzzlesSelectedLevelSlider)
            l.pageDailyPuzzlesSelectedLevelSlider->SetValue(static_cast<float>(selectedLevel));
        if (l.pageDailyPuzzlesSelectedLevelLabel) l.pageDailyPuzzlesSelectedLevelLabel->SetText(label);
        if (l.pageDailyPuzzlesSelectedLevelDescriptionLabel)
            l.pageDailyPuzzlesSelectedLevelDescriptionLabel->SetText(description);
    }
}

void UIInteractionsMainMenu::PageDailyPuzzles_BtnPlay_Click() {
    // The lock lives here, not in the button's state, so RaiseClick cannot get past it.
    if (TransitionRunning() || puzzleFetchRunning) return;
    PlayPuzzle().Detach();
}

void UIInteractionsMainMenu::PageDailyPuzzles_BtnBack_Click() {
    SceneMainMenu* scene = Scene();
    if (!scene) return;
    // Makes a fetch still under way outdated: PlayPuzzle compares this counter when its puzzle
    // arrives and then starts nothing.
    ++puzzlePageGeneration;
    Fade(scene->portrait_pageDailyPuzzles.Get(), 0);
    Fade(scene->landscape_pageDailyPuzzles.Get(), 0, [] {
        SceneMainMenu* s = Scene();
        if (!s) return;
        for (bool landscape : {false, true})
            if (auto page = s->Copy(landscape).pageDailyPuzzles) page->SetActive(false);
        ShowPageMain().Detach();
    });
}

// ---- back and menu ----

void UIInteractionsMainMenu::BtnBack_Click() {
    // One press undoes one thing, from the top layer down: context menu, open dropdown list, top
    // dialog, current page, and finally the application itself. Each step returns, so the order of
    // the tests decides what a press closes.
    SceneMainMenu* scene = Scene();
    if (!scene || TransitionRunning()) return;
    // While the on-screen keyboard is up for a selected object, the press changes nothing in the
    // menu.
    if (rt::EventSystem::currentSelectedGameObject() && rt::TouchScreenKeyboard::IsVisible()) return;
    if (MainMenuDialogs::HideContextMenuIfShown()) return;
    if (DropdownCustom* open = DropdownCustom::CurrentlyShownDropdown()) {
        open->Hide();
        return;
    }
    bool blocked = false;
    if (MainMenuDialogs::CloseTopForBack(blocked)) return;
    // The selector picks one page out of a layout, and the page counts as open if either
    // orientation's copy is active.
    auto pageActive = [scene](auto field) {
        for (bool landscape : {false, true}) {
            Layout l = scene->Copy(landscape);
            if (IsActive(field(l))) return true;
        }
        return false;
    };
    if (pageActive([](const Layout& l) {
            // This page is held as a component and not as a scene object, so an empty handle must
            // be tested before its object is asked for.
            return l.pagePlayWithAComputer ? l.pagePlayWithAComputer->GetSceneObject() : nullptr;
        })) {
        ComputerPageBack().Detach();
        return;
    }
    if (pageActive([](const Layout& l) { return l.pagePlayWithAFriend.Get(); })) {
        PlayWithAFriend_BtnBack_Click();
        return;
    }
    if (pageActive([](const Layout& l) { return l.pageDailyPuzzles.Get(); })) {
        PageDailyPuzzles_BtnBack_Click();
        return;
    }
    // Reached only when none of the three pages is active. A dialog that is still shown, or that
    // refused to close, keeps the press from ending the application.
    if (blocked || MainMenuDialogs::IsAnyDialogShown()) return;
    scene->DropTheCurtain([] { rt::Runtime::Quit(); });
}

void UIInteractionsMainMenu::BtnMenu_OnClick() {
    if (!Scene()) return;
    // The settings menu lies over the side menu, so it is tested first. It is closed on its own,
    // and the side menu follows 400 ms later if the scene still exists.
    if (MainMenuDialogs::IsSettingsSideMenuShown()) {
        MainMenuDialogs::CloseSettingsSideMenu();
        rt::Launch([]() -> rt::Task<> {
            co_await rt::Delay(400);
            if (Scene()) HideSideMenu();
        });
    } else if (MainMenuDialogs::IsSideMenuShown()) {
        HideSideMenu();
    } else {
        ShowSideMenu();
    }
}

void UIInteractionsMainMenu::ShowSideMenu() { MainMenuDialogs::OpenSideMenu(); }
void UIInteractionsMainMenu::HideSideMenu() { MainMenuDialogs::CloseSideMenu(); }

// ---- side-menu entries ----

void UIInteractionsMainMenu::BtnLogin_Click() {
    HideSideMenu();
    MainMenuDialogs::Open("loginDialog");
}
void UIInteractionsMainMenu::BtnProfile_Click() {
    std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    // Without a logged-in user there is no profile to show; the side menu then stays open.
    if (!user || !user->IsLoggedIn()) return;
    HideSideMenu();
    MainMenuDialogs::Open("profileDialog");
}

void UIInteractionsMainMenu::BtnStatistics_Click() {
    if (!Game::DeviceHasWebBrowser()) return;
    rt::Launch([]() -> rt::Task<> {
        std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
        // A guest or a user who is not logged in goes through a one-time sign-in address that
        // leads on to the statistics; others get the page directly. Without a code no browser is
        // opened and a network error is shown.
        if (!user->IsLoggedIn() || user->IsAnonymous()) {
            std::optional<std::string> code = co_await user->GetLoginCode();
            if (code) {
                Analytics::LogEvent("btnStatistics", "open-anonymous");
                WebView::LaunchURL(WebsiteSignInURL(*code, "/statistics"));
            } else {
                MessageDialog::ShowMessage(
                    ChessUtils::GetLocalizedString("general.errors.network", "Network error. Please check your connection."));
            }
            co_return;
        }
        Analytics::LogEvent("btnStatistics", "open-non-anonymous");
        WebView::LaunchURL(RemoteConfig::Get_websiteURL() + "/statistics");
    }).Detach();
}

void UIInteractionsMainMenu::BtnMyGames_Click() {
    HideSideMenu();
    MainMenuDialogs::Open("myGamesDialog");
}
void UIInteractionsMainMenu::BtnLeaderBoard_Click() {
    HideSideMenu();
    MainMenuDialogs::Open("leaderBoardDialog");
}
void UIInteractionsMainMenu::BtnFriends_Click() {
    HideSideMenu();
    MainMenuDialogs::Open("friendsDialog");
}

void UIInteractionsMainMenu::BtnLinkGuestAccount_Click() {
    std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    // Tested again at the click, because the row may still be visible after the account's state
    // has changed.
    if (!user || !user->CanLinkGuestAccount()) return;
    HideSideMenu();
    std::string ok = ChessUtils::GetLocalizedString("general.answers.ok", "OK");
    std::string cancel = ChessUtils::GetLocalizedString("general.answers.cancel", "CANCEL");
    MessageDialog::ShowMessage(
        ChessUtils::GetLocalizedString("message.linkGuestAccount.title",
                                       "This will link your guest and registered accounts, so that you can access "
                                       "your guest games while logged in."),
        {ok, cancel},
        {[] {
             // The callbacks match the buttons by position: the first belongs to OK and starts the
             // linking, the empty one belongs to CANCEL.
             rt::Launch([]() -> rt::Task<> {
                 bool linked = co_await Zandrovia::User::LinkGuestAccount(5);
                 if (linked) {
                     // After a successful link the row has no more use and is hidden in both
                     // orientations' side menus. The scene is looked up after the wait; if it is
                     // gone, only the message is shown.
                     if (SceneMainMenu* s = Scene())
                         for (auto* l : {&s->dialogsPortrait, &s->dialogsLandscape})
                             if (l->sideMenu)
                                 if (rt::Button* b = l->sideMenu->btnLinkGuestAccount.Get()) b->GetSceneObject()->SetActive(false);
                     MessageDialog::ShowMessage(ChessUtils::GetLocalizedString(
                         "message.linkGuestAccount.done", "Done, you can now browse your guest games also."));
                 } else {
                     MessageDialog::ShowMessage(
                         ChessUtils::GetLocalizedString("general.errors.unknown", "Something went wrong. Please try again."));
                 }
             }).Detach();
         },
         [] {}});
}

void UIInteractionsMainMenu::BtnSettings_Click() { MainMenuDialogs::OpenSettingsSideMenu(); }

void UIInteractionsMainMenu::BtnInviteAFriend_Click() {
    HideSideMenu();
    const std::string downloadURL = RemoteConfig::Get_websiteURL() + "/download";
    const std::string message = ChessUtils::GetLocalizedString(
        "message.inviteFriend.title",
        "If your friend doesn't have the game they can download it from here:\n\n{0}\n\nThe game works on various "
        "devices, this page has the download links for each one.",
        {downloadURL});
    // With no browser, or on a TV, the message appears without a SHARE button and the user reads
    // the address from the screen.
    if (!Game::DeviceHasWebBrowser() || Game::IsRunningOnTV()) {
        MessageDialog::ShowMessage(message);
    } else {
        MessageDialog::ShowMessage(message,
                                   {ChessUtils::GetLocalizedString("general.answers.ok", "OK"),
                                    ChessUtils::GetLocalizedString("message.inviteFriend.btnShare", "SHARE")},
                                   {[] {},
                                    [downloadURL] {
                                        // Only the bare address is shared, not the message around
                                        // it. This event is logged when SHARE is pressed, while
                                        // the one at the end of the method is logged on every
                                        // click.
                                        NativeSharingDialog::ShareText(downloadURL, true, "");
                                        Analytics::LogEvent("btnInviteAFriend", "OpenNativeShareDialog");
                                    }});
    }
    Analytics::LogEvent("btnInviteAFriend-Click");
}

void UIInteractionsMainMenu::BtnRateUs_Click() {
    HideSideMenu();
    switch (Game::GetPlatform()) {
        case Game::Platform::IOS: WebView::LaunchURL(Settings::RATE_US_LINK_APPLE()); break;
        case Game::Platform::ANDROID_MOBILE: WebView::LaunchURL(Settings::RATE_US_LINK_GOOGLE()); break;
        case Game::Platform::HUAWEI_MOBILE: WebView::LaunchURL(Settings::RATE_US_LINK_HUAWEI()); break;
        // Other platforms have no rating page here: the menu closes and the click is logged, but
        // nothing opens.
        default: break;
    }
    Analytics::LogEvent("btnRateUs-Click");
}

void UIInteractionsMainMenu::BtnForum_Click() {
    HideSideMenu();
    std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    // Guests, and everyone while the remote switch is off, get the plain forum address with no
    // sign-in.
    if (user->IsAnonymous() || !RemoteConfig::Get_enableForumButtonAutoLogin()) {
        WebView::LaunchURL(Settings::FORUM_URL());
        Analytics::LogEvent("btnForum", "open-anonymous");
        return;
    }
    Analytics::LogEvent("btnForum", "open-non-anonymous");
    rt::Launch([user]() -> rt::Task<> {
        std::optional<std::string> code = co_await user->GetLoginCode();
        // A missing code is no error here: the forum still opens, only without signing the user
        // in.
        WebView::LaunchURL(code ? WebsiteSignInURL(*code, "/ext-forum-sso") : Settings::FORUM_URL());
    }).Detach();
}

// Percent-encodes the code for use in a query: letters, digits and - _ . ~ stay, every other byte
// becomes % and two hex digits, so "a+b/" turns into "a%2Bb%2F". returnTo is appended unchanged
// and must already be fit for a URL, as the fixed paths passed in this class are.
std::string UIInteractionsMainMenu::WebsiteSignInURL(const std::string& code, const std::string& returnTo) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are read as unsigned because a negative value would be outside the range isalnum
    // accepts and would give a negative index into hex.
    for (unsigned char c : code) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped.push_back(static_cast<char>(c));
        } else {
            escaped.push_back('%');
            // The high four bits come first: '+' is 0x2B, so hex[2] and hex[11] give "2B".
            escaped.push_back(hex[c >> 4]);
            escaped.push_back(hex[c & 0xF]);
        }
    }
    return RemoteConfig::Get_websiteURL() + "/signin?code=" + escaped + "&returnTo=" + returnTo + "&permanent=0";
}

// ---- selection helpers ----

namespace {

// Colours the button's "Text" child if it has one and looks for an "Icon" only otherwise, so a
// button with both keeps its icon colour. An icon may be an image or a glyph in a label.
void SetChoiceColor(rt::SceneObject* button, const Settings::Color& c) {
    rt::Color color{c.r, c.g, c.b, c.a};
    if (rt::SceneObject* text = button->Find("Text")) {
        if (auto* label = text->GetComponent<rt::Label>()) label->color = color;
    } else if (rt::SceneObject* icon = button->Find("Icon")) {
        if (auto* image = icon->GetComponent<rt::Image>()) image->color = color;
        else if (auto* label = icon->GetComponent<rt::Label>()) label->color = color;
    }
}

}  // namespace

// Makes the button the only chosen one among its siblings, like a radio group. The choice is
// stored in the "selected" tag, which GetHandicapFenIfSelected reads later, so the tag has to
// change together with the colours.
void UIInteractionsMainMenu::MarkSelectedButton(rt::Button* selectedButton) {
    if (!selectedButton || !selectedButton->GetSceneObject()->Parent()) return;
    for (rt::SceneObject* child : selectedButton->GetSceneObject()->Parent()->Children()) {
        auto* button = child->GetComponent<rt::Button>();
        // Children that are not buttons, such as a caption in the same row, keep their tag and
        // colour.
        if (!button) continue;
        if (button == selectedButton) {
            child->SetTag("selected");
            rt::EventSystem::SetSelectedGameObject(child);
            SetChoiceColor(child, Settings::COLOR_BUTTON_TEXT_SELECTED);
        } else {
            child->SetTag("Untagged");
            SetChoiceColor(child, Settings::COLOR_BUTTON_TEXT_NOT_SELECTED);
        }
    }
}

void UIInteractionsMainMenu::MarkSelectedListItem(rt::Button* selectedListItem) {
    if (!selectedListItem) return;
    rt::SceneObject* row = selectedListItem->GetSceneObject();
    if (rt::SceneObject* parent = row->Parent()) {
        // Only rows carrying the tag are reset, so the other rows are left alone. This must come
        // before the new row is tagged: with the order reversed, the loop would find that row as
        // well and clear its mark.
        for (rt::SceneObject* marked : ChessUtils::FindChildObjectsWithTag(parent, "selected")) {
            marked->SetTag("Untagged");
            if (auto* b = marked->GetComponent<rt::Button>()) b->colors.normalColor = rt::Color::Clear();
        }
    }
    row->SetTag("selected");
    // The mark is made by changing the row's normal colour, so it stays visible when the input
    // focus moves to another control.
    selectedListItem->colors.normalColor = selectedListItem->colors.selectedColor;
}

void UIInteractionsMainMenu::ToggleButtonsInteractability(rt::SceneObject* group, bool interactable) {
    if (!group) return;
    // Only direct children are switched; buttons nested deeper in the group keep their state.
    for (rt::SceneObject* child : group->Children())
        if (auto* b = child->GetComponent<rt::Button>()) b->SetInteractable(interactable);
}

namespace {

// The piece a handicap button removes, from the name of its icon's texture.
PieceTypes HandicapPiece(rt::SceneObject* button, const char* side) {
    std::string name;
    if (rt::SceneObject* icon = button->Find("Icon"))
        if (auto* image = icon->GetComponent<rt::Image>())
            if (image->sprite && image->sprite->texture) name = image->sprite->texture->name;
    constexpr std::pair<const char*, PieceTypes> words[] = {{"pawn", PieceTypes::PAWN},
                                                           {"knight", PieceTypes::KNIGHT},
                                                           {"bishop", PieceTypes::BISHOP},
                                                           {"queen", PieceTypes::QUEEN},
                                                           {"rook", PieceTypes::ROOK}};
    // A word anywhere in the name is enough, but case counts: "w_knight" gives KNIGHT, while
    // "Knight" matches nothing. The first match in table order wins.
    for (auto& [word, piece] : words)
        if (name.find(word) != std::string::npos) return piece;
    // A missing icon or an unknown name is reported with the side and the name, and the pawn is
    // used so that the game can still start.
    Analytics::LogEvent("FIX", std::string("Cannot find ") + side + " handicap piece: " + name);
    return PieceTypes::PAWN;
}

const char* PieceName(PieceTypes p) {
    switch (p) {
        case PieceTypes::PAWN: return "PAWN";
        case PieceTypes::KNIGHT: return "KNIGHT";
        case PieceTypes::BISHOP: return "BISHOP";
        case PieceTypes::ROOK: return "ROOK";
        case PieceTypes::QUEEN: return "QUEEN";
        case PieceTypes::KING: return "KING";
    }
    // Reached only by a value outside the listed pieces; the caller then logs an empty name.
    return "";
}

}  // namespace

std::string UIInteractionsMainMenu::GetHandicapFenIfSelected(rt::SceneObject* whiteHandicapButtons,
                                                             rt::SceneObject* blackHandicapButtons,
                                                             const std::string& originalFen) {
    // Without both groups, or with an empty one, there is no first child to test, so the position
    // stays as it was.
    if (!whiteHandicapButtons || !blackHandicapButtons || whiteHandicapButtons->ChildCount() == 0 ||
        blackHandicapButtons->ChildCount() == 0)
        return originalFen;
    PieceColors removeFrom;
    rt::SceneObject* decidingGroup;
    // The first child of each group stands for no handicap. Both first children selected means no
    // change; white's selected and another of black's chosen removes a black piece. If white's
    // first child is not selected, white's group decides, whatever is chosen in black's.
    if (whiteHandicapButtons->GetChild(0)->CompareTag("selected")) {
        if (blackHandicapButtons->GetChild(0)->CompareTag("selected")) return originalFen;
        removeFrom = PieceColors::BLACK;
        decidingGroup = blackHandicapButtons;
    } else {
        removeFrom = PieceColors::WHITE;
        decidingGroup = whiteHandicapButtons;
    }
    auto chosen = ChessUtils::FindChildObjectsWithTag(decidingGroup, "selected");
    // Covers a group in which nothing has been marked yet: white's first child is then untagged,
    // white's group is searched, and the empty result returns the original position.
    if (chosen.empty()) return originalFen;
    const char* side = removeFrom == PieceColors::WHITE ? "white" : "black";
    PieceTypes piece = HandicapPiece(chosen.front(), side);
    Analytics::LogEvent("handicap", std::string(side) + " " + PieceName(piece));
    return ChessUtils::GetHandicapFen(originalFen, removeFrom, piece);
}
