// The board view of meshes: squares, overlays, border and pieces lit by the scene's light and
// seen through its 3D cameras. A canvas lying on the board carries the move arrows; every square
// also has a UI button for arrow keys and the remote. Clicks come from the scene's ray cast.
#pragma once

#include <memory>
#include <vector>

#include "play/Chessboard.h"
#include "play/SquareController3D.h"
#include "runtime/world/World.h"

namespace rt {
class RectTransform;
}

class Chessboard3D : public Chessboard {
public:
    // Board frame: the unit square about the origin, file a at negative x, rank 8 at positive z.
    static constexpr float SQUARE = 0.125f;
    // Draw order of the board's parts: farther objects first inside one queue.
    static constexpr int QUEUE_BORDER = 0, QUEUE_SQUARES = 1, QUEUE_OVERLAYS = 2, QUEUE_CANVAS = 3, QUEUE_PIECES = 4;

    // The board template: a board object (not initialised) under the parent. Game holds it.
    static rt::SceneObject* BuildTemplate(rt::SceneObject* parent);
    static rt::SceneObject::Template Prefab() { return &Chessboard3D::BuildTemplate; }
    static Chessboard3D* Create(rt::SceneObject* parent);
    // The six piece templates in piece-type order (pawn, knight, bishop, rook, queen, king); on the
    // headset build their pieces carry the headset's piece controller.
    static std::vector<rt::SceneObject::Template> PieceTemplates(bool xr);
    // Square centre in the board frame.
    static rt::Vector3 SquareCentre(int col, int row) {
        return {col * SQUARE - 0.4375f, 0, 0.4375f - row * SQUARE};
    }
    // The lit material a board material is drawn with (one per board material, shared).
    static std::shared_ptr<rt::Material> LitMaterial(const std::shared_ptr<BoardMaterial>& material);
    // Places a camera so the whole board (with its tallest pieces) fills `target` (screen pixels,
    // y up) with White nearest: the camera sees the board from the negative z side.
    static void FrameCamera(rt::Camera* camera, rt::Transform* board, rt::Rect target, int screenWidth,
                            int screenHeight);

    void Init(OnSquareClickedDelegate onSquareClicked, Chessboard* copyBoardFrom,
              std::optional<std::string> initialFEN) override;
    PieceController* InstantiatePiece(const std::string& pieceChar, int color, bool isCaptured,
                                      const std::string& targetSquareLabel, bool isPromotionHint) override;
    void PositionPiece(PieceController* piece, int squareValue) override;
    void SmoothMovePieceTo(PieceController* pieceToMove, int fromSquare, int toSquare,
                           Animations::Animation::Callback onCompleteCallback) override;
    void SetBoardSize() override;
    void SetBoardLabels() override;
    void SetSquarePosition(SquareController* squareController) override;
    void SetPieceSize(PieceController* piece) override;
    void RotateBoard(std::optional<BoardRotation> newRotation = std::nullopt) override;
    void ChangeDesign(std::optional<int> designIndex = std::nullopt) override;
    void GenerateBoardSquares();
    // The square a ray-cast hit names: a square by its place among the live squares, a piece by
    // its square's label; -1 for anything else.
    int SquareIndexForHit(rt::SceneObject* hit) const;

    rt::Handle<rt::MeshRenderer> boardBorder;
    rt::Handle<rt::RectTransform> uiCanvasBoard;
    rt::Handle<rt::RectTransform> boardLabelsInSquaresParent, boardLabelsInBorderParent,
        boardLabelsInBorderNumbersParent, boardLabelsInBorderLettersParent;
    rt::SceneObject::Template square3DTemplate;
    rt::SceneObject::Template squareOverlay3DTemplate;
    std::vector<rt::SceneObject::Template> pieceTemplates;
    std::vector<float> initialPieceYPositions;
    std::vector<rt::Quaternion> initialPieceRotations;
    float pieceScale = 1.4f;
    // Piece template names (their first word names the pieces), read at Init with the heights.
    std::vector<std::string> pieceTemplateNames;

private:
    void ReadPieceTemplates();
    void StylePiece(PieceController* piece, bool promotionHint);
};
