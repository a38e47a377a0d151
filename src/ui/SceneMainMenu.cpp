// The main-menu scene's controller: start sequence, orientation, focus, input actions, remote
// configuration, curtain and teardown.
#include "ui/SceneMainMenu.h"
#include "dialogs/LeaderBoardDialog.h"
#include "dialogs/MyGamesDialog.h"
#include "dialogs/FriendsDialog.h"
#include "dialogs/SavedGamesDialog.h"

#include "core/Animations.h"
#include "core/ChessUtils_Scene.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "platform/ChromeCast.h"
#include "runtime/Debug.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "core/MainMenuSteps.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "platform/Ads.h"
#include "runtime/Async.h"
#include "core/EnvironmentAudio.h"
#include "ui/ContextMenu.h"
#include "ui/DebugOverlay.h"
#include "ui/Dialog.h"
#include "ui/FocusHighlight.h"
#include "ui/InputDialog.h"
#include "ui/LanguageSelector.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/SideMenuSettings.h"
#include "ui/MessageDialog.h"
#include "ui/Snackbar.h"
#include "ui/MainMenuDialogs.h"
#include "dialogs/JoinGameDialog.h"
#include "dialogs/HostGameDialog.h"
#include "dialogs/TermsDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "ui/PagePlayVSComputer.h"
#include "ui/PVPSingleScreenDialog.h"
#include "ui/PlayOnlineDialog.h"
#include "ui/PlayOnlineSettingsDialog.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>
#include <thread>

// The layout members kept once per orientation as portrait_/landscape_ fields, listed once for
// both directions of the copy.
#define MM_LAYOUT_FIELDS(X) \
    X(btnBack) \
    X(btnSideMenu) \
    X(fullscreenOverlay) \
    X(pageMain) \
    X(pageMainBtnPlayWithAComputer) \
    X(pageMainBtnPlayWithAFriend) \
    X(pageMainBtnDailyPuzzles) \
    X(pageMainBtnPlayOnline) \
    X(pageMainBtnPlayOnlineSettings) \
    X(pagePlayWithAComputer) \
    X(pagePlayWithAFriend) \
    X(pagePlayWithAFriendBtnHostGame) \
    X(pagePlayWithAFriendBtnJoinGame) \
    X(pagePlayWithAFriendBtnPlayOnTheSameScreen) \
    X(pageDailyPuzzles) \
    X(pageDailyPuzzlesSelectedLevelSlider) \
    X(pageDailyPuzzlesSelectedLevelLabel) \
    X(pageDailyPuzzlesSelectedLevelDescriptionLabel) \
    X(pageDailyPuzzlesBtnPlay) \
    X(pvpSingleScreenDialog)


namespace {

// Kept at file scope and not in the component, so the count carries on when the menu scene is left
// and built again. Start() adds one each time.
int cntStarts = 0;

// Does nothing for a null object or one without a CanvasGroup, so callers may pass the result of
// Get() unchecked.
void SetAlpha(rt::SceneObject* object, float alpha) {
    if (auto* group = object ? object->GetComponent<rt::CanvasGroup>() : nullptr) group->alpha = alpha;
}

}  // namespace

int SceneMainMenu::CntStarts() { return cntStarts; }

// Builds both layouts under one root and stores each in two places: the widgets listed in
// MM_LAYOUT_FIELDS go to the portrait_/landscape_ fields, and the whole Layout goes to
// dialogsPortrait or dialogsLandscape, where the dialogs and side menus are read. Nothing is wired
// here; Start() initialises the parts and adds the listeners.
SceneMainMenu* SceneMainMenu::BuildScene() {
    rt::SceneObject* root = rt::SceneObject::Create("SceneMainMenu");
    auto* scene = root->AddComponent<SceneMainMenu>();
    Layout portrait = BuildLayout(root, Game::DeviceOrientation::Portrait);
    Layout landscape = BuildLayout(root, Game::DeviceOrientation::Landscape);
    for (auto [layout, landscapeCopy] : {std::pair{&portrait, false}, std::pair{&landscape, true}}) {
        const Layout& l = *layout;
// The conditional yields the target field itself, so one body fills both sets. For btnBack and the
// landscape layout it assigns scene->landscape_btnBack = l.btnBack. It compiles only while the two
// fields of a pair have the same type.
#define MM_FIELD(name) (landscapeCopy ? scene->landscape_##name : scene->portrait_##name) = l.name;
        MM_LAYOUT_FIELDS(MM_FIELD)
#undef MM_FIELD
        FocusHighlight::Create(l.root.Get());
        (landscapeCopy ? scene->dialogsLandscape : scene->dialogsPortrait) = l;
    }
    scene->uiLayerPortraitRoot = portrait.root;
    scene->uiLayerLandscapeRoot = landscape.root;
    EnvironmentAudio::AddToScene();
    // The start keeps the overlay only in developer mode, where it then outlives the scene.
    CreateDebugOverlayIfNone();
    // Until the start sequence decides, the layout that fits the screen shows, covered.
    bool wide = rt::Screen::IsLandscape();
    // One root is active at a time. The choice here goes by the shape of the screen; Start() makes
    // it again through OnDeviceOrientationChanged(), which goes by Game::GetDeviceOrientation().
    portrait.root->SetActive(!wide);
    landscape.root->SetActive(wide);
    return scene;
}

