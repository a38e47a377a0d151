// The play scene's entry points of a network game: room moves and clocks, the rebuild from the
// server's record, and the server calls of the teardown and the auto-resign countdown.
#include "play/ScenePlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Position.h"
#include "core/GameData.h"
#include "core/GameRecords.h"
#include "core/GameTimer.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/ScenePlay_Views.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"

#include <cctype>

namespace {

// Both pauses for a move that comes too early use this delay: the one for a notification a ply
// ahead of the board, and the one for a move that finds another still being processed.
constexpr int kRetryDelayMs = 200;

// The length is tested first, so the index reads stay in range for empty or short text. Files must
// be lower case: "e4" passes, "E4" and "e9" do not.
bool IsSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// A promotion letter as a peer or the server sends it: one of n, b, r, q, p in any case.
std::optional<PieceTypes> PromotionLetter(char c) {
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast on text that comes from the network.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != 'n' && lower != 'b' && lower != 'r' && lower != 'q' && lower != 'p') return std::nullopt;
    // The letter is narrowed to the five known ones before this lookup, because at() throws on a
    // missing key.
    return ChessRules::String2PieceTypes.at(std::string(1, lower));
}

}  // namespace

// Checks the form only; whether the move can be played is settled later by getMove. "e2e4" gives
// from "e2", to "e4" and no promotion, while "e7e8Q" gives promotion "q".
std::optional<ScenePlay::MoveText> ScenePlay::ParseMoveText(const std::string& text) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    MoveText m{text.substr(0, 2), text.substr(2, 2), std::nullopt};
    if (!IsSquare(m.from) || !IsSquare(m.to)) return std::nullopt;
    if (text.size() == 5) {
        if (!PromotionLetter(text[4])) return std::nullopt;
        // Stored in lower case because RecreateBoardAsync uses this string directly as a key of
        // String2PieceTypes.
        m.promotion = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[4]))));
    }
    return m;
}

// Sets both clocks from the given values, or neither. The UUID is compared here as well, since
// OnMoveNotificationReceived calls this for our own moves before it makes its own UUID test.
void ScenePlay::AdjustPlayerClocks(const std::string& gameUUID, float whiteSecondsRemaining,
                                   float blackSecondsRemaining) {
    // A finished network game stays on screen as an analysis with the same UUID: no clocks there.
    if (!GetInstance() || !gameStarted || !GameData::IsNetworkGame() || !GameData::UsesTimers() ||
        GameData::GetState() != GameStates::IN_PROGRESS || GameData::GetGameUUID() != gameUUID)
        return;
    GameTimer::SetWhiteSecondsRemaining(whiteSecondsRemaining);
    GameTimer::SetBlackSecondsRemaining(blackSecondsRemaining);
}

