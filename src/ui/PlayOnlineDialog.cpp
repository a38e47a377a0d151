/*
 * Runs the search for a random opponent as a modal dialog, one copy per orientation. Open hands
 * two coroutines to Show: JoinStep enters the server queue and makes the dialog closeable, and
 * LeaveStep leaves the queue and resets the game data unless a game is in progress. A static flag
 * shared by both copies records that the queue was joined. The static operations find the right
 * copy through the main-menu scene and do nothing without it, and a restart is a stop, a pause and
 * a new start.
 */
#include "ui/PlayOnlineDialog.h"

#include "core/ApplicationStateObserver.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData.h"
#include "core/RemoteConfig.h"
#include "net/APIv6.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/SceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {

// Gives null both without a scene and when that orientation has no dialog, so one test at the
// caller covers both.
PlayOnlineDialog* CopyOf(SceneMainMenu* scene, bool landscape) {
    return scene ? scene->Copy(landscape).playOnlineDialog.Get() : nullptr;
}

// Texts set at opening: the string table may not have loaded when the layout was built.
void SetCloseText(Dialog* dialog) {
    if (!dialog->btnClose) return;
    if (auto* label = dialog->btnClose->GetSceneObject()->GetComponentInChildren<rt::Label>(true))
        label->SetText(ChessUtils::GetLocalizedString("general.answers.close", "CLOSE"));
}

void ShowCloseButton(Dialog* dialog, bool shown) {
    if (dialog->btnClose) dialog->btnClose->GetSceneObject()->SetActive(shown);
}

}  // namespace

void PlayOnlineDialog::Init() { ModalDialog::Init(); }

void PlayOnlineDialog::SetText(const std::string& text) {
    if (playOnlineDialog_text) playOnlineDialog_text->SetText(text);
}

void PlayOnlineDialog::Open() {
    // A copy already showing keeps its state: clearing it here would leave a dialog that no join
    // step ever makes closeable again.
    if (isShown || isAnimating) return;
    isLookingForOnlineGames = false;
    SetCloseText(this);
    rt::Handle<PlayOnlineDialog> self(this);
    if (RemoteConfig::Get_enableHostingNewGames()) {
        SetText(ChessUtils::GetLocalizedString("dialogs.playOnline.preparing", "Preparing..."));
        // A search can last longer than the system's idle time, so the screen is kept awake;
        // LeaveStep gives the setting back.
        rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
        // Closing stays blocked until JoinStep has its answer, so the user can't send the leave
        // request ahead of the join.
        isCloseable = false;
        ShowCloseButton(this, false);
        Show([self]() { return JoinStep(self); }, [self]() { return LeaveStep(self); }, nullptr);
    } else {
        SetText(ChessUtils::GetLocalizedString(
            "general.errors.hostingNewGamesDisabled",
            "We are currently upgrading the servers and creating new games is temporary disabled. Please check back "
            "in a few minutes."));
        isCloseable = true;
        ShowCloseButton(this, true);
        // No steps are passed because nothing was joined: there is no queue to leave and no sleep
        // setting to restore.
        Show(nullptr, nullptr, nullptr);
    }
}

rt::Task<> PlayOnlineDialog::JoinStep(rt::Handle<PlayOnlineDialog> self) {
    const bool joined = co_await APIv6::RandomGamesQueueJoin();
    // A match may have replaced the scene while the join was on its way.
    if (!self || !SceneMainMenu::instance) co_return;
    // Done for both outcomes, since a failed join must also leave the user a way out of the
    // dialog.
    self->isCloseable = true;
    ShowCloseButton(self.Get(), true);
    if (joined) {
        isLookingForOnlineGames = true;
        self->SetText(ChessUtils::GetLocalizedString("dialogs.playOnline.lookingForOpponent", "Looking for an opponent..."));
    } else {
        isLookingForOnlineGames = false;
        self->SetText(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt));
        SceneMainMenu::instance->SetFocusedItem(true);
    }
}

