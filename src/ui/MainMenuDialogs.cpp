/*
 * Routes the main menu's requests to its dialogs and side menus. Questions about the top dialog
 * are put to Dialog, whatever the layout, while requests for a particular dialog or side menu go
 * through CurrentDialogs, which picks the layout for the scene's orientation. Without a
 * SceneMainMenu instance those requests answer false or do nothing, except that Open logs. No
 * state is kept here, so each call looks up the scene and the top dialog afresh.
 */
#include "ui/MainMenuDialogs.h"

#include "dialogs/LeaderBoardDialog.h"
#include "dialogs/MyGamesDialog.h"
#include "dialogs/FriendsDialog.h"
#include "dialogs/SavedGamesDialog.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/MainMenuSteps.h"
#include "core/RemoteConfig.h"
#include "runtime/Debug.h"
#include "runtime/ui/Selectable.h"
#include "ui/ContextMenu.h"
#include "ui/SceneMainMenu.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/SideMenuSettings.h"
#include "runtime/input/Handheld.h"
#include "ui/Dialog.h"
#include "dialogs/JoinGameDialog.h"
#include "dialogs/HostGameDialog.h"
#include "dialogs/TermsDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "ui/Snackbar.h"

namespace {
// Used only for the log line in Open: in landscape "hostGameDialog" becomes
// "landscape_hostGameDialog".
std::string CurrentField(const std::string& field) {
    return (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape ? "landscape_" : "portrait_") + field;
}
}  // namespace

void MainMenuDialogs::ResetShownDialogs() { Dialog::ResetShownDialogs(); }
bool MainMenuDialogs::IsAnyDialogShown() { return Dialog::GetTopMostShownDialog() != nullptr; }

bool MainMenuDialogs::FocusTopDialog() {
    Dialog* top = Dialog::GetTopMostShownDialog();
    if (!top) return false;
    top->FocusOnDefaultButton();
    return true;
}

bool MainMenuDialogs::CloseTopForBack(bool& blocked) {
    blocked = false;
    Dialog* top = Dialog::GetTopMostShownDialog();
    if (!top) return false;
    // A visible on-screen keyboard blocks closing too. The caller must read both results: false
    // with blocked unset means no dialog is shown, false with blocked set means one is shown and
    // stays.
    if (!top->closeWhenClickingBackButton || rt::TouchScreenKeyboard::IsVisible()) {
        blocked = true;
        return false;
    }
    // The close task is detached, so true means that closing has begun, not that it has finished.
    top->OnBtnClose_Clicked().Detach();
    return true;
}
void MainMenuDialogs::OnListRowFocused(rt::SceneObject* selected) {
    // Only the game lists preview their rows, and only rows ("List Entry ...") do.
    if (!selected || selected->Name().rfind("List Entry", 0) != 0) return;
    Dialog* top = Dialog::GetTopMostShownDialog();
    // With no dialog shown, top is null, both casts give null and the call ends here.
    if (!dynamic_cast<MyGamesDialog*>(top) && !dynamic_cast<SavedGamesDialog*>(top)) return;
    auto* row = selected->GetComponent<ListEntryGame>();
    // A row without an onFocused callback is passed over.
    if (row && row->onFocused) row->onFocused(row);
}

void MainMenuDialogs::ShowBanner(const std::string& text) { Snackbar::Show(text, std::nullopt, std::nullopt, 0); }
void MainMenuDialogs::HideBanner() { Snackbar::Hide(); }
bool MainMenuDialogs::IsHostedGameAwaitingJoin() { return GameData::GetState() == GameStates::AWAITING_JOIN; }

