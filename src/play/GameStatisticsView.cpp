/*
 * Builds the statistics table and fills it from a finished analysis. Create lays out the labels,
 * all reading "0", and covers them with an overlay that holds the analyse button; Init then gives
 * that button its action. SetAnalysis tallies judgements per colour, passes the two tallies to
 * SetStatistics, which writes the labels, and hides the overlay. ResetAnalysis goes the other way,
 * with empty tallies and the overlay shown again.
 */
#include "play/GameStatisticsView.h"

#include "chess/ChessRules.h"
#include "platform/Analytics.h"
#include "play/PlayDialogs_Layout.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <string>

namespace {

using J = GameAnalysis::MOVE_JUDGEMENTS;
// Row order of the table. The names, colours and label arrays in Create and the label arrays in
// SetStatistics are matched to it by index, so a change here must be made in all of them or counts
// land in the wrong row.
constexpr J ORDER[5] = {J::BEST, J::GOOD, J::INACCURACY, J::MISTAKE, J::BLUNDER};

// Coordinates are measured from the parent's top left corner, with y growing downwards row by row.
rt::Label* Cell(rt::SceneObject* parent, const char* name, const std::string& text, float x, float y, float w, float h,
                rt::TextAnchor anchor, rt::Color color) {
    rt::Label* l = DialogWidgets::CreateLabel(parent, name, text, Theme::TEXT_BODY, anchor);
    l->color = color;
    PlayDialogsLayout::PlaceTopLeft(l->GetSceneObject(), x, y, w, h);
    return l;
}

}  // namespace

// Half the width goes to the judgement names and a quarter to each colour: a width of 400 gives
// names at 0, White at 200 and Black at 300. The view's handles are filled here, but the button
// does nothing until Init is called.
GameStatisticsView* GameStatisticsView::Create(rt::SceneObject* parent, rt::Vector2 size, float rowHeight) {
    using PlayDialogsLayout::Text;
    rt::SceneObject* root = DialogWidgets::CreateStretched(parent, "Game Statistics");
    auto* view = root->AddComponent<GameStatisticsView>();
    const float nameW = size.x * 0.5f, countW = size.x * 0.25f;
    Cell(root, "White", Text("gameStatistics.white", "White"), nameW, 0, countW, rowHeight, rt::TextAnchor::MIDDLE_CENTER,
         Theme::TEXT_MUTED);
    Cell(root, "Black", Text("gameStatistics.black", "Black"), nameW + countW, 0, countW, rowHeight,
         rt::TextAnchor::MIDDLE_CENTER, Theme::TEXT_MUTED);
    const std::string names[5] = {Text("gameStatistics.best", "Best moves"), Text("gameStatistics.good", "Good moves"),
                                  Text("gameStatistics.inaccuracies", "Inaccuracies"),
                                  Text("gameStatistics.mistakes", "Mistakes"), Text("gameStatistics.blunders", "Blunders")};
    const rt::Color colors[5] = {Theme::ANALYSIS_BEST, Theme::ANALYSIS_GOOD, Theme::ANALYSIS_INACCURACY,
                                 Theme::ANALYSIS_MISTAKE, Theme::ANALYSIS_BLUNDER};
    // Pointers to the view's handles, so that the loop can store each new label in its own field.
    rt::Handle<rt::Label>* white[5] = {&view->txtStatsWhiteCntBestMoves, &view->txtStatsWhiteCntGoodMoves,
                                       &view->txtStatsWhiteCntInnacuracies, &view->txtStatsWhiteCntMistakes,
                                       &view->txtStatsWhiteCntBlunders};
    rt::Handle<rt::Label>* black[5] = {&view->txtStatsBlackCntBestMoves, &view->txtStatsBlackCntGoodMoves,
                                       &view->txtStatsBlackCntInnacuracies, &view->txtStatsBlackCntMistakes,
                                       &view->txtStatsBlackCntBlunders};
    // Row 0 holds the column headings, hence i + 1: with a row height of 50 the best moves sit at
    // y 50 and the blunders at 250.
    for (int i = 0; i < 5; ++i) {
        const float y = (i + 1) * rowHeight;
        Cell(root, "Name", names[i], 0, y, nameW, rowHeight, rt::TextAnchor::MIDDLE_LEFT, colors[i]);
        *white[i] = Cell(root, "White Count", "0", nameW, y, countW, rowHeight, rt::TextAnchor::MIDDLE_CENTER, Theme::TEXT);
        *black[i] =
            Cell(root, "Black Count", "0", nameW + countW, y, countW, rowHeight, rt::TextAnchor::MIDDLE_CENTER, Theme::TEXT);
    }

    // Spans the whole table and starts out shown, because no analysis has been set yet.
    rt::SceneObject* overlay = rt::SceneObject::Create("Overlay Analyze Game", root);
    PlayDialogsLayout::PlaceTopLeft(overlay, 0, 0, size.x, size.y);
    overlay->AddComponent<rt::Image>()->color = Theme::OVERLAY_STATISTICS;
    rt::Label* note = DialogWidgets::CreateLabel(
        overlay, "Text", Text("gameStatistics.noAnalysis", "Analyse the game to see how well each side played."),
        Theme::TEXT_BODY);
    PlayDialogsLayout::PlaceTopLeft(note->GetSceneObject(), Theme::SPACING_M, size.y / 2 - 2 * rowHeight,
                                    size.x - 2 * Theme::SPACING_M, 1.5f * rowHeight);
    rt::Button* analyze = DialogWidgets::CreateButton(
        overlay, "Btn Analyze Game", Text("gameStatistics.btnAnalyzeGame", "ANALYSE GAME"), {size.x * 0.7f, rowHeight}, true);
    PlayDialogsLayout::PlaceTopLeft(analyze->GetSceneObject(), size.x * 0.15f, size.y / 2, size.x * 0.7f, rowHeight);
    view->overlayAnalyzeGame = overlay;
    view->btnAnalyzeGame = analyze;
    return view;
}

