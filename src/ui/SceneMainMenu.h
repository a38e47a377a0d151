// The main-menu scene: starts the application, holds both orientation copies of the menu's pages
// and controls, adapts them to the remote configuration, and covers the screen on transitions.
#pragma once

#include "core/Game.h"
#include "core/ISceneMainMenu.h"
#include "runtime/Component.h"
#include "runtime/Object.h"

#include <array>
#include <set>
#include <string>

namespace rt {
// Named here without their headers, since this class holds them only through handles and pointers.
// A source file that builds one or calls into it includes that type's own header, as the layout
// builder does.
class Button;
class Label;
class SceneObject;
class Slider;
}  // namespace rt

class PagePlayVSComputer;
class PVPSingleScreenDialog;
class Snackbar;
class SideMenuSceneMainMenu;
class SideMenuSettings;
class ContextMenu;
class InputDialog;
class JoinGameDialog;
class HostGameDialog;
class TermsDialog;
class LoginDialog;
class ProfileDialog;
class PlayOnlineDialog;
class PlayOnlineSettingsDialog;
class LeaderBoardDialog;
class MyGamesDialog;
class SavedGamesDialog;
class FriendsDialog;

// Two bases meet here: rt::Behaviour supplies the lifecycle calls Start, Update and OnDestroy, and
// ISceneMainMenu is the face the dialogs see. Controls exist twice, once per orientation, as
// separate objects, so a state set on the portrait copy does not show on the landscape copy until
// it is set there too.
class SceneMainMenu : public rt::Behaviour, public ISceneMainMenu {
public:
    // The controls of one orientation's layout, as the builder makes them.
    struct Layout {
        // The canvas object that BuildLayout creates first. The layout's background, bar, pages,
        // dialogs and curtain are all built beneath it.
        rt::Handle<rt::SceneObject> root;
        rt::Handle<rt::Button> btnBack;
        rt::Handle<rt::Button> btnSideMenu;
        // The curtain. It carries a sorting canvas and a fade group of its own, so it can cover
        // the dialogs and not just the pages.
        rt::Handle<rt::SceneObject> fullscreenOverlay;
        rt::Handle<rt::SceneObject> pageMain;
        rt::Handle<rt::Button> pageMainBtnPlayWithAComputer;
        rt::Handle<rt::Button> pageMainBtnPlayWithAFriend;
        rt::Handle<rt::Button> pageMainBtnDailyPuzzles;
        rt::Handle<rt::Button> pageMainBtnPlayOnline;
        // Shares one cell with the play-online button, which leaves room for it; resizing one of
        // the two affects the other.
        rt::Handle<rt::Button> pageMainBtnPlayOnlineSettings;
        // Held as the page's own component, because PagePlayVSComputer builds and knows its
        // controls. The other three pages are plain objects whose controls are listed here one by
        // one.
        rt::Handle<PagePlayVSComputer> pagePlayWithAComputer;
        rt::Handle<rt::SceneObject> pagePlayWithAFriend;
        rt::Handle<rt::Button> pagePlayWithAFriendBtnHostGame;
        rt::Handle<rt::Button> pagePlayWithAFriendBtnJoinGame;
        rt::Handle<rt::Button> pagePlayWithAFriendBtnPlayOnTheSameScreen;
        rt::Handle<rt::SceneObject> pageDailyPuzzles;
        rt::Handle<rt::Slider> pageDailyPuzzlesSelectedLevelSlider;
        // Built with empty text, like the description below it, so both stay blank until a text
        // for the chosen level is set.
        rt::Handle<rt::Label> pageDailyPuzzlesSelectedLevelLabel;
        rt::Handle<rt::Label> pageDailyPuzzlesSelectedLevelDescriptionLabel;
        rt::Handle<rt::Button> pageDailyPuzzlesBtnPlay;
        rt::Handle<PVPSingleScreenDialog> pvpSingleScreenDialog;
        // The dialog framework's copies in this layout.
        rt::Handle<SideMenuSceneMainMenu> sideMenu;
        rt::Handle<SideMenuSettings> sideMenuSettings;
        rt::Handle<ContextMenu> contextMenu;
        rt::Handle<InputDialog> inputDialog;
        rt::Handle<PlayOnlineDialog> playOnlineDialog;
        rt::Handle<PlayOnlineSettingsDialog> playOnlineSettingsDialog;
        rt::Handle<Snackbar> snackbar;
        // The social dialogs' copies in this layout.
        rt::Handle<JoinGameDialog> joinGameDialog;
        rt::Handle<HostGameDialog> hostGameDialog;
        rt::Handle<TermsDialog> termsDialog;
        rt::Handle<LoginDialog> loginDialog;
        rt::Handle<ProfileDialog> profileDialog;
        rt::Handle<LeaderBoardDialog> leaderBoardDialog;
        rt::Handle<MyGamesDialog> myGamesDialog;
        rt::Handle<SavedGamesDialog> savedGamesDialog;
        rt::Handle<FriendsDialog> friendsDialog;
    };

