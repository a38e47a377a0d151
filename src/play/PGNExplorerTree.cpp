// The move table: rows of White's and Black's moves, ply look-up, judgement colours, row count.
#include "play/PGNExplorerTree.h"

#include <algorithm>

#include "core/Game.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Debug.h"
#include "runtime/Routine.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/Theme.h"

namespace {

// The number takes 80 of the width and the buttons 180 each, so 440 of the 460 is used and 20 is
// left for the two gaps between them. The grid takes the same size for its cells.
constexpr rt::Vector2 ROW_SIZE{460, 84};

// Returns the button and hands its label back through text, so that BuildRow can store both.
// normalColor is only a starting tint: ColorizeMoves replaces it for judged moves, while
// selectedColor shows on the ply that MarkPlySelected selects.
rt::Button* MoveButton(rt::SceneObject* row, const std::string& name, rt::Label** text) {
    rt::Button* b = rt::UIFactory::CreateButton(row, name, "", {180, ROW_SIZE.y - 8});
    b->colors.normalColor = Theme::BUTTON;
    b->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    b->colors.pressedColor = Theme::BUTTON_PRESSED;
    b->colors.selectedColor = Theme::FOCUS_RING;
    b->colors.disabledColor = Theme::BUTTON_DISABLED;
    *text = b->GetSceneObject()->Find("Text")->GetComponent<rt::Label>();
    (*text)->SetFontSize(Theme::TEXT_BODY_SMALL);
    (*text)->color = Theme::TEXT;
    return b;
}

// A row: the number, then White's button, then Black's (the look-up relies on this order).
rt::SceneObject* BuildRow(rt::SceneObject* parent) {
    rt::SceneObject* row = rt::UIFactory::CreateObject(parent, "MoveRow", ROW_SIZE);
    auto* layout = row->AddComponent<rt::HorizontalLayoutGroup>();
    layout->spacing = Theme::SPACING_XS;
    // With control and expansion off, the layout only positions the children, and each keeps the
    // size it was created with.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* r = row->AddComponent<PGNExplorerMoveRow>();
    auto* number = rt::UIFactory::CreateLabel(row, "MoveNumber", "", Theme::TEXT_BODY_SMALL, Theme::TEXT_MUTED,
                                              rt::TextAnchor::MIDDLE_RIGHT);
    rt::RectOf(number->GetSceneObject())->SetSizeDelta({80, ROW_SIZE.y});
    rt::RectOf(number->GetSceneObject())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->txtMoveNumber = number;
    rt::Label* white = nullptr;
    rt::Label* black = nullptr;
    r->btnWhiteMove = MoveButton(row, "WhiteMove", &white);
    r->txtWhiteMove = white;
    r->btnBlackMove = MoveButton(row, "BlackMove", &black);
    r->txtBlackMove = black;
    return row;
}

}  // namespace

// Builds objects only and stores nothing in a table; Wire later finds the scroll rect by type and
// the rows by the path "Viewport/MoveRows", so these names and this nesting must match the ones
// there.
rt::SceneObject* PGNExplorerTree::BuildObjects(rt::SceneObject* parent, rt::Vector2 size) {
    rt::SceneObject* root = rt::UIFactory::CreateObject(parent, "PGNExplorerTree", size);
    auto* scroll = root->AddComponent<KeyboardScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->allowScrollingVertically = false;
    scroll->allowScrollingHorizontally = true;
    scroll->movementType = rt::ScrollRect::MovementType::CLAMPED;
    rt::SceneObject* view = rt::SceneObject::Create("Viewport", root);
    rt::RectOf(view)->StretchToParent();
    view->AddComponent<rt::RectMask2D>();
    view->AddComponent<rt::Image>()->color = rt::Color::Clear();
    rt::SceneObject* rows = rt::SceneObject::Create("MoveRows", view);
    auto* rr = rt::RectOf(rows);
    // Anchored to the viewport's left edge and stretched over its height; the size fitter below
    // sets the width from the columns, so the content grows to the right and scrolls sideways.
    rr->SetAnchors({0, 0}, {0, 1});
    rr->SetPivot({0, 1});
    rr->SetSizeDelta({0, 0});
    // Rows fill the height first, then further columns.
    auto* grid = rows->AddComponent<rt::GridLayoutGroup>();
    grid->cellSize = ROW_SIZE;
    grid->spacing = {Theme::SPACING_S, Theme::SPACING_XS};
    grid->startAxis = rt::GridAxis::VERTICAL;
    grid->constraint = rt::GridConstraint::FIXED_ROW_COUNT;
    // One row is a placeholder until ApplyRowCount knows the real heights.
    grid->constraintCount = 1;
    rows->AddComponent<rt::ContentSizeFitter>()->horizontalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    // LoadGame switches this group to make all the move buttons clickable or not at once.
    rows->AddComponent<rt::CanvasGroup>();
    scroll->content = rr;
    scroll->viewport = rt::RectOf(view);
    return root;
}

