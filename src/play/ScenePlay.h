// The play screen's controller: one per loaded "Play" scene. It runs the one current game of
// GameData on the shown board: game start per mode, square clicks and premoves, every move
// (user, computer, puzzle, network, premove), the computer's replies, the clocks and the end of
// the game. Everything runs on the main thread; whatever resumes after a wait holds a weak
// handle to the scene and the start generation of its game and gives up when either changed.
#pragma once

#include "chess/HistoryEntry.h"
#include "chess/Move.h"
#include "core/IScenePlay.h"
#include "runtime/Component.h"
#include "runtime/Event.h"
#include "runtime/Object.h"
#include "runtime/SemaphoreSlim.h"
#include "runtime/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class SceneObject;
class Camera;
class Light;
class Button;
class Label;
class CanvasGroup;
class InputField;
class ScrollRect;
}  // namespace rt

class Chessboard;
class PromotionSelectorDialog;
class BoardSettingsDialog;
class GameControlsDialog;
class GameAnalysis;
class PVLineExplorer;
struct IOpening;

class ScenePlay : public rt::Behaviour, public IScenePlay {
public:
    enum class CameraViewType : int32_t { VIEW_2D = 0, VIEW_3D = 1 };
    using ChatMessageType = IScenePlay::ChatMessageType;

    // The loaded play scene, none outside it.
    static ScenePlay* GetInstance();
    // The board view currently shown; replaced by every UpdateCameras.
    static Chessboard* GetActiveChessboard();

    // ---- game and move-loop state ----
    rt::Event<> onAnalysisCurrentPlyChanged;
    // onAnalysisReady is IScenePlay's: the analysis check raises it from below the scene.
    rt::Event<const HistoryEntry&> onMovePlaced;
    bool showPuzzleTooltipInNextPuzzles = true;
    double firstMoveUnixTime = 0;
    double lastMoveUnixTime = 0;
    int cntHintsUsed = 0;
    int cntUndosUsed = 0;
    std::optional<std::string> waitingForRematchParentGameUUID;
    bool sceneStarted = false;
    bool gameStarted = false;
    bool isPlayerAutoPlaying = false;
    int cntUnreadChatMessages = 0;
    CameraViewType cameraViewType = CameraViewType::VIEW_2D;
    // One free slot, made anew by every game start; movers release only the one they took.
    std::shared_ptr<rt::SemaphoreSlim> movePieceLock;
    std::string selectedSquareName;
    int currentlyMarkedSquareI = -1;
    bool processingMove = false;
    // Engine time in seconds at the last move or at the game start.
    double timeOfLastMove = 0;
    ChatMessageType previousChatMessageType = ChatMessageType::SYSTEM;
    int previousChatMessageAuthorUserId = 0;