// Puts a Layout together by value from the two places BuildScene() filled. Its handles name the
// live widgets, so calls through them take effect, but assigning to a field of the result changes
// nothing in the scene.
SceneMainMenu::Layout SceneMainMenu::Copy(bool landscape) const {
    Layout l;
    l.root = landscape ? uiLayerLandscapeRoot : uiLayerPortraitRoot;
#define MM_FIELD(name) l.name = landscape ? landscape_##name : portrait_##name;
    MM_LAYOUT_FIELDS(MM_FIELD)
#undef MM_FIELD
    const Layout& dialogs = landscape ? dialogsLandscape : dialogsPortrait;
    // Listed by hand: a dialog added to Layout but neither here nor in MM_LAYOUT_FIELDS would be
    // set in dialogsPortrait and yet come out empty from Copy().
    l.sideMenu = dialogs.sideMenu;
    l.sideMenuSettings = dialogs.sideMenuSettings;
    l.contextMenu = dialogs.contextMenu;
    l.inputDialog = dialogs.inputDialog;
    l.playOnlineDialog = dialogs.playOnlineDialog;
    l.playOnlineSettingsDialog = dialogs.playOnlineSettingsDialog;
    l.snackbar = dialogs.snackbar;
    l.joinGameDialog = dialogs.joinGameDialog;
    l.hostGameDialog = dialogs.hostGameDialog;
    l.termsDialog = dialogs.termsDialog;
    l.loginDialog = dialogs.loginDialog;
    l.profileDialog = dialogs.profileDialog;
    l.leaderBoardDialog = dialogs.leaderBoardDialog;
    l.myGamesDialog = dialogs.myGamesDialog;
    l.savedGamesDialog = dialogs.savedGamesDialog;
    l.friendsDialog = dialogs.friendsDialog;
    return l;
}

// Asked anew on each call and not cached, so Current() and Other() change places when the device
// turns. A Layout kept across a wait may therefore name the wrong one.
bool SceneMainMenu::IsLandscape() const {
    return Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
}
SceneMainMenu::Layout SceneMainMenu::Current() const { return Copy(IsLandscape()); }
SceneMainMenu::Layout SceneMainMenu::Other() const { return Copy(!IsLandscape()); }

// ---- start and teardown ----

