#include "ui/MainMenuDialogs.h"

#include "core/Game.h"
#include "core/GameData.h"
#include "runtime/Debug.h"

namespace {
std::string CurrentField(const std::string& field) {
    return (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape ? "landscape_" : "portrait_") + field;
}
}  // namespace

void MainMenuDialogs::ResetShownDialogs() {}
bool MainMenuDialogs::IsAnyDialogShown() { return false; }
bool MainMenuDialogs::FocusTopDialog() { return false; }
bool MainMenuDialogs::CloseTopForBack(bool& blocked) {
    blocked = false;
    return false;
}
void MainMenuDialogs::OnListRowFocused(rt::SceneObject*) {}

void MainMenuDialogs::ShowBanner(const std::string&) { rt::Debug::Log("FIXME: " + CurrentField("snackbar")); }
void MainMenuDialogs::HideBanner() {}
bool MainMenuDialogs::IsHostedGameAwaitingJoin() { return GameData::GetState() == GameStates::AWAITING_JOIN; }

void MainMenuDialogs::ApplyRemoteConfigToSideMenus() {}
void MainMenuDialogs::AfterCurtainRemoved() { rt::Debug::Log("FIXME: " + CurrentField("termsDialog")); }

void MainMenuDialogs::Open(const std::string& field) { rt::Debug::Log("FIXME: " + CurrentField(field)); }
bool MainMenuDialogs::IsSideMenuShown() { return false; }
bool MainMenuDialogs::IsSettingsSideMenuShown() { return false; }
void MainMenuDialogs::OpenSideMenu() { rt::Debug::Log("FIXME: " + CurrentField("sideMenu")); }
void MainMenuDialogs::CloseSideMenu() {}
void MainMenuDialogs::CloseSettingsSideMenu() {}
