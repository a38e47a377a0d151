// Asks which piece a pawn promotes to: four buttons, queen, knight, rook and bishop. The answer
// is the piece's letter; closing the dialog any other way (overlay, back, a new game, the scene
// going away) answers "" so the waiting move gives up instead of waiting for ever.
#pragma once

#include "runtime/Object.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <memory>
#include <string>

namespace rt {
class Button;
class Label;
}  // namespace rt

class PromotionSelectorDialog : public ModalDialog {
public:
    static constexpr int AUTOMATION_ANSWER_MS = 1000;

    rt::Handle<rt::Button> btnQueen, btnKnight, btnRook, btnBishop;
    std::shared_ptr<rt::TaskCompletionSource<std::string>> showTaskCompletionSource;

    void Init() override;
    // "q", "n", "r", "b", or "" when the dialog closed without an answer. White's or Black's
    // glyphs follow the side to move.
    rt::Task<std::string> Open();
    void OnPieceTypeSelected(const std::string& selectedPieceChar);
    void OnDestroy() override;

private:
    void CompletePending(const std::string& answer);
    void ShowGlyphs(bool white);
};
