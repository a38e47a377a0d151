// A square of the 3D board: a flat mesh the ray cast can hit, a UI button for arrow keys and the
// remote, and an overlay mesh just above it for the markers.
#pragma once

#include "play/SquareController.h"
#include "runtime/world/World.h"

class SquareController3D : public SquareController {
public:
    void Init(rt::SceneObject* squareOverlay, std::string squareLabel, int colNum, int rowNum, bool isWhiteSquare,
              Chessboard* chessboard, std::shared_ptr<BoardMaterial> originalMaterial) override;
    void SetSquareMaterial() override;

    rt::Handle<rt::MeshRenderer> squareOverlay;
    rt::Handle<rt::MeshRenderer> meshRenderer;
};
