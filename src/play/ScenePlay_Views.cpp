// The play scene's calls into the dialog framework, the side menus, the panels, the move list
// and the board factory.
#include "play/ScenePlay_Views.h"

#include "core/Game.h"
#include "play/Chessboard.h"
#include "play/Chessboard2D.h"
#include "play/Chessboard3D.h"
#include "play/PGNExplorer.h"
#include "play/PlayerStats.h"
#include "play/ScenePlay.h"
#include "chess/ChessRules.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UISystem.h"
#include "runtime/world/World.h"
#include "ui/Theme.h"
#include <algorithm>
#include "ui/Dialog.h"
#include "ui/MessageDialog.h"
#include "ui/SideMenuScenePlay.h"
#include "ui/Snackbar.h"
#include "runtime/ui/Selectable.h"

namespace PlayViews {

void ShowStatus(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                int hideAfterMS) {
    Snackbar::Show(text, color, std::move(tag), hideAfterMS);
}

void HideStatus(std::optional<std::string> onlyIfTagEquals) { Snackbar::Hide(std::move(onlyIfTagEquals)); }

// Differs from AskAtTop only in the close icon. Both set just the portrait position, so landscape
// keeps whatever the options hold by default.
void ShowGameOverBox(const std::string& text, const std::vector<std::string>& titles,
                     const std::vector<ChessUtils::Callback>& callbacks) {
    MessageDialog::MessageDialogOptions options;
    options.PortraitPosition = MessageDialog::MESSAGE_DIALOG_POSITIONS::TOP_CENTER;
    options.ShowCloseIcon = true;
    MessageDialog::ShowMessage(text, titles, callbacks, &options);
}

void Ask(const std::string& text, const std::vector<std::string>& titles,
         const std::vector<ChessUtils::Callback>& callbacks) {
    MessageDialog::ShowMessage(text, titles, callbacks);
}

void ShowMessage(const std::string& text) { MessageDialog::ShowMessage(text); }

void AskAtTop(const std::string& text, const std::vector<std::string>& titles,
              const std::vector<ChessUtils::Callback>& callbacks) {
    MessageDialog::MessageDialogOptions options;
    options.PortraitPosition = MessageDialog::MESSAGE_DIALOG_POSITIONS::TOP_CENTER;
    MessageDialog::ShowMessage(text, titles, callbacks, &options);
}

void ResetShownDialogs() { Dialog::ResetShownDialogs(); }
void HideAllDialogs() { Dialog::HideAllDialogs(); }
bool IsAnyDialogShown() { return Dialog::GetTopMostShownDialog() != nullptr; }

// False covers two cases, no dialog at all and a top dialog that refuses the back button. A caller
// that must tell them apart needs IsAnyDialogShown as well.
bool TopDialogClosesOnBack() {
    Dialog* top = Dialog::GetTopMostShownDialog();
    return top && top->closeWhenClickingBackButton;
}

void CloseTopDialog() {
    // The close handler's result is detached, so this call does not wait for the closing to
    // finish. Code that follows should not count on the dialog being gone already.
    if (Dialog* top = Dialog::GetTopMostShownDialog()) top->OnBtnClose_Clicked().Detach();
}

void FocusTopDialogDefaultButton() {
    if (Dialog* top = Dialog::GetTopMostShownDialog()) top->FocusOnDefaultButton();
}

void InitMessageBox(rt::SceneObject* portraitLayer, rt::SceneObject* landscapeLayer) {
    MessageDialog::Init(MessageDialog::DefaultTemplate(), portraitLayer, landscapeLayer);
}

// ---- the side menus of the play scene ----
namespace {

// Collects the menus that exist, so the callers below need no null checks of their own. Entry
// changes go to both orientations' menus, which keeps them alike when the device is turned. On a
// VR platform the landscape menu is left out.
std::vector<SideMenuScenePlay*> SideMenus() {
    std::vector<SideMenuScenePlay*> menus;
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return menus;
    if (SideMenuScenePlay* m = scene->portrait_sideMenu()) menus.push_back(m);
    if (!Game::IsVRPlatform())
        if (SideMenuScenePlay* m = scene->landscape_sideMenu()) menus.push_back(m);
    return menus;
}

// Opening, closing and the shown test concern the one menu of the present orientation, which is
// looked up again on each call. The result is null without a scene or without that menu.
SideMenuScenePlay* CurrentSideMenu() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return nullptr;
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    return landscape ? scene->landscape_sideMenu() : scene->portrait_sideMenu();
}

// Maps an entry's name to its button. An unknown name gives null, and the callers then skip it
// without a message, so a misspelt name simply has no effect. A new menu entry needs a line here
// before the three setters below can reach it.
rt::Button* Entry(SideMenuScenePlay* menu, const std::string& entry) {
    if (entry == "btnNext") return menu->btnNext.Get();
    if (entry == "btnUndoMove") return menu->btnUndoMove.Get();
    if (entry == "btnHint") return menu->btnHint.Get();
    if (entry == "btnSaveGame") return menu->btnSaveGame.Get();
    if (entry == "btnRestartGame") return menu->btnRestartGame.Get();
    if (entry == "btnOfferDraw") return menu->btnOfferDraw.Get();
    if (entry == "btnQuit") return menu->btnQuit.Get();
    if (entry == "btnBoardSettings") return menu->btnBoardSettings.Get();
    if (entry == "btnFlipBoard") return menu->btnFlipBoard.Get();
    if (entry == "btnToggleSpectatorAccess") return menu->btnToggleSpectatorAccess.Get();
    if (entry == "btnCopyPGN") return menu->btnCopyPGN.Get();
    return nullptr;
}

}  // namespace