// Decides whether a reported move is the next one for the local board. Our own moves only correct
// the clocks, a move one ply too far ahead is tried again later, and the direct successor goes on
// to OnOpponentMoved. Duplicates, older moves and larger gaps are dropped.
void ScenePlay::OnMoveNotificationReceived(std::string move, std::string color, std::string fenBefore,
                                           std::string fenAfter, float whiteSecondsRemaining,
                                           float blackSecondsRemaining, std::string gameUUID, int cntRetries) {
    if (!rt::Runtime::IsMainThread()) {
        // The arguments are captured by value because the caller's are gone when this runs. The
        // scene is looked up again at that point, as it may have been left or replaced in the
        // meantime.
        rt::Dispatcher::Enqueue([=] {
            if (ScenePlay* scene = ScenePlay::GetInstance())
                scene->OnMoveNotificationReceived(move, color, fenBefore, fenAfter, whiteSecondsRemaining,
                                                  blackSecondsRemaining, gameUUID, cntRetries);
        });
        return;
    }
    if (GetInstance() != this || !GameData::IsNetworkGame()) return;
    // The count is tested before the board is looked at, so a start value of 3 allows three looks
    // (3, 2, 1) and the call with 0 gives up.
    if (cntRetries <= 0) {
        Analytics::LogEvent("FIX", "OnMoveNotificationReceived, cntRetries == " + std::to_string(cntRetries));
        return;
    }
    if (color != "white" && color != "black")
        Analytics::LogEvent("FIX", "got a move notification with weird color: " + color);
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    // When neither colour is ours, this test fails for both, so the moves of both sides go on to
    // the board.
    if (ours && ((*ours == PieceColors::WHITE && color == "white") || (*ours == PieceColors::BLACK && color == "black"))) {
        AdjustPlayerClocks(gameUUID, whiteSecondsRemaining, blackSecondsRemaining);
        return;
    }
    const std::string current = GameData::GetGameUUID().value_or("");
    if (gameUUID != current) {
        Analytics::LogEvent("FIX", "OnMoveNotificationReceived with wrong gameId! " + gameUUID + " - " + current);
        return;
    }
    const std::optional<MoveText> parsed = ParseMoveText(move);
    if (!parsed) {
        Analytics::LogEvent("FIX", "OnMoveNotificationReceived: not a move: " + move);
        return;
    }
    const std::string localFen = GameData::GetChessRules().generate_fen();
    // The ply numbers tell where the move belongs. With the local board at 10, a received 11 is
    // the next move, 12 means one move is still to come, and 10 or less has already been played.
    const int received = ChessUtils::GetHalfMoveNumberFromFen(fenAfter);
    const int local = ChessUtils::GetHalfMoveNumberFromFen(localFen);
    if (received == local + 2) {
        // The strings are moved into the task's own parameters, which live in its frame across the
        // wait.
        RetryMoveNotification(std::move(move), std::move(color), std::move(fenBefore), std::move(fenAfter),
                              whiteSecondsRemaining, blackSecondsRemaining, std::move(gameUUID), cntRetries - 1)
            .Detach();
        return;
    }
    if (received != local + 1) return;
    // An equal ply count does not prove an equal position, so a supplied fenBefore must match the
    // local FEN exactly. An empty one skips this comparison.
    if (!fenBefore.empty() && fenBefore != localFen) return;
    OnOpponentMoved(parsed->from, parsed->to, parsed->promotion, whiteSecondsRemaining, blackSecondsRemaining, gameUUID)
        .Detach();
}

rt::Task<> ScenePlay::RetryMoveNotification(std::string move, std::string color, std::string fenBefore,
                                            std::string fenAfter, float whiteSecondsRemaining,
                                            float blackSecondsRemaining, std::string gameUUID, int cntRetries) {
    // The handle and the generation are taken before the wait. Afterwards they show whether the
    // scene still exists and still plays the same game; "this" alone could not tell.
    rt::Handle<ScenePlay> self(this);
    const uint64_t generation = startGeneration;
    co_await rt::Delay(kRetryDelayMs);
    if (!StillCurrent(self, generation)) co_return;
    // Goes through the full entry point again rather than straight to the move, because the
    // missing ply, the clocks or the whole game may have changed during the pause.
    self->OnMoveNotificationReceived(std::move(move), std::move(color), std::move(fenBefore), std::move(fenAfter),
                                     whiteSecondsRemaining, blackSecondsRemaining, std::move(gameUUID), cntRetries);
}

