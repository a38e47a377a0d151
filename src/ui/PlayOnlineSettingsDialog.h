// The online timer choice. For now only its process-wide change event, which the main menu's
// play-online subtitle follows.
#pragma once

#include "runtime/Event.h"

class PlayOnlineSettingsDialog {
public:
    // Raised when the stored online minutes change.
    static rt::Event<>& onSelectedTimerMinutesChanged() {
        static rt::Event<> event;
        return event;
    }
};
