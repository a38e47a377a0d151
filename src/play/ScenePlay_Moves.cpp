// Square clicks, premoves and every move played on the board: promotion choice, the rules
// engine, the animation and what follows it (clocks, lock, premove replay, end of the game).
#include "play/ScenePlay.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay_Views.h"
#include "runtime/Debug.h"

namespace {

// Carries a click on a square through to a finished move. OnSquareClicked selects a piece or
// starts ClickAfterLock, which waits for movePieceLock and calls MovePiece; MovePieceAsync applies
// the move to the rules engine, animates it and leaves clocks, panels, lock and premove to
// AfterMoveAnimated. The lock travels with the move, and whoever holds it last releases it. The
// generation number tells a running coroutine that a new game has begun: code resuming after a
// wait checks it first and then leaves everything alone. The later methods bring the board and
// panels back in line with the rules engine after an undo or a jump.
bool IsPieceOurs(std::optional<PieceColors> pieceColor) {
    // An empty square or an unset colour of ours gives false.
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    return pieceColor && ours && *pieceColor == *ours;
}

// Our colour is set and the other side is to move; never true on one screen.
bool IsNotOurTurn() {
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    if (!ours) return false;
    const bool whiteToMove = GameData::GetChessRules().isWhiteTurn();
    // True when exactly one side of the comparison is White: if we are Black and White is to move,
    // true != false, so it isn't our turn.
    return whiteToMove != (*ours == PieceColors::WHITE);
}

}  // namespace

// False where nobody at this screen plays the pieces: engine against engine, analysis, and
// watching as a spectator.
bool ScenePlay::GameTypeAllowsMovingThePieces() {
    const GameTypes type = GameData::GetGameType();
    if (type == GameTypes::COMPUTER_VS_COMPUTER || type == GameTypes::COMPUTER_VS_COMPUTER_NETWORK ||
        type == GameTypes::ANALYZE)
        return false;
    return !GameData::IsSpectator();
}

// Not the plain opposite of IsNotOurTurn: when no colour is ours, both return false.
bool ScenePlay::IsOurTurn() {
    ChessRules& rules = GameData::GetChessRules();
    rules.Lock();
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    const bool whiteToMove = rules.isWhiteTurn();
    rules.ReleaseLock();
    if (!ours) return false;
    return whiteToMove == (*ours == PieceColors::WHITE);
}

// Works in two steps: with nothing selected a click picks a piece and marks its targets, and with
// a piece selected it moves, reselects or deselects. Squares come in two numberings, the board's
// index from 0 to 63 and the rules engine's square value, so convert before passing one on.
void ScenePlay::OnSquareClicked(int clickedSquareIndex) {
    if (!gameStarted) return;
    Chessboard* board = GetActiveChessboard();
    if (!board) return;
    // Stands before the state checks, so a click cancels a waiting premove even if it does nothing
    // else.
    board->RemovePremove();
    if (GameData::GetState() != GameStates::IN_PROGRESS || !GameTypeAllowsMovingThePieces()) return;
    if (clickedSquareIndex < 0 || clickedSquareIndex > 63) return;

    ChessRules& rules = GameData::GetChessRules();
    const bool notOurTurn = IsNotOurTurn();
    const std::string label = ChessRules::getLabelForSquareIndex(clickedSquareIndex);
    const int value = ChessRules::getValueForSquareIndex(clickedSquareIndex);
    const std::optional<PieceColors> pieceColor = board->GetPieceColor(label);

    // -1 means that no piece is selected.
    if (currentlyMarkedSquareI == -1) {
        // With a colour of our own, the opponent's pieces can't be picked up. On a shared screen
        // no colour is set and the rules engine alone decides.
        if (pieceColor && GameData::GetOurColor() && !IsPieceOurs(pieceColor)) return;
        const std::vector<Move> moves = rules.generate_moves(value, std::nullopt, true);
        if (!moves.empty()) {
            currentlyMarkedSquareI = clickedSquareIndex;
            board->AddPossibleMoveMarker(value);
            for (const Move& m : moves) board->AddPossibleMoveMarker(m.to);
            return;
        }
        // Reached only when the piece has no playable move now. While the other side thinks it can
        // still be chosen for a premove; the target -1 marks one that is only half entered, which
        // AfterMoveAnimated later turns into a normal selection.
        if (notOurTurn) {
            const std::vector<Move> premoves = rules.generatePremoveMoves(value);
            if (!premoves.empty()) {
                currentlyMarkedSquareI = clickedSquareIndex;
                board->AddPremove(value, -1);
                for (const Move& m : premoves) board->AddPossibleMoveMarker(m.to);
            }
        }
        return;
    }

    board->RemovePossibleMoveMarkers();
    if (clickedSquareIndex == currentlyMarkedSquareI) {
        UnmarkSelectedPiece();
        return;
    }
    // Choosing another piece of ours starts again as a first click, which relies on
    // UnmarkSelectedPiece clearing the selection. Out of turn this is skipped, so that a premove
    // may aim at a square our own piece stands on, for instance to recapture there.
    if (GameData::GetOurColor() && IsPieceOurs(pieceColor) && !notOurTurn) {
        UnmarkSelectedPiece();
        OnSquareClicked(clickedSquareIndex);
        return;
    }
    // The copy keeps the semaphore alive through the wait, even if a new game replaces the member
    // meanwhile.
    std::shared_ptr<rt::SemaphoreSlim> lock = movePieceLock;
    if (!lock) return;
    ClickAfterLock(clickedSquareIndex, ChessRules::getLabelForSquareIndex(currentlyMarkedSquareI), lock,
                   startGeneration)
        .Detach();
}

