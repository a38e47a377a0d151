// The move table of the game-controls dialog: one row per full move with a button for White's
// and Black's move, coloured by an analysis's judgements; a click jumps to that ply.
#pragma once

#include <string>

#include "chess/ChessRules.h"
#include "chess/HistoryEntry.h"
#include "core/GameAnalysis.h"
#include "play/PGNExplorerMoveRow.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"

namespace rt {
class RectTransform;
class ScrollRect;
}  // namespace rt

class PGNExplorerTree : public rt::Behaviour {
public:
    // Builds a table (scroll view, grid of rows) of the given size under the parent.
    static PGNExplorerTree* Create(rt::SceneObject* parent, rt::Vector2 size);

    void Init();
    void LoadGame(ChessRules& chessRules, const std::string& gameUUID, bool buttonsShouldBeClicable);
    void AddMove(const HistoryEntry& moveHistoryEntry, bool isFirstMoveOfPGN);
    void MarkPlySelected(int selectedPlyNum, bool centerOnButton);
    // The button object of a ply, or null.
    rt::SceneObject* GetMoveGameObjectForPly(int ply) const;
    void ColorizeMoves(const GameAnalysis& gameAnalysis);
    void DestroyAllMoveRows();
    void CalculateRowCount();
    void OnBtnPlyClicked(int clickedHalfMoveNumber);
    void OnEnable() override;

    static inline rt::Color colorBlunder, colorMistake, colorInaccuracy, colorGood, colorBest;

    rt::SceneObject::Template moveRowTemplate;
    rt::Handle<rt::RectTransform> moveRowsParent;
    rt::Handle<rt::ScrollRect> scrollRect;
    std::string loadedGameUUID;
    int initialPlyNumber = 0;

private:
    int RowsShown() const;
    float FirstRowHeight();
    void ApplyRowCount(float rowHeight);
};