    // The scene "MainMenu": both layouts, built afresh, and this controller. The scene manager's
    // builder for "MainMenu" calls it.
    static SceneMainMenu* BuildScene();
    // One orientation's layout under the scene's root.
    static Layout BuildLayout(rt::SceneObject* parent, Game::DeviceOrientation orientation);

    // Returns the plain pointer without a check, so a caller that may run while another scene is
    // loaded has to test it for null.
    static SceneMainMenu* GetInstance() { return instance; }
    // The live main menu; none before it has started and after it has been unloaded.
    static inline SceneMainMenu* instance = nullptr;

    // Fields in the scene layout (the controller never builds them itself).
    rt::Handle<rt::SceneObject> uiLayerPortraitRoot;
    rt::Handle<rt::SceneObject> uiLayerLandscapeRoot;
    // The framework's copies per layout; the interface's operations below hand them out.
    Layout dialogsPortrait;
    // The type is the builder's full result, so it also has fields for pages and buttons whose
    // roles appear again as the landscape_ fields below. Keep both places in mind when a control
    // is added or replaced.
    Layout dialogsLandscape;
    // The twenty portrait_ fields repeat Layout's fields from btnBack to pvpSingleScreenDialog in
    // the same order. The root is left out, as uiLayerPortraitRoot holds it.
    rt::Handle<rt::Button> portrait_btnBack;
    rt::Handle<rt::Button> portrait_btnSideMenu;
    rt::Handle<rt::SceneObject> portrait_fullscreenOverlay;
    rt::Handle<rt::SceneObject> portrait_pageMain;
    rt::Handle<rt::Button> portrait_pageMainBtnPlayWithAComputer;
    rt::Handle<rt::Button> portrait_pageMainBtnPlayWithAFriend;
    rt::Handle<rt::Button> portrait_pageMainBtnDailyPuzzles;
    rt::Handle<rt::Button> portrait_pageMainBtnPlayOnline;
    rt::Handle<rt::Button> portrait_pageMainBtnPlayOnlineSettings;
    rt::Handle<PagePlayVSComputer> portrait_pagePlayWithAComputer;
    rt::Handle<rt::SceneObject> portrait_pagePlayWithAFriend;
    rt::Handle<rt::Button> portrait_pagePlayWithAFriendBtnHostGame;
    rt::Handle<rt::Button> portrait_pagePlayWithAFriendBtnJoinGame;
    rt::Handle<rt::Button> portrait_pagePlayWithAFriendBtnPlayOnTheSameScreen;
    rt::Handle<rt::SceneObject> portrait_pageDailyPuzzles;
    rt::Handle<rt::Slider> portrait_pageDailyPuzzlesSelectedLevelSlider;
    rt::Handle<rt::Label> portrait_pageDailyPuzzlesSelectedLevelLabel;
    rt::Handle<rt::Label> portrait_pageDailyPuzzlesSelectedLevelDescriptionLabel;
    rt::Handle<rt::Button> portrait_pageDailyPuzzlesBtnPlay;
    rt::Handle<PVPSingleScreenDialog> portrait_pvpSingleScreenDialog;
    // Mirrors the portrait_ block one for one. A control added to one block needs its partner
    // here, or gathering the fields by role has nothing to return for this orientation.
    rt::Handle<rt::Button> landscape_btnBack;
    rt::Handle<rt::Button> landscape_btnSideMenu;
    rt::Handle<rt::SceneObject> landscape_fullscreenOverlay;
    rt::Handle<rt::SceneObject> landscape_pageMain;
    rt::Handle<rt::Button> landscape_pageMainBtnPlayWithAComputer;
    rt::Handle<rt::Button> landscape_pageMainBtnPlayWithAFriend;
    rt::Handle<rt::Button> landscape_pageMainBtnDailyPuzzles;
    rt::Handle<rt::Button> landscape_pageMainBtnPlayOnline;
    rt::Handle<rt::Button> landscape_pageMainBtnPlayOnlineSettings;
    rt::Handle<PagePlayVSComputer> landscape_pagePlayWithAComputer;
    rt::Handle<rt::SceneObject> landscape_pagePlayWithAFriend;
    rt::Handle<rt::Button> landscape_pagePlayWithAFriendBtnHostGame;
    rt::Handle<rt::Button> landscape_pagePlayWithAFriendBtnJoinGame;
    rt::Handle<rt::Button> landscape_pagePlayWithAFriendBtnPlayOnTheSameScreen;
    rt::Handle<rt::SceneObject> landscape_pageDailyPuzzles;
    rt::Handle<rt::Slider> landscape_pageDailyPuzzlesSelectedLevelSlider;
    rt::Handle<rt::Label> landscape_pageDailyPuzzlesSelectedLevelLabel;
    rt::Handle<rt::Label> landscape_pageDailyPuzzlesSelectedLevelDescriptionLabel;
    rt::Handle<rt::Button> landscape_pageDailyPuzzlesBtnPlay;
    rt::Handle<PVPSingleScreenDialog> landscape_pvpSingleScreenDialog;

