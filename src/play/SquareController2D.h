// A square of the 2D board: a UI image with a button, and an overlay image for the markers.
#pragma once

#include "play/SquareController.h"

namespace rt {
class Image;
}

// A square's button: while arrow keys steer, the square that has the focus shows the hovered
// marker, so the focus is always visible.
class SquareButton : public rt::Button {
public:
    void OnSelect() override;
    void OnDeselect() override;

    SquareButton() = default;
    SquareButton(const SquareButton& o) : rt::Button(o) {}
};

class SquareController2D : public SquareController {
public:
    void Init(rt::SceneObject* squareOverlay, std::string squareLabel, int colNum, int rowNum, bool isWhiteSquare,
              Chessboard* chessboard, std::shared_ptr<BoardMaterial> originalMaterial) override;
    void SetSquareMaterial() override;

    rt::Handle<rt::Image> squareOverlay;
    rt::Handle<rt::Image> image;
};