// Plays a move of the other side. It waits until no move is being processed, claims
// processingMove, then takes the move lock and hands it on to MovePiece.
rt::Task<> ScenePlay::OnOpponentMoved(std::string fromSquare, std::string toSquare,
                                      std::optional<std::string> promotionStr, float whiteSecondsRemaining,
                                      float blackSecondsRemaining, std::optional<std::string> gameUUID) {
    rt::Handle<ScenePlay> self(this);
    const uint64_t generation = startGeneration;
    std::optional<PieceTypes> promotion;
    // This condition also fills promotion. The size is tested before the first character is read,
    // and an absent promotion string passes with promotion left empty.
    if (!IsSquare(fromSquare) || !IsSquare(toSquare) ||
        (promotionStr && (promotionStr->size() != 1 || !(promotion = PromotionLetter((*promotionStr)[0]))))) {
        Analytics::LogEvent("FIX", "OnOpponentMoved: not a move: " + fromSquare + toSquare + promotionStr.value_or(""));
        co_return;
    }
    // Every check is repeated after each pause, since the game can end, change or move on while
    // this task sleeps.
    while (true) {
        if (!StillCurrent(self, generation)) co_return;
        if (!self->gameStarted || GameData::GetState() != GameStates::IN_PROGRESS || !GameData::IsNetworkGame()) {
            rt::Debug::LogError("SP:OnOpponentMoved(): check failed! GetInstance().gameStarted=" +
                                std::string(self->gameStarted ? "True" : "False") +
                                ", GameData.GetState()=" + std::to_string(static_cast<int>(GameData::GetState())));
            co_return;
        }
        ChessRules& rules = GameData::GetChessRules();
        const std::optional<Piece> piece = rules.Get(fromSquare);
        if (!piece) {
            Analytics::LogEvent("FIX", "ScenePlay.OnOpponentMoved(): No piece on square!?");
            co_return;
        }
        const std::optional<PieceColors> ours = GameData::GetOurColor();
        // The two colours have different types, so each is reduced to "is white" first. If we are
        // White, a black piece gives false == true and the move goes on; a white piece ends it
        // here.
        if (ours && (piece->color == ChessRules::WHITE) == (*ours == PieceColors::WHITE)) co_return;
        const std::string current = GameData::GetGameUUID().value_or("");
        if (gameUUID && *gameUUID != current) {
            Analytics::LogEvent("FIX", "OnOpponentMoved with wrong gameId! " + *gameUUID + " - " + current);
            co_return;
        }
        if (!self->processingMove) break;
        rt::Debug::Log("OnOpponentMoved: still processing a move? " + fromSquare + toSquare);
        co_await rt::Delay(kRetryDelayMs);
    }
    // No wait lies between the loop's test of this flag and setting it, so no other task on this
    // thread can claim it in between.
    self->processingMove = true;
    if (Chess::Chess::GetInstance().IsSearchingForAMove())
        Analytics::LogEvent("FIX", "OnOpponentMoved(): called while isSearchingForAMove() is true!");
    // This copy keeps the semaphore alive even when StartGame resets the member while we wait on
    // it.
    std::shared_ptr<rt::SemaphoreSlim> lock = self->movePieceLock;
    if (!lock) {
        self->processingMove = false;
        co_return;
    }
    co_await lock->WaitAsync();
    // A new game released the old lock to wake us: that game is gone, and so is this move.
    if (!StillCurrent(self, generation)) co_return;
    // From here the lock is held and the flag is set, so giving up goes through GiveUpMove instead
    // of a bare return.
    if (!StillRunning(self, generation) || !GameData::IsNetworkGame()) {
        self->GiveUpMove(lock, generation);
        co_return;
    }
    const std::optional<Move> move = GameData::GetChessRules().getMove(fromSquare, toSquare, promotion, true);
    if (!move) {
        rt::Debug::LogError("failed move! " + fromSquare + toSquare);
        self->GiveUpMove(lock, generation);
        co_return;
    }
    // The clocks are changed only once getMove has accepted the move, so a rejected one leaves
    // them alone.
    GameTimer::SetWhiteSecondsRemaining(whiteSecondsRemaining);
    GameTimer::SetBlackSecondsRemaining(blackSecondsRemaining);
    // The lock is passed along and not released here; the move is still in progress when this task
    // ends.
    self->MovePiece(*move, false, lock);
}

// Skipped while a move is being processed. The generation is read now, before any wait, so a
// rebuild meant for this game cannot reach a later one.
void ScenePlay::RecreateBoardFromGameData(const GameDataPublic& gameDataPublic) {
    rt::Debug::Log("recreating board from server array");
    if (!GameData::IsNetworkGame() || processingMove) return;
    RecreateBoardAsync(gameDataPublic.initialFen, gameDataPublic.gameState.moves, gameDataPublic.gameState.moveTimes,
                       startGeneration)
        .Detach();
}

