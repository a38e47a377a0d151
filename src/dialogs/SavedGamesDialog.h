// The saved-games list. So far only what the set-up pages need of it: the save chosen last and
// the opening of the copy of the current orientation; the dialog itself joins later.
#pragma once

#include <functional>
#include <memory>

class ISavedGame;

class SavedGamesDialog {
public:
    // Called as the dialog starts to close: the save loaded, or none when closed without one.
    using OnDialogResponse = std::function<void(std::shared_ptr<ISavedGame>)>;

    // The save the user loaded last; what Play continues.
    static inline std::shared_ptr<ISavedGame> selectedSavedGame;

    // Opens the main menu's copy of the current orientation over whatever is shown. Until the
    // dialog exists nothing opens (logged) and the response never comes.
    static void Open(OnDialogResponse onResponse);
};