void InitSideMenus() {
    for (SideMenuScenePlay* menu : SideMenus()) menu->Init();
}

bool IsSideMenuShown() {
    SideMenuScenePlay* menu = CurrentSideMenu();
    // A menu still in its animation counts as shown, even when isShown is false at that moment.
    return menu && (menu->isShown || menu->isAnimating);
}

void OpenSideMenu() {
    if (SideMenuScenePlay* menu = CurrentSideMenu()) menu->Open();
}

void CloseSideMenu() {
    if (SideMenuScenePlay* menu = CurrentSideMenu()) menu->OnBtnClose_Clicked().Detach();
}

void ShowSideMenuEntry(const std::string& entry, bool shown) {
    for (SideMenuScenePlay* menu : SideMenus())
        if (rt::Button* b = Entry(menu, entry)) b->GetSceneObject()->SetActive(shown);
}

void SetSideMenuEntryInteractable(const std::string& entry, bool interactable) {
    for (SideMenuScenePlay* menu : SideMenus())
        if (rt::Button* b = Entry(menu, entry)) b->SetInteractable(interactable);
}

void SetSideMenuEntryLabel(const std::string& entry, const std::string& text) {
    for (SideMenuScenePlay* menu : SideMenus())
        if (rt::Button* b = Entry(menu, entry)) SideMenu::SetButtonLabel(b, text);
}

// ---- player panels and the move list of the active board ----
namespace {

// The list is fetched through the active board on each call, so the MoveList functions follow a
// board change without holding a pointer to the old list. With no board or no list they do
// nothing.
PGNExplorer* MoveList() {
    Chessboard* board = ScenePlay::GetActiveChessboard();
    return board ? board->GetPGNExplorer() : nullptr;
}

}  // namespace

void PanelsSetGameData() { PlayerStats::SetGameData(); }
void PanelsSetTimer(PieceColors color, const std::string& text) { PlayerStats::SetTimer(color, text); }
void PanelsAddCapturedPiece(const std::string& pieceLetter, PieceColors color) {
    // The panels take the rules' own colour constants, so the enum is translated here; any value
    // other than WHITE is passed on as BLACK.
    PlayerStats::AddCapturedPiece(pieceLetter, color == PieceColors::WHITE ? ChessRules::WHITE : ChessRules::BLACK);
}
void PanelsClearCapturedPieces() { PlayerStats::ClearCapturedPieces(); }
void PanelsUpdateMaterialBalance(int balance) { PlayerStats::UpdateMaterialBalance(balance); }
void PanelsRotate(bool) { PlayerStats::RotateBoard(); }

