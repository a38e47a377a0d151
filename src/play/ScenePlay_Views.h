// What the play scene asks of the views other parts of the app build: the status line, the
// message box, the dialog stack, the side menus, the player panels, the move list and the board
// factory. One place, so the scene's logic reads the same whichever of them is shown.
#pragma once

#include "chess/Move.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData_Types.h"
#include "runtime/ui/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class SceneObject;
}
class Chessboard;

namespace PlayViews {

// The off-white status text colour.
inline constexpr rt::Color STATUS_WHITE = rt::Color::FromRGBA8(198, 193, 184);

void ShowStatus(const std::string& text, std::optional<rt::Color> color, std::optional<std::string> tag,
                int hideAfterMS);
void HideStatus(std::optional<std::string> onlyIfTagEquals);

// The result box: top centre in portrait, centred in landscape, with the close icon.
void ShowGameOverBox(const std::string& text, const std::vector<std::string>& titles,
                     const std::vector<ChessUtils::Callback>& callbacks);
// A question with two answers, or one message with OK.
void Ask(const std::string& text, const std::vector<std::string>& titles,
         const std::vector<ChessUtils::Callback>& callbacks);
void ShowMessage(const std::string& text);
// A question at the top of the screen in portrait (the board stays in view), centred in landscape.
void AskAtTop(const std::string& text, const std::vector<std::string>& titles,
              const std::vector<ChessUtils::Callback>& callbacks);

void ResetShownDialogs();
void HideAllDialogs();
bool IsAnyDialogShown();
bool TopDialogClosesOnBack();
void CloseTopDialog();
void FocusTopDialogDefaultButton();
void InitMessageBox(rt::SceneObject* portraitLayer, rt::SceneObject* landscapeLayer);

// The side menu of the current orientation.
void InitSideMenus();
bool IsSideMenuShown();
void OpenSideMenu();
void CloseSideMenu();
// Shows or hides an entry of both side menus, by the entry's field name ("btnHint", ...).
void ShowSideMenuEntry(const std::string& entry, bool shown);
void SetSideMenuEntryInteractable(const std::string& entry, bool interactable);
void SetSideMenuEntryLabel(const std::string& entry, const std::string& text);

// Player panels.
void PanelsSetGameData();
void PanelsSetTimer(PieceColors color, const std::string& text);
void PanelsAddCapturedPiece(const std::string& pieceLetter, PieceColors color);
void PanelsClearCapturedPieces();
void PanelsUpdateMaterialBalance(int balance);
void PanelsRotate(bool blackPiecesAreUp);

// The move list shown with the active board.
void MoveListReset();
void MoveListAddPly(const Move& move);
void MoveListSelect(int moveNumber, const Move& move);
void MoveListRemoveLastPly(bool updateText);
void MoveListSetPlies(const std::vector<Move>& moves, int firstMoveNumber);
void MoveListSetVisible(bool visible);

// A new 2D board under the parent, initialised with the click delegate, the old board (copied)
// and the position.
Chessboard* CreateBoard2D(rt::SceneObject* parent, std::function<void(int)> onSquareClicked, Chessboard* oldBoard,
                          const std::string& fen);
// Whether a 3D board can be made here (a template and a graphics context).
bool Can3DBoardBeBuilt();
// The 3D board under the parent, initialised like the 2D one; its move list is the shown layer's.
Chessboard* CreateBoard3D(rt::SceneObject* parent, std::function<void(int)> onSquareClicked, Chessboard* oldBoard,
                          const std::string& fen);
// Shows the 3D cameras and light for the orientation (or hides them all), and the layers' own
// backgrounds only without them.
void Show3DView(bool on, bool landscape);
// Points the orientation's 3D camera so the board fills the layer's board area.
void Frame3DCamera(Chessboard* board, bool landscape);
// The square index a pointer (screen pixels, y up) picks on the 3D board through the shown 3D
// camera, or -1: nothing hit, a control over the board, or no 3D board.
int PickSquare3D(Chessboard* board, rt::Vector2 screenPoint);

}  // namespace PlayViews
