// Starting the current GameData game in the loaded play scene: per-game state, a new move lock,
// the controls of the mode, the board's side, the clocks, and IN_PROGRESS once the curtain is up.
#include "play/ScenePlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "core/Settings.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"

#include <exception>

// Sets up the scene for whichever game the model holds and lets play begin when the curtain is
// gone. StartGame invalidates the tasks of the previous game by raising startGeneration, replaces
// the move lock, resets the per-game state and applies the controls chosen by ControlsForMode. It
// then places the pieces, prepares the clocks and leaves the last step to StartGameAfterCurtain,
// which either sets IN_PROGRESS or ends the game at once. Code that resumes after a wait must
// compare its generation first, since another start may have happened meanwhile. The small helpers
// at the end keep the portrait, landscape and side menu controls in step.
ScenePlay::ModeControls ScenePlay::ControlsForMode() {
    ModeControls c;
    c.menuButtons = true;
    c.save = true;
    c.showMovesHistoryOption = true;
    // Network players are handled first and spectators next, so the switch on the game type sees
    // neither.
    if (GameData::IsNetworkGame() && !GameData::IsSpectator()) {
        // A public game gets no switch for spectator access; other network games offer it to their
        // players.
        c.spectatorAccess = !GameData::IsPublicGame();
        c.offerDraw = true;
        return c;
    }
    if (GameData::IsSpectator()) return c;
    switch (GameData::GetGameType()) {
        case GameTypes::PLAYER_VS_COMPUTER:
        case GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN:
            c.restart = true;
            return c;
        case GameTypes::PLAYER_VS_COMPUTER_PUZZLE:
            c.showMovesHistoryOption = false;
            return c;
        case GameTypes::COMPUTER_VS_COMPUTER:
            return c;
        case GameTypes::ANALYZE:
            // Analysis swaps the menu buttons for the navigation bars in both layouts.
            c.portraitNavigation = true;
            c.landscapeNavigation = true;
            c.menuButtons = false;
            c.analyzeGameButton = true;
            return c;
        default:
            c.supported = false;
            return c;
    }
}

// Reports through modeSupported instead of stopping the start: StartGame carries on either way and
// passes the result to StartGameAfterCurtain, which then ends the game.
void ScenePlay::ConfigureControlsForMode(bool& modeSupported) {
    const ModeControls c = ControlsForMode();
    modeSupported = c.supported;
    if (!c.supported) {
        Analytics::LogEvent("FIX", std::string("game mode not supported: ") + ToString(GameData::GetGameType()));
        OnNetworkGameConnectionLost();
        return;
    }
    // Each entry is set whether shown or hidden, because the scene is reused and the previous game
    // may have left the opposite state.
    PlayViews::ShowSideMenuEntry("btnRestartGame", c.restart);
    PlayViews::ShowSideMenuEntry("btnToggleSpectatorAccess", c.spectatorAccess);
    PlayViews::ShowSideMenuEntry("btnSaveGame", c.save);
    PlayViews::ShowSideMenuEntry("btnOfferDraw", c.offerDraw);
    if (portrait_navigation) portrait_navigation->SetActive(c.portraitNavigation);
    if (landscape_navigation) landscape_navigation->SetActive(c.landscapeNavigation);
    for (auto& button : {portrait_btnMenu, landscape_btnMenu})
        if (button) button->GetSceneObject()->SetActive(c.menuButtons);
    ConfigureAnalysisControls(c.analyzeGameButton);
}