rt::Task<> ScenePlay::ClickAfterLock(int clickedSquareIndex, std::string /*fromLabelAtClick*/,
                                     std::shared_ptr<rt::SemaphoreSlim> lock, uint64_t generation) {
    // The scene may be destroyed during the wait, so after it members are reached through this
    // handle and not through this.
    rt::Handle<ScenePlay> self(this);
    co_await lock->WaitAsync();
    // A new game released the old lock to wake us: that game is gone, and so is this click.
    if (!StillCurrent(self, generation)) co_return;
    // From here on we hold the lock, so each way out must release it or pass it on. The selection
    // may have been cleared while we waited.
    if (!StillRunning(self, generation) || self->currentlyMarkedSquareI == -1) {
        lock->Release();
        co_return;
    }
    Chessboard* board = GetActiveChessboard();
    ChessRules& rules = GameData::GetChessRules();
    // Read after the wait, because a move that finished in between may have changed the selection.
    const int selected = self->currentlyMarkedSquareI;
    const std::string fromLabel = ChessRules::getLabelForSquareIndex(selected);
    const std::string toLabel = ChessRules::getLabelForSquareIndex(clickedSquareIndex);
    const std::optional<Move> move = rules.getMove(fromLabel, toLabel, std::nullopt, true);
    if (move) {
        // The lock goes along with the move and is released when that move ends. Releasing it here
        // too would let a second move start during the first.
        self->MovePiece(*move, false, lock, true);
        co_return;
    }
    // Out of turn, the second click completes a premove, but only onto a square the rules engine
    // lists as a premove target; other squares just end the selection.
    if (IsNotOurTurn() && board) {
        const int toValue = ChessRules::getValueForSquareIndex(clickedSquareIndex);
        for (const Move& m : rules.generatePremoveMoves(ChessRules::getValueForSquareIndex(selected))) {
            if (m.to == toValue) {
                board->AddPremove(ChessRules::getValueForSquareIndex(selected), toValue);
                break;
            }
        }
    }
    self->UnmarkSelectedPiece();
    lock->Release();
}

// The caller must already hold the lock and gives it up with this call. The coroutine runs
// detached, so the move isn't finished when this returns.
void ScenePlay::MovePiece(const Move& move, bool instant, std::shared_ptr<rt::SemaphoreSlim> lock,
                          bool askForPromotion) {
    MovePieceAsync(move, instant, std::move(lock), startGeneration, askForPromotion).Detach();
}