void SceneMainMenu::Start() {
    rt::Debug::Log("MM:Start()");
    ++cntStarts;
    // Has to be set early: OnRemoteConfigsFetched(), RefreshPlayOnlineSubtitle() and
    // RemoveTheCurtain(), all reached from this method, work on instance and return at once while
    // it is null.
    instance = this;
    SceneHandler::SetSceneMainMenu(this, this);
    Dialog::ResetShownDialogs();
    // Read before Game::Init() runs below. It later decides between first-start work (loading an
    // ad, asking for push permission) and the work of a return to the menu (refreshing the
    // profile, showing an ad).
    const bool firstStart = !Game::initialized;
    // The builders are handed over before Game::Init() and the side menus' Init(), so they are in
    // place when those run.
    Game::prefabSideMenuButton = &SideMenu::BuildRow;
    Game::prefabSideMenuSeparator = &SideMenu::BuildSeparator;
    Game::prefabLanguageSelector = &LanguageSelector::Build;
    rt::Screen::SetSleepTimeout(rt::SleepTimeout::SYSTEM_SETTING);
    // Takes whichever thread runs Start() as the main one, so Start() must not be called from a
    // worker.
    Game::mainThread = std::this_thread::get_id();
    Game::Init();

    rt::Handle<SceneMainMenu> self(this);
    // A player with 5 lifetime games gets no ads yet, one with 6 does. The initialized test keeps
    // a return to the menu from initialising them again.
    if (Game::areAdsSupportedOnThisPlatform && !Ads::initialized && Game::cntGamesPlayedLifetime > 5) Ads::Init();
    const bool vr = Game::IsVRPlatform();
    for (Layout* l : {&dialogsPortrait, &dialogsLandscape}) {
        // On VR the loop ends after the portrait copy; the same split is repeated for the dialogs
        // and for the listeners.
        if (l == &dialogsLandscape && vr) break;
        if (l->sideMenu) l->sideMenu->Init();
        if (l->sideMenuSettings) l->sideMenuSettings->Init();
    }
    // Not awaited: the start goes on with the values RemoteConfig holds at this moment, and the
    // direct call of OnRemoteConfigsFetched() below applies those.
    RemoteConfig::FetchConfigs().Detach();

    OnDeviceOrientationChanged();
    Game::ToggleScreenAutoRotation();
    // Both overlays are made opaque, not just the visible one, so turning the device during the
    // start brings up a layout that is covered as well.
    for (bool landscape : {false, true}) {
        Layout l = Copy(landscape);
        if (l.fullscreenOverlay) {
            l.fullscreenOverlay->SetActive(true);
            SetAlpha(l.fullscreenOverlay.Get(), 1);
        }
    }
    InitPageStates();
    for (Layout* l : {&dialogsPortrait, &dialogsLandscape})
        if (l->sideMenu)
            if (rt::Button* link = l->sideMenu->btnLinkGuestAccount.Get()) link->GetSceneObject()->SetActive(false);
    // Comes after the SYSTEM_SETTING call above, so in developer mode this setting is the one that
    // stands.
    if (Game::IsDeveloperMode()) rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
    const Game::Platform platform = Game::GetPlatform();
    const bool rateUs = platform == Game::Platform::ANDROID_MOBILE || platform == Game::Platform::IOS ||
                        platform == Game::Platform::HUAWEI_MOBILE;
    for (Layout* l : {&dialogsPortrait, &dialogsLandscape}) {
        if (!l->sideMenu) continue;
        if (rt::Button* b = l->sideMenu->btnRateUs.Get()) b->GetSceneObject()->SetActive(rateUs);
        if (rt::Button* b = l->sideMenu->btnStatistics.Get()) b->GetSceneObject()->SetActive(Game::DeviceHasWebBrowser());
    }

    // The portrait copies, then the landscape ones (none of them on VR).
    if (dialogsPortrait.snackbar) dialogsPortrait.snackbar->Init();
    if (portrait_pagePlayWithAComputer) portrait_pagePlayWithAComputer->Init();
    if (dialogsPortrait.contextMenu) dialogsPortrait.contextMenu->Init();
    if (dialogsPortrait.inputDialog) dialogsPortrait.inputDialog->Init();
    if (portrait_pvpSingleScreenDialog) portrait_pvpSingleScreenDialog->Init();
    if (dialogsPortrait.joinGameDialog) dialogsPortrait.joinGameDialog->Init();
    if (dialogsPortrait.hostGameDialog) dialogsPortrait.hostGameDialog->Init();
    if (dialogsPortrait.termsDialog) dialogsPortrait.termsDialog->Init();
    if (dialogsPortrait.loginDialog) dialogsPortrait.loginDialog->Init();
    if (dialogsPortrait.profileDialog) dialogsPortrait.profileDialog->Init();
    if (dialogsPortrait.playOnlineDialog) dialogsPortrait.playOnlineDialog->Init();
    if (dialogsPortrait.playOnlineSettingsDialog) dialogsPortrait.playOnlineSettingsDialog->Init();
    // Static and not tied to a copy of the dialog, so it is called once per Start(), outside the
    // VR test.
    PlayOnlineDialog::RegisterHooks();
    if (dialogsPortrait.leaderBoardDialog) dialogsPortrait.leaderBoardDialog->Init();
    if (dialogsPortrait.myGamesDialog) dialogsPortrait.myGamesDialog->Init();
    if (dialogsPortrait.savedGamesDialog) dialogsPortrait.savedGamesDialog->Init();
    if (dialogsPortrait.friendsDialog) dialogsPortrait.friendsDialog->Init();
    if (!vr) {
        if (dialogsLandscape.playOnlineDialog) dialogsLandscape.playOnlineDialog->Init();
        if (dialogsLandscape.playOnlineSettingsDialog) dialogsLandscape.playOnlineSettingsDialog->Init();
        if (dialogsLandscape.inputDialog) dialogsLandscape.inputDialog->Init();
        if (landscape_pvpSingleScreenDialog) landscape_pvpSingleScreenDialog->Init();
        if (dialogsLandscape.joinGameDialog) dialogsLandscape.joinGameDialog->Init();
        if (dialogsLandscape.hostGameDialog) dialogsLandscape.hostGameDialog->Init();
        if (dialogsLandscape.termsDialog) dialogsLandscape.termsDialog->Init();
        if (dialogsLandscape.loginDialog) dialogsLandscape.loginDialog->Init();
        if (dialogsLandscape.profileDialog) dialogsLandscape.profileDialog->Init();
        if (dialogsLandscape.leaderBoardDialog) dialogsLandscape.leaderBoardDialog->Init();
        if (dialogsLandscape.myGamesDialog) dialogsLandscape.myGamesDialog->Init();
        if (dialogsLandscape.savedGamesDialog) dialogsLandscape.savedGamesDialog->Init();
        if (dialogsLandscape.friendsDialog) dialogsLandscape.friendsDialog->Init();
        if (dialogsLandscape.contextMenu) dialogsLandscape.contextMenu->Init();
        if (landscape_pagePlayWithAComputer) landscape_pagePlayWithAComputer->Init();
        if (dialogsLandscape.snackbar) dialogsLandscape.snackbar->Init();
    }
    MessageDialog::Init(MessageDialog::DefaultTemplate(), uiLayerPortraitRoot.Get(), uiLayerLandscapeRoot.Get());
    // Must come before OnRemoteConfigsFetched(), which ends by raising the timer event. The
    // subtitle's subscription is made in here, so in the other order that raise would pass it by
    // and the subtitle would keep its old text.
    AddEventListeners();
    OnRemoteConfigsFetched();
    for (bool landscape : {false, true}) {
        // A stored level of 0 would start a puzzle at its final, mated position.
        if (auto slider = Copy(landscape).pageDailyPuzzlesSelectedLevelSlider) {
            slider->SetMinValue(1);
            slider->SetMaxValue(Settings::MAX_PUZZLE_LEVEL);
        }
    }
    // With true, a default item is selected only if an arrow key has been used, so players on
    // touch or mouse see no selection. The pages must have their start state by now, because the
    // choice depends on which one is active.
    SetFocusedItem(true);
    Game::ClearNetworkConnectionProblems();

    if (firstStart) {
        Ads::LoadEndGameAd();
        // Detached and without captures, so it can run on after this scene has gone. The request
        // itself is made on a worker and does not hold up the menu.
        rt::Launch([]() -> rt::Task<> {
            co_await rt::Delay(1000);
            co_await rt::RunOnWorker([] { PushNotifications::RequestPushNotificationsPermission(); });
        }).Detach();
    } else {
        std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
        // There may be no user at all, and one who is not logged in is skipped. The refresh is not
        // awaited either.
        if (user && user->IsLoggedIn()) user->RefreshProfileDataFromServer().Detach();
        Ads::ShowEndGameAd();
    }

    if (rt::SceneObject* debug = rt::SceneObject::FindByName("Debug"); debug && !Game::IsDeveloperMode())
        rt::SceneObject::Destroy(debug);
    ChromeCast::SendCastMessage("{\"type\": \"loadScene\", \"scene\": \"mainMenu\" }");

    if (firstStart) {
        // Rewrites the subtitle once the strings are there; ends with the scene.
        StartRoutine(rt::Routines::When([] { return rt::Localization::IsReady(); }, [self] {
            // The handle is tested because StartRoutine() needs a live component. The raise then
            // reaches RefreshPlayOnlineSubtitle() through the subscription, which looks the text
            // up again.
            if (!self) return;
            self->StartRoutine(ChessUtils::ExecuteAfterTime(2.0f, [] {
                PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().Raise();
            }));
        }));
    }

    // Kept for the end, so the steps above happen under the cover. AfterCurtainRemoved() runs when
    // the fade is over, not when this call returns.
    RemoveTheCurtain([] { MainMenuDialogs::AfterCurtainRemoved(); });
}