// Runs in one go up to the curtain, except for one wait when the game comes with a PGN. The task
// finishes before the game is in progress; that happens in the curtain's callback.
rt::Task<> ScenePlay::StartGame(bool showWhoseTurnSnackbar) {
    if (!GetInstance()) {
        rt::Debug::LogError(std::string("StartGame() after SP is left! ") + ToString(GameData::GetGameType()));
        co_return;
    }
    rt::Handle<ScenePlay> self(this);
    // Everything still waiting on the old game now finds another generation and lets go.
    const uint64_t generation = ++startGeneration;
    // While this is false, AdjustPlayerClocks and OnOpponentMoved refuse to act.
    // StartGameAfterCurtain sets it again.
    gameStarted = false;
    gameOverHandled = false;
    unsupportedMode_ = false;
    if (movePieceLock) {
        try {
            // The generation must be raised before this release. A mover woken here compares
            // generations, and with the old number still in place it would take itself for current
            // and play into the new game.
            movePieceLock->Release();
        } catch (const std::exception& e) {
            rt::Debug::LogError(std::string("StartGame: releasing the old move lock failed: ") + e.what());
        }
        // Waiting tasks hold their own shared pointer, so dropping the member does not destroy the
        // semaphore under them.
        movePieceLock.reset();
    }
    if (pendingAnimation_) {
        // Moved out of the member before it is completed, so code that resumes on the result finds
        // no old animation there. Without the completion, whoever awaits it would hang.
        auto pending = std::move(pendingAnimation_);
        pendingAnimation_.reset();
        pending->TrySetResult();
    }
    const GameTypes gameType = GameData::GetGameType();
    // Dialogs stay open when the scene turns into an analysis.
    if (gameType != GameTypes::ANALYZE) PlayViews::HideAllDialogs();

    // A count of one lets a single mover in at a time.
    movePieceLock = std::make_shared<rt::SemaphoreSlim>(1);
    firstMoveUnixTime = 0;
    lastMoveUnixTime = 0;
    cntHintsUsed = 0;
    cntUndosUsed = 0;
    waitingForRematchParentGameUUID.reset();

    PlayViews::HideStatus(std::nullopt);
    Chess::Chess::GetInstance().Reset();

    Chessboard* board = GetActiveChessboard();
    if (board) {
        board->RemoveLastMoveMarkers();
        board->RemovePossibleMoveMarkers();
        board->RemovePremove();
        board->RemoveMoveArrows();
    }
    PlayViews::MoveListReset();

    if (board) {
        board->enableAudio = Game::enableAudioEffects && gameType != GameTypes::ANALYZE;
        // One short clock is enough: 60 against 300 seconds gives fast pieces, 61 against 300 does
        // not. Without timers the seconds are not consulted.
        board->fastPieces = gameType != GameTypes::ANALYZE && GameData::UsesTimers() &&
                            (GameData::GetInitialWhiteTimerSeconds() <= 60 || GameData::GetInitialBlackTimerSeconds() <= 60);
        board->MakeInteractable(GameTypeAllowsMovingThePieces());
    }

    if (GameData::GetInitialPGN()) {
        // The move list gets every ply of the PGN, read on a worker thread, while its first number
        // comes from the current rules' history, or 1 if that is empty.
        std::vector<Move> plies = co_await rt::RunOnWorker([] {
            std::vector<Move> moves;
            for (const HistoryEntry& entry : GameData::GetChessRulesWholePGN().getHistory()) moves.push_back(entry.move);
            return moves;
        });
        // The only wait in this method. Past it, another StartGame may have taken over, and
        // carrying on would mix the two games' state.
        if (!StillCurrent(self, generation)) co_return;
        const std::vector<HistoryEntry> history = GameData::GetChessRules().getHistory();
        PlayViews::MoveListSetPlies(plies, history.empty() ? 1 : history.front().move_number);
    }

    // A mover that finds its generation outdated returns without clearing this flag, so a new game
    // has to do it.
    processingMove = false;
    for (auto& score : {portrait_txtScore, landscape_txtScore})
        if (score) score->SetText("");
    UpdateMaterialBalance();
    // -1 stands for no marked square.
    currentlyMarkedSquareI = -1;
    UpdateBtnHintLabel();

    if (portrait_onScreenMenu2) portrait_onScreenMenu2->SetActive(true);
    if (landscape_onScreenMenu) landscape_onScreenMenu->SetActive(true);

    bool modeSupported = true;
    ConfigureControlsForMode(modeSupported);
    unsupportedMode_ = !modeSupported;

    // Must follow ConfigureControlsForMode, which has just shown this entry for network players.
    // It is hidden again unless both users' apps support draw offers.
    if (GameData::IsNetworkGame() && !GameData::IsSpectator() &&
        !(GameData::AppSupportsDrawOffers(GameData::GetWhiteUser()) &&
          GameData::AppSupportsDrawOffers(GameData::GetBlackUser())))
        PlayViews::ShowSideMenuEntry("btnOfferDraw", false);

    isPlayerAutoPlaying = false;

    ClearChatMessages();
    for (auto& chat : {portrait_btnChat, landscape_btnChat})
        if (chat) chat->GetSceneObject()->SetActive(GameData::IsChatEnabled());

    const bool hints = gameType == GameTypes::PLAYER_VS_COMPUTER || gameType == GameTypes::PLAYER_VS_COMPUTER_PUZZLE;
    ShowHintButtons(hints);
    // Only a count of exactly zero hides the undo buttons.
    ShowUndoButtons(GameData::GetCntAllowedUndos() != 0);
    PlayViews::ShowSideMenuEntry("btnFlipBoard", false);

    PlayViews::PanelsSetGameData();

    const std::optional<PieceColors> ourColor = GameData::GetOurColor();
    // Without a colour of our own the comparison is false, so the board stands as it does for
    // White, with Black at the top.
    RotateBoard(static_cast<int>(ourColor == PieceColors::BLACK ? Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP
                                                                 : Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP));
    // Comes second so that it overrides the rotation above: two players at one screen get pieces
    // facing inwards, except on a TV.
    if (gameType == GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN && !Game::IsRunningOnTV())
        RotateBoard(static_cast<int>(Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_INWARDS));

    if (gameType == GameTypes::PLAYER_VS_COMPUTER) {
        Game::lastPlayedPVCLevel = GameData::GetAILevel();
        rt::PlayerPrefs::SetInt("lastPlayedPVCLevel", Game::lastPlayedPVCLevel);
    } else if (gameType == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
        Game::lastPlayedPuzzleLevel = GameData::GetAILevel();
        rt::PlayerPrefs::SetInt("lastPlayedPuzzleLevel", Game::lastPlayedPuzzleLevel);
    }
    // Puzzles are left out of the game counters and the camera event, but the GameType event below
    // is logged for them too.
    if (gameType != GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
        ++Game::cntGamesPlayedThisSession;
        ++Game::cntGamesPlayedLifetime;
        rt::PlayerPrefs::SetInt("cntGamesPlayedLifetime", Game::cntGamesPlayedLifetime);
        Analytics::LogEvent("GameStarted", std::string("CameraViewType: ") +
                                               (cameraViewType == CameraViewType::VIEW_3D ? "VIEW_3D" : "VIEW_2D"));
    }
    Analytics::LogEvent("GameStarted", std::string("GameType: ") + ToString(gameType));
    rt::PlayerPrefs::Save();

    HandlePGNExplorerVisibility();

    // The move list is filled before this point because placing the pieces marks the last move in
    // it.
    RepositionPieces(GameData::GetChessRules().generate_fen());

    // Init runs for every game, also one without clocks, and only Start depends on timers being
    // used.
    GameTimer::Init(GameData::GetInitialWhiteTimerSeconds(), GameData::GetInitialBlackTimerSeconds(),
                    [](PieceColors whoseTimeIsUp) { ScenePlay::OnTimeIsUp(whoseTimeIsUp); });
    if (GameData::UsesTimers() && gameType != GameTypes::ANALYZE) {
        // The side is set before Start, as a loaded position may have Black to move and White's
        // clock would otherwise run first.
        GameTimer::SetIsWhiteTurn(GameData::GetChessRules().isWhiteTurn());
        GameTimer::Start();
    }

    // Posted after ClearChatMessages, which would have removed it. One user without chat support
    // is enough to trigger the note.
    if (GameData::IsChatEnabled() && !(GameData::AppPlatformSupportsChat(GameData::GetWhiteUser()) &&
                                       GameData::AppPlatformSupportsChat(GameData::GetBlackUser())))
        PostChatMessage(GameData::GetGameUUID().value_or(""),
                        ChessUtils::GetLocalizedString("chat.opponentHasNoChat",
                                                       "Your opponent is playing on a device that doesn't support the chat."),
                        ChatMessageType::SYSTEM, nullptr, -1);

    UpdateScoreLine();
    if (GameData::IsNetworkGame()) ChessUtils::PlayNotification();

    // The callback may run much later, so it holds a handle instead of "this" and compares the
    // generation before it touches the scene.
    RemoveTheCurtain([self, showWhoseTurnSnackbar, generation, modeSupported] {
        if (!StillCurrent(self, generation)) return;
        self->StartGameAfterCurtain(showWhoseTurnSnackbar, generation, modeSupported).Detach();
    });
}

