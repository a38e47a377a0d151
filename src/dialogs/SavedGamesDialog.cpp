#include "dialogs/SavedGamesDialog.h"

#include "ui/MainMenuDialogs.h"

void SavedGamesDialog::Open(OnDialogResponse) { MainMenuDialogs::Open("savedGamesDialog"); }
