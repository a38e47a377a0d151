#include "ui/MainMenuDialogs.h"

#include "core/Game.h"
#include "core/GameData.h"
#include "runtime/Debug.h"
#include "runtime/input/Handheld.h"
#include "ui/Dialog.h"
#include "ui/Snackbar.h"

namespace {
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
    if (!top->closeWhenClickingBackButton || rt::TouchScreenKeyboard::IsVisible()) {
        blocked = true;
        return false;
    }
    top->OnBtnClose_Clicked().Detach();
    return true;
}
void MainMenuDialogs::OnListRowFocused(rt::SceneObject*) {}

void MainMenuDialogs::ShowBanner(const std::string& text) { Snackbar::Show(text, std::nullopt, std::nullopt, 0); }
void MainMenuDialogs::HideBanner() { Snackbar::Hide(); }
bool MainMenuDialogs::IsHostedGameAwaitingJoin() { return GameData::GetState() == GameStates::AWAITING_JOIN; }

void MainMenuDialogs::ApplyRemoteConfigToSideMenus() {}
void MainMenuDialogs::AfterCurtainRemoved() { rt::Debug::Log("FIXME: " + CurrentField("termsDialog")); }

void MainMenuDialogs::Open(const std::string& field) { rt::Debug::Log("FIXME: " + CurrentField(field)); }
bool MainMenuDialogs::IsSideMenuShown() { return false; }
bool MainMenuDialogs::IsSettingsSideMenuShown() { return false; }
void MainMenuDialogs::OpenSideMenu() { rt::Debug::Log("FIXME: " + CurrentField("sideMenu")); }
void MainMenuDialogs::CloseSideMenu() {}
void MainMenuDialogs::CloseSettingsSideMenu() {}
