// Moving through a finished game in the analysis view: first, previous, next, last, a chosen
// half-move and automatic play, and the clocks of the shown position rebuilt from the recorded
// move times. One step at a time (processingMove); jumps replay on a worker under the rules
// engine's lock and finish on the main thread, if scene and game are still theirs.
#include "play/ScenePlay.h"

#include "chess/ChessRules.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/LineExplorer.h"
#include "play/PGNExplorer.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Async.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Selectable.h"

#include <algorithm>

namespace {

// Half-move number at which the whole game starts, or 0 for an empty game. Subtracting it turns an
// absolute half-move number into a count of recorded moves, which differ when a game starts from a
// later position.
int FirstHalfMove() {
    const std::vector<HistoryEntry> history = GameData::GetChessRulesWholePGN().getHistory();
    if (history.empty()) return 0;
    return ChessRules::CalculatePlyFromMoveNumber(history.front().move_number, history.front().move.color == ChessRules::WHITE);
}

// Replays or takes back moves of the shown game until it holds `target` half-moves of the whole.
void JumpTo(size_t target) {
    ChessRules& rules = GameData::GetChessRules();
    const std::vector<HistoryEntry> whole = GameData::GetChessRulesWholePGN().getHistory();
    // Keeps whole[count] in range for a target past the end.
    target = std::min(target, whole.size());
    // Held over the whole replay, so others that take the lock never meet a half-finished jump.
    // Both loops leave by break, not return, so that ReleaseLock is always reached.
    rules.Lock();
    size_t count = rules.getHistory().size();
    // Only one of the two loops does any work: from 4 to 7 this one plays whole[4] to whole[6],
    // while from 10 to 7 the other takes back three moves. A refused move stops the loop, which
    // would otherwise never end.
    while (count < target) {
        if (!rules.make_move(whole[count].move, true)) break;
        ++count;
    }
    while (count > target) {
        if (!rules.undo_move()) break;
        --count;
    }
    rules.ReleaseLock();
}

void ClearMoveListSelection() {
    if (Chessboard* board = ScenePlay::GetActiveChessboard())
        if (PGNExplorer* list = board->GetPGNExplorer()) list->ClearSelectedPly();
}

// Starts a step: false (and nothing changes) while another one runs.
ScenePlay* BeginStep(bool stopAutoPlayIfActive) {
    // A caller that gets a scene back has taken processingMove, and further steps are refused
    // until it is cleared.
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene || scene->processingMove || GameData::GetGameType() != GameTypes::ANALYZE) return nullptr;
    scene->processingMove = true;
    if (stopAutoPlayIfActive && scene->isPlayerAutoPlaying) UIInteractionsPlay::TogglePlayerAutoPlay();
    return scene;
}

// The parameters are taken by value because the coroutine outlives the click that started it.
rt::Task<> JumpAsync(rt::Handle<ScenePlay> self, uint64_t generation, size_t target, bool selectLast) {
    // Named, not temporaries of the await: this compiler mishandles those across a suspension.
    auto jump = [target] { JumpTo(target); };
    rt::Task<> jumping = rt::RunOnWorker(std::move(jump));
    co_await jumping;
    // During the replay the scene may have gone or turned to another game; this jump must not
    // redraw that one.
    if (!ScenePlay::StillCurrent(self, generation)) co_return;
    self->AfterAnalysisJump(selectLast);
}

}  // namespace

bool ScenePlay::IsAnalysisAndNotLastMove() {
    return GameData::GetGameType() == GameTypes::ANALYZE &&
           GameData::GetChessRules().getHalfMoveNumber() < GameData::GetChessRulesWholePGN().getHalfMoveNumber();
}