void ScenePlay::GiveUpMove(const std::shared_ptr<rt::SemaphoreSlim>& lock, uint64_t generation) {
    // With a newer game running, the selection, the flag and the lock belong to that game, so
    // nothing is touched.
    if (startGeneration != generation) return;
    // A given-up move leaves nothing selected, as a played one does.
    UnmarkSelectedPiece();
    if (Chessboard* board = GetActiveChessboard()) board->RemovePossibleMoveMarkers();
    processingMove = false;
    if (lock) lock->Release();
}

rt::Task<> ScenePlay::MovePieceAsync(Move move, bool instant, std::shared_ptr<rt::SemaphoreSlim> lock,
                                     uint64_t generation, bool askForPromotion) {
    rt::Handle<ScenePlay> self(this);
    // Set before the promotion dialog opens, so the move counts as in progress while the user
    // chooses. GiveUpMove or AfterMoveAnimated clears it.
    processingMove = true;
    PlayViews::HideStatus("initial-whose-turn");

    // No pawn can promote to a pawn, so this value stands for a piece not chosen yet.
    if (move.isPromotion() && move.promotion == PieceTypes::PAWN) {
        // In a network game one player whose app has fixed promotions is enough to skip the
        // dialog; the pawn then becomes a queen.
        const bool hardcoded = GameData::IsNetworkGame() && (GameData::AppHasHardcodedPromotions(GameData::GetWhiteUser()) ||
                                                             GameData::AppHasHardcodedPromotions(GameData::GetBlackUser()));
        PromotionSelectorDialog* selector = askForPromotion && !hardcoded ? CurrentPromotionSelector() : nullptr;
        if (selector) {
            const std::string answer = co_await selector->Open();
            if (!StillCurrent(self, generation)) co_return;
            // The two checks differ: a replaced game is left alone without cleaning up, while a
            // game that merely ended still needs its selection cleared and its lock released.
            if (!StillRunning(self, generation) || answer.empty()) {
                // No piece chosen (closed, or the game ended meanwhile): the pawn stays.
                self->GiveUpMove(lock, generation);
                co_return;
            }
            const auto it = ChessRules::String2PieceTypes.find(answer);
            move.promotion = it != ChessRules::String2PieceTypes.end() ? it->second : PieceTypes::QUEEN;
        } else {
            // Only the user's own board move asks; a stored or received move without a letter
            // must not let our user pick the opponent's piece.
            if (!askForPromotion) Analytics::LogEvent("FIX", "MovePiece: a promotion without a piece, playing a queen");
            move.promotion = PieceTypes::QUEEN;
        }
    }

    ChessRules& rules = GameData::GetChessRules();
    // Read before the move is made, because a chess move number goes up after Black plays: Black's
    // reply in move 12 would otherwise be listed under 13.
    const int moveNumberBefore = rules.getMoveNumber();
    // The rules engine changes before the animation starts, so while the piece is still sliding,
    // turn and history already show the new position.
    const std::optional<HistoryEntry> entry = rules.make_move(move, true);
    if (!entry) {
        Analytics::LogEvent("FIX", "MovePiece: the rules engine refused " + ChessRules::getLabelForSquareValue(move.from) + ChessRules::getLabelForSquareValue(move.to));
        GiveUpMove(lock, generation);
        co_return;
    }
    // Analysis only steps through recorded moves, so it must not write new move times or announce
    // the move as played.
    if (GameData::GetGameType() != GameTypes::ANALYZE) {
        GameData::RecordMoveTime();
        onMovePlaced.Raise(*entry);
    }
    // Without this the server hears of our move only from the periodic state update.
    if (GameData::IsNetworkGame()) Online().sendMove(GameData::GetGameUUID().value_or(""), *entry, rules.game_over());
    SendMoveToChromecast(entry->move);
    UnmarkSelectedPiece();

    if (Chessboard* board = GetActiveChessboard()) {
        // Shared with the callback, which may run after this coroutine has ended. Should the task
        // have been completed earlier through pendingAnimation_, TrySetResult does nothing.
        auto done = std::make_shared<rt::TaskCompletionSource<>>();
        pendingAnimation_ = done;
        board->MovePiece(entry->move, instant, [done] { done->TrySetResult(); });
        co_await done->GetTask();
        if (!StillCurrent(self, generation)) co_return;
        // Cleared only if it is still our animation; a later one may have taken the field.
        if (self->pendingAnimation_ == done) self->pendingAnimation_.reset();
    }
    co_await self->AfterMoveAnimated(entry->move, moveNumberBefore, lock, generation);
}

