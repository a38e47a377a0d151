// The one-line move text: built move by move, cut back on undo, one move highlighted.
#include "play/PGNExplorer.h"

#include <algorithm>

#include "chess/ChessRules.h"
#include "core/ChessUtils_Scene.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "ui/Theme.h"

// Nests a scroll rect, a masking viewport and a label. The label is anchored at the left edge and
// grows to the right with its text, so an x position of 0 shows the start and a negative x moves
// further into the line. SetSelectedPly relies on this when it scrolls.
PGNExplorer* PGNExplorer::Create(rt::SceneObject* parent, float fontSize) {
    rt::SceneObject* root = rt::SceneObject::Create("PGNExplorer", parent);
    rt::RectOf(root)->StretchToParent();
    auto* scroll = root->AddComponent<rt::ScrollRect>();
    scroll->vertical = false;
    scroll->horizontal = true;
    scroll->movementType = rt::ScrollRect::MovementType::CLAMPED;
    rt::SceneObject* view = rt::SceneObject::Create("Viewport", root);
    rt::RectOf(view)->StretchToParent();
    view->AddComponent<rt::RectMask2D>();
    // A transparent hit area, so the line can be dragged.
    view->AddComponent<rt::Image>()->color = rt::Color::Clear();
    rt::SceneObject* text = rt::SceneObject::Create("Content", view);
    auto* tr = rt::RectOf(text);
    tr->SetAnchors({0, 0}, {0, 1});
    tr->SetPivot({0, 0.5f});
    tr->SetSizeDelta({0, 0});
    auto* label = text->AddComponent<rt::Label>();
    label->SetFontSize(fontSize);
    label->color = Theme::TEXT;
    label->SetWrap(false);
    label->SetAlignment(rt::TextAnchor::MIDDLE_LEFT);
    text->AddComponent<rt::ContentSizeFitter>()->horizontalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    scroll->content = tr;
    scroll->viewport = rt::RectOf(view);
    auto* explorer = root->AddComponent<PGNExplorer>();
    explorer->content = label;
    explorer->scrollbar = scroll;
    explorer->viewport = rt::RectOf(view);
    return explorer;
}

void PGNExplorer::Reset() {
    plies.clear();
    initialMoveNumber = 1;
    currentMoveNumber = 1;
    textWithoutSelectedMove.clear();
    ShowText("");
}

void PGNExplorer::ShowText(const std::string& text) {
    if (content) content->SetText(text);
}

void PGNExplorer::ScrollTo(float normalized) {
    if (scrollbar) scrollbar->SetHorizontalNormalizedPosition(normalized);
}

// Rebuilds the text from nothing. A line that Black starts at move 12 begins with "12....", to
// which AddPly appends " e5". The label is updated with the last ply only, not once per move.
void PGNExplorer::SetPlies(int initialMove, const std::vector<Move>& list) {
    Reset();
    initialMoveNumber = currentMoveNumber = initialMove;
    if (!list.empty() && list.front().color == ChessRules::BLACK) {
        textWithoutSelectedMove = std::to_string(initialMove) + "....";
        ShowText(textWithoutSelectedMove);
    }
    for (size_t i = 0; i < list.size(); ++i) AddPly(list[i], i + 1 == list.size());
}

// White's move writes the number and Black's raises it, so "1.e4" becomes "1.e4 e5" and the next
// White move starts with "2.". RemoveLastPly and SetSelectedPly depend on exactly this format.
void PGNExplorer::AddPly(const Move& ply, bool updateText) {
    if (IsDestroyed() || !GetSceneObject() || !content || !scrollbar) {
        Analytics::LogEvent("FIX", "PGNExplorer:AddPly(): object is destroyed?!");
        return;
    }
    plies.push_back(ply);
    const std::string san = ply.san.value_or("");
    if (ply.color == ChessRules::WHITE) {
        // No separator before the first move of the text; later White moves always have a higher
        // number than the initial one.
        if (currentMoveNumber != initialMoveNumber) textWithoutSelectedMove += MOVES_SEPARATOR;
        textWithoutSelectedMove += std::to_string(currentMoveNumber) + "." + san;
    } else {
        textWithoutSelectedMove += " " + san;
        ++currentMoveNumber;
    }
    if (!updateText) return;
    ShowText(textWithoutSelectedMove);
    if (!GetSceneObject()->ActiveInHierarchy()) {
        ScrollTo(1);
        return;
    }
    // The text's new width is known after the next layout; scroll then, if the line still exists.
    rt::Handle<rt::ScrollRect> scroll = scrollbar;
    StartRoutine(ChessUtils::ExecuteAfterTime(0.1f, [scroll] {
        if (scroll) scroll->SetHorizontalNormalizedPosition(1);
    }));
}