// Clearing the listeners first keeps a repeated Init from starting the analysis several times per
// click.
void GameStatisticsView::Init() {
    if (!btnAnalyzeGame) return;
    btnAnalyzeGame->onClick.RemoveAllListeners();
    btnAnalyzeGame->onClick.AddListener([] { UIInteractionsPlay::BtnAnalyzeGame_OnClick(); });
}

// Pairs move i of the history with entry i of plyLines; the colour comes from the history and the
// judgement from the analysis. The counts replace the previous ones, so calling it again does not
// add up.
void GameStatisticsView::SetAnalysis(ChessRules& chessRules, const GameAnalysis& gameAnalysis) {
    Counts white, black;
    for (J j : ORDER) white[j] = black[j] = 0;
    const std::vector<HistoryEntry> history = chessRules.getHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        // The history is longer than the analysis. The moves already paired still count, and the
        // table is shown with them; surplus analysis entries in the opposite case are simply not
        // read.
        if (i >= gameAnalysis.plyLines.size()) {
            Analytics::LogEvent("GameStaticsitcsView:SetAnalysis(): counts mismatch: " + std::to_string(history.size()) +
                                " -- " + std::to_string(gameAnalysis.plyLines.size()));
            break;
        }
        const auto& line = gameAnalysis.plyLines[i];
        // A move without a line or without a judgement adds to no row, so the rows of a colour may
        // sum to less than its moves.
        if (!line || !line->judgement) continue;
        Counts& side = history[i].move.color == ChessRules::WHITE ? white : black;
        ++side[*line->judgement];
    }
    SetStatistics(white, black);
    if (overlayAnalyzeGame) overlayAnalyzeGame->SetActive(false);
}

void GameStatisticsView::ResetAnalysis() {
    SetStatistics({}, {});
    if (overlayAnalyzeGame) overlayAnalyzeGame->SetActive(true);
}

// A judgement missing from a map reads as 0, which is why ResetAnalysis can pass empty maps.
// Labels that are not set are skipped.
void GameStatisticsView::SetStatistics(const Counts& whiteStats, const Counts& blackStats) {
    auto count = [](const Counts& c, J j) {
        auto it = c.find(j);
        return std::to_string(it == c.end() ? 0 : it->second);
    };
    rt::Handle<rt::Label>* white[5] = {&txtStatsWhiteCntBestMoves, &txtStatsWhiteCntGoodMoves,
                                       &txtStatsWhiteCntInnacuracies, &txtStatsWhiteCntMistakes,
                                       &txtStatsWhiteCntBlunders};
    rt::Handle<rt::Label>* black[5] = {&txtStatsBlackCntBestMoves, &txtStatsBlackCntGoodMoves,
                                       &txtStatsBlackCntInnacuracies, &txtStatsBlackCntMistakes,
                                       &txtStatsBlackCntBlunders};
    for (int i = 0; i < 5; ++i) {
        if (*white[i]) (*white[i])->SetText(count(whiteStats, ORDER[i]));
        if (*black[i]) (*black[i])->SetText(count(blackStats, ORDER[i]));
    }
}
