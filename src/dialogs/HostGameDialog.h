// Hosting a game for a friend: connects the queue socket, hosts a new game, shows its six-digit
// code and keeps the clock and spectator settings on the server; closing cancels the game.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <string>

namespace rt {
class Label;
class Toggle;
}  // namespace rt

class HostGameDialog : public ModalDialog {
public:
    static constexpr const char* PREF_TIMER_MINUTES = "selectedTimerMinutes_hostDialog_lastSelected";
    static constexpr const char* PREF_INCREMENT_SECONDS = "selectedIncrementTimerSeconds_hostDialog_lastSelected";

    // The server calls the dialog makes; tests put scripted ones here.
    struct ServerCalls {
        std::function<rt::Task<bool>()> connect;
        std::function<rt::Task<int>()> host;
        std::function<rt::Task<bool>(std::string)> cancel;
        std::function<void(float, float, int)> setTimer;
        std::function<void(bool)> toggleSpectators;
    };
    static ServerCalls& ServerCallsForTests();

    static HostGameDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    void Init() override;
    void Open(ChessUtils::Callback onDialogCloseStartedCallback = nullptr);
    void CBAllowSpectators_OnValueChanged(bool isChecked);

    // "123 456" for a six-digit code; any other code as it is.
    static std::string FormatGameCode(const std::string& gameCode1);

    rt::Handle<rt::Label> label1;
    rt::Handle<rt::Label> txtGameCode;
    rt::Handle<rt::Toggle> cbAllowSpectators;

private:
    rt::Task<> Hosting(int opening);
    rt::Task<> Closing(ChessUtils::Callback onCloseStarted);
    bool IsCurrentOpening(int opening) const { return opening == opening_ && !closing_; }
    void SendTimer();

    // Each Open is one opening; hosting steps of an earlier one stop at their next check.
    int opening_ = 0;
    bool closing_ = false;
};
