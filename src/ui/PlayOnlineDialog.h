// The random-opponent search. For now only what the main menu calls: no search ever runs.
#pragma once

class PlayOnlineDialog {
public:
    static bool IsLookingForOnlineGames() { return false; }
    static void StartLookingForOnlineGames();
};
