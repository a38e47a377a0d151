// The play scene's commands: the side menu, the on-screen buttons and the result box's choices.
// Every handler works on the loaded play scene and does nothing without one. Main thread only.
#pragma once

#include <string>

namespace rt {
class InputField;
}

class UIInteractionsPlay {
public:
    // The side menu of the current orientation.
    static void BtnMenu_OnClick();
    static void ShowMainMenu();
    static void HideMainMenu();

    static void BtnUndo_OnClick();
    // Asks first while a local game runs; after the end, in the analysis view or before start-up
    // it leaves at once.
    static void BtnQuitGame_OnClick();
    static void QuitGame();

    // Commands of the play menu that come with their own views; they close the menu for now.
    static void BtnHint_OnClick();
    static void BtnNext_OnClick();
    static void BtnRestartGame_OnClick();
    static void BtnSaveGame_OnClick();
    static void BtnCopyPGN_OnClick();
    static void BtnBoardSettings_OnClick();
    static void BtnFlipBoard_OnClick();
    static void BtnOfferDraw_OnClick();
    static void BtnToggleSpectatorAccess_OnClick();
    // Opens or closes the chat overlay; opening marks every line read.
    static void BtnChat_OnClick();
    // Sends the field's line (nothing for an empty one); the log shows it when the server echoes it.
    static void Chat_OnInputField_Submit(rt::InputField* inputField);
    // Asks the server for an analysis of the finished game (fire and forget).
    static void BtnAnalyzeGame_OnClick();
    // The game controls of the current orientation on the moves tab.
    static void BtnShowGameControlsDialog_OnClick();

    // Analysis navigation. The bar's buttons pass true (they stop automatic play); automatic
    // play passes false. A click while another step runs is ignored.
    static void BtnFirstMove_OnClick(bool stopAutoPlayIfActive);
    static void BtnPrevMove_OnClick(bool stopAutoPlayIfActive);
    static void BtnNextMove_OnClick(bool stopAutoPlayIfActive);
    static void BtnLastMove_OnClick(bool stopAutoPlayIfActive);
    // Jumps the analysis view to a half-move as the move list counts them; the next one animates.
    static void GoToPly(int newPlyNumber);
    static void TogglePlayerAutoPlay();

    // The PGN with a termination marker ("*" when it has none): readers outside the app need one.
    static std::string WithTerminationMarker(std::string pgn);

    UIInteractionsPlay() = delete;
};