void MoveListReset() {
    if (PGNExplorer* list = MoveList()) list->Reset();
}
void MoveListAddPly(const Move& move) {
    if (PGNExplorer* list = MoveList()) list->AddPly(move, true);
}
void MoveListSelect(int moveNumber, const Move& move) {
    if (PGNExplorer* list = MoveList()) list->SetSelectedPly(moveNumber, move);
}
void MoveListRemoveLastPly(bool updateText) {
    if (PGNExplorer* list = MoveList()) list->RemoveLastPly(updateText);
}
void MoveListSetPlies(const std::vector<Move>& moves, int firstMoveNumber) {
    // The argument order differs: the list wants the first move number before the moves.
    if (PGNExplorer* list = MoveList()) list->SetPlies(firstMoveNumber, moves);
}
// Works on the objects in both layers instead of the active board's list, so it also takes effect
// before a board exists and holds after the orientation changes. The objects are found by name, so
// renaming "PGN Explorer" in a layer would make this do nothing.
void MoveListSetVisible(bool visible) {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    for (auto& layer : {scene->uiLayerPortrait2, scene->uiLayerLandscape2})
        if (layer)
            if (rt::SceneObject* line = layer->Find("PGN Explorer")) line->SetActive(visible);
}

Chessboard* CreateBoard2D(rt::SceneObject* parent, std::function<void(int)> onSquareClicked, Chessboard* oldBoard,
                          const std::string& fen) {
    if (!parent) return nullptr;
    Chessboard* board = nullptr;
    // A configured template is preferred; without one the board is built in code. The 3D factory
    // has no such second way and returns null instead.
    if (Game::prefabChessboard2D) {
        rt::SceneObject* object = rt::SceneObject::Instantiate(Game::prefabChessboard2D, parent);
        board = object ? object->GetComponent<Chessboard>() : nullptr;
    } else {
        board = Chessboard2D::Create(parent);
    }
    if (!board) {
        rt::Debug::LogError("UpdateCameras: the 2D board template made no board");
        return nullptr;
    }
    // The move list shown with this board takes over the old one's settings first.
    ScenePlay* scene = ScenePlay::GetInstance();
    // The layer comes from where the parent sits, not from the device's orientation: a parent
    // inside the landscape layer gets that layer's move list, any other parent the portrait one.
    // Without a scene there is no layer, and the board is made without a list.
    rt::SceneObject* layer = scene ? (parent->IsChildOf(scene->uiLayerLandscape2.Get()) ? scene->uiLayerLandscape2.Get()
                                                                                      : scene->uiLayerPortrait2.Get())
                                   : nullptr;
    PGNExplorer* list = nullptr;
    if (layer)
        if (rt::SceneObject* line = layer->Find("PGN Explorer")) list = line->GetComponentInChildren<PGNExplorer>(true);
    if (list) list->CopyPropertiesFrom(oldBoard ? oldBoard->GetPGNExplorer() : nullptr);
    // The old board is read here, so it must still be alive when this function is called. The
    // click function is moved into the delegate and must not be used after this line.
    board->Init(Chessboard::OnSquareClickedDelegate(std::move(onSquareClicked)), oldBoard, fen);
    if (list) board->SetPGNExplorer(list);
    // The panels are pointed at the new board last, once it has its position and its move list.
    PlayerStats::SetChessboard(board);
    return board;
}

bool Can3DBoardBeBuilt() {
    ScenePlay* scene = ScenePlay::GetInstance();
    // Both cameras are required, not just the present orientation's, so a later turn of the device
    // still finds one to show.
    return static_cast<bool>(Game::prefabChessboard3D) && scene && scene->camera3DPortrait && scene->camera3DLandscape;
}

Chessboard* CreateBoard3D(rt::SceneObject* parent, std::function<void(int)> onSquareClicked, Chessboard* oldBoard,
                          const std::string& fen) {
    if (!parent || !Game::prefabChessboard3D) return nullptr;
    rt::SceneObject* object = rt::SceneObject::Instantiate(Game::prefabChessboard3D, parent);
    Chessboard* board = object ? object->GetComponent<Chessboard>() : nullptr;
    if (!board) {
        rt::Debug::LogError("UpdateCameras: the 3D board template made no board");
        return nullptr;
    }
    ScenePlay* scene = ScenePlay::GetInstance();
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    // Unlike the 2D factory, this one picks the layer by the device's orientation and does not
    // look at where the parent sits.
    rt::SceneObject* layer = scene ? (landscape ? scene->uiLayerLandscape2.Get() : scene->uiLayerPortrait2.Get()) : nullptr;
    PGNExplorer* list = nullptr;
    if (layer)
        if (rt::SceneObject* line = layer->Find("PGN Explorer")) list = line->GetComponentInChildren<PGNExplorer>(true);
    if (list) list->CopyPropertiesFrom(oldBoard ? oldBoard->GetPGNExplorer() : nullptr);
    // Same order as for the 2D board: the list takes its settings, the board is initialised from
    // the old one, then list and panels are attached. A change to one factory's sequence probably
    // belongs in the other too.
    board->Init(Chessboard::OnSquareClickedDelegate(std::move(onSquareClicked)), oldBoard, fen);
    if (list) board->SetPGNExplorer(list);
    PlayerStats::SetChessboard(board);
    return board;
}

