// The play scene's commands: the side menu, the on-screen buttons and the result box's choices.
// Every handler works on the loaded play scene and does nothing without one. Main thread only.
#pragma once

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
    // Asks the server for an analysis of the game; comes with the analysis view.
    static void BtnAnalyzeGame_OnClick();
    // Jumps the analysis view to a ply (1-based; 0 is the starting position).
    static void GoToPly(int plyNum);

    UIInteractionsPlay() = delete;
};
