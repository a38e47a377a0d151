// The board view on the UI canvas: squares, overlays and pieces are UI images, every square a UI
// button, coordinate labels inside the squares or in a border around them.
#pragma once

#include "play/Chessboard.h"
#include "play/SquareController2D.h"

namespace rt {
class RectTransform;
class Image;
}  // namespace rt

class Chessboard2D : public Chessboard {
public:
    enum class LabelsPosition : int32_t { HIDDEN = 0, IN_SQUARES = 1, IN_BORDER = 2 };

    // The board template: builds a board object (not yet initialised) under the parent, whose
    // rectangle is the container the board fits itself into. Game holds it for previews.
    static rt::SceneObject* BuildTemplate(rt::SceneObject* parent);
    // The template as Game keeps it.
    static rt::SceneObject::Template Prefab() { return &Chessboard2D::BuildTemplate; }
    // Builds a board under the container and returns its component.
    static Chessboard2D* Create(rt::SceneObject* container);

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
    rt::Vector3 GetPiecePositionInsideSquare(PieceController* piece, int squareValue) const;
    // The edge of one square in screen pixels: the size the piece sprites are drawn at.
    int SquarePixelSize() const;

    rt::Handle<rt::RectTransform> boardContainer;
    rt::Handle<rt::RectTransform> squareArea;
    rt::Handle<rt::RectTransform> boardBorder;
    rt::Handle<rt::RectTransform> innerBoard;
    rt::Handle<rt::RectTransform> boardLabelsInSquaresParent, boardLabelsInBorderParent,
        boardLabelsInBorderNumbersParent, boardLabelsInBorderLettersParent;
    rt::SceneObject::Template square2DTemplate;
    rt::SceneObject::Template squareOverlay2DTemplate;
    float pieceScale = 1;
    float borderSizePercentage = 0.4f;
    bool centerBoardInsideContainer = true;
    float boardSize = 0;
    float borderSize = 0;
    LabelsPosition labelsPosition = LabelsPosition::IN_SQUARES;

private:
    // Sprites of the board's current pixel size for both colours, and every shown piece's sprite.
    void RefreshPieceSprites();
    // The turn a piece stands at under the current rotation.
    float PieceTurn(PieceColors color) const;
    void ColorLabels();
    int spritePixelSize_ = 0;
};