rt::Task<> ScenePlay::StartGameAfterCurtain(bool showWhoseTurnSnackbar, uint64_t generation, bool modeSupported) {
    // Milliseconds to seconds; the 1000.0 keeps the fraction, so 2500 becomes 2.5.
    timeOfLastMove = GameData::GetEngineTimeMS() / 1000.0;
    ChessRules& rules = GameData::GetChessRules();
    const GameTypes gameType = GameData::GetGameType();
    // A loaded position may already be decided, for example by checkmate. Such a game is ended
    // here and the clock that StartGame may have started is stopped.
    if (!modeSupported || rules.game_over()) {
        // An unsupported mode was ended by the connection-lost handling; it stays ended.
        gameStarted = false;
        GameData::EndGame();
        GameTimer::Stop();
    } else {
        GameData::SetState(GameStates::IN_PROGRESS);
        gameStarted = true;
    }

    if (gameType == GameTypes::PLAYER_VS_COMPUTER_PUZZLE && showPuzzleTooltipInNextPuzzles) {
        // In a puzzle the AI level doubles as the number of moves to mate: level 1 reads "1 move",
        // level 3 reads "3 moves". Clearing the flag below keeps the hint from returning with
        // every puzzle.
        PlayViews::ShowStatus(ChessUtils::GetLocalizedString("puzzle.snackbar.findMateIn",
                                                             "Find the checkmate in {0:plural:1 move|{} moves}.",
                                                             {GameData::GetAILevel()}),
                              PlayViews::STATUS_WHITE, "puzzle-find-checkmate", 4000);
        showPuzzleTooltipInNextPuzzles = false;
    } else if (showWhoseTurnSnackbar && rules.getMoveNumber() > 1 && GameData::GetState() == GameStates::IN_PROGRESS &&
               gameType != GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
        const bool white = rules.isWhiteTurn();
        PlayViews::ShowStatus(white ? ChessUtils::GetLocalizedString("message.whiteToMove", "White to move.")
                                    : ChessUtils::GetLocalizedString("message.blackToMove", "Black to move."),
                              PlayViews::STATUS_WHITE, "initial-whose-turn", 4000);
    }
    rt::Debug::Log(std::string("sg: ") + ToString(gameType) + ", " + GameData::GetGameUUID().value_or(""));
    (void)generation;
    co_return;
}