void MainMenuDialogs::ApplyRemoteConfigToSideMenus() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return;
    // The forum button needs both a web browser on the device and the remote setting.
    const bool forum = Game::DeviceHasWebBrowser() && RemoteConfig::Get_showForumButton();
    // Both layouts are updated, not just the current one, so the button is right after a rotation
    // as well.
    for (auto* l : {&scene->dialogsPortrait, &scene->dialogsLandscape})
        if (l->sideMenu)
            if (rt::Button* b = l->sideMenu->btnForum.Get()) b->GetSceneObject()->SetActive(forum);
}
void MainMenuDialogs::AfterCurtainRemoved() {
    // The automated run is detached: the review check and the terms do not wait for it to finish.
    MainMenuSteps::HandleAutomationTestingStuff().Detach();
    MainMenuSteps::CheckForReview();
    TermsDialog::OpenIfNotAccepted();
}

namespace {
// Gives a pointer into the scene object, or null without a scene. Callers fetch it on each call
// and do not keep it, which lets them follow a rotation and a change of scene.
SceneMainMenu::Layout* CurrentDialogs() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return nullptr;
    return scene->IsLandscape() ? &scene->dialogsLandscape : &scene->dialogsPortrait;
}
}  // namespace

void MainMenuDialogs::Open(const std::string& field) {
    SceneMainMenu::Layout* l = CurrentDialogs();
    // Each branch also requires that the layout has the dialog. A known name whose dialog is
    // missing, or any name without a scene, therefore falls through to the log line at the end.
    if (l && field == "joinGameDialog" && l->joinGameDialog) return l->joinGameDialog->Open();
    if (l && field == "hostGameDialog" && l->hostGameDialog) return l->hostGameDialog->Open(nullptr, nullptr);
    if (l && field == "loginDialog" && l->loginDialog) return l->loginDialog->_Open();
    if (l && field == "profileDialog" && l->profileDialog) return l->profileDialog->_Open();
    if (l && field == "leaderBoardDialog" && l->leaderBoardDialog) {
        l->leaderBoardDialog->Open();
        return;
    }
    if (l && field == "myGamesDialog" && l->myGamesDialog) {
        l->myGamesDialog->Open();
        return;
    }
    if (l && field == "savedGamesDialog" && l->savedGamesDialog) {
        l->savedGamesDialog->Open(nullptr, nullptr);
        return;
    }
    if (l && field == "friendsDialog" && l->friendsDialog) {
        l->friendsDialog->Open(nullptr);
        return;
    }
    rt::Debug::Log("FIXME: " + CurrentField(field));
}

bool MainMenuDialogs::HideContextMenuIfShown() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return false;
    bool shown = false;
    for (auto* l : {&scene->dialogsPortrait, &scene->dialogsLandscape})
        if (l->contextMenu && l->contextMenu->IsShown()) shown = true;
    // Shown menus of both layouts count, but Hide goes to the current layout's menu; the result is
    // true even if only the other layout's menu was shown.
    if (!shown) return false;
    if (auto* l = CurrentDialogs(); l && l->contextMenu) l->contextMenu->Hide();
    return true;
}

bool MainMenuDialogs::IsSideMenuShown() {
    auto* l = CurrentDialogs();
    return l && l->sideMenu && l->sideMenu->isShown;
}
bool MainMenuDialogs::IsSettingsSideMenuShown() {
    auto* l = CurrentDialogs();
    return l && l->sideMenuSettings && l->sideMenuSettings->isShown;
}
void MainMenuDialogs::OpenSideMenu() {
    if (auto* l = CurrentDialogs(); l && l->sideMenu) l->sideMenu->Open();
}
void MainMenuDialogs::CloseSideMenu() {
    // Closes through the close button's own handler, so both ways of closing run the same steps.
    if (auto* l = CurrentDialogs(); l && l->sideMenu) l->sideMenu->OnBtnClose_Clicked().Detach();
}
void MainMenuDialogs::OpenSettingsSideMenu() {
    if (auto* l = CurrentDialogs(); l && l->sideMenuSettings) l->sideMenuSettings->Open();
}
void MainMenuDialogs::CloseSettingsSideMenu() {
    if (auto* l = CurrentDialogs(); l && l->sideMenuSettings) l->sideMenuSettings->OnBtnClose_Clicked().Detach();
}