rt::Task<> ScenePlay::AfterMoveAnimated(Move move, int moveNumberBefore, std::shared_ptr<rt::SemaphoreSlim> lock,
                                        uint64_t generation) {
    rt::Handle<ScenePlay> self(this);
    if (!StillCurrent(self, generation)) co_return;
    const GameTypes gameType = GameData::GetGameType();
    ChessRules& rules = GameData::GetChessRules();
    Chessboard* board = GetActiveChessboard();

    // En passant has its own flag, so both must be tested or those pawns would be missing from the
    // panel. The captured piece has the colour opposite to the mover's.
    if (move.isCapture() || move.isEPCapture()) {
        const PieceColors capturedColor = move.color == ChessRules::WHITE ? PieceColors::BLACK : PieceColors::WHITE;
        PlayViews::PanelsAddCapturedPiece(ChessRules::PieceTypeStrings[static_cast<int>(move.captured)], capturedColor);
    }
    if (board) board->RemovePossibleMoveMarkers();
    UpdateScoreLine();
    UpdateMaterialBalance();
    MarkCheckedKings();
    if (gameType != GameTypes::ANALYZE) PlayViews::MoveListAddPly(move);
    PlayViews::MoveListSelect(moveNumberBefore, move);

    const double now = ChessUtils::GetUnixTimestamp();
    // Zero means that no move has been played yet, so only the first one sets the start time.
    if (firstMoveUnixTime == 0) firstMoveUnixTime = now;
    lastMoveUnixTime = now;
    const bool isGameOver = rules.game_over();
    // A game that ended while this move was animating (a time-up) keeps its clocks as they are.
    const bool stillRunning = StillRunning(self, generation);

    processingMove = false;
    timeOfLastMove = GameData::GetEngineTimeMS() / 1000.0;
    // The clocks change sides before the lock is released, so a move waiting for it starts with
    // the right clock running.
    if (stillRunning) OnTurnChanged();
    lock->Release();

    std::pair<int, int> premove{-1, -1};
    if (board) {
        // Copied out and removed before use, so a premove is tried once at most. {-1, -1} means
        // none, and a first value with -1 behind it a piece chosen without a target.
        premove = board->GetPremove();
        board->RemovePremove();
    }

    if (gameType == GameTypes::ANALYZE) {
        // The replay is at its end when as many half-moves are on the board as in the whole PGN. A
        // loss on time can't be seen from the position, so it is taken from the server's state.
        if (rules.getHistory().size() == GameData::GetChessRulesWholePGN().getHistory().size()) {
            const std::optional<GAME_STATES_SERVER> server = GameData::GetStateServer();
            if (server == GAME_STATES_SERVER::WHITE_TIMEOUT)
                OnGameOver(true, PieceColors::WHITE, std::nullopt);
            else if (server == GAME_STATES_SERVER::BLACK_TIMEOUT)
                OnGameOver(true, PieceColors::BLACK, std::nullopt);
            else
                OnGameOver(false, std::nullopt, std::nullopt);
        }
        co_return;
    }
    if (!stillRunning) co_return;

    if (!isGameOver) {
        // Twice the level is the number of half-moves allowed: at level 2 the fifth one fails the
        // puzzle, since 5 > 4, unless it ended the game.
        if (gameType == GameTypes::PLAYER_VS_COMPUTER_PUZZLE &&
            static_cast<int>(rules.getHistory().size()) > 2 * GameData::GetAILevel()) {
            PlayViews::ShowStatus(ChessUtils::GetLocalizedString("puzzle.failedTryAgain", "Nope, try again!"),
                                  PlayViews::STATUS_WHITE, "puzzle-try-again", 0);
            // Makes OnSquareClicked ignore further clicks. OnUndoMove sets it again and hides the
            // message, which is the way back into the puzzle.
            gameStarted = false;
            GameData::EndGame();
            GameTimer::Stop();
            co_return;
        }
        if (premove.first >= 0 && premove.second != -1) {
            ReplayPremove(premove.first, premove.second, generation).Detach();
        } else if (premove.first >= 0) {
            // Only the piece was chosen, so it is clicked again as a normal selection, now with
            // the moves it has in the new position.
            OnSquareClicked(ChessRules::getIndexForSquareValue(premove.first));
        }
        co_return;
    }
    // For a network game this method doesn't declare the end, even if the position on the board is
    // final.
    if (!GameData::IsNetworkGame()) OnGameOver(false, std::nullopt, std::nullopt);
}

