/*
 * Builds and runs the in-game dialog with two tabs, a move tree and the game statistics. Create()
 * lays out the widgets and hands them to the component, Init() connects the tab buttons, and
 * Open() fills both pages from GameData and subscribes to the scene's events. While those
 * subscriptions are held, a change of ply moves the selection, a finished analysis colours the
 * moves and fills the statistics, and a placed move is added to the tree. The last callback given
 * to Show() drops the subscriptions and the move rows again. Callbacks hold a handle to the dialog
 * and do nothing once it is gone.
 */
#include "play/GameControlsDialog.h"

#include "chess/ChessRules.h"
#include "core/GameAnalysis.h"
#include "core/GameData.h"
#include "play/GameStatisticsView.h"
#include "play/PGNExplorerTree.h"
#include "play/PlayDialogs_Layout.h"
#include "play/ScenePlay.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

// Builds the whole tree in code. The content height passed to the frame is one tab row, one gap
// and one page, so a change to the rows or pages below must be matched there.
GameControlsDialog* GameControlsDialog::Create(rt::SceneObject* layer, bool landscape) {
    using PlayDialogsLayout::Text;
    const float pageH = landscape ? 640 : 1100;
    const float rowH = landscape ? Theme::ICON_BUTTON_SIZE : Theme::BUTTON_HEIGHT;
    PlayDialogsLayout::Frame frame = PlayDialogsLayout::BuildFrame(
        layer, "Game Controls Dialog", Text("gameControls.title", "Game"), landscape, 0, rowH + Theme::SPACING_M + pageH);
    auto* dialog = frame.root->AddComponent<GameControlsDialog>();
    PlayDialogsLayout::WireFrame(dialog, frame);

    const float inner = frame.width - 2 * Theme::DIALOG_PADDING;
    // The two tabs share the inner width less one gap. With an inner width of 600 and a gap of 10,
    // each is 295 wide and the second starts 305 after the first.
    const float tabW = (inner - Theme::SPACING_S) / 2;
    rt::Button* moves = DialogWidgets::CreateButton(frame.background, "Btn Tab Moves",
                                                    Text("gameControls.btnTabMoves", "MOVES"), {tabW, rowH});
    PlayDialogsLayout::PlaceTopLeft(moves->GetSceneObject(), Theme::DIALOG_PADDING, frame.contentTop, tabW, rowH);
    rt::Button* stats = DialogWidgets::CreateButton(frame.background, "Btn Tab Statistics",
                                                    Text("gameControls.btnTabStatistics", "STATISTICS"), {tabW, rowH});
    PlayDialogsLayout::PlaceTopLeft(stats->GetSceneObject(), Theme::DIALOG_PADDING + tabW + Theme::SPACING_S,
                                    frame.contentTop, tabW, rowH);

    const float pageY = frame.contentTop + rowH + Theme::SPACING_M;
    // Both pages take the same rectangle and would overlap if shown together; SelectTab() keeps
    // just one of them active.
    rt::SceneObject* pageMoves = rt::SceneObject::Create("Tab Moves", frame.background);
    PlayDialogsLayout::PlaceTopLeft(pageMoves, Theme::DIALOG_PADDING, pageY, inner, pageH);
    rt::SceneObject* pageStats = rt::SceneObject::Create("Tab Statistics", frame.background);
    PlayDialogsLayout::PlaceTopLeft(pageStats, Theme::DIALOG_PADDING, pageY, inner, pageH);

    dialog->btnChangeTabMoves = moves;
    dialog->btnChangeTabStatistics = stats;
    dialog->tabMoves = pageMoves;
    dialog->tabStatistics = pageStats;
    dialog->pgnExplorerTree = PGNExplorerTree::Create(pageMoves, {inner, pageH});
    dialog->gameStatsView = GameStatisticsView::Create(pageStats, {inner, pageH}, rowH);

    // Arrow keys: the tabs side by side, the close icon above them, the page's controls below.
    for (rt::Button* b : {moves, stats}) b->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    // In explicit mode only the links set here are followed, so each direction needs its own
    // entry, and the way back has to be set on the other button.
    moves->navigation.selectOnRight = stats;
    stats->navigation.selectOnLeft = moves;
    moves->navigation.selectOnUp = frame.close;
    stats->navigation.selectOnUp = frame.close;
    frame.close->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    frame.close->navigation.selectOnDown = moves;
    // Comes after the statistics view is created, since the button belongs to it. If there is no
    // such button, the statistics tab simply gets no link downwards.
    if (rt::Button* analyze = dialog->gameStatsView->btnAnalyzeGame.Get()) {
        analyze->navigation.mode = rt::Navigation::Mode::EXPLICIT;
        analyze->navigation.selectOnUp = stats;
        stats->navigation.selectOnDown = analyze;
    }
    return dialog;
}

