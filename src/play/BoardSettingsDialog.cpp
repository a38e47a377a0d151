// Board settings: wiring, opening and the five changes.
#include "play/BoardSettingsDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "play/Chessboard.h"
#include "play/PlayDialogs_Layout.h"
#include "play/ScenePlay.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"

// The controls take rows 0 to 4 of a frame built for 5, so a further control needs its own row
// index and a larger count.
BoardSettingsDialog* BoardSettingsDialog::Create(rt::SceneObject* layer, bool landscape) {
    using PlayDialogsLayout::Text;
    PlayDialogsLayout::Frame frame = PlayDialogsLayout::BuildFrame(
        layer, "Board Settings Dialog", Text("boardSettings.title", "Board settings"), landscape, 5);
    // The component has to exist before WireFrame and the assignments below can fill its handles.
    auto* dialog = frame.root->AddComponent<BoardSettingsDialog>();
    PlayDialogsLayout::WireFrame(dialog, frame);
    dialog->cb3DBoard = PlayDialogsLayout::AddToggle(frame, 0, "cb3DBoard", Text("boardSettings.cb3DBoard", "3D board"));
    dialog->cbEnableAudioEffects = PlayDialogsLayout::AddToggle(frame, 1, "cbEnableAudioEffects",
                                                                Text("boardSettings.cbEnableAudioEffects", "Sound effects"));
    dialog->cbShowMovesHistory = PlayDialogsLayout::AddToggle(frame, 2, "cbShowMovesHistory",
                                                              Text("boardSettings.cbShowMovesHistory", "Show moves"));
    dialog->btnChangeBoardDesign = PlayDialogsLayout::AddButton(
        frame, 3, "btnChangeBoardDesign", Text("boardSettings.btnChangeBoardDesign", "CHANGE DESIGN"));
    dialog->btnRotateBoard =
        PlayDialogsLayout::AddButton(frame, 4, "btnRotateBoard", Text("boardSettings.btnRotateBoard", "ROTATE BOARD"));
    // The chain is built from the handles, so it must follow the assignments above. It keeps the
    // row order and ends with the close button.
    PlayDialogsLayout::ChainVertically({dialog->cb3DBoard.Get(), dialog->cbEnableAudioEffects.Get(),
                                        dialog->cbShowMovesHistory.Get(), dialog->btnChangeBoardDesign.Get(),
                                        dialog->btnRotateBoard.Get(), dialog->btnClose.Get()});
    return dialog;
}

// Connects the controls to their handlers. Clearing the listeners before adding one means that a
// second Init still leaves one callback per control, where two would run each change twice.
void BoardSettingsDialog::Init() {
    ModalDialog::Init();
    // The lambdas hold a handle instead of the bare pointer, so a callback that arrives after the
    // dialog is gone tests false and does nothing.
    rt::Handle<BoardSettingsDialog> self(this);
    if (cb3DBoard) {
        cb3DBoard->onValueChanged.RemoveAllListeners();
        cb3DBoard->onValueChanged.AddListener([self](bool on) {
            if (self) self->Cb3DBoard_ValueChanged(on);
        });
    }
    if (cbEnableAudioEffects) {
        cbEnableAudioEffects->onValueChanged.RemoveAllListeners();
        cbEnableAudioEffects->onValueChanged.AddListener([self](bool on) {
            if (self) self->CbEnableAudioEffects_ValueChanged(on);
        });
    }
    if (cbShowMovesHistory) {
        cbShowMovesHistory->onValueChanged.RemoveAllListeners();
        cbShowMovesHistory->onValueChanged.AddListener([self](bool on) {
            if (self) self->CbShowMovesHistory_ValueChanged(on);
        });
    }
    if (btnChangeBoardDesign) {
        btnChangeBoardDesign->onClick.RemoveAllListeners();
        btnChangeBoardDesign->onClick.AddListener([self] {
            if (self) self->BtnChangeBoardDesign_Click();
        });
    }
    if (btnRotateBoard) {
        btnRotateBoard->onClick.RemoveAllListeners();
        btnRotateBoard->onClick.AddListener([self] {
            if (self) self->BtnRotateBoard_Click();
        });
    }
    // On VR these two controls are hidden but stay wired, and Open still sets the toggle.
    if (Game::IsVRPlatform()) {
        if (cb3DBoard) cb3DBoard->GetSceneObject()->SetActive(false);
        if (btnRotateBoard) btnRotateBoard->GetSceneObject()->SetActive(false);
    }
}

// Reads the current state anew at each opening. Setting the toggles with notification would run
// the handlers, and the 3D one would drop the player's selection and update the cameras.
void BoardSettingsDialog::Open() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (cb3DBoard)
        cb3DBoard->SetIsOnWithoutNotify(scene && scene->cameraViewType == ScenePlay::CameraViewType::VIEW_3D);
    if (cbEnableAudioEffects) cbEnableAudioEffects->SetIsOnWithoutNotify(Game::enableAudioEffects);
    // An unset preference takes the default from Settings; the toggle is on for exactly 1.
    if (cbShowMovesHistory)
        cbShowMovesHistory->SetIsOnWithoutNotify(
            rt::PlayerPrefs::GetInt("showMovesHistory", Settings::SHOW_MOVES_HISTORY_DEFAULT_VALUE) == 1);
    Show(nullptr, nullptr, nullptr);
}

void BoardSettingsDialog::Cb3DBoard_ValueChanged(bool isChecked) {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    // Markers and selection are cleared before the view type changes, while the active board is
    // still the one that shows them.
    if (Chessboard* board = ScenePlay::GetActiveChessboard()) board->RemovePossibleMoveMarkers();
    scene->UnmarkSelectedPiece();
    scene->cameraViewType = isChecked ? ScenePlay::CameraViewType::VIEW_3D : ScenePlay::CameraViewType::VIEW_2D;
    // Where no 3D board can be built the rebuild shows the 2D board again.
    scene->UpdateCameras();
    // The value is read back from the scene after UpdateCameras instead of being taken from
    // isChecked, so a view type changed during the update is the one stored.
    rt::PlayerPrefs::SetInt("lastCameraViewType", static_cast<int>(scene->cameraViewType));
    rt::PlayerPrefs::Save();
}

void BoardSettingsDialog::CbEnableAudioEffects_ValueChanged(bool isChecked) {
    Game::enableAudioEffects = isChecked;
    // The board has a flag of its own, which PlayRandomPieceMoveSound checks, so the global
    // setting alone would not reach a board that is already open.
    if (Chessboard* board = ScenePlay::GetActiveChessboard()) board->enableAudio = isChecked;
    rt::PlayerPrefs::SetInt("enableAudioEffects", isChecked ? 1 : 0);
    rt::PlayerPrefs::Save();
}

void BoardSettingsDialog::CbShowMovesHistory_ValueChanged(bool isChecked) {
    rt::PlayerPrefs::SetInt("showMovesHistory", isChecked ? 1 : 0);
    rt::PlayerPrefs::Save();
    // The preference is written first, so the scene finds the new value if it reads it here.
    if (ScenePlay* scene = ScenePlay::GetInstance()) scene->HandlePGNExplorerVisibility();
}

// The empty optional asks for the next design, where CopyPropertiesFrom passes a definite index.
void BoardSettingsDialog::BtnChangeBoardDesign_Click() {
    if (Chessboard* board = ScenePlay::GetActiveChessboard()) board->ChangeDesign(std::nullopt);
}

void BoardSettingsDialog::BtnRotateBoard_Click() {
    if (ScenePlay* scene = ScenePlay::GetInstance()) scene->RotateBoard(std::nullopt);
}