void Show3DView(bool on, bool landscape) {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    // With the view on, one orientation's camera is active and the other is not: on in portrait
    // gives true here and false below. With the view off both are false. The light depends on the
    // view alone.
    if (scene->camera3DPortrait) scene->camera3DPortrait->GetSceneObject()->SetActive(on && !landscape);
    if (scene->camera3DLandscape) scene->camera3DLandscape->GetSceneObject()->SetActive(on && landscape);
    if (scene->mainLight) scene->mainLight->GetSceneObject()->SetActive(on);
    // The camera clears the screen behind the layer; the layer's own background would hide it.
    for (auto& layer : {scene->uiLayerPortrait2, scene->uiLayerLandscape2})
        if (layer)
            if (rt::SceneObject* background = layer->Find("Background")) background->SetActive(!on);
}

void Frame3DCamera(Chessboard* board, bool landscape) {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene || !board) return;
    rt::Camera* camera = landscape ? scene->camera3DLandscape.Get() : scene->camera3DPortrait.Get();
    // The 3D board is fitted into the area that holds the 2D board, so both views take up the same
    // place on the screen.
    rt::SceneObject* area = landscape ? scene->landscape_chessboard2DParent.Get() : scene->portrait_chessboard2DParent.Get();
    auto* rect = area ? area->GetComponent<rt::RectTransform>() : nullptr;
    if (!camera || !rect) return;
    // The layout is brought up to date before the corners are read; after a turn or a resize they
    // could otherwise still describe the earlier arrangement.
    rt::UISystem::UpdateLayout();
    rt::Vector2 corners[4];
    rect->GetScreenCorners(corners);  // drawing pixels, y down
    // Minimum and maximum over the four corners give the enclosing box, whichever corner comes
    // first.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const int sw = rt::Screen::width(), sh = rt::Screen::height();
    // The corners count y downwards, the camera's rectangle upwards, so the lower edge y1 becomes
    // the start. With a height of 1000 and corners from 200 to 700, the rectangle starts at 300
    // and is 500 high.
    const rt::Rect target{x0, static_cast<float>(sh) - y1, x1 - x0, y1 - y0};
    // Show3DView hides the layer's own background, so the theme's colour has to come from the
    // camera.
    camera->backgroundColor = Theme::BACKGROUND;
    Chessboard3D::FrameCamera(camera, board->GetComponent<rt::Transform>(), target, sw, sh);
}

int PickSquare3D(Chessboard* board, rt::Vector2 screenPoint) {
    // A 2D board fails this cast and yields -1, so callers may pass whichever board is active.
    auto* board3D = dynamic_cast<Chessboard3D*>(board);
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!board3D || !scene) return -1;
    // A control drawn over the board takes the click itself.
    if (rt::EventSystem::IsPointerOverUI(screenPoint)) return -1;
    // The hover marker goes before the ray is cast, so it disappears even when the click then
    // misses the board. Unmarking also clears the square from the board's own record.
    if (SquareController* hovered = board3D->GetHoveredSquare()) hovered->UnmarkSquare_Hovered();
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    rt::Camera* camera = landscape ? scene->camera3DLandscape.Get() : scene->camera3DPortrait.Get();
    // Show3DView switches the camera's object off outside the 3D view, and then no square can be
    // picked.
    if (!camera || !camera->IsActiveAndEnabled()) return -1;
    const auto hit = rt::Physics::Raycast(camera->ScreenPointToRay(screenPoint));
    return hit ? board3D->SquareIndexForHit(hit->object) : -1;
}

}  // namespace PlayViews
