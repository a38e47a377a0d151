// One square of a board view: its place, its bare material and the marker flags its overlay shows.
#pragma once

#include <memory>
#include <string>

#include "play/BoardMaterial.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/ui/Toggle.h"

namespace rt {
class SceneObject;
}  // namespace rt

class Chessboard;

class SquareController : public rt::Behaviour {
public:
    virtual void Init(rt::SceneObject* squareOverlay, std::string squareLabel, int colNum, int rowNum,
                      bool isWhiteSquare, Chessboard* chessboard, std::shared_ptr<BoardMaterial> originalMaterial) = 0;
    // Shows the bare material and, on the overlay, the first marker that applies.
    virtual void SetSquareMaterial() = 0;

    void MarkSquare_LastMove() { isLastMove = true; SetSquareMaterial(); }
    void UnmarkSquare_LastMove() { isLastMove = false; SetSquareMaterial(); }
    void MarkSquare_PossibleMove() { isPossibleMove = true; SetSquareMaterial(); }
    void UnmarkSquare_PossibleMove() { isPossibleMove = false; SetSquareMaterial(); }
    void MarkSquare_PreMove() { isPreMove = true; SetSquareMaterial(); }
    void UnmarkSquare_PreMove() { isPreMove = false; SetSquareMaterial(); }
    void MarkSquare_Checked() { isChecked = true; SetSquareMaterial(); }
    void UnmarkSquare_Checked() { isChecked = false; SetSquareMaterial(); }
    // Also records the square as the board's hovered one and gives it the UI focus.
    void MarkSquare_Hovered();
    void UnmarkSquare_Hovered();
    void SetOriginalMaterial(std::shared_ptr<BoardMaterial> material) {
        originalMaterial = std::move(material);
        SetSquareMaterial();
    }

    rt::Button* GetButton() const { return buttonGO.Get(); }
    rt::SceneObject* GetSquareOverlay() const { return squareOverlayGO.Get(); }
    const std::string& GetSquareLabel() const { return squareLabel; }
    int GetColNum() const { return colNum; }
    int GetRowNum() const { return rowNum; }
    bool IsWhiteSquare() const { return isWhiteSquare; }

    // The marker the overlay shows now: its material of the board's design, or none.
    std::shared_ptr<BoardMaterial> CurrentMarkerMaterial() const;

    rt::Handle<rt::Button> buttonGO;
    rt::Handle<rt::SceneObject> squareOverlayGO;
    std::string squareLabel;
    int colNum = 0;
    int rowNum = 0;
    std::shared_ptr<BoardMaterial> originalMaterial;
    rt::Handle<Chessboard> chessboard;
    bool initialized = false;
    bool isWhiteSquare = false;
    bool isHovered = false;
    bool isLastMove = false;
    bool isPossibleMove = false;
    bool isPreMove = false;
    bool isChecked = false;
};
