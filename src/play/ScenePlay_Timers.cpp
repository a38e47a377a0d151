// The play scene's periodic duties: undo and hint buttons every fixed step, the auto-resign
// countdown every second, fast pieces when a clock runs low every even second.
#include "play/ScenePlay.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "play/Chessboard.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/ui/Selectable.h"

void ScenePlay::FixedUpdate() {
    if (!Game::initialized || !sceneStarted) return;
    const int allowed = GameData::GetCntAllowedUndos();
    // -1 means no limit. Otherwise 3 allowed with 2 used leaves 1, and the buttons follow whether
    // the history holds a move. With none left, this step leaves the buttons as they are.
    if (allowed == -1 || allowed - cntUndosUsed > 0)
        SetUndoButtonsInteractable(!GameData::GetChessRules().getHistory().empty());
    const bool ended = GameData::GetState() == GameStates::ENDED;
    // The portrait button's state stands for all the hint buttons, so the setter runs only when
    // that state disagrees with the game's. Without a portrait button the fallback always agrees
    // and neither branch runs.
    const bool hintInteractable = portrait_btnHint ? portrait_btnHint->interactable() : !ended;
    if (ended && hintInteractable)
        SetHintButtonsInteractable(false);
    else if (!ended && !hintInteractable)
        SetHintButtonsInteractable(true);
}

// A negative count gives no text. A spectator has no opponent, so the colour is named; a player
// reads the same text for either colour.
std::optional<std::string> ScenePlay::AutoResignText(bool white, int secondsLeft) {
    if (secondsLeft < 0) return std::nullopt;
    if (GameData::IsSpectator())
        return white ? ChessUtils::GetLocalizedString("message.connectionLost.white.autoResign",
                                                      "White lost connection, auto resign in {0}...", {secondsLeft})
                     : ChessUtils::GetLocalizedString("message.connectionLost.black.autoResign",
                                                      "Black lost connection, auto resign in {0}...", {secondsLeft});
    return ChessUtils::GetLocalizedString("message.connectionLost.opponent.autoResign",
                                          "Opponent lost connection, auto resign in {0}...", {secondsLeft});
}

void ScenePlay::OnTimer_1_Second() {
    if (!GetInstance()) return;
    if (isPlayerAutoPlaying && GameData::GetGameType() == GameTypes::ANALYZE) UIInteractionsPlay::BtnNextMove_OnClick(false);
    for (bool white : {true, false}) {
        const int seconds = white ? GameData::GetSecondsBeforeAutoResignWhite() : GameData::GetSecondsBeforeAutoResignBlack();
        // Only 0 to 59 counts down; a stored 60 or more stays as it is.
        if (seconds < 0 || seconds > 59) continue;
        const int next = seconds - 1;
        // The setter takes both sides at once, so the other side's current value is read again and
        // passed back unchanged.
        if (white)
            GameData::SetSecondsBeforeAutoResign(next, GameData::GetSecondsBeforeAutoResignBlack());
        else
            GameData::SetSecondsBeforeAutoResign(GameData::GetSecondsBeforeAutoResignWhite(), next);
        // From 1 the count drops to 0 and still shows a message; from 0 it drops to -1, which
        // requests the state once, since later ticks skip negatives.
        if (next == -1) {
            RequestGameStateUpdate();
            continue;
        }
        if (std::optional<std::string> text = AutoResignText(white, next))
            PlayViews::ShowStatus(*text, std::nullopt, std::nullopt, 0);
    }
}

void ScenePlay::OnTimer_2_Seconds() {
    if (!GetInstance()) return;
    PollAnalysis();
    Chessboard* board = GetActiveChessboard();
    // One clock under a minute is enough, such as 59 against 300. The flag is never cleared here,
    // so added time does not undo it.
    if (board && GameData::UsesTimers() && !board->fastPieces && GameData::GetGameType() != GameTypes::ANALYZE &&
        (GameTimer::GetWhiteSecondsRemaining() < 60 || GameTimer::GetBlackSecondsRemaining() < 60))
        board->fastPieces = true;
}