// Rebuilds both clocks from the initial times on each call instead of adjusting them, so it is
// right after a jump in either direction. False means the clocks were left as they were.
bool ScenePlay::UpdateAnalysisTimers() {
    if (!GetInstance() || !GetInstance()->sceneStarted || !GameData::UsesTimers() ||
        GameData::GetGameType() != GameTypes::ANALYZE)
        return false;
    const std::vector<int32_t>& times = GameData::GetMoveTimes();
    const std::vector<HistoryEntry> whole = GameData::GetChessRulesWholePGN().getHistory();
    if (times.empty() || whole.empty()) return false;
    const size_t total = whole.size();
    // One time per half-move, plus optionally one for a move begun but not made: a game of 40
    // half-moves may have 40 or 41 times.
    if (times.size() != total && times.size() != total + 1) {
        Analytics::LogEvent("FIX", "UpdateAnalysisTimers: counts mismatch!");
        return false;
    }
    float white = GameData::GetInitialWhiteTimerSeconds();
    float black = GameData::GetInitialBlackTimerSeconds();
    const int n = GameData::GetChessRules().getHalfMoveNumber();
    const int first = FirstHalfMove();
    if (n > 0) {
        // Number of shown half-moves: n = 23 in a game that starts at 20 gives 3.
        const size_t p = static_cast<size_t>(std::max(0, n - first));
        const float increment = static_cast<float>(GameData::GetIncrementTimerSeconds());
        // Move j is White's when it has the parity of the game's first move, which is Black's
        // in a game that starts with Black to move.
        const bool whiteMovesFirst = whole.front().move.color == ChessRules::WHITE;
        auto whiteMoves = [whiteMovesFirst](size_t j) { return (j % 2 == 0) == whiteMovesFirst; };
        // With 300 s each, an increment of 2 s, White first and times of 5000 and 3000 ms, two
        // shown half-moves leave White 300 - 5 + 2 = 297 and Black 300 - 3 + 2 = 299.
        for (size_t j = 0; j < p && j < times.size(); ++j) {
            float& clock = whiteMoves(j) ? white : black;
            clock = clock - static_cast<float>(times[j]) / 1000.0f + increment;
        }
        // Time spent on a move that was never completed, by the side to move at the end.
        if (p == total && times.size() == total + 1) {
            float& clock = whiteMoves(p) ? white : black;
            clock -= static_cast<float>(times[total]) / 1000.0f;
        }
    }
    GameTimer::SetWhiteSecondsRemaining(white);
    GameTimer::SetBlackSecondsRemaining(black);
    return true;
}

// On a VR platform the portrait set is used even in landscape.
ScenePlay::NavigationButtons& ScenePlay::CurrentNavigationButtons() {
    if (Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape && !Game::IsVRPlatform())
        return landscape_navigationButtons;
    return portrait_navigationButtons;
}

void ScenePlay::UpdateNavigationButtonsInteractivity() { MakeSureNavigationButtonIsSelected(); }

// Gives the arrow keys a starting point: the focus stays if it is on a visible button of the
// current set, otherwise it goes to the first usable one. Without an arrow key press nothing is
// selected.
void ScenePlay::MakeSureNavigationButtonIsSelected() {
    if (!sceneStarted || !Game::arrowKeyPressed) return;
    auto interactable = [](const rt::Handle<rt::SceneObject>& group) {
        return group && group->ActiveInHierarchy() && rt::CanvasGroup::CombinedFor(group.Get()).interactable;
    };
    // When neither group accepts input the focus is left where it is.
    if (!interactable(portrait_navigation) && !interactable(landscape_navigation)) return;
    const std::vector<rt::Button*> buttons = CurrentNavigationButtons().All();
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    for (rt::Button* b : buttons)
        if (b->GetSceneObject() == selected && b->GetSceneObject()->ActiveInHierarchy()) return;
    for (rt::Button* b : buttons) {
        if (b->GetSceneObject()->ActiveInHierarchy() && b->IsActiveAndEnabled() && b->IsInteractable()) {
            rt::EventSystem::SetSelectedGameObject(b->GetSceneObject());
            return;
        }
    }
}

// Second half of a jump: the rules already hold the target position, and board, clocks, score and
// move list are brought in line with them.
void ScenePlay::AfterAnalysisJump(bool selectLast) {
    Chessboard* board = GetActiveChessboard();
    if (board) board->RemoveLastMoveMarkers();
    RepositionPieces(GameData::GetChessRules().generate_fen());
    UpdateNavigationButtonsInteractivity();
    UpdateAnalysisTimers();
    if (board) board->RemoveMoveArrows();
    ChromecastRemoveMoveArrows();
    UpdateScoreLine();
    const std::vector<HistoryEntry> history = GameData::GetChessRules().getHistory();
    if (selectLast && !history.empty())
        PlayViews::MoveListSelect(history.back().move_number, history.back().move);
    else if (history.empty())
        ClearMoveListSelection();
    // Cleared before the event is raised, so a listener may start the next step at once.
    processingMove = false;
    onAnalysisCurrentPlyChanged.Raise();
}

// The number of shown half-moves is also the index of the next one: with 10 shown, whole[10] is
// the eleventh.
void UIInteractionsPlay::BtnNextMove_OnClick(bool stopAutoPlayIfActive) {
    ScenePlay* scene = BeginStep(stopAutoPlayIfActive);
    if (!scene) return;
    const size_t shown = GameData::GetChessRules().getHistory().size();
    const std::vector<HistoryEntry> whole = GameData::GetChessRulesWholePGN().getHistory();
    std::shared_ptr<rt::SemaphoreSlim> lock = scene->movePieceLock;
    // The move's lock is free whenever no step runs; without it nothing is played.
    if (shown >= whole.size() || !lock || !lock->Wait(0)) {
        scene->processingMove = false;
        return;
    }
    // The lock just taken is handed on with the move. From here this function neither releases it
    // nor clears processingMove, unlike the early return above.
    scene->MovePiece(whole[shown].move, false, lock);
    scene->UpdateNavigationButtonsInteractivity();
    ScenePlay::UpdateAnalysisTimers();
    scene->onAnalysisCurrentPlyChanged.Raise();
}

