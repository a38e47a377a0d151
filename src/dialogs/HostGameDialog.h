// Hosting a game for a friend: connects the queue socket, hosts a new game, then shows its
// six-digit code (or, for a chosen friend, sends a push invitation once the game is set up).
// Every settings change is sent while the dialog is open; closing cancels the game.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData_Types.h"
#include "net/User.h"
#include "runtime/Object.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class Button;
class Label;
class SceneObject;
class Toggle;
}  // namespace rt
class DropdownCustom;
class GameConfigButtons;
class ISavedGame;

class HostGameDialog : public ModalDialog {
public:
    static constexpr const char* PREF_TIMER_MINUTES = "selectedTimerMinutes_hostDialog_lastSelected";
    static constexpr const char* PREF_INCREMENT_SECONDS = "selectedIncrementTimerSeconds_hostDialog_lastSelected";
    using Friend = std::shared_ptr<Zandrovia::FriendUserPublic>;

    // The server calls the dialog makes; tests put scripted ones here. A settings call completes
    // once the server took it or its retries ran out.
    struct ServerCalls {
        std::function<rt::Task<bool>()> connect;
        std::function<rt::Task<int>()> host;
        std::function<rt::Task<bool>(std::string)> cancel;
        std::function<rt::Task<bool>(float, float, int)> setTimer;
        std::function<rt::Task<bool>(float, float, int, std::string, bool, std::string)> setProperties;
        std::function<rt::Task<bool>(bool, std::string)> setGameType;
        std::function<rt::Task<bool>(std::string)> setHostColor;
        std::function<rt::Task<bool>(bool)> toggleSpectators;
        std::function<rt::Task<Zandrovia::User::Result>(Friend, std::string, std::string)> invite;
    };
    static ServerCalls& ServerCallsForTests();

    static HostGameDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);
    // The copy that is shown, closed through its close button (a declined invitation).
    static void CloseShown();

    void Init() override;
    void FocusOnDefaultButton() override;
    void Open(Friend friendToInvite = nullptr, ChessUtils::Callback onDialogCloseStartedCallback = nullptr);

    void DDTimer_OnValueChanged(int selectedIndex);
    void BtnGameType_Click(int gameType, bool updateServer);
    void OnSavedGamesDialogResponse(std::shared_ptr<ISavedGame> selectedSavedGame);
    void BtnOurColor_Click(int ourColor, bool updateServer);
    void BtnHandicap_Click(PieceColors color, rt::Button* clickedButton, bool updateServer);
    void CBAllowSpectators_OnValueChanged(bool isChecked);
    void OnBtnInvite_Clicked();
    void OpenFriendsDialog();
    void OnFriendPicked(Friend picked);
    void OnBtnActivateGame_Clicked();

    // "123 456" for a six-digit code; any other code as it is.
    static std::string FormatGameCode(const std::string& gameCode1);
    // The message key of an invitation error code; a code that is not a plain identifier gives
    // the unknown-error key.
    static std::string InvitationErrorKey(const std::string& errorCode);

    rt::Handle<GameConfigButtons> gameConfigButtons;
    rt::Handle<rt::Button> btnActivateGame;
    rt::Handle<rt::Button> btnInvite;
    rt::Handle<rt::Label> txtGameCode;
    rt::Handle<rt::Label> label1;
    rt::Handle<rt::Toggle> cbAllowSpectators;
    rt::Handle<DropdownCustom> ddInitialTimer;
    rt::Handle<DropdownCustom> ddIncrementTimer;
    rt::Handle<rt::SceneObject> whiteHandicapButtons;
    rt::Handle<rt::SceneObject> blackHandicapButtons;
    rt::Handle<rt::Button> btnDisableWhiteHandicap;
    rt::Handle<rt::Button> btnDisableBlackHandicap;
    rt::Handle<rt::Button> btnPlayWhite;
    rt::Handle<rt::Button> btnPlayBlack;
    rt::Handle<rt::Button> btnPlayRandom;
    rt::Handle<rt::Button> btnStandardChess;
    rt::Handle<rt::Button> btnChess960;
    rt::Handle<rt::Button> btnSavedGame;
    Friend friendToInvite;

private:
    void AddEventListeners();
    rt::Task<> Hosting(int opening);
    rt::Task<> Closing(ChessUtils::Callback onCloseStarted);
    rt::Task<> SendInvitation(int opening);
    bool IsCurrentOpening(int opening) const { return opening == opening_ && !closing_; }
    int SelectedMinutes() const;
    int SelectedIncrement() const;
    std::string SelectedHostColor() const;
    std::string StartFen(bool chess960) const;
    void Say(const std::string& text);
    // Settings go to the server one at a time in click order: each waits for the one before
    // (retries included), so the server ends with the panel's last choice.
    void Send(std::function<rt::Task<bool>()> update);
    rt::Task<> SendQueued(int opening);

    // Each Open is one opening; hosting steps of an earlier one stop at their next check.
    int opening_ = 0;
    bool closing_ = false;
    std::deque<std::function<rt::Task<bool>()>> updates_;
    bool sending_ = false;
};