// Puts both layouts on the main page, so they agree if the device turns. Active state and alpha
// are set as a pair: the main page is active at 1, the other pages are inactive at 0.
// SetFocusedItem() relies on the active states to tell which page is shown.
void SceneMainMenu::InitPageStates() {
    for (bool landscape : {false, true}) {
        Layout l = Copy(landscape);
        if (l.btnBack) {
            // Stays visible but cannot be pressed, since the main page has nothing to go back to.
            l.btnBack->GetSceneObject()->SetActive(true);
            l.btnBack->SetInteractable(false);
        }
        if (l.pageMain) {
            l.pageMain->SetActive(true);
            SetAlpha(l.pageMain.Get(), 1);
        }
        if (l.pagePlayWithAComputer) {
            l.pagePlayWithAComputer->GetSceneObject()->SetActive(false);
            SetAlpha(l.pagePlayWithAComputer->GetSceneObject(), 0);
        }
        for (auto& page : {l.pagePlayWithAFriend, l.pageDailyPuzzles}) {
            if (!page) continue;
            SetAlpha(page.Get(), 0);
            page->SetActive(false);
        }
    }
}

// Gives both copies of a button the same static handler, so a handler is not told which
// orientation was clicked. Listeners are added without clearing earlier ones: a second call on the
// same scene would make one click act twice.
void SceneMainMenu::AddEventListeners() {
    using UI = UIInteractionsMainMenu;
    for (bool landscape : {false, true}) {
        if (landscape && Game::IsVRPlatform()) break;
        Layout l = Copy(landscape);
        // Takes a plain function pointer, so only static or free functions fit. An empty handle is
        // skipped, which lets a layout go without one of the buttons.
        auto wire = [](const rt::Handle<rt::Button>& button, void (*handler)()) {
            if (button) button->onClick.AddListener([handler] { handler(); });
        };
        wire(l.pageMainBtnPlayWithAComputer, &UI::MainMenu_BtnPlayWithAComputer_Click);
        wire(l.pageMainBtnPlayWithAFriend, &UI::MainMenu_BtnPlayWithAFriend_Click);
        wire(l.pageMainBtnDailyPuzzles, &UI::MainMenu_BtnDailyPuzzles_Click);
        wire(l.pageMainBtnPlayOnline, &PlayOnlineDialog::StartLookingForOnlineGames);
        wire(l.pageMainBtnPlayOnlineSettings, &UI::MainMenu_BtnPlayOnlineSettings_Click);
        wire(l.btnBack, &UI::BtnBack_Click);
        wire(l.btnSideMenu, &UI::BtnMenu_OnClick);
        wire(l.pagePlayWithAFriendBtnHostGame, &UI::PlayWithAFriend_BtnHostGame_Click);
        wire(l.pagePlayWithAFriendBtnJoinGame, &UI::PlayWithAFriend_BtnJoinGame_Click);
        wire(l.pagePlayWithAFriendBtnPlayOnTheSameScreen, &UI::PlayWithAFriend_BtnPlayOnTheSameScreen_Click);
        wire(l.pageDailyPuzzlesBtnPlay, &UI::PageDailyPuzzles_BtnPlay_Click);
        // The slider reports a float and the cast drops the fraction, so 7.9 gives level 7.
        if (l.pageDailyPuzzlesSelectedLevelSlider)
            l.pageDailyPuzzlesSelectedLevelSlider->onValueChanged.AddListener(
                [](float value) { UI::PageDailyPuzzles_LevelSlider_ChangeValue(static_cast<int>(value)); });
    }
    // Tied to this component, so a later entry never adds a second refresh.
    KeepSubscription(PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().Subscribe(
        [] { RefreshPlayOnlineSubtitle(); }));
}