    // Both copies' fields gathered per orientation: the portrait or landscape handles by role.
    Layout Copy(bool landscape) const;
    // Returned by value, as from Copy: assigning a handle in the result changes only that
    // temporary struct, while a call made through a handle reaches the live control.
    Layout Current() const;
    Layout Other() const;
    bool IsLandscape() const;

    // ISceneHandler
    void OnDeviceOrientationChanged() override;
    void SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) override;
    void OnInputActionSubmit_Performed(const rt::CallbackContext& ctx) override;
    void OnInputActionCancel_Performed(const rt::CallbackContext& ctx) override;
    void OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) override;
    void UpdateNetworkConnectionErrorMessage(
        const std::set<Game::NetworkConnectionProblems>& currentNetworkConnectionProblems) override;
    // An empty body: the menu does nothing of its own on a mere size change. A switch between the
    // layouts has its separate handler, OnDeviceOrientationChanged.
    void OnScreenSizeChanged() override {}

    // What the dialog framework calls (ISceneMainMenu).
    void MakePageInteractable(bool interactable) override;
    // Hands out the object behind the handle. The caller gets a view of it, not ownership, and
    // should not keep the pointer beyond the scene's life.
    rt::SceneObject* uiLayerPortrait() override { return uiLayerPortraitRoot.Get(); }
    rt::SceneObject* uiLayerLandscape() override { return uiLayerLandscapeRoot.Get(); }
    Snackbar* portrait_snackbar() override;
    Snackbar* landscape_snackbar() override;
    InputDialog* portrait_inputDialog() override;
    // These four accessors are not marked override, unlike those around them, so the compiler does
    // not check their signatures against the interface.
    PlayOnlineDialog* portrait_playOnlineDialog();
    PlayOnlineDialog* landscape_playOnlineDialog();
    PlayOnlineSettingsDialog* portrait_playOnlineSettingsDialog();
    PlayOnlineSettingsDialog* landscape_playOnlineSettingsDialog();
    bool IsPlayOnlineDialogShown() override;
    void ClosePlayOnlineDialogs() override;
    InputDialog* landscape_inputDialog() override;
    ContextMenu* portrait_contextMenu() override;
    ContextMenu* landscape_contextMenu() override;
    SideMenuSceneMainMenu* portrait_sideMenu() override;
    SideMenuSceneMainMenu* landscape_sideMenu() override;
    SideMenuSettings* portrait_sideMenuSettings() override;
    SideMenuSettings* landscape_sideMenuSettings() override;
    rt::SceneObject::Template prefab_contextMenuButton() override;
    void SetAutomationTestingType(AUTOMATION_TESTING_TYPE type) override;
    void ToggleRemoteConfigURL(rt::Button* clickedButton) override;
    rt::Button* GetPortraitButton(AutomationButton button) override;
    // Forwards to the static method, so a call through the interface and a direct static call run
    // the same code. The static method works on the loaded menu rather than on this object.
    void ApplyRemoteConfigs() override { OnRemoteConfigsFetched(); }
    void BtnMenu_OnClick() override;
    void CloseShownHostGameDialog() override;
    void BtnLogin_Click() override;
    void BtnProfile_Click() override;
    void BtnStatistics_Click() override;
    void BtnMyGames_Click() override;
    void BtnLeaderBoard_Click() override;
    void BtnFriends_Click() override;
    void BtnLinkGuestAccount_Click() override;
    void BtnSettings_Click() override;
    void BtnInviteAFriend_Click() override;
    void BtnRateUs_Click() override;
    void BtnForum_Click() override;

    // Work that has to wait for the transition belongs in the callback, not in the lines after the
    // call.
    void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) override;
    // Opens a virtual of its own without override, so a change to the signature here is not
    // checked against a base class.
    virtual void RemoveTheCurtain(ChessUtils::Callback onTransitionReadyCallback);

    // Re-applies the remote configuration to the loaded menu; nothing while none is loaded.
    static void OnRemoteConfigsFetched();
    // The play-online subtitle: the stored online minutes, on both play-online buttons.
    static void RefreshPlayOnlineSubtitle();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Runs of the start sequence so far in this process; a test reads it.
    static int CntStarts();

private:
    // BuildLayout attaches no click handlers to the menu buttons it makes, so they do nothing when
    // pressed until handlers are added to both copies.
    void AddEventListeners();
    // BuildLayout hides none of its pages itself, and all four fill the same area under the top
    // bar. Which one is seen first therefore has to be settled after building.
    void InitPageStates();
};
