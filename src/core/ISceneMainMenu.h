// What code below the user interface calls on the main-menu scene while it is loaded.
#pragma once

#include "core/ChessUtils_Text.h"
#include "core/ISceneHandler.h"

class ISceneMainMenu : public ISceneHandler {
public:
    // Fades the curtain of the current orientation in, then runs the callback.
    virtual void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) = 0;
};