rt::Task<> ScenePlay::RecreateBoardAsync(std::string initialFen, std::vector<std::string> moves,
                                         std::vector<int32_t> moveTimes, uint64_t generation) {
    rt::Handle<ScenePlay> self(this);
    std::shared_ptr<rt::SemaphoreSlim> lock = movePieceLock;
    if (!lock) co_return;
    // The move lock first, as every mover takes it; the engine's lock only over the replay.
    co_await lock->WaitAsync();
    // The generation has changed, so this lock belongs to an earlier game and StartGame has
    // already released it. Releasing it again would be one time too many.
    if (!StillCurrent(self, generation)) co_return;
    if (!GameData::IsNetworkGame()) {
        lock->Release();
        co_return;
    }
    std::vector<Move> played;
    int firstMoveNumber = 1;
    ChessRules& rules = GameData::GetChessRules();
    rules.Lock();
    // A start position that does not validate is replaced by the default one, and the recorded
    // moves are then replayed from there.
    rules.load(ChessRules::validate_fen(initialFen) == 0 ? initialFen : ChessRules::DEFAULT_FEN, false);
    // Read before the replay, which advances the number. A start position at move 12 makes the
    // move list begin at 12.
    firstMoveNumber = rules.getMoveNumber();
    for (const std::string& entry : moves) {
        const std::optional<MoveText> parsed = ParseMoveText(entry);
        std::optional<HistoryEntry> made;
        if (parsed) {
            std::optional<PieceTypes> promotion;
            if (parsed->promotion) promotion = ChessRules::String2PieceTypes.at(*parsed->promotion);
            if (const std::optional<Move> move = rules.getMove(parsed->from, parsed->to, promotion, true))
                made = rules.make_move(*move, true);
        }
        // Empty when the text does not parse, when getMove finds no move or when make_move refuses
        // it. The later entries build on this one, so the replay stops: with a bad third entry,
        // two plies remain.
        if (!made) {
            Analytics::LogEvent("FIX", "RecreateBoardFromMoveArray: invalid move, the game is broken! " + entry);
            break;
        }
        played.push_back(made->move);
    }
    const std::string fen = rules.generate_fen();
    rules.ReleaseLock();

    // Board, move list and times follow the engine, also when an entry stopped the replay.
    if (moveTimes.size() > played.size()) moveTimes.resize(played.size());
    GameData::SetMoveTimes(moveTimes);
    // The list first: placing the pieces marks the last move in it.
    PlayViews::MoveListSetPlies(played, firstMoveNumber);
    // Old markers go before RepositionPieces, which sets the new last-move marker; clearing
    // afterwards would wipe that one.
    if (Chessboard* board = GetActiveChessboard()) board->RemoveLastMoveMarkers();
    self->RepositionPieces(fen);
    if (Chessboard* board = GetActiveChessboard()) board->RemovePossibleMoveMarkers();
    self->UnmarkSelectedPiece();
    self->OnTurnChanged();
    // Released last, so the next mover finds engine, list, board and turn in agreement.
    lock->Release();
}

// Teardown calls these before the game model is reset; each request takes what it needs from the
// model before its first wait, so it goes to the game that was shown.
void ScenePlay::LeaveNetworkGame(std::optional<std::string>, std::optional<std::string>, std::optional<std::string>) {
    // The callable is a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while captures would die with this temporary lambda at the end of the statement.
    [](std::function<rt::Task<bool>()> leave) -> rt::Task<> { co_await leave(); }(Online().leaveGame).Detach();
}

void ScenePlay::DeclineRematch(const std::string& parentGameUUID) {
    Online().declineRematch(parentGameUUID, "BROKEN");
}

void ScenePlay::RequestGameStateUpdate() { Online().updateGameState(); }

// ---- the side menu's rows, as IScenePlay forwards them ----
#include "play/UIInteractionsPlay.h"

// These forwards test nothing themselves. ConfigureControlsForMode and StartGame only show or hide
// some of the rows, so any further condition belongs in UIInteractionsPlay.
void ScenePlay::BtnMenu_OnClick() { UIInteractionsPlay::BtnMenu_OnClick(); }
void ScenePlay::BtnNext_OnClick() { UIInteractionsPlay::BtnNext_OnClick(); }
void ScenePlay::BtnHint_OnClick() { UIInteractionsPlay::BtnHint_OnClick(); }
void ScenePlay::BtnUndo_OnClick() { UIInteractionsPlay::BtnUndo_OnClick(); }
void ScenePlay::BtnRestartGame_OnClick() { UIInteractionsPlay::BtnRestartGame_OnClick(); }
void ScenePlay::BtnQuitGame_OnClick() { UIInteractionsPlay::BtnQuitGame_OnClick(); }
void ScenePlay::BtnOfferDraw_OnClick() { UIInteractionsPlay::BtnOfferDraw_OnClick(); }
void ScenePlay::BtnSaveGame_OnClick() { UIInteractionsPlay::BtnSaveGame_OnClick(); }
void ScenePlay::BtnCopyPGN_OnClick() { UIInteractionsPlay::BtnCopyPGN_OnClick(); }
void ScenePlay::BtnFlipBoard_OnClick() { UIInteractionsPlay::BtnFlipBoard_OnClick(); }
void ScenePlay::BtnBoardSettings_OnClick() { UIInteractionsPlay::BtnBoardSettings_OnClick(); }
void ScenePlay::BtnToggleSpectatorAccess_OnClick() { UIInteractionsPlay::BtnToggleSpectatorAccess_OnClick(); }
