/*
 * Keeps at most one square of a board hovered through the board's shared record, and picks the
 * marker material from the square's flags.
 */
#include "play/SquareController.h"

#include "play/Chessboard.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Toggle.h"

void SquareController::MarkSquare_Hovered() {
    if (chessboard) {
        SquareController* previous = chessboard->GetHoveredSquare();
        if (previous && previous != this) previous->UnmarkSquare_Hovered();
        chessboard->SetHoveredSquare(this);
    }
    // Read before the flag is set; afterwards it would always be true and the focus would never
    // move.
    const bool already = isHovered;
    isHovered = true;
    SetSquareMaterial();
    // The focus moves with the marker; a square selected by navigation arrives here already marked.
    if (!already && buttonGO && rt::EventSystem::currentSelectedGameObject() != buttonGO->GetSceneObject())
        buttonGO->Select();
}

void SquareController::UnmarkSquare_Hovered() {
    isHovered = false;
    SetSquareMaterial();
    // The record is cleared only if it still names this square, so a late unmark cannot erase a
    // newer one.
    if (chessboard && chessboard->GetHoveredSquare() == this) chessboard->SetHoveredSquare(nullptr);
}

std::shared_ptr<BoardMaterial> SquareController::CurrentMarkerMaterial() const {
    if (!chessboard) return nullptr;
    const auto& m = chessboard->GetCurrentBoardDesignMaterials();
    // The first flag set wins: a checked square of the last move shows the check, and the last
    // move again once that is unmarked.
    if (isHovered) return m.materialHoveredSquare;
    if (isChecked) return m.squareMaterialChecked;
    if (isPossibleMove) return m.squareMaterialPossibleMove;
    if (isPreMove) return m.squareMaterialPremove;
    if (isLastMove) return m.squareMaterialLastMove;
    return nullptr;
}
