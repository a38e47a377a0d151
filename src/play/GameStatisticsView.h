// The statistics page of the game controls: per colour, how many moves an analysis judged best,
// good, inaccurate, mistaken or blunders; an overlay with the analyse button while there is none.
#pragma once

#include "core/GameAnalysis.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/ui/Geometry.h"

#include <map>

namespace rt {
class Button;
class Label;
class SceneObject;
}  // namespace rt
class ChessRules;

class GameStatisticsView : public rt::Behaviour {
public:
    using Counts = std::map<GameAnalysis::MOVE_JUDGEMENTS, int>;

    rt::Handle<rt::SceneObject> overlayAnalyzeGame;
    rt::Handle<rt::Button> btnAnalyzeGame;
    rt::Handle<rt::Label> txtStatsWhiteCntBestMoves, txtStatsWhiteCntGoodMoves, txtStatsWhiteCntInnacuracies,
        txtStatsWhiteCntMistakes, txtStatsWhiteCntBlunders;
    rt::Handle<rt::Label> txtStatsBlackCntBestMoves, txtStatsBlackCntGoodMoves, txtStatsBlackCntInnacuracies,
        txtStatsBlackCntMistakes, txtStatsBlackCntBlunders;

    // Builds the page (a table of five judgements by two colours and the overlay) under the parent.
    static GameStatisticsView* Create(rt::SceneObject* parent, rt::Vector2 size, float rowHeight);

    void Init();
    void SetAnalysis(ChessRules& chessRules, const GameAnalysis& gameAnalysis);
    void ResetAnalysis();
    void SetStatistics(const Counts& whiteStats, const Counts& blackStats);
};
