// Seam: the analysis navigation is built with the play scene's commands.
#include "play/UIInteractionsPlay.h"

void UIInteractionsPlay::GoToPly(int /*plyNum*/) {}