// Runs after the component has been added to the root. Until then moveRowsParent is null, which
// LiveRows reports as no rows, so CalculateRowCount returns early if it is called before this.
void PGNExplorerTree::Wire(PGNExplorerTree* tree, rt::SceneObject* root) {
    tree->scrollRect = root->GetComponent<KeyboardScrollRect>();
    tree->moveRowsParent = rt::RectOf(root->Find("Viewport/MoveRows"));
    tree->moveRowTemplate = &BuildRow;
}

// Each parse result is dereferenced unchecked, so the literals must stay valid hex colours. The
// colours are static, so setting them here affects every table. Any rows already present are
// dropped.
void PGNExplorerTree::Init() {
    colorBlunder = *rt::RichText::ParseHexColor("#802C2C");
    colorMistake = *rt::RichText::ParseHexColor("#936539");
    colorInaccuracy = *rt::RichText::ParseHexColor("#797141");
    colorGood = *rt::RichText::ParseHexColor("#4A633E");
    colorBest = *rt::RichText::ParseHexColor("#558A27");
    DestroyAllMoveRows();
}

void PGNExplorerTree::DestroyAllMoveRows() {
    if (!moveRowsParent) return;
    for (auto* child : moveRowsParent->GetSceneObject()->Children()) rt::SceneObject::Destroy(child);
}

namespace {
// Destroyed rows can still be listed among the children, so they are filtered out here. Without
// this, the rows of the previous game would shift the indices in GetMoveGameObjectForPly right
// after LoadGame has replaced them.
std::vector<rt::SceneObject*> LiveRows(rt::RectTransform* parent) {
    std::vector<rt::SceneObject*> out;
    if (!parent) return out;
    for (auto* child : parent->GetSceneObject()->Children())
        if (!child->IsDestroyed()) out.push_back(child);
    return out;
}
}  // namespace

// Counts the move rows over all columns, unlike GetRowCount, which gives the rows per column: 40
// rows at 5 per column fill 8 columns.
int PGNExplorerTree::RowsShown() const { return static_cast<int>(LiveRows(moveRowsParent.Get()).size()); }

// Replaces the whole table with the game's history. The UUID is kept so that ColorizeMoves can
// turn away an analysis of another game. Rows per column are not recalculated here;
// CalculateRowCount does that.
void PGNExplorerTree::LoadGame(ChessRules& chessRules, const std::string& gameUUID, bool buttonsShouldBeClicable) {
    loadedGameUUID = gameUUID;
    DestroyAllMoveRows();
    const auto history = chessRules.getHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        // The number of plies before the first listed move: 0 for a game from White's move 1, 5
        // for one that begins with Black's move 3. The look-up counts its rows from here.
        if (i == 0)
            initialPlyNumber = ChessRules::CalculatePlyFromMoveNumber(history[0].move_number,
                                                                      history[0].move.color == ChessRules::WHITE);
        AddMove(history[i], i == 0);
    }
    if (moveRowsParent)
        if (auto* group = moveRowsParent->GetComponent<rt::CanvasGroup>()) group->interactable = buttonsShouldBeClicable;
}