    // ---- scene references, found by path at scene start ----
    rt::Handle<rt::SceneObject> uiLayerPortrait2, uiLayerLandscape2;
    rt::Handle<rt::SceneObject> portrait_chessboard2DParent, landscape_chessboard2DParent, chessboard3DParent;
    // The 3D view's cameras (one per orientation) and its light; shown only with the 3D board.
    rt::Handle<rt::Camera> camera3DPortrait, camera3DLandscape;
    rt::Handle<rt::Light> mainLight;
    rt::Handle<rt::SceneObject> portrait_fullscreenOverlay, landscape_fullscreenOverlay;
    rt::Handle<rt::Button> portrait_btnMenu, landscape_btnMenu;
    rt::Handle<rt::SceneObject> portrait_onScreenMenu1, portrait_onScreenMenu2, landscape_onScreenMenu;
    rt::Handle<rt::Button> portrait_btnHint, portrait_btnUndo, landscape_btnHint, landscape_btnUndo;
    rt::Handle<rt::Button> portrait_btnChat, landscape_btnChat;
    rt::Handle<rt::Label> portrait_txtChatUnread, landscape_txtChatUnread;
    rt::Handle<rt::SceneObject> portrait_chatOverlay, landscape_chatOverlay;
    rt::Handle<rt::ScrollRect> portrait_chatScroll, landscape_chatScroll;
    // The logs' content objects: a column of labels, whole entries each (ChatOverlay).
    rt::Handle<rt::SceneObject> portrait_chatText, landscape_chatText;
    rt::Handle<rt::InputField> portrait_chatInput, landscape_chatInput;
    rt::Handle<rt::SceneObject> portrait_navigation, landscape_navigation;
    rt::Handle<rt::SceneObject> portrait_analysisParent, landscape_analysisParent;
    rt::Handle<rt::SceneObject> portrait_analysisLine, landscape_analysisLine;
    rt::Handle<rt::Label> portrait_txtScore, landscape_txtScore;
    rt::Handle<rt::Label> portrait_analysisTXTBestMove, landscape_analysisTXTBestMove;
    rt::Handle<rt::SceneObject> portrait_analysisWhiteScoreLine, landscape_analysisWhiteScoreLine;
    rt::Handle<rt::Button> portrait_btnAnalyzeGame, landscape_btnAnalyzeGame;
    rt::Handle<rt::Button> portrait_btnExploreAnalysisLine1, landscape_btnExploreAnalysisLine1;
    // The navigation bar of each orientation: first, previous, play, pause, next, last, menu.
    struct NavigationButtons {
        rt::Handle<rt::Button> btnFirstMove, btnPrevMove, btnPlay, btnPause, btnNextMove, btnLastMove, btnGameControls,
            btnMenu;
        std::vector<rt::Button*> All() const;
    };
    NavigationButtons portrait_navigationButtons, landscape_navigationButtons;
    rt::Handle<rt::SceneObject> portrait_sideMenuObject, landscape_sideMenuObject;
    rt::Handle<PromotionSelectorDialog> portrait_promotionSelectorDialog, landscape_promotionSelectorDialog;
    rt::Handle<Snackbar> portrait_snackbarComponent, landscape_snackbarComponent;
    rt::Handle<SideMenuScenePlay> portrait_sideMenuComponent, landscape_sideMenuComponent;
    rt::Handle<BoardSettingsDialog> portrait_boardSettingsDialog, landscape_boardSettingsDialog;
    rt::Handle<GameControlsDialog> portrait_gameControlsDialog, landscape_gameControlsDialog;
    rt::Handle<InputDialog> portrait_inputDialogComponent, landscape_inputDialogComponent;
    // The copies of the shown orientation.
    BoardSettingsDialog* CurrentBoardSettingsDialog();
    GameControlsDialog* CurrentGameControlsDialog();