void ScenePlay::ShowHintButtons(bool shown) {
    for (auto& b : {portrait_btnHint, landscape_btnHint})
        if (b) b->GetSceneObject()->SetActive(shown);
    PlayViews::ShowSideMenuEntry("btnHint", shown);
}

// The side menu knows this row as "btnUndoMove", unlike the button fields, which end in btnUndo.
void ScenePlay::ShowUndoButtons(bool shown) {
    for (auto& b : {portrait_btnUndo, landscape_btnUndo})
        if (b) b->GetSceneObject()->SetActive(shown);
    PlayViews::ShowSideMenuEntry("btnUndoMove", shown);
}

// Changes only whether the buttons react; their visibility is left to ShowHintButtons.
void ScenePlay::SetHintButtonsInteractable(bool interactable) {
    for (auto& b : {portrait_btnHint, landscape_btnHint})
        if (b) b->SetInteractable(interactable);
    PlayViews::SetSideMenuEntryInteractable("btnHint", interactable);
}

void ScenePlay::SetUndoButtonsInteractable(bool interactable) {
    for (auto& b : {portrait_btnUndo, landscape_btnUndo})
        if (b) b->SetInteractable(interactable);
    PlayViews::SetSideMenuEntryInteractable("btnUndoMove", interactable);
}

// Analysis shows the move list whatever the preference says, puzzles hide it, and other modes
// follow the saved setting. A VR platform hides it in every mode, analysis included.
void ScenePlay::HandlePGNExplorerVisibility() {
    const GameTypes gameType = GameData::GetGameType();
    const bool showMoveList = gameType == GameTypes::ANALYZE ||
                              (gameType != GameTypes::PLAYER_VS_COMPUTER_PUZZLE &&
                               rt::PlayerPrefs::GetInt("showMovesHistory", Settings::SHOW_MOVES_HISTORY_DEFAULT_VALUE) == 1);
    PlayViews::MoveListSetVisible(showMoveList && !Game::IsVRPlatform());
}

void ScenePlay::UpdateBtnHintLabel() {
    PlayViews::SetSideMenuEntryLabel("btnHint", ChessUtils::GetLocalizedString("sideMenu.play.btnHint.label",
                                                                               "SUGGEST A MOVE"));
}