rt::Task<> ScenePlay::ReplayPremove(int fromValue, int toValue, uint64_t generation) {
    rt::Handle<ScenePlay> self(this);
    std::shared_ptr<rt::SemaphoreSlim> lock = movePieceLock;
    if (!lock) co_return;
    // AfterMoveAnimated has just cleared this flag; setting it before the wait marks the replay as
    // a move in progress from its start.
    processingMove = true;
    co_await lock->WaitAsync();
    if (!StillCurrent(self, generation)) co_return;
    if (!StillRunning(self, generation)) {
        self->GiveUpMove(lock, generation);
        co_return;
    }
    // Checked again because the opponent's move may have made the premove illegal, in which case
    // it is dropped. A queen is asked for up front, so no promotion dialog opens during a replay.
    const std::optional<Move> move = GameData::GetChessRules().getMove(
        ChessRules::getLabelForSquareValue(fromValue), ChessRules::getLabelForSquareValue(toValue), PieceTypes::QUEEN, true);
    if (move) {
        self->MovePiece(*move, false, lock);
        co_return;
    }
    self->GiveUpMove(lock, generation);
}

void ScenePlay::OnTurnChanged() {
    const bool whiteToMove = GameData::GetChessRules().isWhiteTurn();
    GameTimer::SetIsWhiteTurn(whiteToMove);
    // The analysis view's clocks are rebuilt from the recorded move times at every step.
    if (GameData::IsNetworkGame() || GameData::GetGameType() == GameTypes::ANALYZE) return;
    // The increment goes to the side that has just moved. With 3 seconds, after White's move Black
    // is to play, so White's clock gains 3.
    const float increment = static_cast<float>(GameData::GetIncrementTimerSeconds());
    if (increment == 0) return;
    if (whiteToMove)
        GameTimer::SetBlackSecondsRemaining(GameTimer::GetBlackSecondsRemaining() + increment);
    else
        GameTimer::SetWhiteSecondsRemaining(GameTimer::GetWhiteSecondsRemaining() + increment);
}

// Doesn't take the move back itself. It reads the history as it stands, so the rules engine must
// be changed first; the last entry is then the move to be marked on the board.
void ScenePlay::OnUndoMove() {
    Chessboard* board = GetActiveChessboard();
    ChessRules& rules = GameData::GetChessRules();
    const std::vector<HistoryEntry> history = rules.getHistory();
    if (board && !history.empty()) board->PlaceLastMoveMarkers(history.back().move.from, history.back().move.to);
    if (board) {
        board->RemovePossibleMoveMarkers();
        board->RemovePremove();
    }
    UnmarkSelectedPiece();
    // An undo can reopen a finished game. Resetting gameOverHandled lets the next end be handled
    // again, and the clocks restart only if neither player had run out of time.
    if (GameData::GetState() == GameStates::ENDED) {
        GameData::SetState(GameStates::IN_PROGRESS);
        gameOverHandled = false;
        // The clocks stopped with the end; the reopened game runs them again.
        if (GameData::UsesTimers() && GameData::GetGameType() != GameTypes::ANALYZE && !GameTimer::DidSomeoneRunOutOfTime())
            GameTimer::Start();
    }
    ++cntUndosUsed;
    timeOfLastMove = GameData::GetEngineTimeMS() / 1000.0;
    if (GameData::GetGameType() == GameTypes::ANALYZE && !history.empty())
        PlayViews::MoveListSelect(rules.getMoveNumber(), history.back().move);
    if (board) board->RemoveMoveArrows();
    UpdateScoreLine();
    OnTurnChanged();
    PlayViews::HideStatus("puzzle-try-again");
    processingMove = false;
    gameStarted = true;
}