// Clears the old click listeners before adding new ones, so a repeated call does not make one
// click run the handler twice.
void GameControlsDialog::Init() {
    ModalDialog::Init();
    rt::Handle<GameControlsDialog> self(this);
    if (btnChangeTabMoves) {
        btnChangeTabMoves->onClick.RemoveAllListeners();
        btnChangeTabMoves->onClick.AddListener([self] {
            if (self) self->OnBtnChangeTabMoves_Clicked();
        });
    }
    if (btnChangeTabStatistics) {
        btnChangeTabStatistics->onClick.RemoveAllListeners();
        btnChangeTabStatistics->onClick.AddListener([self] {
            if (self) self->OnBtnChangeTabStatistics_Clicked();
        });
    }
    if (pgnExplorerTree) pgnExplorerTree->Init();
    if (gameStatsView) gameStatsView->Init();
}

void GameControlsDialog::Open(int tabToOpen) {
    // A call while the dialog is shown or moving is dropped, along with its tabToOpen; it does not
    // switch the tab of an open dialog.
    if (isShown || isAnimating) return;
    // Both pages stay hidden until their content is loaded; the tab choice at the end of the first
    // callback turns one of them on.
    if (tabMoves) tabMoves->SetActive(false);
    if (tabStatistics) tabStatistics->SetActive(false);
    rt::Handle<GameControlsDialog> self(this);
    Show(
        [self, tabToOpen]() -> rt::Task<> {
            if (!self) co_return;
            if (ScenePlay* scene = ScenePlay::GetInstance()) {
                // The subscriptions are kept in members so that the closing callback can release
                // them. Without a scene the dialog still shows the current data but gets no
                // updates.
                self->plyChanged_ = scene->onAnalysisCurrentPlyChanged.Subscribe([self] {
                    if (self) self->OnAnalysisCurrentPlyChanged();
                });
                self->analysisReady_ = scene->onAnalysisReady.Subscribe([self](std::shared_ptr<GameAnalysis> a) {
                    if (self) self->OnAnalysisReady(a);
                });
                self->movePlaced_ = scene->onMovePlaced.Subscribe([self](const HistoryEntry& e) {
                    if (self) self->OnMovePlaced(e);
                });
            }
            // When analysing, the tree shows the whole loaded PGN, otherwise the game as played so
            // far. The statistics below use the whole PGN in both cases.
            const bool analyze = GameData::GetGameType() == GameTypes::ANALYZE;
            ChessRules& rules = analyze ? GameData::GetChessRulesWholePGN() : GameData::GetChessRules();
            if (self->pgnExplorerTree)
                self->pgnExplorerTree->LoadGame(rules, GameData::GetGameUUID().value_or(""), analyze);
            if (std::shared_ptr<GameAnalysis> analysis = GameData::GetGameAnalysis()) {
                // Relies on LoadGame() above having built the rows for this game, as the colours
                // are applied to them.
                if (self->pgnExplorerTree) self->pgnExplorerTree->ColorizeMoves(*analysis);
                if (self->gameStatsView) self->gameStatsView->SetAnalysis(GameData::GetChessRulesWholePGN(), *analysis);
            } else if (self->gameStatsView) {
                self->gameStatsView->ResetAnalysis();
            }
            // Zero opens the moves and any other value the statistics. Going through the click
            // handlers also selects the current ply when the moves tab opens.
            if (tabToOpen != 0)
                self->OnBtnChangeTabStatistics_Clicked();
            else
                self->OnBtnChangeTabMoves_Clicked();
            co_return;
        },
        nullptr,
        [self] {
            // Undoes what the first callback set up. The next Open() subscribes afresh and loads
            // the tree again, so no rows need to be kept.
            if (!self) return;
            self->plyChanged_.Reset();
            self->analysisReady_.Reset();
            self->movePlaced_.Reset();
            if (self->pgnExplorerTree) self->pgnExplorerTree->DestroyAllMoveRows();
        });
}

