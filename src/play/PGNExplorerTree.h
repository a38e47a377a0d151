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
#include "ui/KeyboardScrollRect.h"

namespace rt {
class RectTransform;
class ScrollRect;
}  // namespace rt

class PGNExplorerTree : public rt::Behaviour {
public:
    // Builds a table (scroll view, grid of rows) of the given size under the parent, with the
    // table component of type T.
    template <class T = PGNExplorerTree>
    static T* Create(rt::SceneObject* parent, rt::Vector2 size) {
        rt::SceneObject* root = BuildObjects(parent, size);
        T* tree = root->AddComponent<T>();
        Wire(tree, root);
        return tree;
    }

    void Init();
    void LoadGame(ChessRules& chessRules, const std::string& gameUUID, bool buttonsShouldBeClicable);
    void AddMove(const HistoryEntry& moveHistoryEntry, bool isFirstMoveOfPGN);
    void MarkPlySelected(int selectedPlyNum, bool centerOnButton);
    // The button object of a ply, or null.
    rt::SceneObject* GetMoveGameObjectForPly(int ply) const;
    void ColorizeMoves(const GameAnalysis& gameAnalysis);
    void DestroyAllMoveRows();
    void CalculateRowCount();
    // Virtual so a test can see where a click goes.
    virtual void OnBtnPlyClicked(int clickedHalfMoveNumber);
    void OnEnable() override;

    static inline rt::Color colorBlunder = rt::Color::FromRGBA8(0x80, 0x2C, 0x2C),
                            colorMistake = rt::Color::FromRGBA8(0x93, 0x65, 0x39),
                            colorInaccuracy = rt::Color::FromRGBA8(0x79, 0x71, 0x41),
                            colorGood = rt::Color::FromRGBA8(0x4A, 0x63, 0x3E),
                            colorBest = rt::Color::FromRGBA8(0x55, 0x8A, 0x27);

    rt::SceneObject::Template moveRowTemplate;
    rt::Handle<rt::RectTransform> moveRowsParent;
    rt::Handle<KeyboardScrollRect> scrollRect;
    std::string loadedGameUUID;
    int initialPlyNumber = 0;

    // The row count CalculateRowCount chose last.
    int GetRowCount() const;

private:
    static rt::SceneObject* BuildObjects(rt::SceneObject* parent, rt::Vector2 size);
    static void Wire(PGNExplorerTree* tree, rt::SceneObject* root);
    int RowsShown() const;
    float FirstRowHeight();
    void ApplyRowCount(float rowHeight);
};