// The pieces come from the FEN, but captures, markers and check come from the rules engine, so its
// position and history must already match the FEN.
void ScenePlay::RepositionPieces(const std::string& fen) {
    UnmarkSelectedPiece();
    Chessboard* board = GetActiveChessboard();
    if (board) {
        board->RemoveLastMoveMarkers();
        board->RepositionPieces(fen);
    }
    RecreateCapturedPiecesFromHistory();
    PlaceLastMoveMarkers();
    MarkCheckedKings();
}

// Clears the panels and refills them by walking the history, so repeated calls don't show a piece
// twice. Returns the letters of the captured white pieces first, then the black ones: a white
// knight taken by Black goes into the first string.
std::pair<std::string, std::string> ScenePlay::RecreateCapturedPiecesFromHistory() {
    PlayViews::PanelsClearCapturedPieces();
    std::string white, black;
    ChessRules& rules = GameData::GetChessRules();
    rules.Lock();
    for (const HistoryEntry& entry : rules.getHistory()) {
        const Move& m = entry.move;
        if (!m.isCapture() && !m.isEPCapture()) continue;
        const PieceColors capturedColor = m.color == ChessRules::WHITE ? PieceColors::BLACK : PieceColors::WHITE;
        const std::string letter = ChessRules::PieceTypeStrings[static_cast<int>(m.captured)];
        PlayViews::PanelsAddCapturedPiece(letter, capturedColor);
        (capturedColor == PieceColors::WHITE ? white : black) += letter;
    }
    // The lock covers only the walk over the history; it is released before UpdateMaterialBalance
    // goes to the rules engine again.
    rules.ReleaseLock();
    UpdateMaterialBalance();
    return {white, black};
}

void ScenePlay::PlaceLastMoveMarkers() {
    const std::vector<HistoryEntry> history = GameData::GetChessRules().getHistory();
    if (history.empty()) return;
    if (Chessboard* board = GetActiveChessboard())
        board->PlaceLastMoveMarkers(history.back().move.from, history.back().move.to);
    PlayViews::MoveListSelect(history.back().move_number, history.back().move);
}

void ScenePlay::MarkCheckedKings() {
    Chessboard* board = GetActiveChessboard();
    if (!board) return;
    // The old mark goes first, so a king that has left check loses it even if nobody is in check
    // now. Only the side to move can be in check, which gives the colour below.
    board->UnmarkCheckedKing();
    ChessRules& rules = GameData::GetChessRules();
    if (rules.in_check()) board->MarkCheckedKing(rules.isWhiteTurn() ? PieceColors::WHITE : PieceColors::BLACK);
}

void ScenePlay::UpdateMaterialBalance() {
    const bool puzzle = GameData::GetGameType() == GameTypes::PLAYER_VS_COMPUTER_PUZZLE;
    // Puzzles report 0, so the panels show no lead for either side.
    PlayViews::PanelsUpdateMaterialBalance(puzzle ? 0 : GameData::GetChessRules().GetMaterialBalance());
}

// Without a value the board picks the rotation itself; a given number must be one of the
// BoardRotation values. The panels turn last, because they follow which side the board now has on
// top.
void ScenePlay::RotateBoard(std::optional<int> newRotation) {
    Chessboard* board = GetActiveChessboard();
    if (!board) return;
    if (newRotation)
        board->RotateBoard(static_cast<Chessboard::BoardRotation>(*newRotation));
    else
        board->RotateBoard(std::nullopt);
    PlayViews::PanelsRotate(board->BlackPiecesAreUp());
}
