// The promotion selector's answer and its cancellation.
#include "play/PromotionSelectorDialog.h"

#include "chess/ChessRules.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"

namespace {

// The board's glyphs: white and black queen, knight, rook, bishop.
constexpr const char* WHITE_GLYPHS[4] = {"\xE2\x99\x95", "\xE2\x99\x98", "\xE2\x99\x96", "\xE2\x99\x97"};
// Picked by index in ShowGlyphs, so both arrays must keep the order of its button list.
constexpr const char* BLACK_GLYPHS[4] = {"\xE2\x99\x9B", "\xE2\x99\x9E", "\xE2\x99\x9C", "\xE2\x99\x9D"};

}  // namespace

void PromotionSelectorDialog::Init() {
    ModalDialog::Init();
    // The listeners hold a handle instead of this, so a click that arrives after the dialog is
    // gone does nothing.
    rt::Handle<PromotionSelectorDialog> self(this);
    const std::pair<rt::Handle<rt::Button>*, const char*> wiring[] = {
        {&btnQueen, "q"}, {&btnKnight, "n"}, {&btnRook, "r"}, {&btnBishop, "b"}};
    for (auto [button, letter] : wiring) {
        // Clearing first lets Init run again without one click answering twice.
        if (!*button) continue;
        (*button)->onClick.RemoveAllListeners();
        std::string answer = letter;
        (*button)->onClick.AddListener([self, answer] {
            if (self) self->OnPieceTypeSelected(answer);
        });
    }
    // Whatever closes it without a piece cancels the move that waits for it.
    onDialogCloseStartedCallback = nullptr;
}

void PromotionSelectorDialog::ShowGlyphs(bool white) {
    const rt::Handle<rt::Button>* buttons[4] = {&btnQueen, &btnKnight, &btnRook, &btnBishop};
    for (int i = 0; i < 4; ++i) {
        if (!*buttons[i]) continue;
        // Inactive children are searched too, because the glyphs are set before the dialog is
        // shown.
        if (auto* label = (*buttons[i])->GetSceneObject()->GetComponentInChildren<rt::Label>(true))
            label->SetText(white ? WHITE_GLYPHS[i] : BLACK_GLYPHS[i]);
    }
}

rt::Task<std::string> PromotionSelectorDialog::Open() {
    // An opening that still waits is answered with "" before its source is replaced; otherwise its
    // caller would never resume.
    CompletePending("");
    auto source = std::make_shared<rt::TaskCompletionSource<std::string>>();
    showTaskCompletionSource = source;
    ShowGlyphs(GameData::GetChessRules().isWhiteTurn());
    rt::Handle<PromotionSelectorDialog> self(this);
    Show(nullptr,
         [self, source]() -> rt::Task<> {
             // Compares sources so that the late close of an earlier opening cannot cancel a newer
             // one.
             if (self && self->showTaskCompletionSource == source) self->CompletePending("");
             co_return;
         },
         nullptr);
    // Refused (already open or closing): nobody can answer this opening.
    if (!isAnimating && !isShown) CompletePending("");
    if (Game::automationTestingType != AUTOMATION_TESTING_TYPE::NONE || Game::isGameLoopTestingMode) {
        // Under automation the queen is pressed after 1000 ms, provided this same opening is still
        // waiting.
        rt::Launch([self, source]() -> rt::Task<> {
            co_await rt::Delay(AUTOMATION_ANSWER_MS);
            if (self && self->showTaskCompletionSource == source && self->btnQueen) self->btnQueen->RaiseClick();
        }).Detach();
    }
    // Waits on the local source, because CompletePending empties the member.
    co_return co_await source->GetTask();
}

void PromotionSelectorDialog::OnPieceTypeSelected(const std::string& selectedPieceChar) {
    if (!isShown) return;
    std::shared_ptr<rt::TaskCompletionSource<std::string>> source = showTaskCompletionSource;
    // Reached by a second click while the dialog is still shown after its answer.
    if (!source || source->GetTask().IsCompleted()) {
        rt::Debug::LogError("Task already completed");
        return;
    }
    // The answer is set before hiding. The close callback then tries to set "", which has no
    // effect on a completed source.
    source->TrySetResult(selectedPieceChar);
    Analytics::LogEvent("Promotion", selectedPieceChar);
    Hide().Detach();
}

void PromotionSelectorDialog::CompletePending(const std::string& answer) {
    // Detached before the result is set, so a continuation that opens the dialog again finds no
    // old source. A repeated call finds nothing to answer.
    std::shared_ptr<rt::TaskCompletionSource<std::string>> source = std::move(showTaskCompletionSource);
    showTaskCompletionSource.reset();
    if (source) source->TrySetResult(answer);
}

// Lets a move that still waits for the answer finish.
void PromotionSelectorDialog::OnDestroy() { CompletePending(""); }
