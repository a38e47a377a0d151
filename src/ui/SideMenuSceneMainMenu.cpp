// The main side menu's rows and their visibility.
#include "ui/SideMenuSceneMainMenu.h"

#include "core/ChessUtils_Text.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "net/User.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Selectable.h"

namespace {

// The scene's handler, when the main menu is loaded.
template <class F>
std::function<void()> OnMenu(F call) {
    // The handler is looked up at the click and not stored, so a row never holds on to a scene
    // that has gone; with no main menu loaded the click does nothing.
    return [call] {
        if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) call(menu);
    };
}

}  // namespace

// The base must run first, as it finds the header button. A menu without the user header has none,
// and then only the rows lead to the profile.
void SideMenuSceneMainMenu::Init() {
    SideMenu::Init();
    if (rt::Button* header = userDetailsParent.Get())
        header->onClick.AddListener(OnMenu([](ISceneMainMenu* m) { m->BtnProfile_Click(); }));
}

// Called from SideMenu::Init once the old rows are cleared. The order of the calls is the order on
// screen. Rows without a label here get their text from SetButtonTranslations, which the base
// calls at the end of Init, so a new row needs an entry in that table as well.
void SideMenuSceneMainMenu::CreateButtons() {
    btnLogin = AddButton("Btn Login", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnLogin_Click(); }));
    btnProfile = AddButton("Btn Profile", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnProfile_Click(); }));
    btnStatistics = AddButton("Btn Statistics", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnStatistics_Click(); }));
    btnMyGames = AddButton("Btn My Games", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnMyGames_Click(); }));
    btnLeaderBoard =
        AddButton("Btn Leaderboard", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnLeaderBoard_Click(); }));
    btnFriends = AddButton("Btn Friends", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnFriends_Click(); }));
    btnLinkGuestAccount = AddButton("Btn Link Guest Account", std::nullopt,
                                    OnMenu([](ISceneMainMenu* m) { m->BtnLinkGuestAccount_Click(); }));
    AddSeparator();
    btnSettings = AddButton("Btn Settings", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnSettings_Click(); }));
    btnInviteAFriend =
        AddButton("Btn Invite Friend", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnInviteAFriend_Click(); }));
    btnRateUs = AddButton("Btn Rate Us", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnRateUs_Click(); }));
    btnForum = AddButton("Btn Forum", std::nullopt, OnMenu([](ISceneMainMenu* m) { m->BtnForum_Click(); }));
    AddSeparator();
    // The selector is a template that builds itself under the parent; it is left out when none is
    // set.
    if (Game::prefabLanguageSelector && buttonsParent) Game::prefabLanguageSelector(buttonsParent.Get());
    // Developer rows exist only when developer mode was on when the menu was built.
    if (!Game::IsDeveloperMode()) return;
    // Each testing row carries its own type, copied into the callback; the stop row takes the same
    // path with NONE.
    auto automation = [](AUTOMATION_TESTING_TYPE type) {
        return OnMenu([type](ISceneMainMenu* m) { m->SetAutomationTestingType(type); });
    };
    // The testing rows have fixed English labels and do not take part in the translations.
    btnStartAutomationTestingAIvsAI =
        AddButton("Btn Testing: ai vs ai", "TESTING: AI VS AI", automation(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER));
    btnStartAutomationTestingHost =
        AddButton("Btn Testing: host", "TESTING: HOST", automation(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_HOST));
    btnStartAutomationTestingGuest = AddButton("Btn Testing: guest", "TESTING: GUEST",
                                               automation(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_GUEST));
    btnStartAutomationTestingRandom =
        AddButton("Btn Testing: random", "TESTING: RANDOM", automation(AUTOMATION_TESTING_TYPE::COMPUTER_RANDOM));
    btnStopAutomationTesting = AddButton("Btn Testing: stop", "TESTING: STOP", automation(AUTOMATION_TESTING_TYPE::NONE));
    rt::Handle<SideMenuSceneMainMenu> h(this);
    // Not made with OnMenu, because the handler also needs the row's button. That handle is filled
    // only after AddButton returns, so the callback reads it through the menu at the click instead
    // of capturing it.
    btnToggleRemoteConfigURL = AddButton("Btn Toggle Remote Config URL", std::nullopt, [h] {
        if (!h) return;
        if (ISceneMainMenu* m = SceneHandler::GetSceneMainMenu()) m->ToggleRemoteConfigURL(h->btnToggleRemoteConfigURL.Get());
    });
    SetTRCButtonLabel(btnToggleRemoteConfigURL.Get());
}

// Runs at the end of Init and on each language change. It finishes with UpdateProfileData because
// the guest name in the header is a translated text too.
void SideMenuSceneMainMenu::SetButtonTranslations() {
    struct Row {
        rt::Handle<rt::Button>& button;
        const char* key;
        const char* english;
    };
    const Row rows[] = {
        {btnLogin, "sideMenu.btnLogin.label", "LOGIN"},
        {btnProfile, "sideMenu.btnProfile.label", "PROFILE"},
        {btnStatistics, "sideMenu.btnStatistics.label", "MY STATS"},
        {btnMyGames, "sideMenu.btnMyGames.label", "MY GAMES"},
        {btnLeaderBoard, "sideMenu.btnLeaderBoard.label", "LEADERBOARD"},
        {btnFriends, "sideMenu.btnFriends.label", "FRIENDS"},
        {btnLinkGuestAccount, "sideMenu.btnLinkGuestAccount.label", "LINK MY GUEST ACCOUNT"},
        {btnSettings, "sideMenu.btnSettings.label", "SETTINGS"},
        {btnInviteAFriend, "sideMenu.btnInviteAFriend.label", "INVITE A FRIEND"},
        {btnRateUs, "sideMenu.btnRateUs.label", "RATE US"},
        {btnForum, "sideMenu.btnForum.label", "FORUM"},
    };
    // The English text is passed along as the default for the key. A row that could not be made
    // has an empty handle, which SetButtonLabel ignores.
    for (const Row& r : rows) SetButtonLabel(r.button.Get(), ChessUtils::GetLocalizedString(r.key, r.english));
    UpdateProfileData();
}

// The label names the source a switch would lead to, not the one in use: while the prod JSON is
// used it reads "USE DEV". Without developer mode there is no such row, and the null button is
// ignored.
void SideMenuSceneMainMenu::SetTRCButtonLabel(rt::Button* button) {
    if (!button) return;
    SetButtonLabel(button, RemoteConfig::GetUsesProdJSON() ? "REMOTE CONFIG: USE DEV" : "REMOTE CONFIG: USE PROD");
}

// The source in use may have changed since the row was built, so its label is renewed before each
// showing.
void SideMenuSceneMainMenu::Open() {
    SetTRCButtonLabel(btnToggleRemoteConfigURL.Get());
    SideMenu::Open();
}

// The base may leave early when there is no header, but the rows below are still updated. With no
// user, or an anonymous one, login shows and profile is hidden; a registered user gets the
// reverse. The link row depends on CanLinkGuestAccount alone and is hidden without a user.
void SideMenuSceneMainMenu::UpdateProfileData() {
    SideMenu::UpdateProfileData();
    std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    const bool registered = user && user->IsLoggedIn() && !user->IsAnonymous();
    if (rt::Button* b = btnLogin.Get()) b->GetSceneObject()->SetActive(!registered);
    if (rt::Button* b = btnProfile.Get()) b->GetSceneObject()->SetActive(registered);
    if (rt::Button* b = btnLinkGuestAccount.Get()) b->GetSceneObject()->SetActive(user && user->CanLinkGuestAccount());
}