// Exact reverse of AddPly: a White move is cut from its separator on, a Black move from its blank
// on. "1.e4 e5" goes back to "1.e4" and the number drops from 2 to 1; removing White's move leaves
// the number alone, as adding it did.
void PGNExplorer::RemoveLastPly(bool updateText) {
    if (plies.empty()) {
        rt::Debug::LogError("PGNExplorer.RemoveLastPly(): already on first move!");
        return;
    }
    const Move last = plies.back();
    plies.pop_back();
    if (last.color == ChessRules::WHITE) {
        const size_t cut = textWithoutSelectedMove.rfind(MOVES_SEPARATOR);
        // Without a separator this was the first move, so nothing of the text remains.
        textWithoutSelectedMove = cut == std::string::npos ? std::string() : textWithoutSelectedMove.substr(0, cut);
    } else {
        const size_t cut = textWithoutSelectedMove.rfind(' ');
        textWithoutSelectedMove = cut == std::string::npos ? std::string() : textWithoutSelectedMove.substr(0, cut);
        --currentMoveNumber;
    }
    if (!updateText) return;
    ShowText(textWithoutSelectedMove);
    ScrollTo(1);
}

// Finds the move by its number and colour, then shows a copy of the text with it coloured.
// textWithoutSelectedMove itself stays plain, so a new selection replaces the old one. If the move
// is not found, the label is emptied but the stored text is kept.
void PGNExplorer::SetSelectedPly(int moveNumber, const Move& ply) {
    const std::string& text = textWithoutSelectedMove;
    const std::string key = std::to_string(moveNumber) + ".";
    // The number must open a move ("5." is not the end of "15.").
    size_t at = text.find(key);
    while (at != std::string::npos && at > 0 && text[at - 1] != ' ') at = text.find(key, at + 1);
    auto fail = [this] {
        rt::Debug::LogError("PGNExplorer: couldn't find the move!");
        ShowText("");
    };
    if (at == std::string::npos) return fail();
    size_t start = at + key.size();
    // Black's move follows the first blank after the number: in "12.e4 e5" the search starts at 3,
    // finds the blank at 5 and the move begins at 6. "12.... e5" works the same way.
    if (ply.color != ChessRules::WHITE) {
        const size_t blank = text.find(' ', start);
        if (blank == std::string::npos) return fail();
        start = blank + 1;
    }
    const std::string san = ply.san.value_or("");
    if (san.empty() || text.compare(start, san.size(), san) != 0) return fail();
    const size_t end = start + san.size();
    ShowText(text.substr(0, start) + "<color=#ACFF78>" + san + "</color>" + text.substr(end));

    if (!content || !viewport || text.empty()) return;
    auto* contentRect = content->GetRectTransform();
    // The label's rectangle may still have the width of an earlier text until the next layout,
    // hence the larger of the two.
    const float contentWidth = std::max(contentRect->rect().width, content->preferredWidth());
    // An average width per character turns text positions into approximate pixels: 100 characters
    // over 1000 give 10 each, so a move from character 40 to 46 spans 400 to 460.
    const float w = contentWidth / static_cast<float>(text.size());
    const float x = contentRect->anchoredPosition().x;
    const float s = w * static_cast<float>(at), e = w * static_cast<float>(end);
    const float viewWidth = viewport->rect().width;
    float newX = x;
    // The visible part runs from -x to viewWidth - x. A move beyond its left edge is brought in at
    // the right edge, one beyond the right edge at the left. With x = 0 and a view of 300, the
    // span 400 to 460 gives newX = -400; a move already in view leaves the line still.
    if (s < -x) newX = -std::max(0.0f, e - viewWidth);
    else if (e > viewWidth - x) newX = -std::min(s, contentWidth);
    if (newX != x) contentRect->SetAnchoredPosition({newX, contentRect->anchoredPosition().y});
}

void PGNExplorer::ClearSelectedPly() {
    ShowText(textWithoutSelectedMove);
    ScrollTo(0);
}

void PGNExplorer::CopyPropertiesFrom(PGNExplorer* source) {
    // The self check matters: SetPlies clears this explorer's plies before reading the list passed
    // in, which would then be the same, emptied vector.
    if (!source || source == this) return;
    SetPlies(source->initialMoveNumber, source->plies);
    if (source->scrollbar) ScrollTo(source->scrollbar->horizontalNormalizedPosition());
    GetSceneObject()->SetActive(source->GetSceneObject()->ActiveSelf());
}
