// The side-menu toggle, undo and quit.
#include "play/UIInteractionsPlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Views.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneManager.h"

void UIInteractionsPlay::BtnMenu_OnClick() {
    if (!ScenePlay::GetInstance()) return;
    if (PlayViews::IsSideMenuShown())
        HideMainMenu();
    else
        ShowMainMenu();
}

void UIInteractionsPlay::ShowMainMenu() {
    if (ScenePlay::GetInstance()) PlayViews::OpenSideMenu();
}

void UIInteractionsPlay::HideMainMenu() {
    if (ScenePlay::GetInstance()) PlayViews::CloseSideMenu();
}

// Takes back one half-move, or two when it is our turn against the computer: after 1. e4 e5 with
// us as White, both go and we move again. While the computer has yet to reply, only our own move
// is taken back.
void UIInteractionsPlay::BtnUndo_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene || scene->processingMove) return;
    ChessRules& rules = GameData::GetChessRules();
    if (rules.getHistory().empty()) return;
    // Raised only after the empty-history check, so a click with nothing to undo leaves the flag
    // alone. From here on a second click is turned away.
    scene->processingMove = true;
    const GameTypes type = GameData::GetGameType();
    if (scene->IsOurTurn() && (type == GameTypes::PLAYER_VS_COMPUTER || type == GameTypes::PLAYER_VS_COMPUTER_PUZZLE)) {
        // The computer's reply and our move before it.
        rules.undo_move();
        GameData::UndoLastMoveTime();
        PlayViews::MoveListRemoveLastPly(false);
    }
    // Each undone half-move also drops its time and its move list entry, which keeps the three
    // records in step.
    rules.undo_move();
    GameData::UndoLastMoveTime();
    PlayViews::MoveListRemoveLastPly(true);
    Chess::Chess::GetInstance().UCIReset();
    // The pieces are placed from the FEN, so this must follow the undo in the rules.
    scene->RepositionPieces(rules.generate_fen());
    scene->OnUndoMove();
    HideMainMenu();
}

void UIInteractionsPlay::BtnQuitGame_OnClick() {
    if (Game::initialized && GameData::GetState() != GameStates::ENDED &&
        GameData::GetGameType() != GameTypes::ANALYZE) {
        // The menu has to be closed before the question: the "no" answer calls the toggle, which
        // then finds it closed and opens it again.
        HideMainMenu();
        PlayViews::Ask(ChessUtils::GetLocalizedString("message.leaveGame.confirm", "Are you sure you want to leave the game?"),
                       {ChessUtils::GetLocalizedString("general.answers.no", std::nullopt),
                        ChessUtils::GetLocalizedString("general.answers.yes", std::nullopt)},
                       {[] { BtnMenu_OnClick(); },
                        [] {
                            // A live network game is left on the server by the network flow first.
                            QuitGame();
                        }});
        return;
    }
    QuitGame();
}

void UIInteractionsPlay::QuitGame() {
    ScenePlay* scene = ScenePlay::GetInstance();
    // Checkmate means the side to move has lost, so a mate when it isn't our turn is our win. A
    // last level of 4 then becomes 5 and is saved; at MAX_PVC_LEVEL it stays.
    if (Game::initialized && scene && GameData::GetChessRules().in_checkmate() &&
        GameData::GetGameType() == GameTypes::PLAYER_VS_COMPUTER && !scene->IsOurTurn() &&
        Game::lastPlayedPVCLevel < Game::MAX_PVC_LEVEL) {
        ++Game::lastPlayedPVCLevel;
        rt::PlayerPrefs::SetInt("lastPlayedPVCLevel", Game::lastPlayedPVCLevel);
        rt::PlayerPrefs::Save();
    }
    // Without a scene there is no curtain to drop, so the main menu loads directly.
    if (!scene) {
        rt::SceneManager::LoadScene("MainMenu");
        return;
    }
    scene->DropTheCurtain([] { rt::SceneManager::LoadScene("MainMenu"); });
}

// The menu's own commands are in UIInteractionsPlay_Commands.cpp.
void UIInteractionsPlay::BtnOfferDraw_OnClick() { ScenePlay::OfferDraw().Detach(); }
void UIInteractionsPlay::BtnToggleSpectatorAccess_OnClick() {
    HideMainMenu();
    // The lambda captures nothing, so the coroutine can outlive the closure, which is gone after
    // this statement.
    []() -> rt::Task<> { co_await ScenePlay::OnSpectatorAccessToggle(); }().Detach();
}
void UIInteractionsPlay::BtnChat_OnClick() {
    if (ScenePlay* scene = ScenePlay::GetInstance()) scene->ToggleChat();
}
void UIInteractionsPlay::Chat_OnInputField_Submit(rt::InputField* inputField) {
    if (ScenePlay* scene = ScenePlay::GetInstance()) scene->SubmitChat(inputField);
}
// The analysis request is in ScenePlay_Analysis.cpp, navigation in AnalysisNavigation.cpp.
