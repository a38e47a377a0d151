// The play side menu's rows, their game-dependent labels and its default selection.
#include "ui/SideMenuScenePlay.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData.h"
#include "core/SceneHandler.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Selectable.h"
#include "ui/UIInteractionsShared.h"

namespace {

// Wraps a call for a row: the play scene is looked up at the click, and without one the click does
// nothing.
template <class F>
std::function<void()> OnPlay(F call) {
    return [call] {
        if (IScenePlay* play = SceneHandler::GetScenePlay()) call(play);
    };
}

// Tests the row's own active flag and not that of its parents, so a row can count as shown while
// the whole menu is hidden. An empty handle counts as not shown.
bool Shown(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->ActiveSelf(); }

}  // namespace

// The order of the calls is the order on screen. The rows are made without labels, since several
// texts depend on the game; SetButtonLabels supplies them, except for the hint row, whose text
// comes from the play scene.
void SideMenuScenePlay::CreateButtons() {
    btnNext = AddButton("Btn Next", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnNext_OnClick(); }));
    btnUndoMove = AddButton("Btn Undo", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnUndo_OnClick(); }));
    btnHint = AddButton("Btn Hint", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnHint_OnClick(); }));
    btnSaveGame = AddButton("Btn Save", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnSaveGame_OnClick(); }));
    btnRestartGame =
        AddButton("Btn Restart Game", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnRestartGame_OnClick(); }));
    btnOfferDraw = AddButton("Btn Offer Draw", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnOfferDraw_OnClick(); }));
    btnQuit = AddButton("Btn Quit Game", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnQuitGame_OnClick(); }));
    AddSeparator();
    btnBoardSettings =
        AddButton("Btn Board Settings", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnBoardSettings_OnClick(); }));
    btnFlipBoard = AddButton("Btn Flip Board", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnFlipBoard_OnClick(); }));
    btnToggleSpectatorAccess = AddButton("Btn Toggle Spectator Access", std::nullopt,
                                         OnPlay([](IScenePlay* p) { p->BtnToggleSpectatorAccess_OnClick(); }));
    btnCopyPGN = AddButton("Btn Copy PGN", std::nullopt, OnPlay([](IScenePlay* p) { p->BtnCopyPGN_OnClick(); }));
    // Does not go through OnPlay, so this row works without a play scene.
    btnReportProblem =
        AddButton("Btn Report Problem", std::nullopt, [] { UIInteractionsShared::BtnReportProblem_Clicked(); });
    AddSeparator();
    if (Game::prefabLanguageSelector && buttonsParent) Game::prefabLanguageSelector(buttonsParent.Get());
}

