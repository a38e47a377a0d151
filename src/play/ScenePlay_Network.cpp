// The play scene's entry points of a network game. The network flow, the game-room socket and
// the rematch and draw clients fill them in; until then they do nothing beyond their checks.
#include "play/ScenePlay.h"

#include "core/GameData.h"
#include "core/GameTimer.h"
#include "runtime/Debug.h"

void ScenePlay::AdjustPlayerClocks(const std::string& gameUUID, float whiteSecondsRemaining,
                                   float blackSecondsRemaining) {
    if (!GetInstance() || !gameStarted || !GameData::UsesTimers() || GameData::GetState() != GameStates::IN_PROGRESS ||
        GameData::GetGameUUID() != gameUUID)
        return;
    GameTimer::SetWhiteSecondsRemaining(whiteSecondsRemaining);
    GameTimer::SetBlackSecondsRemaining(blackSecondsRemaining);
}

rt::Task<> ScenePlay::OnOpponentMoved(std::string, std::string, std::optional<std::string>, float, float,
                                      std::optional<std::string>) {
    co_return;
}

void ScenePlay::RecreateBoardFromGameData(const GameDataPublic&) {}

void ScenePlay::OnNetworkGameConnectionLost() {
    // The connection-lost box comes with the network flow; the game ends here already.
    gameStarted = false;
    GameData::EndGame();
    GameTimer::Stop();
}

void ScenePlay::OnDrawOffered(const std::string&, int, const std::string&, const std::optional<std::string>&) {}

void ScenePlay::UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>&) {}

void ScenePlay::LeaveNetworkGame(std::optional<std::string>, std::optional<std::string>, std::optional<std::string>) {}

void ScenePlay::DeclineRematch(const std::string&) {}

void ScenePlay::RequestGameStateUpdate() {}

// ---- the side menu's rows, as IScenePlay forwards them ----
#include "play/UIInteractionsPlay.h"

void ScenePlay::BtnMenu_OnClick() { UIInteractionsPlay::BtnMenu_OnClick(); }
void ScenePlay::BtnNext_OnClick() { UIInteractionsPlay::BtnNext_OnClick(); }
void ScenePlay::BtnHint_OnClick() { UIInteractionsPlay::BtnHint_OnClick(); }
void ScenePlay::BtnUndo_OnClick() { UIInteractionsPlay::BtnUndo_OnClick(); }
void ScenePlay::BtnRestartGame_OnClick() { UIInteractionsPlay::BtnRestartGame_OnClick(); }
void ScenePlay::BtnQuitGame_OnClick() { UIInteractionsPlay::BtnQuitGame_OnClick(); }
void ScenePlay::BtnOfferDraw_OnClick() { UIInteractionsPlay::BtnOfferDraw_OnClick(); }
void ScenePlay::BtnSaveGame_OnClick() { UIInteractionsPlay::BtnSaveGame_OnClick(); }
void ScenePlay::BtnCopyPGN_OnClick() { UIInteractionsPlay::BtnCopyPGN_OnClick(); }
void ScenePlay::BtnFlipBoard_OnClick() { UIInteractionsPlay::BtnFlipBoard_OnClick(); }
void ScenePlay::BtnBoardSettings_OnClick() { UIInteractionsPlay::BtnBoardSettings_OnClick(); }
void ScenePlay::BtnToggleSpectatorAccess_OnClick() { UIInteractionsPlay::BtnToggleSpectatorAccess_OnClick(); }
