// The one-line move text beside the board (1.e4 e5   2.Nf3 Nc6 ...) with the current move
// highlighted; the play scene keeps one per board and the line explorer one of its own.
#pragma once

#include <string>
#include <vector>

#include "chess/Move.h"
#include "runtime/Component.h"
#include "runtime/Object.h"

namespace rt {
class Label;
class ScrollRect;
class RectTransform;
}  // namespace rt

class PGNExplorer : public rt::Behaviour {
public:
    static inline const std::string MOVES_SEPARATOR = "   ";

    // Builds a line (a masked viewport holding one text) under the parent and returns its component.
    static PGNExplorer* Create(rt::SceneObject* parent, float fontSize);

    void Reset();
    void SetPlies(int initialMoveNumber, const std::vector<Move>& plies);
    void AddPly(const Move& ply, bool updateText);
    void RemoveLastPly(bool updateText);
    void SetSelectedPly(int moveNumber, const Move& ply);
    void ClearSelectedPly();
    void CopyPropertiesFrom(PGNExplorer* sourcePGNExplorer);

    void Awake() override { Reset(); }

    const std::string& GetTextWithoutSelectedMove() const { return textWithoutSelectedMove; }
    int GetCurrentMoveNumber() const { return currentMoveNumber; }
    const std::vector<Move>& GetPlies() const { return plies; }

    rt::Handle<rt::Label> content;
    // The line's horizontal scroll: 0 shows the start, 1 the end.
    rt::Handle<rt::ScrollRect> scrollbar;
    rt::Handle<rt::RectTransform> viewport;
    std::string textWithoutSelectedMove;
    int initialMoveNumber = 1;
    int currentMoveNumber = 1;
    std::vector<Move> plies;

private:
    void ShowText(const std::string& text);
    void ScrollTo(float normalized);
};
