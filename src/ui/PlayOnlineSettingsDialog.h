// The clock for random games, chosen from the remotely configured list and stored in the
// preference the queue join sends.
#pragma once

#include "core/Game.h"
#include "runtime/Event.h"
#include "ui/ModalDialog.h"

class DropdownCustom;

class PlayOnlineSettingsDialog : public ModalDialog {
public:
    static constexpr const char* PREF_KEY = "randomGames_lastSelectedTimerMinutes";

    rt::Handle<DropdownCustom> ddSelectedTime;

    // Raised when the stored online minutes change.
    static rt::Event<>& onSelectedTimerMinutesChanged() {
        static rt::Event<> event;
        return event;
    }

    void Init() override;
    void Open();
    void PopulateTimerOptions(int preselectedMinutes);
    void DDSelectedTime_OnValueChanged(int selectedIndex);
    void FocusOnDefaultButton() override;

    static PlayOnlineSettingsDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);
};
