// The play scene's life: scene start, the board view for the view type and orientation, the
// curtain, the keyboard and dialog hooks, and teardown.
#include "play/ScenePlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/ChessUtils_Scene.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/GameTimer.h"
#include "core/SceneHandler.h"
#include "core/Settings.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/PlayerStats.h"
#include "play/BoardSettingsDialog.h"
#include "play/GameControlsDialog.h"
#include "play/LineExplorer.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay_Layout.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Routine.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "runtime/world/World.h"
#include "ui/InputDialog.h"
#include "ui/SideMenuScenePlay.h"
#include "ui/Snackbar.h"

namespace {

// Set in Start and given up in OnDestroy, so between Awake and Start it does not yet point to the
// new scene.
rt::Handle<ScenePlay> instance;
rt::Handle<Chessboard> activeChessboard;

// Gives null for a missing layer as well as for a missing child, so a control that one layout
// lacks simply leaves its handle empty.
rt::SceneObject* FindIn(const rt::Handle<rt::SceneObject>& root, const char* path) {
    return root ? root->Find(path) : nullptr;
}

template <class T>
T* ComponentAt(const rt::Handle<rt::SceneObject>& root, const char* path) {
    rt::SceneObject* o = FindIn(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

// Does nothing to an object without a CanvasGroup.
void SetAlpha(rt::SceneObject* overlay, float alpha) {
    if (!overlay) return;
    if (auto* group = overlay->GetComponent<rt::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace

ScenePlay* ScenePlay::GetInstance() { return instance.Get(); }
Chessboard* ScenePlay::GetActiveChessboard() { return activeChessboard.Get(); }

// For work that resumes after a wait: the caller keeps the generation it started with and asks
// here whether it may still touch the scene. If it kept 4 and OnDestroy has since raised the
// counter to 5, the answer is no, even while the object still exists.
bool ScenePlay::StillCurrent(const rt::Handle<ScenePlay>& self, uint64_t generation) {
    return self && instance.Get() == self.Get() && self->startGeneration == generation;
}

// Stricter than StillCurrent: the game must also have started and still be in progress.
bool ScenePlay::StillRunning(const rt::Handle<ScenePlay>& self, uint64_t generation) {
    return StillCurrent(self, generation) && self->gameStarted && GameData::GetState() == GameStates::IN_PROGRESS;
}

void ScenePlay::Awake() {
    // The scene is known to shared code from its first frame; IsSceneStarted tells when it is ready.
    SceneHandler::SetScenePlay(this, this);
}

// The order matters. The curtains close first, then the controls are found, then wired and
// initialised, and the board is built last from the stored view type.
void ScenePlay::Start() {
    rt::Debug::Log("SP:Start()");
    PlayViews::ResetShownDialogs();
    Game::ToggleScreenAutoRotation();

    rt::SceneObject* root = GetSceneObject();
    uiLayerPortrait2 = root->Find("UI Layer Portrait");
    uiLayerLandscape2 = root->Find("UI Layer Landscape");
    portrait_fullscreenOverlay = FindIn(uiLayerPortrait2, "FullScreen Overlay");
    landscape_fullscreenOverlay = FindIn(uiLayerLandscape2, "FullScreen Overlay");
    // Both orientations start behind an opaque curtain, so the half-built scene is not seen even
    // if the device is turned meanwhile.
    for (rt::SceneObject* overlay : {portrait_fullscreenOverlay.Get(), landscape_fullscreenOverlay.Get()}) {
        if (!overlay) continue;
        overlay->SetActive(true);
        SetAlpha(overlay, 1);
    }
    // DropTheCurtain and RemoveTheCurtain do nothing while no instance is set, so this comes
    // before any work that could lead to a transition.
    instance = this;

    // Without an initialised game there is nothing to play. The scene quits from here and
    // sceneStarted is not set on this path.
    if (!Game::initialized) {
        UIInteractionsPlay::BtnQuitGame_OnClick();
        return;
    }

    rt::Screen::SetSleepTimeout(rt::SleepTimeout::NEVER_SLEEP);
    // Has to come before the listeners are added and the dialogs initialised. Those steps skip
    // empty handles silently, so in the wrong order the buttons would just stay dead.
    FindControls();
    PlayViews::InitSideMenus();
    AddEventListeners();

    PlayViews::ShowSideMenuEntry("btnHint", false);
    PlayViews::ShowSideMenuEntry("btnNext", false);
    PlayViews::ShowSideMenuEntry("btnUndoMove", false);
    // Dialogs of both orientations are initialised now, because turning the device can bring up
    // the other set at any time.
    for (auto* dialog : {portrait_promotionSelectorDialog.Get(), landscape_promotionSelectorDialog.Get()})
        if (dialog) dialog->Init();
    for (auto* snackbar : {portrait_snackbarComponent.Get(), landscape_snackbarComponent.Get()})
        if (snackbar) snackbar->Init();
    for (auto* dialog : {portrait_boardSettingsDialog.Get(), landscape_boardSettingsDialog.Get()})
        if (dialog) dialog->Init();
    for (auto* dialog : {portrait_gameControlsDialog.Get(), landscape_gameControlsDialog.Get()})
        if (dialog) dialog->Init();
    for (auto* dialog : {portrait_inputDialogComponent.Get(), landscape_inputDialogComponent.Get()})
        if (dialog) dialog->Init();
    PlayViews::InitMessageBox(uiLayerPortrait2.Get(), uiLayerLandscape2.Get());

    for (rt::SceneObject* o : {portrait_analysisParent.Get(), landscape_analysisParent.Get(),
                               portrait_analysisLine.Get(), landscape_analysisLine.Get()})
        if (o) o->SetActive(false);

    // Only the two stored values name a view; anything else (none, -1, 2) starts in 2D.
    const int storedView = rt::PlayerPrefs::GetInt("lastCameraViewType", 0);
    cameraViewType = storedView == 1 ? CameraViewType::VIEW_3D : CameraViewType::VIEW_2D;

    const Game::Platform platform = Game::GetPlatform();
    PlayViews::ShowSideMenuEntry("btnCopyPGN", platform == Game::Platform::ANDROID_MOBILE ||
                                                   platform == Game::Platform::IOS ||
                                                   platform == Game::Platform::HUAWEI_MOBILE);

    // Removes a board that was already placed under the 3D parent, so that it does not stand
    // beside the one UpdateCameras may build.
    if (chessboard3DParent && chessboard3DParent->ChildCount() > 0)
        rt::SceneObject::Destroy(chessboard3DParent->GetChild(0));
    // Builds the first board. It reads the view type and the controls set above.
    UpdateCameras();

    for (auto& overlay : {portrait_chatOverlay, landscape_chatOverlay})
        if (overlay) overlay->SetActive(false);
    ClearChatMessages();
    Game::ClearNetworkConnectionProblems();

    // Set at the very end, once the controls, the dialogs and the board are in place.
    sceneStarted = true;
}

// Finds the controls by their path in the object tree. Renaming or moving an object in the layout
// means changing its path here too; a path that no longer fits gives an empty handle, not an
// error.
void ScenePlay::FindControls() {
    portrait_onScreenMenu2 = FindIn(uiLayerPortrait2, "Top Area/Background/Top Menu");
    portrait_btnChat = ComponentAt<rt::Button>(uiLayerPortrait2, "Top Area/Background/Top Menu/Btn Chat");
    portrait_txtChatUnread = ComponentAt<rt::Label>(uiLayerPortrait2, "Top Area/Background/Top Menu/Btn Chat/Image/Text");
    portrait_btnMenu = ComponentAt<rt::Button>(uiLayerPortrait2, "Top Area/Background/Top Menu/Btn Menu");
    portrait_onScreenMenu1 = FindIn(uiLayerPortrait2, "Bottom Menu");
    portrait_btnHint = ComponentAt<rt::Button>(uiLayerPortrait2, "Bottom Menu/btnHint");
    portrait_btnUndo = ComponentAt<rt::Button>(uiLayerPortrait2, "Bottom Menu/btnUndo");
    portrait_sideMenuObject = FindIn(uiLayerPortrait2, "Side Menu");
    portrait_analysisLine = FindIn(uiLayerPortrait2, "Top Area/Background/AnalysisLine");
    portrait_analysisParent = FindIn(uiLayerPortrait2, "Analysis");
    portrait_navigation = FindIn(uiLayerPortrait2, "Navigation");
    portrait_chessboard2DParent = FindIn(uiLayerPortrait2, "Chessboard");

    // The chat has the same paths in both layers, so one loop serves both.
    for (bool portrait : {true, false}) {
        const rt::Handle<rt::SceneObject>& layer = portrait ? uiLayerPortrait2 : uiLayerLandscape2;
        (portrait ? portrait_chatOverlay : landscape_chatOverlay) = FindIn(layer, "Chat Overlay");
        (portrait ? portrait_chatScroll : landscape_chatScroll) = ComponentAt<rt::ScrollRect>(layer, "Chat Overlay/Scroll View");
        (portrait ? portrait_chatText : landscape_chatText) = FindIn(layer, "Chat Overlay/Scroll View/Viewport/Content");
        (portrait ? portrait_chatInput : landscape_chatInput) = ComponentAt<rt::InputField>(layer, "Chat Overlay/InputField");
    }

    // Landscape has one menu bar where portrait spreads the same buttons over a top and a bottom
    // one.
    landscape_onScreenMenu = FindIn(uiLayerLandscape2, "OnScreen Menu");
    landscape_btnChat = ComponentAt<rt::Button>(uiLayerLandscape2, "OnScreen Menu/Btn Chat");
    landscape_txtChatUnread = ComponentAt<rt::Label>(uiLayerLandscape2, "OnScreen Menu/Btn Chat/Image/Text");
    landscape_btnMenu = ComponentAt<rt::Button>(uiLayerLandscape2, "OnScreen Menu/Btn Menu");
    landscape_btnHint = ComponentAt<rt::Button>(uiLayerLandscape2, "OnScreen Menu/btnHint");
    landscape_btnUndo = ComponentAt<rt::Button>(uiLayerLandscape2, "OnScreen Menu/btnUndo");
    landscape_sideMenuObject = FindIn(uiLayerLandscape2, "Side Menu");
    landscape_analysisLine = FindIn(uiLayerLandscape2, "AnalysisLine");
    landscape_analysisParent = FindIn(uiLayerLandscape2, "Analysis");
    landscape_navigation = FindIn(uiLayerLandscape2, "Navigation");
    landscape_chessboard2DParent = FindIn(uiLayerLandscape2, "Chessboard");

    // Searched below the analysis parents, so these have to be found first.
    portrait_txtScore = ComponentAt<rt::Label>(portrait_analysisParent, "txt Score");
    landscape_txtScore = ComponentAt<rt::Label>(landscape_analysisParent, "txt Score");
    chessboard3DParent = GetSceneObject()->Find("Chessboard 3D");
    FindAnalysisControls();
    if (rt::SceneObject* o = GetSceneObject()->Find("Camera 3D Portrait")) camera3DPortrait = o->GetComponent<rt::Camera>();
    if (rt::SceneObject* o = GetSceneObject()->Find("Camera 3D Landscape")) camera3DLandscape = o->GetComponent<rt::Camera>();
    if (rt::SceneObject* o = GetSceneObject()->Find("Main Light")) mainLight = o->GetComponent<rt::Light>();

    portrait_promotionSelectorDialog = ComponentAt<PromotionSelectorDialog>(uiLayerPortrait2, "Promotion Selector");
    portrait_sideMenuComponent = ComponentAt<SideMenuScenePlay>(uiLayerPortrait2, "Side Menu");
    landscape_sideMenuComponent = ComponentAt<SideMenuScenePlay>(uiLayerLandscape2, "Side Menu");
    // Looked up by type instead of by path, inactive objects included, since a snackbar can be
    // hidden at this point.
    if (uiLayerPortrait2) portrait_snackbarComponent = uiLayerPortrait2->GetComponentInChildren<Snackbar>(true);
    if (uiLayerLandscape2) landscape_snackbarComponent = uiLayerLandscape2->GetComponentInChildren<Snackbar>(true);
    landscape_promotionSelectorDialog = ComponentAt<PromotionSelectorDialog>(uiLayerLandscape2, "Promotion Selector");
    portrait_boardSettingsDialog = ComponentAt<BoardSettingsDialog>(uiLayerPortrait2, "Board Settings Dialog");
    landscape_boardSettingsDialog = ComponentAt<BoardSettingsDialog>(uiLayerLandscape2, "Board Settings Dialog");
    portrait_gameControlsDialog = ComponentAt<GameControlsDialog>(uiLayerPortrait2, "Game Controls Dialog");
    landscape_gameControlsDialog = ComponentAt<GameControlsDialog>(uiLayerLandscape2, "Game Controls Dialog");
    if (uiLayerPortrait2) portrait_inputDialogComponent = uiLayerPortrait2->GetComponentInChildren<InputDialog>(true);
    if (uiLayerLandscape2) landscape_inputDialogComponent = uiLayerLandscape2->GetComponentInChildren<InputDialog>(true);
}

// VR uses the portrait set whatever orientation is reported. CurrentGameControlsDialog and
// CurrentPromotionSelector follow the same rule.
BoardSettingsDialog* ScenePlay::CurrentBoardSettingsDialog() {
    if (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape && !Game::IsVRPlatform())
        return landscape_boardSettingsDialog.Get();
    return portrait_boardSettingsDialog.Get();
}

GameControlsDialog* ScenePlay::CurrentGameControlsDialog() {
    if (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape && !Game::IsVRPlatform())
        return landscape_gameControlsDialog.Get();
    return portrait_gameControlsDialog.Get();
}

void ScenePlay::AddEventListeners() {
    const bool vr = Game::IsVRPlatform();
    // Adds a listener without removing earlier ones. AddEventListeners must therefore run once per
    // scene: after a second run each click would act twice, and for the chat button that means
    // opening and closing at once.
    auto wire = [](const rt::Handle<rt::Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    };
    for (bool portrait : {true, false}) {
        // The first pass is portrait, the only set VR needs, so the loop ends before landscape
        // there.
        if (!portrait && vr) break;
        wire(portrait ? portrait_btnChat : landscape_btnChat, [] { UIInteractionsPlay::BtnChat_OnClick(); });
        wire(portrait ? portrait_btnMenu : landscape_btnMenu, [] { UIInteractionsPlay::BtnMenu_OnClick(); });
        wire(portrait ? portrait_btnHint : landscape_btnHint, [] { UIInteractionsPlay::BtnHint_OnClick(); });
        wire(portrait ? portrait_btnUndo : landscape_btnUndo, [] { UIInteractionsPlay::BtnUndo_OnClick(); });
        const rt::Handle<rt::InputField>& input = portrait ? portrait_chatInput : landscape_chatInput;
        if (input) {
            // The lambda keeps its own copy of the handle, because the reference it is copied from
            // ends with this loop pass.
            input->onSubmit.AddListener(
                [field = input](const std::string&) { UIInteractionsPlay::Chat_OnInputField_Submit(field.Get()); });
            // Up or down from the line reaches the chat button, which closes the overlay.
            const rt::Handle<rt::Button>& chat = portrait ? portrait_btnChat : landscape_btnChat;
            input->navigation.mode = rt::Navigation::Mode::EXPLICIT;
            input->navigation.selectOnUp = chat.Get();
            input->navigation.selectOnDown = chat.Get();
        }
    }
    AddAnalysisListeners();
}

// Goes by orientation alone, while the dialog getters also take VR into account.
rt::SceneObject* ScenePlay::CurrentUiLayer() {
    return Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape ? uiLayerLandscape2.Get()
                                                                              : uiLayerPortrait2.Get();
}

PromotionSelectorDialog* ScenePlay::CurrentPromotionSelector() {
    if (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape && !Game::IsVRPlatform())
        return landscape_promotionSelectorDialog.Get();
    return portrait_promotionSelectorDialog.Get();
}

// Rebuilds the visible board and everything that depends on it from the current game data. Start,
// a turn of the device and a change of screen size all come through here, so it must be able to
// run in the middle of a game and during a move's animation.
void ScenePlay::UpdateCameras() {
    // The marked square belonged to the board that is about to be replaced.
    currentlyMarkedSquareI = -1;
    // The position is passed to the new board as FEN, so the board does not depend on what the old
    // one was showing.
    const std::string fen = GameData::GetChessRules().generate_fen();
    rt::Handle<ScenePlay> self(this);
    auto onClick = [self](int squareIndex) {
        if (self) self->OnSquareClicked(squareIndex);
    };

    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    bool view3D = cameraViewType == CameraViewType::VIEW_3D;
    if (view3D && !PlayViews::Can3DBoardBeBuilt()) {
        // The preference stays: a device that can draw the 3D board shows it again.
        rt::Debug::LogError("UpdateCameras: no 3D board can be built here; showing the 2D board");
        view3D = false;
    }
    // Switched before the panels are filled below. PlayerStats addresses the panels that are
    // active, so in the other order the data would go to the layout being hidden.
    if (uiLayerPortrait2) uiLayerPortrait2->SetActive(!landscape);
    if (uiLayerLandscape2) uiLayerLandscape2->SetActive(landscape);
    PlayViews::Show3DView(view3D, landscape);
    // Both orientations share one parent for the 3D board, while the 2D board has one in each
    // layer.
    rt::SceneObject* parent = view3D      ? chessboard3DParent.Get()
                              : landscape ? landscape_chessboard2DParent.Get()
                                          : portrait_chessboard2DParent.Get();

    Chessboard* oldBoard = activeChessboard.Get();
    Chessboard* board = view3D ? PlayViews::CreateBoard3D(parent, onClick, oldBoard, fen)
                               : PlayViews::CreateBoard2D(parent, onClick, oldBoard, fen);
    if (view3D) PlayViews::Frame3DCamera(board, landscape);
    // The builder may hand back the old board's own object, which must then survive. If it returns
    // no board, the old one is still removed.
    if (oldBoard && oldBoard->GetSceneObject() != (board ? board->GetSceneObject() : nullptr))
        rt::SceneObject::Destroy(oldBoard->GetSceneObject());
    activeChessboard = board;
    // The move in flight animated on the old board: its continuation must still run.
    if (pendingAnimation_) {
        // Taken out of the member before it is completed, so that a continuation which starts the
        // next animation can store its own there without having it cleared.
        auto pending = std::move(pendingAnimation_);
        pendingAnimation_.reset();
        pending->TrySetResult();
    }

    // Stores the heights for this orientation. They take effect when the panels are rotated
    // further down, after the board is known.
    PlayerStats::SetPositions(ScenePlayLayout::PanelUpY(landscape), ScenePlayLayout::PanelDownY(landscape));
    PlayViews::PanelsSetGameData();
    if (GameData::UsesTimers()) {
        // Each clock gets back the value just read from it, so a rebuild neither adds nor takes
        // time.
        GameTimer::SetBlackSecondsRemaining(GameTimer::GetBlackSecondsRemaining());
        GameTimer::SetWhiteSecondsRemaining(GameTimer::GetWhiteSecondsRemaining());
    }
    UpdateMaterialBalance();
    PlaceLastMoveMarkers();
    if (board) PlayViews::PanelsRotate(board->BlackPiecesAreUp());
    // The new board has no arrows: the analysis draws its best move again.
    if (GameData::GetGameType() == GameTypes::ANALYZE && GameData::GetGameAnalysis()) UpdateScoreLine();
    RecalculateTopMenuPortraitSizes();
    MakeSureSquareIsSelectedIfNeeded();
}

// Fades the current orientation's overlay to opaque and then runs the callback. If that overlay is
// missing, the callback runs at once so the caller can go on; with no scene instance the call
// returns without running it.
void ScenePlay::DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) {
    if (!instance) return;
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    rt::SceneObject* overlay = landscape ? landscape_fullscreenOverlay.Get() : portrait_fullscreenOverlay.Get();
    rt::Handle<rt::SceneObject> other = landscape ? portrait_fullscreenOverlay : landscape_fullscreenOverlay;
    if (!overlay) {
        if (onTransitionReadyCallback) onTransitionReadyCallback();
        return;
    }
    // Made transparent before it is activated, otherwise it would flash up opaque and then fade
    // in.
    SetAlpha(overlay, 0);
    overlay->SetActive(true);
    Animations::AnimateObject(
        overlay, 1.0f, Animations::Property::ALPHA, Settings::SCENE_TRANSITION_SPEED,
        [other, callback = std::move(onTransitionReadyCallback)] {
            // Once the visible curtain is closed, the other orientation's is closed as well, so
            // turning the device during the change does not uncover the scene.
            if (other) {
                other->SetActive(true);
                SetAlpha(other.Get(), 1);
            }
            if (callback) callback();
        },
        Animations::SmoothingFunction::SMOOTH_DAMP);
}

// The reverse of DropTheCurtain, with the same treatment of a missing overlay or instance.
void ScenePlay::RemoveTheCurtain(ChessUtils::Callback onTransitionReadyCallback) {
    if (!instance) return;
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    // Kept as handles, because the overlays may be gone by the time the fade ends.
    rt::Handle<rt::SceneObject> overlay = landscape ? landscape_fullscreenOverlay : portrait_fullscreenOverlay;
    rt::Handle<rt::SceneObject> other = landscape ? portrait_fullscreenOverlay : landscape_fullscreenOverlay;
    if (!overlay) {
        if (onTransitionReadyCallback) onTransitionReadyCallback();
        return;
    }
    Animations::AnimateObject(
        overlay.Get(), 0.0f, Animations::Property::ALPHA, Settings::SCENE_TRANSITION_SPEED,
        [overlay, other, callback = std::move(onTransitionReadyCallback)] {
            // Transparent is not enough: the overlay is switched off so that it no longer lies
            // over the controls.
            if (overlay) overlay->SetActive(false);
            if (other) {
                other->SetActive(false);
                SetAlpha(other.Get(), 0);
            }
            if (callback) callback();
        },
        Animations::SmoothingFunction::SMOOTH_DAMP);
}

// Refills the panels completely, which takes in the new photo along with the name and flag.
void ScenePlay::OnUserPhotoLoaded() { PlayViews::PanelsSetGameData(); }
void ScenePlay::OnUserProfileUpdated() { PlayViews::PanelsSetGameData(); }

// Takes the scene down in a fixed order: first what could still call back into it, then the
// messages that need the game's data, and the data itself last.
void ScenePlay::OnDestroy() {
    rt::Debug::Log("SP:Destroy()");
    Animations::CancelAll();
    PlayViews::ResetShownDialogs();
    sceneStarted = false;
    // Makes StillCurrent false for every continuation that remembers an earlier generation.
    ++startGeneration;
    // Cleared only if it is still this scene, because a following play scene may already have
    // registered itself. The same holds for SceneHandler below.
    if (instance.Get() == this) instance.Reset();
    if (SceneHandler::GetScenePlay() == this) SceneHandler::SetScenePlay(nullptr, nullptr);
    // A lock still held is released, so that code waiting for it is not stuck after the scene has
    // gone.
    if (movePieceLock) {
        movePieceLock->Release();
        movePieceLock.reset();
    }
    // Stopped before the game data is cleared, so the clock does not go on ticking for a game that
    // no longer exists.
    GameTimer::Stop();
    // The leave request needs the game's identifiers, which the reset below clears.
    if (GameData::GetState() == GameStates::IN_PROGRESS && GameData::IsNetworkGame()) {
        LeaveNetworkGame(GameData::GetGameUUID(), GameData::GetGamingServerDomain(), GameData::GetUserAuthToken());
    }
    // A rematch still being waited for is declined, since nobody will be here to accept it.
    if (waitingForRematchParentGameUUID) DeclineRematch(*waitingForRematchParentGameUUID);
    // Comes after the test for a running network game, which needs the state as it was.
    GameData::EndGame();
    // Nobody can wait for the reset during teardown, so it is left to finish on its own.
    GameData::Reset(std::nullopt, std::nullopt).Detach();
    Chess::Chess::GetInstance().Reset();
}

// ---- board input from the keyboard, the remote and dialogs ----

void ScenePlay::MakeSureSquareIsSelectedIfNeeded() {
    // Gives keyboard and remote users a starting square. A board that takes no input is left
    // alone, so the selection stays where it is.
    Chessboard* board = activeChessboard.Get();
    if (!board || !board->IsInteractable()) return;
    SquareController* square = board->GetHoveredSquare();
    // With no square hovered, square 32 is the starting point; if the board has no such square,
    // nothing is selected.
    if (!square) square = board->GetSquareController(32);
    if (!square) return;
    rt::EventSystem::SetSelectedGameObject(square->GetSceneObject());
    // The hover mark appears once arrow keys have been used, so players using touch or a mouse do
    // not see it.
    if (Game::arrowKeyPressed) square->MarkSquare_Hovered();
}

// Chooses one owner for the focus in this order: the top dialog, the open chat, the analysis
// navigation, the board. With the flag set, nothing happens until an arrow key has been pressed.
void ScenePlay::SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) {
    if (ignoreIfArrowKeyHasntBeenPressed && !Game::arrowKeyPressed) return;
    if (PlayViews::IsAnyDialogShown()) {
        PlayViews::FocusTopDialogDefaultButton();
        return;
    }
    // An open chat keeps the focus on its line or its button.
    if (IsChatOpen()) {
        // Selects the line only when nothing is selected, so a focus already on the chat button is
        // not taken away.
        if (!rt::EventSystem::currentSelectedGameObject()) {
            rt::InputField* input = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape
                                        ? landscape_chatInput.Get()
                                        : portrait_chatInput.Get();
            if (input) rt::EventSystem::SetSelectedGameObject(input->GetSceneObject());
        }
        return;
    }
    // The analysis view's board takes no clicks: arrow keys stay on its navigation bar.
    if (GameData::GetGameType() == GameTypes::ANALYZE) {
        MakeSureNavigationButtonIsSelected();
        return;
    }
    MakeSureSquareIsSelectedIfNeeded();
}

// While the chat is open, submit belongs to its input line and must not move the selection to the
// board.
void ScenePlay::OnInputActionSubmit_Performed(const rt::CallbackContext&) {
    if (!IsChatOpen()) MakeSureSquareIsSelectedIfNeeded();
}

void ScenePlay::OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) {
    // Release events are ignored; otherwise one key press would count twice.
    if (!ctx.pressed) return;
    // An opened line explorer handles the arrows itself, so it is asked before the general dialog
    // test.
    if (PVLineExplorer* explorer = PVLineExplorer::GetOpenedDialog()) {
        explorer->OnInputActionNavigate_Performed(ctx.ReadValueVector2());
        return;
    }
    // With the chat open the arrows move between its line and its button.
    if (!PlayViews::IsAnyDialogShown() && !IsChatOpen()) {
        if (GameData::GetGameType() != GameTypes::ANALYZE)
            MakeSureSquareIsSelectedIfNeeded();
        else
            MakeSureNavigationButtonIsSelected();
    }
}

// Goes back one level for each press: a dialog first, then the chat, and the menu when neither is
// open.
void ScenePlay::OnInputActionCancel_Performed(const rt::CallbackContext& ctx) {
    if (!ctx.pressed) return;
    if (PlayViews::IsAnyDialogShown()) {
        // A dialog that may not be closed this way still uses up the press, so the menu does not
        // open behind it.
        if (PlayViews::TopDialogClosesOnBack()) PlayViews::CloseTopDialog();
        return;
    }
    if (IsChatOpen()) {
        UIInteractionsPlay::BtnChat_OnClick();
        return;
    }
    // Asks whether the page is locked, for example by MakePageInteractable. The portrait objects
    // can answer for both orientations, as that method sets both sets alike. A missing navigation
    // bar counts as unlocked.
    rt::SceneObject* navigation = portrait_navigation.Get();
    const bool navigationInteractable = !navigation || rt::CanvasGroup::CombinedFor(navigation).interactable;
    // A disabled menu button blocks the back key too, while a layout without that button still
    // opens the menu.
    if (navigationInteractable && portrait_btnMenu && portrait_btnMenu->IsInteractable())
        UIInteractionsPlay::BtnMenu_OnClick();
    else if (navigationInteractable && !portrait_btnMenu)
        UIInteractionsPlay::BtnMenu_OnClick();
}

void ScenePlay::OnInputActionClick_Performed(const rt::CallbackContext& ctx) {
    // Only the 3D board is picked by a ray; the 2D squares report their own clicks.
    if (cameraViewType != CameraViewType::VIEW_3D || PlayViews::IsAnyDialogShown()) return;
    // A click during an animation is dropped, not queued. Spectators and the analysis view cannot
    // move pieces at all.
    if (Animations::CntActiveAnimations() > 0 || GameData::IsSpectator() || GameData::GetGameType() == GameTypes::ANALYZE)
        return;
    const int index = PlayViews::PickSquare3D(activeChessboard.Get(), ctx.value);
    // A negative index means that the ray met no square.
    if (index >= 0) OnSquareClicked(index);
}

void ScenePlay::OnModalDialog_Shown() { MakePageInteractable(false); }

void ScenePlay::OnModalDialog_Hidden() {
    // Dialogs can be stacked. When the upper of two closes, one is still shown, so the page stays
    // locked and the focus goes to the remaining dialog.
    if (!PlayViews::IsAnyDialogShown()) MakePageInteractable(true);
    SetFocusedItem(true);
}

// Locks or frees the menus of both orientations together, so the state still fits after the device
// is turned.
void ScenePlay::MakePageInteractable(bool interactable) {
    for (rt::SceneObject* o : {portrait_navigation.Get(), landscape_navigation.Get(), portrait_onScreenMenu1.Get(),
                               portrait_onScreenMenu2.Get(), landscape_onScreenMenu.Get()}) {
        if (!o) continue;
        auto* group = o->GetComponent<rt::CanvasGroup>();
        // The group is added on first use; through it one flag covers all the controls below the
        // object.
        if (!group) group = o->AddComponent<rt::CanvasGroup>();
        group->interactable = interactable;
    }
    Chessboard* board = activeChessboard.Get();
    if (!board) return;
    // Unlocking the page does not by itself free the board: game types in which pieces may not be
    // moved keep it locked after a dialog closes.
    board->MakeInteractable(interactable && GameTypeAllowsMovingThePieces());
    if (board->IsInteractable()) MakeSureSquareIsSelectedIfNeeded();
}

void ScenePlay::OnDeviceOrientationChanged() {
    rt::Handle<ScenePlay> self(this);
    // Waits 0.3 seconds before rebuilding, and UpdateCameras then reads the orientation afresh.
    // The scene may end during the wait, hence the handle.
    StartRoutine(ChessUtils::ExecuteAfterTime(0.3f, [self] {
        if (self) self->UpdateCameras();
    }));
}

void ScenePlay::OnScreenSizeChanged() {
    // The current board is fitted to the new size first, then the view is rebuilt without the
    // delay used for a turn of the device.
    if (Chessboard* board = activeChessboard.Get()) board->ResizeBoard();
    UpdateCameras();
}

void ScenePlay::SetTimer(PieceColors color, const std::string& secondsRemaining) {
    PlayViews::PanelsSetTimer(color, secondsRemaining);
}

// Null when the layer has no snackbar, and before FindControls has run; the getters below behave
// the same way.
Snackbar* ScenePlay::portrait_snackbar() { return portrait_snackbarComponent.Get(); }
Snackbar* ScenePlay::landscape_snackbar() { return landscape_snackbarComponent.Get(); }
// The one-line prompt comes with the play-menu commands that ask for a title.
InputDialog* ScenePlay::portrait_inputDialog() { return portrait_inputDialogComponent.Get(); }
InputDialog* ScenePlay::landscape_inputDialog() { return landscape_inputDialogComponent.Get(); }
SideMenuScenePlay* ScenePlay::portrait_sideMenu() { return portrait_sideMenuComponent.Get(); }
SideMenuScenePlay* ScenePlay::landscape_sideMenu() { return landscape_sideMenuComponent.Get(); }
