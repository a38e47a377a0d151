// What code below the user interface calls on the main-menu scene while it is loaded.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/ISceneHandler.h"
#include "runtime/SceneObject.h"

class Snackbar;
class InputDialog;
class ContextMenu;
class SideMenuSceneMainMenu;
class SideMenuSettings;

namespace rt {
class Button;
}

#include <string>

class ISceneMainMenu : public ISceneHandler {
public:
    // Fades the curtain of the current orientation in, then runs the callback; the fade goes
    // through ChessUtils::FadeInCurtain, so a fade that cannot run calls back at once.
    virtual void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) = 0;

    // What the dialog framework calls. Each has a body that does nothing (or answers none), so
    // a scene or test double implements only what it uses; the main-menu scene implements all.
    // The dialog stack locks the page with false when a dialog opens, and unlocks it with true
    // once the last dialog's hide animation has ended.
    virtual void MakePageInteractable(bool /*interactable*/) {}

    // The dialog framework's copies, one per orientation layer (none on VR for landscape).
    virtual Snackbar* portrait_snackbar() { return nullptr; }
    virtual Snackbar* landscape_snackbar() { return nullptr; }
    virtual InputDialog* portrait_inputDialog() { return nullptr; }
    virtual InputDialog* landscape_inputDialog() { return nullptr; }
    virtual ContextMenu* portrait_contextMenu() { return nullptr; }
    virtual ContextMenu* landscape_contextMenu() { return nullptr; }
    virtual SideMenuSceneMainMenu* portrait_sideMenu() { return nullptr; }
    virtual SideMenuSceneMainMenu* landscape_sideMenu() { return nullptr; }
    virtual SideMenuSettings* portrait_sideMenuSettings() { return nullptr; }
    virtual SideMenuSettings* landscape_sideMenuSettings() { return nullptr; }
    // Roots of the two layouts (message boxes are made under them).
    virtual rt::SceneObject* uiLayerPortrait() { return nullptr; }
    virtual rt::SceneObject* uiLayerLandscape() { return nullptr; }
    // The popup menu's entry: a button whose children hold its label.
    virtual rt::SceneObject::Template prefab_contextMenuButton() { return nullptr; }

    // UIInteractionsMainMenu: the handlers of the main side menu's rows and of the menu button.
    virtual void BtnMenu_OnClick() {}
    virtual void BtnLogin_Click() {}
    virtual void BtnProfile_Click() {}
    virtual void BtnStatistics_Click() {}
    virtual void BtnMyGames_Click() {}
    virtual void BtnLeaderBoard_Click() {}
    virtual void BtnFriends_Click() {}
    virtual void BtnLinkGuestAccount_Click() {}
    // Opens the settings side menu over the main one.
    virtual void BtnSettings_Click() {}
    virtual void BtnInviteAFriend_Click() {}
    virtual void BtnRateUs_Click() {}
    virtual void BtnForum_Click() {}
    virtual void SetAutomationTestingType(AUTOMATION_TESTING_TYPE /*type*/) {}
    virtual void ToggleRemoteConfigURL(rt::Button* /*clickedButton*/) {}

    // The buttons that automated runs press, portrait copies; none where the menu has none.
    enum class AutomationButton { PLAY_ONLINE, PLAY_WITH_A_FRIEND, HOST_GAME, JOIN_GAME };
    virtual rt::Button* GetPortraitButton(AutomationButton) { return nullptr; }
    // Types the code into the join dialog's game-code field when that dialog is the top one.
    virtual bool EnterJoinGameCodeIfTopDialog(const std::string&) { return false; }
    // Either copy of the random-opponent search dialog is shown; closing asks both copies, portrait first.
    virtual bool IsPlayOnlineDialogShown() { return false; }
    // Closes the shown host-game dialog of the current orientation through its close button,
    // which cancels the hosted game (an invitation was declined).
    virtual void CloseShownHostGameDialog() {}
    virtual void ClosePlayOnlineDialogs() {}
    // Re-applies the remote configuration to the menu (its OnRemoteConfigsFetched); start-up
    // subscribes this to every successful configuration fetch.
    virtual void ApplyRemoteConfigs() {}
};
