// The operations that shared code calls on whichever scene is loaded (main menu or play scene).
#pragma once

#include "core/Game.h"
#include "runtime/input/InputActions.h"

#include <set>

class ISceneHandler {
public:
    virtual ~ISceneHandler() = default;

    // Game's device orientation already holds the new one.
    virtual void OnDeviceOrientationChanged() = 0;
    // Puts the selection on the top dialog's default button, else the page's default control;
    // with true it does nothing unless arrow-key mode is on.
    virtual void SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) = 0;
    virtual void OnInputActionSubmit_Performed(const rt::CallbackContext& ctx) = 0;
    virtual void OnInputActionCancel_Performed(const rt::CallbackContext& ctx) = 0;
    virtual void OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) = 0;
    // The set of current network problems changed or crossed its warning count.
    virtual void UpdateNetworkConnectionErrorMessage(
        const std::set<Game::NetworkConnectionProblems>& currentNetworkConnectionProblems) = 0;
    virtual void OnScreenSizeChanged() = 0;
};
