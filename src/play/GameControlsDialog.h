// The game controls: two tabs, the move table of the game and its statistics. While shown it
// follows the play scene's moves, analysis and current ply.
#pragma once

#include "chess/HistoryEntry.h"
#include "runtime/Event.h"
#include "runtime/Object.h"
#include "ui/ModalDialog.h"

#include <memory>

namespace rt {
class Button;
class SceneObject;
}  // namespace rt
class PGNExplorerTree;
class GameStatisticsView;
class GameAnalysis;

class GameControlsDialog : public ModalDialog {
public:
    rt::Handle<rt::Button> btnChangeTabMoves, btnChangeTabStatistics;
    rt::Handle<rt::SceneObject> tabMoves, tabStatistics;
    rt::Handle<PGNExplorerTree> pgnExplorerTree;
    rt::Handle<GameStatisticsView> gameStatsView;

    // Builds one copy under a layer (not initialised; the play scene calls Init).
    static GameControlsDialog* Create(rt::SceneObject* layer, bool landscape);

    void Init() override;
    // 0 opens the moves tab, anything else the statistics.
    void Open(int tabToOpen);
    void OnBtnChangeTabMoves_Clicked();
    void OnBtnChangeTabStatistics_Clicked();
    void OnAnalysisCurrentPlyChanged();
    void OnAnalysisReady(const std::shared_ptr<GameAnalysis>& gameAnalysis);
    void OnMovePlaced(const HistoryEntry& moveHistoryEntry);

private:
    void SelectTab(bool moves);
    rt::Subscription plyChanged_, analysisReady_, movePlaced_;
};