rt::Task<> PlayOnlineDialog::LeaveStep(rt::Handle<PlayOnlineDialog> self) {
    // Cleared before anything is awaited, so IsLookingForOnlineGames answers false as soon as the
    // close begins and a second stop or restart does nothing.
    isLookingForOnlineGames = false;
    if (self) self->SetText(ChessUtils::GetLocalizedString("dialogs.playOnline.cancelling", "Cancelling..."));
    // Detached, so closing does not wait for the server's reply.
    APIv6::RandomGamesQueueLeave().Detach();
    // A match that has just started a game keeps it, and the screen awake.
    if (GameData::GetState() != GameStates::IN_PROGRESS) {
        co_await GameData::Reset(std::nullopt, std::nullopt);
        rt::Screen::SetSleepTimeout(rt::SleepTimeout::SYSTEM_SETTING);
    }
}

void PlayOnlineDialog::StartLookingForOnlineGames() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return;
    if (PlayOnlineDialog* d = CopyOf(scene, Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape)) d->Open();
}

// The flag alone is not enough: it is static and can outlive the scene, so a shown copy in the
// current menu is required as well.
bool PlayOnlineDialog::IsLookingForOnlineGames() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!isLookingForOnlineGames || !scene) return false;
    for (bool landscape : {false, true})
        if (PlayOnlineDialog* d = CopyOf(scene, landscape); d && d->isShown) return true;
    return false;
}

// Whichever copy is shown is hidden, whatever the device's orientation is now, because the device
// may have been turned since the search began.
rt::Task<> PlayOnlineDialog::StopLookingForOnlineGames() {
    if (!IsLookingForOnlineGames()) co_return;
    SceneMainMenu* scene = SceneMainMenu::instance;
    PlayOnlineDialog* portrait = CopyOf(scene, false);
    PlayOnlineDialog* landscape = CopyOf(scene, true);
    if (portrait && portrait->isShown) {
        co_await portrait->Hide();
    } else if (landscape && landscape->isShown) {
        co_await landscape->Hide();
    }
}

void PlayOnlineDialog::RestartLookingForOnlineGames() {
    if (!IsLookingForOnlineGames()) return;
    // The stop is awaited before the pause, because Open ignores a copy that is still shown or
    // animating. The orientation is read again at the new start, so the search may reopen in the
    // other copy.
    rt::Launch([]() -> rt::Task<> {
        co_await StopLookingForOnlineGames();
        co_await rt::Delay(RESTART_DELAY_MS);
        StartLookingForOnlineGames();
    }).Detach();
}

void PlayOnlineDialog::RegisterHooks() {
    auto& ui = ApplicationStateObserver::Ui();
    // Both hooks are static functions, so they stay callable with no dialog or menu alive and then
    // do nothing.
    ui.isLookingForOnlineGames = &PlayOnlineDialog::IsLookingForOnlineGames;
    ui.restartLookingForOnlineGames = &PlayOnlineDialog::RestartLookingForOnlineGames;
}

PlayOnlineDialog* PlayOnlineDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Play Online Dialog" : "Portrait Play Online Dialog");
    auto* d = root->AddComponent<PlayOnlineDialog>();
    d->modalDialogOverlay = CreateOverlay(root);
    const float width = landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT;
    rt::SceneObject* bg = Widgets::ColumnPanel(root, {width, 300});
    d->dialogBackground = bg;
    // Created empty because Open writes the line that fits the state before showing the dialog.
    rt::Label* text = CreateLabel(bg, "Text", "", Theme::TEXT_BODY);
    text->SetWrap(true);
    d->playOnlineDialog_text = text;
    d->btnClose = CreateButton(bg, "Btn Close", ChessUtils::GetLocalizedString("general.answers.close", "CLOSE"),
                               {width - 2 * Theme::DIALOG_PADDING, Theme::BUTTON_HEIGHT});
    d->btnClose->GetSceneObject()->AddComponent<rt::LayoutElement>()->preferredHeight = Theme::BUTTON_HEIGHT;
    return d;
}
