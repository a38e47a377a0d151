// The panel of one player beside the board: avatar, name with rating, flag, clock, the pieces
// this player has captured and the material lead.
#pragma once

#include <memory>
#include <string>

#include "core/GameData_Types.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/ui/Geometry.h"

namespace rt {
class Image;
class Label;
class RectTransform;
}  // namespace rt
namespace Zandrovia {
class UserPublic;
}

class Chessboard;

class PlayerStats : public rt::Behaviour {
public:
    // Builds a panel of the given width for a colour under the parent.
    static PlayerStats* Create(rt::SceneObject* parent, PieceColors color, float width);

    static void SetGameData();
    static void SetAvatar(const Zandrovia::UserPublic* user);
    static void SetTimer(PieceColors color, const std::string& secondsRemaining);
    static void AddCapturedPiece(const std::string& pieceChar, int color);
    static void ClearCapturedPieces();
    static void UpdateMaterialBalance(int materialBalance);
    static void SetPositions(float upPositionY, float downPositionY);
    static void RotateBoard();
    static PlayerStats* WhitePanel();
    static PlayerStats* BlackPanel();
    // The board whose piece template and rotation the panels follow (the shown board).
    static void SetChessboard(Chessboard* board);

    void _SetGameData(const std::shared_ptr<Zandrovia::UserPublic>& user);
    void _SetAvatar(const Zandrovia::UserPublic* user);
    void _SetTimer(const std::string& text);
    void _AddCapturedPiece(const std::string& pieceChar, int color);
    void _ClearCapturedPieces();
    void _UpdateMaterialBalance(PieceColors color, int materialBalance);

    void OnEnable() override;

    PieceColors color = PieceColors::WHITE;
    float upPositionY = 0, downPositionY = 0;
    rt::Vector3 upPosition, downPosition;
    rt::Handle<rt::Image> avatar;
    rt::Handle<rt::Label> txtUserName;
    rt::Handle<rt::Image> countryFlag;
    rt::Handle<rt::SceneObject> timerParent;
    rt::Handle<rt::Label> txtTimer;
    rt::Handle<rt::SceneObject> capturedPiecesParent;
    rt::Handle<rt::Label> capturedPiecesBalance;
    rt::Handle<rt::RectTransform> rectTransform;
};