// Takes back a single move directly, without the worker, and so does its own refresh. The result
// of undo_move is not checked: the board is redrawn from whatever position the rules then hold.
void UIInteractionsPlay::BtnPrevMove_OnClick(bool stopAutoPlayIfActive) {
    ScenePlay* scene = BeginStep(stopAutoPlayIfActive);
    if (!scene) return;
    ChessRules& rules = GameData::GetChessRules();
    rules.undo_move();
    Chessboard* board = ScenePlay::GetActiveChessboard();
    if (board) board->RemoveLastMoveMarkers();
    scene->RepositionPieces(rules.generate_fen());
    if (board) board->RemoveMoveArrows();
    ScenePlay::ChromecastRemoveMoveArrows();
    scene->UpdateScoreLine();
    scene->UpdateNavigationButtonsInteractivity();
    ScenePlay::UpdateAnalysisTimers();
    const std::vector<HistoryEntry> history = rules.getHistory();
    if (history.empty())
        ClearMoveListSelection();
    else
        PlayViews::MoveListSelect(history.back().move_number, history.back().move);
    scene->processingMove = false;
    scene->onAnalysisCurrentPlyChanged.Raise();
}

void UIInteractionsPlay::BtnFirstMove_OnClick(bool stopAutoPlayIfActive) {
    ScenePlay* scene = BeginStep(stopAutoPlayIfActive);
    if (!scene) return;
    // Target 0 empties the history, so AfterAnalysisJump clears the move list selection.
    JumpAsync(rt::Handle<ScenePlay>(scene), scene->startGeneration, 0, false).Detach();
}

void UIInteractionsPlay::BtnLastMove_OnClick(bool stopAutoPlayIfActive) {
    ScenePlay* scene = BeginStep(stopAutoPlayIfActive);
    if (!scene) return;
    const size_t total = GameData::GetChessRulesWholePGN().getHistory().size();
    JumpAsync(rt::Handle<ScenePlay>(scene), scene->startGeneration, total, true).Detach();
}

void UIInteractionsPlay::GoToPly(int newPlyNumber) {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene || GameData::GetGameType() != GameTypes::ANALYZE) return;
    // The following half-move is played as a normal step rather than a jump. This has to come
    // before processingMove is set, because BtnNextMove_OnClick refuses to start while it is.
    if (newPlyNumber == GameData::GetChessRules().getHalfMoveNumber() + 1) {
        BtnNextMove_OnClick(true);
        return;
    }
    if (scene->processingMove) return;
    scene->processingMove = true;
    if (scene->isPlayerAutoPlaying) TogglePlayerAutoPlay();
    // In a game that starts at 20, half-move 23 means 3 moves. Without the lower bound a negative
    // difference would become a huge size_t, which JumpTo would cut to the end of the game.
    const int target = std::max(0, newPlyNumber - FirstHalfMove());
    JumpAsync(rt::Handle<ScenePlay>(scene), scene->startGeneration, static_cast<size_t>(target), true).Detach();
}

void UIInteractionsPlay::TogglePlayerAutoPlay() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    scene->isPlayerAutoPlaying = !scene->isPlayerAutoPlaying;
    const bool playing = scene->isPlayerAutoPlaying;
    // Read before any button is hidden, so hadFocus does not depend on what hiding does to the
    // selection.
    rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
    // Both layouts are switched, so the right button shows after the device is turned.
    for (auto* nav : {&scene->portrait_navigationButtons, &scene->landscape_navigationButtons}) {
        const bool hadFocus = (nav->btnPlay && nav->btnPlay->GetSceneObject() == selected) ||
                              (nav->btnPause && nav->btnPause->GetSceneObject() == selected);
        if (nav->btnPlay) nav->btnPlay->GetSceneObject()->SetActive(!playing);
        if (nav->btnPause) nav->btnPause->GetSceneObject()->SetActive(playing);
        // The focus and the neighbours' arrows follow to the button that took the slot.
        rt::Button* shown = playing ? nav->btnPause.Get() : nav->btnPlay.Get();
        if (!shown) continue;
        if (nav->btnPrevMove) nav->btnPrevMove->navigation.selectOnRight = shown;
        if (nav->btnNextMove) nav->btnNextMove->navigation.selectOnLeft = shown;
        if (hadFocus) rt::EventSystem::SetSelectedGameObject(shown->GetSceneObject());
    }
    scene->SetFocusedItem(true);
}