// The curtain fades are animations too, so their progress and their callbacks hang on this call.
void SceneMainMenu::Update() { Animations::OnFrame(); }

// Animations are cancelled first, as their targets go with the scene. The two registrations are
// cleared only if they still name this object: if the next menu has started before this one is
// destroyed, clearing them blindly would unregister the new one.
void SceneMainMenu::OnDestroy() {
    rt::Debug::Log("MM:Destroy()");
    Animations::CancelAll();
    Dialog::ResetShownDialogs();
    if (instance == this) instance = nullptr;
    if (SceneHandler::GetSceneMainMenu() == this) SceneHandler::SetSceneMainMenu(nullptr, nullptr);
}

// ---- remote configuration ----

void SceneMainMenu::OnRemoteConfigsFetched() {
    // Static, so it goes through instance and does nothing when no menu is alive. It may run again
    // at any time during the scene, because it sets values outright instead of adding to them.
    SceneMainMenu* scene = instance;
    if (!scene) return;
    const bool randomGames = RemoteConfig::Get_enableRandomGames();
    if (scene->portrait_pageMain) {
        rt::SceneObject* page = scene->portrait_pageMain.Get();
        if (auto* column = page->GetComponent<rt::VerticalLayoutGroup>()) {
            // With random games on, the last two paddings add up to 120 + 200 = 320 instead of 300
            // + 400 = 700, which leaves 380 more for the buttons shown in that case.
            column->padding = randomGames ? rt::RectOffset{0, 0, 120, 200} : rt::RectOffset{0, 0, 300, 400};
            column->spacing = 0;
        }
        if (auto* row = page->GetComponent<rt::HorizontalLayoutGroup>()) {
            row->padding = randomGames ? rt::RectOffset{0, 0, 0, 0} : rt::RectOffset{50, 50, 0, 0};
            row->spacing = randomGames ? 0 : 50;
        }
    }
    std::vector<int> options = RemoteConfig::Get_randomGamesEnabledTimerOptions();
    // The key is the same text as PlayOnlineSettingsDialog::PREF_KEY and must stay so, or a pick
    // in the dialog would not be seen here.
    int stored = rt::PlayerPrefs::GetInt("randomGames_lastSelectedTimerMinutes",
                                         Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES);
    if (std::find(options.begin(), options.end(), stored) == options.end()) {
        // The default may not be offered: the first offered option takes its place.
        rt::PlayerPrefs::SetInt("randomGames_lastSelectedTimerMinutes",
                                options.empty() ? Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES : options.front());
    }
    for (bool landscape : {false, true}) {
        Layout l = scene->Copy(landscape);
        // Both layouts are updated, the hidden one included. The settings button needs a real
        // choice, so a list with one option or none hides it.
        if (l.pageMainBtnPlayOnline) l.pageMainBtnPlayOnline->GetSceneObject()->SetActive(randomGames);
        if (l.pageMainBtnPlayOnlineSettings)
            l.pageMainBtnPlayOnlineSettings->GetSceneObject()->SetActive(options.size() > 1);
        // The group that holds both takes no room once both are hidden.
        if (l.pageMainBtnPlayOnline) {
            rt::SceneObject* group = l.pageMainBtnPlayOnline->GetSceneObject()->Parent();
            // The parent is compared with the page because a button may sit directly in it; hiding
            // the parent would then take the whole main page away.
            if (group && group != l.pageMain.Get()) group->SetActive(randomGames || options.size() > 1);
        }
    }
    MainMenuDialogs::ApplyRemoteConfigToSideMenus();
    // Raised after the stored minutes have been corrected, so the subtitle shows the corrected
    // value.
    PlayOnlineSettingsDialog::onSelectedTimerMinutesChanged().Raise();
}

void SceneMainMenu::RefreshPlayOnlineSubtitle() {
    SceneMainMenu* scene = instance;
    if (!scene) return;
    // Takes the minutes from the preference and not from the event, which carries no value.
    // Whoever raises the event has to store first.
    int minutes = rt::PlayerPrefs::GetInt("randomGames_lastSelectedTimerMinutes",
                                          Settings::RANDOM_GAMES_DEFAULT_TIMER_MINUTES);
    // If the string is not found, the given fallback is used, so 10 minutes read as "10 min".
    std::string text = ChessUtils::GetLocalizedString("common.gameConfig.timer.minutesPerPlayer", "{0} min", {minutes});
    for (bool landscape : {false, true}) {
        auto button = scene->Copy(landscape).pageMainBtnPlayOnline;
        if (!button) continue;
        // The path must match the object names given when the button was built. If a part of it is
        // not found, the label silently keeps its text.
        if (rt::SceneObject* title = button->GetSceneObject()->Find("Container/Title Background Bottom/Title"))
            if (auto* label = title->GetComponent<rt::Label>()) label->SetText(text);
    }
}