// Reads the game type and state at the time of the call, so the labels hold only until the game
// changes; Open calls it again for that reason.
void SideMenuScenePlay::SetButtonLabels() {
    IScenePlay* play = SceneHandler::GetScenePlay();
    const GameTypes type = GameData::GetGameType();
    const GameStates state = GameData::GetState();
    // While the next row should not be shown, its label is left as it was.
    if (play && play->ButtonNextShouldBeShown()) {
        bool retry = false;
        // Only a puzzle can read RETRY. Mate with the opponent to move gives NEXT; mate with us to
        // move, or no mate at all, gives RETRY. Any other game type keeps NEXT.
        if (type == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
            // RETRY unless the user gave the mate: mate on the board with the opponent to move.
            const bool userGaveMate = GameData::GetChessRules().in_checkmate() && !play->IsOurTurn();
            retry = !userGaveMate;
        }
        SetButtonLabel(btnNext.Get(), retry ? ChessUtils::GetLocalizedString("sideMenu.play.btnRetry.label", "RETRY")
                                            : ChessUtils::GetLocalizedString("sideMenu.play.btnNext.label", "NEXT"));
    }
    SetButtonLabel(btnUndoMove.Get(), ChessUtils::GetLocalizedString("sideMenu.play.btnUndo.label", "UNDO MOVE"));
    SetButtonLabel(btnSaveGame.Get(), ChessUtils::GetLocalizedString("sideMenu.play.btnSaveGame.label", "SAVE GAME"));
    SetButtonLabel(btnRestartGame.Get(),
                   ChessUtils::GetLocalizedString("sideMenu.play.btnRestartGame.label", "RESTART GAME"));
    SetButtonLabel(btnOfferDraw.Get(), ChessUtils::GetLocalizedString("sideMenu.play.btnOfferDraw.label", "OFFER A DRAW"));
    SetButtonLabel(btnBoardSettings.Get(),
                   ChessUtils::GetLocalizedString("sideMenu.play.btnBoardSettings.label", "SETTINGS"));
    SetButtonLabel(btnFlipBoard.Get(), ChessUtils::GetLocalizedString("sideMenu.play.btnFlipBoard.label", "FLIP BOARD"));
    SetButtonLabel(btnToggleSpectatorAccess.Get(),
                   ChessUtils::GetLocalizedString("sideMenu.play.btnToggleSpectatorAccess.label", "TOGGLE SPECTATOR ACCESS"));
    SetButtonLabel(btnCopyPGN.Get(), ChessUtils::GetLocalizedString("sideMenu.play.btnCopyPGN.label", "COPY PGN"));
    SetButtonLabel(btnReportProblem.Get(),
                   ChessUtils::GetLocalizedString("sideMenu.play.btnReportProblem.label", "REPORT A PROBLEM"));
    // The hint label is left to the play scene, which is skipped when not loaded.
    if (play) play->UpdateBtnHintLabel();
    // RESIGN is left for a player, not a spectator, in a running game of a type not listed here. A
    // running PLAYER_VS_COMPUTER game gives RESIGN and turns to QUIT when its state is no longer
    // IN_PROGRESS; a puzzle gives QUIT even while it runs.
    const bool quit = GameData::IsSpectator() || state != GameStates::IN_PROGRESS || type == GameTypes::ANALYZE ||
                      type == GameTypes::PLAYER_VS_COMPUTER_PUZZLE || type == GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN;
    SetButtonLabel(btnQuit.Get(), quit ? ChessUtils::GetLocalizedString("sideMenu.play.btnQuit.label", "QUIT")
                                       : ChessUtils::GetLocalizedString("sideMenu.play.btnResign.label", "RESIGN"));
}

// The next row and the labels are brought up to date before the base shows the menu, so the panel
// slides in with its final content.
void SideMenuScenePlay::Open() {
    IScenePlay* play = SceneHandler::GetScenePlay();
    // Without a play scene the row is hidden.
    if (rt::Button* next = btnNext.Get()) next->GetSceneObject()->SetActive(play && play->ButtonNextShouldBeShown());
    // The labels follow the game as it is now (a game can end while the menu is closed).
    SetButtonLabels();
    SideMenu::Open();
}

// The base makes its choice first, and this replaces it only when an arrow key was pressed and the
// menu is active in the scene. Next comes before hint, and hint before undo; if none of them
// applies, the base's choice stands.
void SideMenuScenePlay::FocusOnDefaultButton() {
    SideMenu::FocusOnDefaultButton();
    if (!Game::WasArrowKeyPressed() || !GetContainer() || !GetContainer()->ActiveInHierarchy()) return;
    // Uses the handle without a test, so it may be called only after Shown has confirmed the row.
    auto select = [](const rt::Handle<rt::Button>& b) { rt::EventSystem::SetSelectedGameObject(b->GetSceneObject()); };
    if (Shown(btnNext)) {
        select(btnNext);
        return;
    }
    const GameTypes type = GameData::GetGameType();
    // Hint and undo are considered only in a running game against the computer, puzzles included.
    if ((type == GameTypes::PLAYER_VS_COMPUTER || type == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) &&
        GameData::GetState() == GameStates::IN_PROGRESS) {
        if (Shown(btnHint))
            select(btnHint);
        else if (Shown(btnUndoMove))
            select(btnUndoMove);
    }
}