// White's move opens a new row, Black's completes the last one, so moves must be added in playing
// order. A Black move with no row to complete is dropped.
void PGNExplorerTree::AddMove(const HistoryEntry& entry, bool isFirstMoveOfPGN) {
    if (!moveRowsParent || !moveRowTemplate) return;
    const bool white = entry.move.color == ChessRules::WHITE;
    // The ply after the move has been played, hence the + 1: White's move 1 is ply 1, Black's
    // reply ply 2. A click passes on this number, and the look-up uses the same count.
    const int ply = ChessRules::CalculatePlyFromMoveNumber(entry.move_number, white) + 1;
    const std::string san = entry.move.san.value_or("");
    // The listener holds a handle rather than this, so a click that comes after the table is gone
    // does nothing.
    rt::Handle<PGNExplorerTree> self(this);
    auto onClick = [self, ply] {
        if (self) self->OnBtnPlyClicked(ply);
    };
    auto newRow = [&]() {
        rt::SceneObject* object = rt::SceneObject::Instantiate(moveRowTemplate, moveRowsParent->GetSceneObject());
        auto* row = object->GetComponent<PGNExplorerMoveRow>();
        row->txtMoveNumber->SetText(std::to_string(entry.move_number) + ".");
        return row;
    };
    // A line that starts with Black still needs a row with both buttons, or the child positions
    // would not fit the look-up. White's side shows dots and cannot be clicked; the code further
    // down then fills in Black's side of this same row.
    if (isFirstMoveOfPGN && !white) {
        auto* row = newRow();
        row->txtWhiteMove->SetText("...");
        row->btnWhiteMove->SetInteractable(false);
    }
    if (white) {
        auto* row = newRow();
        row->txtWhiteMove->SetText(san);
        row->btnWhiteMove->onClick.AddListener(onClick);
        // Hidden until Black's reply arrives, but still a child of the row, so the positions stay
        // the same.
        row->btnBlackMove->GetSceneObject()->SetActive(false);
        return;
    }
    auto rows = LiveRows(moveRowsParent.Get());
    if (rows.empty()) return;
    auto* row = rows.back()->GetComponent<PGNExplorerMoveRow>();
    row->txtBlackMove->SetText(san);
    row->btnBlackMove->onClick.AddListener(onClick);
    row->btnBlackMove->GetSceneObject()->SetActive(true);
}

// Turns a ply into a row and a child of that row. Returns null for ply 0, where no move has been
// played, and for plies before the first row; a row past the end is also logged as an error.
rt::SceneObject* PGNExplorerTree::GetMoveGameObjectForPly(int ply) const {
    if (ply <= 0) return nullptr;
    const int firstRowMoveNumber = ChessRules::CalculateMoveNumberFromPly(initialPlyNumber);
    // Plies 5 and 6 both give move number 3. In a table that starts at move 3 that is row 0, in
    // one that starts at move 1 it is row 2.
    const int row = (ply + 1) / 2 - firstRowMoveNumber;
    if (row < 0) return nullptr;
    auto rows = LiveRows(moveRowsParent.Get());
    if (row >= static_cast<int>(rows.size())) {
        rt::Debug::LogError("GetMoveGameObjectForPly(): no such row: " + std::to_string(row));
        return nullptr;
    }
    // Child 0 is the move number, so odd plies (White) take child 1 and even ones (Black) child 2.
    const int child = ply % 2 == 1 ? 1 : 2;
    return rows[row]->ChildCount() > child ? rows[row]->GetChild(child) : nullptr;
}

// Selects the ply's button and, if asked, scrolls to it. It does nothing while the table is
// inactive or when the ply has no button, and it leaves the scrolling out while an arrow key is
// pressed.
void PGNExplorerTree::MarkPlySelected(int selectedPlyNum, bool centerOnButton) {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    rt::SceneObject* buttonObject = GetMoveGameObjectForPly(selectedPlyNum);
    if (!buttonObject) return;
    if (auto* button = buttonObject->GetComponent<rt::Button>()) button->Select();
    if (Game::arrowKeyPressed || !centerOnButton) return;
    // Rows added since the last layout have no final position yet, so the layout must run before
    // the scroll rect measures the button.
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(moveRowsParent.Get());
    if (scrollRect) scrollRect->FocusOnElement(rt::RectOf(buttonObject));
}