// ---- scene operations ----

void SceneMainMenu::OnDeviceOrientationChanged() {
    bool landscape = IsLandscape();
    rt::SceneObject* hidden = landscape ? uiLayerPortraitRoot.Get() : uiLayerLandscapeRoot.Get();
    // Read before the roots are switched, because deactivating a layout may itself clear the
    // selection and the fact that it was in there would be lost.
    rt::SceneObject* before = rt::EventSystem::currentSelectedGameObject();
    const bool selectionWasHidden = before && hidden && before->IsChildOf(hidden);
    if (uiLayerLandscapeRoot) uiLayerLandscapeRoot->SetActive(landscape);
    if (uiLayerPortraitRoot) uiLayerPortraitRoot->SetActive(!landscape);
    // A selection left in the hidden layout counts as none: the shown one gets its default.
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    // Covers both outcomes of the switch: the selection was in the layout now hidden, or it still
    // is. It is emptied first, because SetFocusedItem(true) selects nothing if no arrow key has
    // been used, and the hidden item would otherwise stay selected.
    if (selectionWasHidden || (selected && hidden && selected->IsChildOf(hidden))) {
        rt::EventSystem::SetSelectedGameObject(nullptr);
        SetFocusedItem(true);
    }
}

// Passing false sets the focus whether or not an arrow key was used. An open dialog comes before
// the pages. Among the pages the first active one in this order wins, so while two are active, as
// in a change of page, the main page takes the focus.
void SceneMainMenu::SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) {
    if (ignoreIfArrowKeyHasntBeenPressed && !Game::arrowKeyPressed) return;
    if (MainMenuDialogs::FocusTopDialog()) return;
    Layout l = Current();
    auto select = [](const rt::Handle<rt::Button>& b) {
        if (b) rt::EventSystem::SetSelectedGameObject(b->GetSceneObject());
    };
    if (l.pageMain && l.pageMain->ActiveInHierarchy()) select(l.pageMainBtnPlayWithAComputer);
    else if (l.pagePlayWithAComputer && l.pagePlayWithAComputer->GetSceneObject()->ActiveInHierarchy())
        l.pagePlayWithAComputer->FocusOnDefaultButton();
    else if (l.pagePlayWithAFriend && l.pagePlayWithAFriend->ActiveInHierarchy())
        select(l.pagePlayWithAFriendBtnHostGame);
    else if (l.pageDailyPuzzles && l.pageDailyPuzzles->ActiveInHierarchy()) select(l.pageDailyPuzzlesBtnPlay);
}

void SceneMainMenu::OnInputActionSubmit_Performed(const rt::CallbackContext&) {
    // While a dialog is up, submit must not start a game on the page beneath it.
    if (MainMenuDialogs::IsAnyDialogShown()) return;
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    if (!selected) return;
    Layout current = Current();
    // A slider has no click of its own, so submitting on a level slider presses the Play button of
    // its page. Both layouts are searched for the selected slider, but the click goes to the
    // current layout's button. With anything else selected the loop ends without effect.
    for (bool landscape : {false, true}) {
        Layout l = Copy(landscape);
        rt::Slider* pvc = l.pagePlayWithAComputer ? l.pagePlayWithAComputer->GetLevelSlider() : nullptr;
        if (pvc && pvc->GetSceneObject() == selected) {
            if (current.pagePlayWithAComputer)
                if (rt::Button* play = current.pagePlayWithAComputer->GetBtnPlay()) play->RaiseClick();
            return;
        }
        if (l.pageDailyPuzzlesSelectedLevelSlider &&
            l.pageDailyPuzzlesSelectedLevelSlider->GetSceneObject() == selected) {
            if (current.pageDailyPuzzlesBtnPlay) current.pageDailyPuzzlesBtnPlay->RaiseClick();
            return;
        }
    }
}

void SceneMainMenu::OnInputActionCancel_Performed(const rt::CallbackContext&) {
    // Both copies carry the same handler, and on VR only the portrait one is wired, so the
    // portrait button serves for either orientation.
    if (portrait_btnBack) portrait_btnBack->RaiseClick();
}

void SceneMainMenu::OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) {
    // The press only moves the selection; its release tells the row that it has the focus.
    if (ctx.pressed) return;
    MainMenuDialogs::OnListRowFocused(rt::EventSystem::currentSelectedGameObject());
}

