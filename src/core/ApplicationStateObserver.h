// The one component that lives for the whole process: the clock of everything periodic that is not
// tied to a frame (1-, 2- and 30-second handlers, the polling of a network game), the reactions to
// the application's focus, background and quit, and the watch on the device orientation.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/Component.h"

class ApplicationStateObserver : public rt::Behaviour {
public:
    // What the observer asks of the user interface, which registers it (core sees no UI header).
    // Unset entries read as "no search, no dialog, no nonce".
    struct UiHooks {
        std::function<bool()> isLookingForOnlineGames;
        std::function<void()> restartLookingForOnlineGames;
        // The QR-code sign-in waiting for confirmation, if any.
        std::function<std::optional<std::string>()> signInQRCodeNonce;
    };
    static UiHooks& Ui();

    static bool IsOrientationChangeAllowed();
    // A live network game whose state was last fetched more than its interval ago (4 s awaiting
    // the join, 8 s in play, by default) in fixed-step time.
    static bool NetworkGamePollIsDue();
    static void ObserveDeviceOrientation();

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Fixed-step seconds within the current minute, and the whole second last run by each handler.
    double timer = 0;
    int lastSecond1sTimerWasExecuted = -1;
    int lastSecond2sTimerWasExecuted = -1;
    int lastSecond30sTimerWasExecuted = -1;
    int seconds = 0;

private:
    void OnTimer_1_Second();
    void OnTimer_2_Seconds();
    void StartTimer_30_Seconds();
    void PollNetworkGame();

    // A 30-second run still waiting for its guest account; the next tick does not start another.
    bool timer30Running_ = false;
};
