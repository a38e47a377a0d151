/*
 * Paints a square of the flat board with two images: the base one takes the square's own material,
 * the overlay the current marker's. Init has to run first, because SetSquareMaterial does nothing
 * until the square is initialized and its overlay exists. The button ties arrow-key focus to the
 * hovered marker and takes the marker off when the focus leaves.
 */
#include "play/SquareController2D.h"

#include "core/Game.h"
#include "play/Chessboard.h"

#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"

void SquareController2D::Init(rt::SceneObject* overlay, std::string label, int col, int row, bool white,
                              Chessboard* board, std::shared_ptr<BoardMaterial> material) {
    squareOverlayGO = overlay;
    squareOverlay = overlay ? overlay->GetComponent<rt::Image>() : nullptr;
    squareLabel = std::move(label);
    colNum = col;
    rowNum = row;
    isWhiteSquare = white;
    chessboard = board;
    originalMaterial = std::move(material);
    initialized = true;
}

void SquareButton::OnSelect() {
    rt::Button::OnSelect();
    auto* square = GetComponent<SquareController>();
    if (square && Game::arrowKeyPressed && !square->isHovered) square->MarkSquare_Hovered();
}

void SquareButton::OnDeselect() {
    rt::Button::OnDeselect();
    auto* square = GetComponent<SquareController>();
    if (square && square->isHovered) square->UnmarkSquare_Hovered();
}

namespace {
// A texture is drawn untinted and keeps only the material's alpha: red at alpha 0.5 with a texture
// becomes white at 0.5, without one it stays red.
void Apply(rt::Image* image, const BoardMaterial* material) {
    if (!material) image->color = rt::Color::White();
    else image->color = material->texture ? rt::Color::White().WithAlpha(material->color.a) : material->color;
    image->sprite = material ? material->texture : nullptr;
}
}  // namespace

void SquareController2D::SetSquareMaterial() {
    if (!initialized || !GetSceneObject() || IsDestroyed() || !squareOverlay || !squareOverlayGO) return;
    if (image) Apply(image.Get(), originalMaterial.get());
    auto marker = CurrentMarkerMaterial();
    // Markers switch one overlay on or off; they never create objects.
    if (marker) Apply(squareOverlay.Get(), marker.get());
    squareOverlayGO->SetActive(marker != nullptr);
}