// Entries without a judgement keep the colour their button has. Only the normal tint changes, so
// the highlight and selection colours still work on judged moves.
void PGNExplorerTree::ColorizeMoves(const GameAnalysis& gameAnalysis) {
    if (gameAnalysis.gameUUID != loadedGameUUID) return;
    for (size_t i = 0; i < gameAnalysis.plyLines.size(); ++i) {
        const auto& line = gameAnalysis.plyLines[i];
        if (!line || !line->judgement) continue;
        // Entry 0 belongs to the first listed move: with initialPlyNumber 5, it colours ply 6.
        rt::SceneObject* object = GetMoveGameObjectForPly(initialPlyNumber + static_cast<int>(i) + 1);
        auto* button = object ? object->GetComponent<rt::Button>() : nullptr;
        if (!button) continue;
        using J = GameAnalysis::MOVE_JUDGEMENTS;
        switch (*line->judgement) {
            case J::BLUNDER: button->colors.normalColor = colorBlunder; break;
            case J::MISTAKE: button->colors.normalColor = colorMistake; break;
            case J::INACCURACY: button->colors.normalColor = colorInaccuracy; break;
            case J::GOOD: button->colors.normalColor = colorGood; break;
            case J::BEST: button->colors.normalColor = colorBest; break;
        }
        button->RefreshTint();
    }
}

// Returns -1 when there are no rows, which callers tell apart from 0, a row that has not been laid
// out yet.
float PGNExplorerTree::FirstRowHeight() {
    auto rows = LiveRows(moveRowsParent.Get());
    if (rows.empty()) return -1;
    return rt::RectOf(rows.front())->rect().height;
}

int PGNExplorerTree::GetRowCount() const {
    auto* grid = moveRowsParent ? moveRowsParent->GetComponent<rt::GridLayoutGroup>() : nullptr;
    return grid ? grid->constraintCount : 0;
}

void PGNExplorerTree::ApplyRowCount(float rowHeight) {
    auto* grid = moveRowsParent ? moveRowsParent->GetComponent<rt::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // Without a viewport, the height of the rows' own parent is used instead.
    const float area = scrollRect && scrollRect->viewport ? scrollRect->viewport->rect().height
                                                         : moveRowsParent->rect().height;
    // A row height still 0 after the retry keeps one row instead of dividing by it.
    const int count = rowHeight > 0 ? static_cast<int>(area / rowHeight) : 1;
    // The division rounds down, so an area of 400 with rows of 84 gives 4. An area lower than one
    // row would give 0, which is raised to 1.
    grid->constraintCount = std::max(1, count);
}

// Fits as many rows per column as the viewport's height allows. It needs at least one live row to
// measure, so the layout is rebuilt first; if the height is still not positive, it measures once
// more after half a second.
void PGNExplorerTree::CalculateRowCount() {
    if (RowsShown() == 0 || !scrollRect) return;
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->GetRectTransform());
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->GetRectTransform());
    const float height = FirstRowHeight();
    if (height > 0) {
        ApplyRowCount(height);
        return;
    }
    rt::Handle<PGNExplorerTree> self(this);
    // The handle is passed as a parameter because parameters are copied into the coroutine's
    // frame, while a capture would die with the temporary lambda before the routine resumes. The
    // table may be destroyed during the wait, so it is checked again afterwards.
    StartRoutine([](rt::Handle<PGNExplorerTree> tree) -> rt::Routine {
        co_yield rt::WaitForSecondsRealtime(0.5);
        if (!tree) co_return;
        rt::Debug::LogError("FIX THIS: moveRowHeight == 0");
        const float again = tree->FirstRowHeight();
        if (again < 0) co_return;  // the rows are gone
        tree->ApplyRowCount(again);
    }(self));
}

void PGNExplorerTree::OnEnable() { CalculateRowCount(); }

void PGNExplorerTree::OnBtnPlyClicked(int clickedHalfMoveNumber) { UIInteractionsPlay::GoToPly(clickedHalfMoveNumber); }