// Sets both pages and both buttons on each call, so the result does not depend on which tab was
// open before.
void GameControlsDialog::SelectTab(bool moves) {
    if (tabMoves) tabMoves->SetActive(moves);
    if (tabStatistics) tabStatistics->SetActive(!moves);
    // The open tab's button wears the accent.
    for (auto [button, open] : {std::pair{btnChangeTabMoves.Get(), moves}, std::pair{btnChangeTabStatistics.Get(), !moves}}) {
        if (!button) continue;
        button->colors.normalColor = open ? Theme::ACCENT : Theme::BUTTON;
        button->colors.highlightedColor = open ? Theme::ACCENT_HIGHLIGHTED : Theme::BUTTON_HIGHLIGHTED;
        // Selected looks the same as highlighted, so a tab reached with the arrow keys looks like
        // one under the pointer.
        button->colors.selectedColor = button->colors.highlightedColor;
        if (auto* label = button->GetSceneObject()->GetComponentInChildren<rt::Label>())
            label->color = open ? Theme::TEXT_ON_ACCENT : Theme::TEXT;
        // Needed after the colour fields change, so that the button shows its new colours at once
        // and not only at its next change of state.
        button->RefreshTint();
    }
}

void GameControlsDialog::OnBtnChangeTabMoves_Clicked() {
    // The page is made active first, then the current ply is marked in it.
    SelectTab(true);
    if (pgnExplorerTree) pgnExplorerTree->MarkPlySelected(GameData::GetChessRules().getHalfMoveNumber(), true);
}

void GameControlsDialog::OnBtnChangeTabStatistics_Clicked() { SelectTab(false); }

void GameControlsDialog::OnAnalysisCurrentPlyChanged() {
    if (pgnExplorerTree) pgnExplorerTree->MarkPlySelected(GameData::GetChessRules().getHalfMoveNumber(), false);
}

// The moves are coloured from the analysis passed in, but the statistics take the one stored in
// GameData and stay as they are if none is stored.
void GameControlsDialog::OnAnalysisReady(const std::shared_ptr<GameAnalysis>& gameAnalysis) {
    if (!gameAnalysis) return;
    if (pgnExplorerTree) pgnExplorerTree->ColorizeMoves(*gameAnalysis);
    if (gameStatsView)
        if (std::shared_ptr<GameAnalysis> stored = GameData::GetGameAnalysis())
            gameStatsView->SetAnalysis(GameData::GetChessRulesWholePGN(), *stored);
}

void GameControlsDialog::OnMovePlaced(const HistoryEntry& moveHistoryEntry) {
    if (!pgnExplorerTree) return;
    const std::vector<HistoryEntry> history = GameData::GetChessRules().getHistory();
    // The flag says whether this entry equals the first one in the history: true when it is the
    // only move so far, false for a different move that follows. The empty check comes first
    // because front() must not be called on an empty vector.
    pgnExplorerTree->AddMove(moveHistoryEntry, !history.empty() && history.front() == moveHistoryEntry);
}
