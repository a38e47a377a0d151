// The play scene as the layers below it see it: the scene implements this and registers itself
// with SceneHandler while it is loaded, so shared code never depends on the scene's own code.
// The scene's static entry points are reached through SceneHandler::GetScenePlay(), which is
// none while no play scene is loaded: callers test for none first (as GameTimer does) and skip
// the call then; SceneHandler::GetScenePlay()->X() without that test dereferences none.
#pragma once

#include "chess/Move.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData_Types.h"
#include "core/GameRecords.h"
#include "core/ISceneHandler.h"
#include "runtime/Event.h"
#include "runtime/Task.h"

#include <memory>
#include <optional>
#include <string>

class Snackbar;
class InputDialog;
class SideMenuScenePlay;
class GameAnalysis;
namespace Zandrovia {
class PlayerUserPublic;
}

class IScenePlay : public ISceneHandler {
public:
    // Raised with the server's analysis of the current game once it has arrived and is stored.
    rt::Event<std::shared_ptr<GameAnalysis>> onAnalysisReady;

    enum class ChatMessageType : int32_t { OWN = 0, OTHERS = 1, SYSTEM = 2 };

    // The scene has finished its own start; a game can be started in it.
    virtual bool IsSceneStarted() const = 0;

    // The controls the dialog framework works with, one per orientation.
    virtual Snackbar* portrait_snackbar() = 0;
    virtual Snackbar* landscape_snackbar() = 0;
    virtual InputDialog* portrait_inputDialog() = 0;
    virtual InputDialog* landscape_inputDialog() = 0;
    virtual SideMenuScenePlay* portrait_sideMenu() = 0;
    virtual SideMenuScenePlay* landscape_sideMenu() = 0;

    // Starts the current GameData game in this scene; completes when it is set up.
    virtual rt::Task<> StartGame(bool showWhoseTurnSnackbar) = 0;
    // Fades the scene's overlay in and calls the callback once it is opaque, through
    // ChessUtils::FadeInCurtain, so a fade that cannot run calls back at once.
    virtual void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) = 0;

    virtual void OnTimer_1_Second() = 0;
    virtual void OnTimer_2_Seconds() = 0;
    virtual void OnInputActionClick_Performed(const rt::CallbackContext& ctx) = 0;
    virtual void OnModalDialog_Shown() = 0;
    virtual void OnModalDialog_Hidden() = 0;
    virtual bool IsOurTurn() = 0;
    virtual bool ButtonNextShouldBeShown() = 0;
    virtual void UpdateBtnHintLabel() = 0;
    virtual std::optional<Move> GetPuzzleHint() = 0;
    // After every played move and every undo: whose clock runs, and the increment offline.
    virtual void OnTurnChanged() = 0;
    virtual void RepositionPieces(const std::string& fen) = 0;
    virtual void AdjustPlayerClocks(const std::string& gameUUID, float whiteSecondsRemaining,
                                    float blackSecondsRemaining) = 0;
    // Square names ("e7", "e8"), a one-letter promotion or none; completes once handled.
    virtual rt::Task<> OnOpponentMoved(std::string fromSquare, std::string toSquare,
                                       std::optional<std::string> promotionStr, float whiteSecondsRemaining,
                                       float blackSecondsRemaining, std::optional<std::string> gameUUID) = 0;
    virtual void RecreateBoardFromGameData(const GameDataPublic& gameDataPublic) = 0;
    virtual void OnGameOver(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                            std::optional<GameDataPublic> gameDataServer) = 0;
    virtual void OnNetworkGameConnectionLost() = 0;
    virtual void OnDrawOffered(const std::string& gameUUID, int offeredByUserId, const std::string& offeredByColor,
                               const std::optional<std::string>& requestId) = 0;
    // The game room's move, draw-answer and chat events; any thread for the move, which returns
    // at once (a scene without online play ignores them).
    virtual void OnMoveNotificationReceived(std::string /*move*/, std::string /*color*/, std::string /*fenBefore*/,
                                            std::string /*fenAfter*/, float /*whiteSecondsRemaining*/,
                                            float /*blackSecondsRemaining*/, std::string /*gameUUID*/,
                                            int /*cntRetries*/) {}
    virtual void OnDrawReplied(const std::string& /*gameUUID*/, int /*repliedByUserId*/,
                               const std::string& /*repliedByColor*/, bool /*accepted*/) {}
    virtual void PostChatMessage(const std::string& /*gameUUID*/, const std::string& /*message*/,
                                 ChatMessageType /*messageType*/, std::shared_ptr<Zandrovia::PlayerUserPublic> /*author*/,
                                 int /*messageId*/) {}

    // The finished game whose rematch offer of ours waits for an answer, or none.
    virtual std::optional<std::string> GetWaitingForRematchParentGameUUID() const = 0;
    virtual void SetWaitingForRematchParentGameUUID(std::optional<std::string> parentGameUUID) = 0;

    // PlayerStats.SetTimer: the clock label of the white panel for WHITE, else of the black one.
    virtual void SetTimer(PieceColors color, const std::string& secondsRemaining) = 0;

    // UIInteractionsPlay: the handlers of the play side menu's rows.
    virtual void BtnMenu_OnClick() = 0;
    virtual void BtnNext_OnClick() = 0;
    virtual void BtnHint_OnClick() = 0;
    virtual void BtnUndo_OnClick() = 0;
    virtual void BtnRestartGame_OnClick() = 0;
    virtual void BtnQuitGame_OnClick() = 0;
    virtual void BtnOfferDraw_OnClick() = 0;
    virtual void BtnSaveGame_OnClick() = 0;
    virtual void BtnCopyPGN_OnClick() = 0;
    virtual void BtnFlipBoard_OnClick() = 0;
    virtual void BtnBoardSettings_OnClick() = 0;
    virtual void BtnToggleSpectatorAccess_OnClick() = 0;
};