    // ---- rt::Behaviour ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ---- ISceneHandler ----
    void OnDeviceOrientationChanged() override;
    void SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) override;
    void OnInputActionSubmit_Performed(const rt::CallbackContext& ctx) override;
    void OnInputActionCancel_Performed(const rt::CallbackContext& ctx) override;
    void OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) override;
    void UpdateNetworkConnectionErrorMessage(
        const std::set<Game::NetworkConnectionProblems>& currentNetworkConnectionProblems) override;
    void OnScreenSizeChanged() override;

    // ---- IScenePlay ----
    bool IsSceneStarted() const override { return sceneStarted; }
    Snackbar* portrait_snackbar() override;
    Snackbar* landscape_snackbar() override;
    InputDialog* portrait_inputDialog() override;
    InputDialog* landscape_inputDialog() override;
    SideMenuScenePlay* portrait_sideMenu() override;
    SideMenuScenePlay* landscape_sideMenu() override;
    rt::Task<> StartGame(bool showWhoseTurnSnackbar) override;
    void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) override;
    void OnTimer_1_Second() override;
    void OnTimer_2_Seconds() override;
    void OnInputActionClick_Performed(const rt::CallbackContext& ctx) override;
    void OnModalDialog_Shown() override;
    void OnModalDialog_Hidden() override;
    bool IsOurTurn() override;
    bool ButtonNextShouldBeShown() override;
    void UpdateBtnHintLabel() override;
    std::optional<Move> GetPuzzleHint() override;
    void OnTurnChanged() override;
    void RepositionPieces(const std::string& fen) override;
    void AdjustPlayerClocks(const std::string& gameUUID, float whiteSecondsRemaining,
                            float blackSecondsRemaining) override;
    rt::Task<> OnOpponentMoved(std::string fromSquare, std::string toSquare, std::optional<std::string> promotionStr,
                               float whiteSecondsRemaining, float blackSecondsRemaining,
                               std::optional<std::string> gameUUID) override;
    void RecreateBoardFromGameData(const GameDataPublic& gameDataPublic) override;
    // Any thread; returns at once. Our echo sets the clocks, the opponent's next move is played.
    void OnMoveNotificationReceived(std::string move, std::string color, std::string fenBefore, std::string fenAfter,
                                    float whiteSecondsRemaining, float blackSecondsRemaining, std::string gameUUID,
                                    int cntRetries) override;
    void OnGameOver(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                    std::optional<GameDataPublic> gameDataServer) override;
    void OnNetworkGameConnectionLost() override;
    void OnDrawOffered(const std::string& gameUUID, int offeredByUserId, const std::string& offeredByColor,
                       const std::optional<std::string>& requestId) override;
    void OnDrawReplied(const std::string& gameUUID, int repliedByUserId, const std::string& repliedByColor,
                       bool accepted) override;
    // A chat line of this game: shown once per server id, grouped by type and author.
    void PostChatMessage(const std::string& gameUUID, const std::string& message, ChatMessageType messageType,
                         std::shared_ptr<Zandrovia::PlayerUserPublic> authorUser, int messageId) override;
    std::optional<std::string> GetWaitingForRematchParentGameUUID() const override {
        return waitingForRematchParentGameUUID;
    }
    void SetWaitingForRematchParentGameUUID(std::optional<std::string> parentGameUUID) override {
        waitingForRematchParentGameUUID = std::move(parentGameUUID);
    }
    void SetTimer(PieceColors color, const std::string& secondsRemaining) override;
    void BtnMenu_OnClick() override;
    void BtnNext_OnClick() override;
    void BtnHint_OnClick() override;
    void BtnUndo_OnClick() override;
    void BtnRestartGame_OnClick() override;
    void BtnQuitGame_OnClick() override;
    void BtnOfferDraw_OnClick() override;
    void BtnSaveGame_OnClick() override;
    void BtnCopyPGN_OnClick() override;
    void BtnFlipBoard_OnClick() override;
    void BtnBoardSettings_OnClick() override;
    void BtnToggleSpectatorAccess_OnClick() override;

    // The controls a game start shows, by mode (spectator, computer, puzzle, one screen, ...).
    struct ModeControls {
        bool supported = true;
        bool restart = false;
        bool spectatorAccess = false;
        bool showMovesHistoryOption = false;
        bool portraitNavigation = false;
        bool landscapeNavigation = false;
        bool menuButtons = false;
        bool save = false;
        bool offerDraw = false;
        bool analyzeGameButton = false;
    };
    static ModeControls ControlsForMode();

    // The server calls of the move, draw, chat, rematch and spectator paths; tests stand them in.
    struct OnlineCalls {
        std::function<rt::Task<int32_t>(bool accepted)> replyDraw;
        std::function<rt::Task<int32_t>()> offerDraw;
        std::function<void()> updateGameState;
        std::function<rt::Task<int>(bool allowAccess)> toggleSpectatorAccess;
        std::function<rt::Task<bool>(std::string gameUUID, std::string message)> postChatMessage;
        // Leaves the current game; reads the game model before its first wait.
        std::function<rt::Task<bool>()> leaveGame;
        std::function<void(const std::string& parentGameUUID, const std::string& reason)> declineRematch;
        // After every ply the scene plays; it sends only our own moves of a network game.
        std::function<void(const std::string& gameUUID, const HistoryEntry& entry, bool isGameOver)> sendMove;
        // The game-over box's REMATCH: the offer (its response code) and taking up the opponent's.
        std::function<rt::Task<int32_t>(std::string parentGameUUID)> offerRematch;
        std::function<void(std::string parentGameUUID)> acceptRematch;
    };
    // REMATCH on the game-over box.
    static rt::Task<> OfferRematch();
    static OnlineCalls& Online();
    // The offer from the side menu; a refusal is explained by its code.
    static rt::Task<> OfferDraw();
    // true when the server made the change.
    static rt::Task<bool> OnSpectatorAccessToggle();
    // The status-line tag of our connection warnings.
    static constexpr const char* CONNECTION_WARNING_TAG = "connection-warning";

    // A move text from the server or a peer: two squares and an optional n, b, r, q or p (any
    // case, given back in lower case); none for anything else.
    struct MoveText {
        std::string from, to;
        std::optional<std::string> promotion;
    };
    static std::optional<MoveText> ParseMoveText(const std::string& text);

    // ---- chat ----
    // Empties both logs and the unread count.
    void ClearChatMessages();
    // Writes the count into both badges, shown only when it is not 0.
    void UpdateCntUnreadChatMessages(int cnt);
    std::string GetChatUserDisplayName(const std::shared_ptr<Zandrovia::PlayerUserPublic>& user);
    bool IsChatOpen() const;
    // The log as markup, the same in both orientations.
    const std::string& ChatLog() const { return chatLog_; }

    // ---- set-up and view ----
    void UpdateCameras();
    // Shows the move line where the mode and the "showMovesHistory" preference want it.
    void HandlePGNExplorerVisibility();
    void RemoveTheCurtain(ChessUtils::Callback onTransitionReadyCallback);
    void OnUserPhotoLoaded();
    void OnUserProfileUpdated();
    void ActivateUIMode(bool, bool) {}
    void OnVRKeyboardShown() {}
    bool GameTypeAllowsMovingThePieces();

    // ---- input ----
    void OnSquareClicked(int clickedSquareIndex);
    void UnmarkSelectedPiece() { currentlyMarkedSquareI = -1; }
    void MakeSureSquareIsSelectedIfNeeded();
    void MakePageInteractable(bool interactable);

    // ---- moves ----
    // The caller holds `lock` (movePieceLock of this game); the move's continuation releases it.
    // Only the user's own board move (askForPromotion) opens the promotion selector.
    void MovePiece(const Move& move, bool instant, std::shared_ptr<rt::SemaphoreSlim> lock,
                   bool askForPromotion = false);
    void OnUndoMove();
    std::pair<std::string, std::string> RecreateCapturedPiecesFromHistory();
    void PlaceLastMoveMarkers();
    void MarkCheckedKings();
    void UpdateMaterialBalance();
    void RotateBoard(std::optional<int> newRotation);

    // ---- computer replies ----
    // Delivery of a reply computed for the position `fenWhenSearchStarted`; any thread.
    void OnComputerIsReadyToMove(std::optional<Move> bestMove, std::string gameUUIDWhereSearchStarted,
                                 int halfMoveNumberWhenSearchStarted, std::string fenWhenSearchStarted);

    // ---- game over ----
    static void OnTimeIsUp(PieceColors whoseTimeIsUp);
    // The result text of the box (rows 1..14 and the rating line), from GameData's current game.
    static std::string GetGameOverText(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                                       const std::optional<GameDataPublic>& gameDataServer);
    static std::string GetRatingLine(const std::optional<GameDataPublic>& gameDataServer);
    // The follow-up buttons of the box in order, by their title keys ("message.gameOver.btnNext"...).
    std::vector<std::string> GetGameOverButtonKeys();

    // ---- analysis view ----
    // Score text, score bar, judgement, best-move arrow and opening of the shown position.
    void UpdateScoreLine();
    // Opens the line explorer on the position before the last move.
    void ShowLineExplorer();
    static int ConvertMateScoreToCP(int mateScore);
    std::optional<IOpening> GetCurrentOpening();
    void RecalculateTopMenuPortraitSizes();
    void SendMoveToChromecast(const Move& move);
    static void ChromecastAddMoveArrow(const std::string& fromLabel, const std::string& toLabel);
    static void ChromecastRemoveMoveArrows();
    // The 2-second poll: one check at a time while an analysis is in progress.
    void PollAnalysis();
    // The poll's result, on the main thread.
    void OnAnalysisCheckResult(int result, uint64_t generation);
    // Shows the analysis objects and opens the statistics once an analysis has arrived.
    void ShowArrivedAnalysis();
    // The result box's ANALYZE: the finished game reopened for analysis, then the request.
    static rt::Task<> AnalyseFinishedGame();
    // The move text of a PGN alone: no tag lines and no result token, blanks collapsed.
    static std::string MoveTextOfPGN(const std::string& pgn);
    bool analysisCheckRunning = false;
    void FindAnalysisControls();
    void AddAnalysisListeners();
    void ShowAnalyzeButtons(bool shown);
    void ShowAnalysisObjects(bool shown);
    // At game start: the analyse button while no analysis exists, the analysis objects once it does.
    void ConfigureAnalysisControls(bool analyzeGameButton);

    // ---- analysis navigation ----
    static bool IsAnalysisAndNotLastMove();
    static bool UpdateAnalysisTimers();
    void UpdateNavigationButtonsInteractivity();
    void MakeSureNavigationButtonIsSelected();
    NavigationButtons& CurrentNavigationButtons();
    // The tail shared by the jumps once the rules engine stands at the new ply.
    void AfterAnalysisJump(bool selectLast);

    // ---- timers ----
    // The auto-resign status texts of one countdown step; none when nothing is shown.
    static std::optional<std::string> AutoResignText(bool white, int secondsLeft);

    // Increased by every game start and by teardown; a wait that resumes into another value gives up.
    uint64_t startGeneration = 0;
    // The game of this generation has had its game-over box (outside ANALYZE a game ends once).
    bool gameOverHandled = false;

    // Whether a mover that resumed after a wait still belongs to the current, running game.
    static bool StillCurrent(const rt::Handle<ScenePlay>& self, uint64_t generation);
    static bool StillRunning(const rt::Handle<ScenePlay>& self, uint64_t generation);