void SceneMainMenu::UpdateNetworkConnectionErrorMessage(
    const std::set<Game::NetworkConnectionProblems>& currentNetworkConnectionProblems) {
    // Tested before the hosting and searching state, so a banner shown during a search is taken
    // down even if the search has ended by the time the connection is back.
    if (currentNetworkConnectionProblems.empty()) {
        MainMenuDialogs::HideBanner();
        return;
    }
    if (!MainMenuDialogs::IsHostedGameAwaitingJoin() && !PlayOnlineDialog::IsLookingForOnlineGames()) {
        // In the menu a connection problem matters only while hosting or searching.
        Game::ClearNetworkConnectionProblems();
        return;
    }
    MainMenuDialogs::ShowBanner(ChessUtils::GetLocalizedString("message.connectionLost.we", "Connection lost, trying to reconnect..."));
}

// Switches a page through its CanvasGroup, so the single buttons keep their own interactable
// flags. Both layouts are switched, so turning the device does not bring up a page in the other
// state. Passing true enables btnBack as well, so a caller that wants it off must set that
// afterwards.
void SceneMainMenu::MakePageInteractable(bool interactable) {
    for (bool landscape : {false, true}) {
        Layout l = Copy(landscape);
        for (auto& b : {l.btnBack, l.btnSideMenu})
            if (b) b->SetInteractable(interactable);
        rt::SceneObject* pages[] = {l.pageMain.Get(),
                                    l.pagePlayWithAComputer ? l.pagePlayWithAComputer->GetSceneObject() : nullptr,
                                    l.pagePlayWithAFriend.Get(), l.pageDailyPuzzles.Get()};
        for (rt::SceneObject* page : pages)
            if (auto* group = page ? page->GetComponent<rt::CanvasGroup>() : nullptr) group->interactable = interactable;
    }
}

// ---- curtain ----

void SceneMainMenu::DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) {
    // Fades the current overlay in and then calls back, typically to leave the scene behind it.
    // Without a scene or an overlay it returns without running the callback, so the caller must
    // not count on it in that case.
    SceneMainMenu* scene = instance;
    if (!scene) return;
    Layout current = scene->Current();
    if (!current.fullscreenOverlay) return;
    // Made transparent before it is activated, so an overlay left opaque does not flash up for a
    // frame.
    SetAlpha(current.fullscreenOverlay.Get(), 0);
    current.fullscreenOverlay->SetActive(true);
    Animations::AnimateObject(
        current.fullscreenOverlay.Get(), 1, Animations::Property::ALPHA, Settings::SCENE_TRANSITION_SPEED,
        [callback = std::move(onTransitionReadyCallback)] {
            // Looked up again, since the scene may have gone during the fade; the callback is then
            // dropped. The other overlay needs no fade because it is not on screen, and it is
            // covered before the callback runs.
            SceneMainMenu* s = instance;
            if (!s) return;
            if (auto other = s->Other().fullscreenOverlay) {
                SetAlpha(other.Get(), 1);
                other->SetActive(true);
            }
            if (callback) callback();
        },
        Animations::SmoothingFunction::SMOOTH_DAMP);
}

void SceneMainMenu::RemoveTheCurtain(ChessUtils::Callback onTransitionReadyCallback) {
    // The reverse of DropTheCurtain(), with the same early returns that skip the callback. The
    // alpha is not set first: the fade starts from whatever the overlay has, which is 1 after
    // Start().
    SceneMainMenu* scene = instance;
    if (!scene) return;
    Layout current = scene->Current();
    if (!current.fullscreenOverlay) return;
    Animations::AnimateObject(
        current.fullscreenOverlay.Get(), 0, Animations::Property::ALPHA, Settings::SCENE_TRANSITION_SPEED,
        [callback = std::move(onTransitionReadyCallback)] {
            SceneMainMenu* s = instance;
            if (!s) return;
            // Both overlays are switched off and not merely left transparent, so neither stays
            // lying over its page. Only the current one was faded, so the other has its alpha
            // reset in one step.
            for (bool landscape : {false, true})
                if (auto overlay = s->Copy(landscape).fullscreenOverlay) overlay->SetActive(false);
            SetAlpha(s->Other().fullscreenOverlay.Get(), 0);
            if (callback) callback();
        },
        Animations::SmoothingFunction::SMOOTH_DAMP);
}

// ---- side-menu rows (the side menus reach them through ISceneMainMenu) ----

void SceneMainMenu::BtnMenu_OnClick() { UIInteractionsMainMenu::BtnMenu_OnClick(); }
void SceneMainMenu::CloseShownHostGameDialog() { HostGameDialog::CloseShown(); }
void SceneMainMenu::BtnLogin_Click() { UIInteractionsMainMenu::BtnLogin_Click(); }
void SceneMainMenu::BtnProfile_Click() { UIInteractionsMainMenu::BtnProfile_Click(); }
void SceneMainMenu::BtnStatistics_Click() { UIInteractionsMainMenu::BtnStatistics_Click(); }
void SceneMainMenu::BtnMyGames_Click() { UIInteractionsMainMenu::BtnMyGames_Click(); }
void SceneMainMenu::BtnLeaderBoard_Click() { UIInteractionsMainMenu::BtnLeaderBoard_Click(); }
void SceneMainMenu::BtnFriends_Click() { UIInteractionsMainMenu::BtnFriends_Click(); }
void SceneMainMenu::BtnLinkGuestAccount_Click() { UIInteractionsMainMenu::BtnLinkGuestAccount_Click(); }
void SceneMainMenu::BtnSettings_Click() { UIInteractionsMainMenu::BtnSettings_Click(); }
void SceneMainMenu::BtnInviteAFriend_Click() { UIInteractionsMainMenu::BtnInviteAFriend_Click(); }
void SceneMainMenu::BtnRateUs_Click() { UIInteractionsMainMenu::BtnRateUs_Click(); }
void SceneMainMenu::BtnForum_Click() { UIInteractionsMainMenu::BtnForum_Click(); }

