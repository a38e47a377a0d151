// The random-opponent search: opening it joins the server's random-games queue, its one line
// shows the state of the search, and closing it leaves the queue. The search is driven through
// the static operations so the menu, the application-state observer and the match handling can
// start, restart and test it.
#pragma once

#include "core/Game.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

namespace rt {
class Label;
}

class PlayOnlineDialog : public ModalDialog {
public:
    rt::Handle<rt::Label> playOnlineDialog_text;
    // In the queue: set once the join was acknowledged, cleared at Open, a failed join and the
    // start of the close.
    static inline bool isLookingForOnlineGames = false;

    void Init() override;
    // Starts a search in this copy; nothing unless the copy is hidden.
    void Open();

    // Open on the copy of the current orientation, when the main menu is loaded.
    static void StartLookingForOnlineGames();
    // In the queue, the menu loaded and one copy shown.
    static bool IsLookingForOnlineGames();
    static rt::Task<> StopLookingForOnlineGames();
    // Closes the search, waits 400 ms and opens it again; nothing unless searching.
    static void RestartLookingForOnlineGames();
    // The observer's hooks onto the two operations above.
    static void RegisterHooks();

    static PlayOnlineDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    static constexpr int RESTART_DELAY_MS = 400;

private:
    void SetText(const std::string& text);
    static rt::Task<> JoinStep(rt::Handle<PlayOnlineDialog> self);
    static rt::Task<> LeaveStep(rt::Handle<PlayOnlineDialog> self);
};
