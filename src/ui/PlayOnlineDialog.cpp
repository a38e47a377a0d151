#include "ui/PlayOnlineDialog.h"

#include "runtime/Debug.h"

void PlayOnlineDialog::StartLookingForOnlineGames() { rt::Debug::Log("FIXME: PlayOnlineDialog.StartLookingForOnlineGames"); }