private:
    friend class UIInteractionsPlay;

    void FindControls();
    void AddEventListeners();
    void ConfigureControlsForMode(bool& modeSupported);
    rt::Task<> StartGameAfterCurtain(bool showWhoseTurnSnackbar, uint64_t generation, bool modeSupported);
    rt::Task<> ClickAfterLock(int clickedSquareIndex, std::string fromLabel, std::shared_ptr<rt::SemaphoreSlim> lock,
                              uint64_t generation);
    rt::Task<> MovePieceAsync(Move move, bool instant, std::shared_ptr<rt::SemaphoreSlim> lock, uint64_t generation,
                              bool askForPromotion);
    rt::Task<> AfterMoveAnimated(Move move, int moveNumberBefore, std::shared_ptr<rt::SemaphoreSlim> lock,
                                 uint64_t generation);
    rt::Task<> ReplayPremove(int fromValue, int toValue, uint64_t generation);
    rt::Task<> PlayComputerReply(Move move, std::string gameUUID, int halfMoveNumber, std::string fen,
                                 uint64_t generation);
    rt::Task<> OnGameOverAsync(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                               std::optional<GameDataPublic> gameDataServer);
    void GiveUpMove(const std::shared_ptr<rt::SemaphoreSlim>& lock, uint64_t generation);
    void RequestComputerMove();
    PromotionSelectorDialog* CurrentPromotionSelector();
    rt::SceneObject* CurrentUiLayer();
    void SetHintButtonsInteractable(bool interactable);
    void SetUndoButtonsInteractable(bool interactable);
    void ShowHintButtons(bool shown);
    void ShowUndoButtons(bool shown);
    // Server calls of the teardown and the auto-resign countdown, through Online().
    void LeaveNetworkGame(std::optional<std::string> gameUUID, std::optional<std::string> gamingServerDomain,
                          std::optional<std::string> userAuthToken);
    void DeclineRematch(const std::string& parentGameUUID);
    void RequestGameStateUpdate();
    rt::Task<> RetryMoveNotification(std::string move, std::string color, std::string fenBefore, std::string fenAfter,
                                     float whiteSecondsRemaining, float blackSecondsRemaining, std::string gameUUID,
                                     int cntRetries);
    rt::Task<> RecreateBoardAsync(std::string initialFen, std::vector<std::string> moves,
                                  std::vector<int32_t> moveTimes, uint64_t generation);
    rt::Task<> ScrollChatAndCount(ChatMessageType type, uint64_t generation);
    // The chat button and the input fields' submit (UIInteractionsPlay's handlers).
    void ToggleChat();
    void ScrollChatToEnd();
    void SubmitChat(rt::InputField* field);

    rt::Handle<rt::SceneObject> topAreaPortrait_, topAreaBackgroundPortrait_;
    // The pending board animation of the move in flight; a board rebuild completes it so the
    // move's continuation is not lost with the old board.
    std::shared_ptr<rt::TaskCompletionSource<>> pendingAnimation_;
    // The game start's mode was not supported: the game stays ended after the curtain.
    bool unsupportedMode_ = false;
    std::string chatLog_;
};