// This and the accessors below hand out plain pointers from the stored handles. The result may be
// null, and the scene's object tree keeps the object, so callers test it and do not delete it.
Snackbar* SceneMainMenu::portrait_snackbar() { return dialogsPortrait.snackbar.Get(); }
Snackbar* SceneMainMenu::landscape_snackbar() { return dialogsLandscape.snackbar.Get(); }
InputDialog* SceneMainMenu::portrait_inputDialog() { return dialogsPortrait.inputDialog.Get(); }

PlayOnlineDialog* SceneMainMenu::portrait_playOnlineDialog() { return dialogsPortrait.playOnlineDialog.Get(); }
PlayOnlineDialog* SceneMainMenu::landscape_playOnlineDialog() { return dialogsLandscape.playOnlineDialog.Get(); }
PlayOnlineSettingsDialog* SceneMainMenu::portrait_playOnlineSettingsDialog() {
    return dialogsPortrait.playOnlineSettingsDialog.Get();
}
PlayOnlineSettingsDialog* SceneMainMenu::landscape_playOnlineSettingsDialog() {
    return dialogsLandscape.playOnlineSettingsDialog.Get();
}

// Looks at both copies, because a dialog opened before the device was turned may belong to the
// layout that is now hidden.
bool SceneMainMenu::IsPlayOnlineDialogShown() {
    for (Layout* l : {&dialogsPortrait, &dialogsLandscape})
        if (l->playOnlineDialog && l->playOnlineDialog->isShown) return true;
    return false;
}

// Closes each shown copy the way its close button does. The closing is not awaited, so
// IsPlayOnlineDialogShown() may still be true right after this returns.
void SceneMainMenu::ClosePlayOnlineDialogs() {
    for (Layout* l : {&dialogsPortrait, &dialogsLandscape})
        if (l->playOnlineDialog && l->playOnlineDialog->isShown) l->playOnlineDialog->OnBtnClose_Clicked().Detach();
}
InputDialog* SceneMainMenu::landscape_inputDialog() { return dialogsLandscape.inputDialog.Get(); }
ContextMenu* SceneMainMenu::portrait_contextMenu() { return dialogsPortrait.contextMenu.Get(); }
ContextMenu* SceneMainMenu::landscape_contextMenu() { return dialogsLandscape.contextMenu.Get(); }
SideMenuSceneMainMenu* SceneMainMenu::portrait_sideMenu() { return dialogsPortrait.sideMenu.Get(); }
SideMenuSceneMainMenu* SceneMainMenu::landscape_sideMenu() { return dialogsLandscape.sideMenu.Get(); }
SideMenuSettings* SceneMainMenu::portrait_sideMenuSettings() { return dialogsPortrait.sideMenuSettings.Get(); }
SideMenuSettings* SceneMainMenu::landscape_sideMenuSettings() { return dialogsLandscape.sideMenuSettings.Get(); }
// A template here is the address of a building function, as with the builders that Start() hands
// to Game.
rt::SceneObject::Template SceneMainMenu::prefab_contextMenuButton() { return &ContextMenu::BuildButton; }

void SceneMainMenu::SetAutomationTestingType(AUTOMATION_TESTING_TYPE type) {
    MainMenuSteps::SetAutomationTestingType(type);
}

void SceneMainMenu::ToggleRemoteConfigURL(rt::Button* clickedButton) {
    // The toggle finishes later and the button may be gone by then, so a handle is captured and
    // tested before the label is changed.
    rt::Handle<rt::Button> button(clickedButton);
    MainMenuSteps::ToggleRemoteConfigURL([button] {
        if (button) SideMenuSceneMainMenu::SetTRCButtonLabel(button.Get());
    }).Detach();
}

// Gives the portrait copy in either orientation; that copy is wired on VR too. The result is null
// for an empty handle or a value that matches no case. The switch has no default, so a compiler
// can warn when a new enumerator is not handled.
rt::Button* SceneMainMenu::GetPortraitButton(AutomationButton button) {
    switch (button) {
        case AutomationButton::PLAY_ONLINE: return portrait_pageMainBtnPlayOnline.Get();
        case AutomationButton::PLAY_WITH_A_FRIEND: return portrait_pageMainBtnPlayWithAFriend.Get();
        case AutomationButton::HOST_GAME: return portrait_pagePlayWithAFriendBtnHostGame.Get();
        case AutomationButton::JOIN_GAME: return portrait_pagePlayWithAFriendBtnJoinGame.Get();
    }
    return nullptr;
}
