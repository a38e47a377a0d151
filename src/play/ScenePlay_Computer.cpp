// The play scene's per-frame work and the computer's and the puzzle's replies: asked once per
// turn, held back for a human think time, and played only on the position they were found for.
#include "play/ScenePlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/ChessUtils_Position.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "core/Puzzles.h"
#include "core/RemoteConfig.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"

#include <exception>
#include <random>

void ScenePlay::Update() {
    Animations::OnFrame();
    if (!Game::initialized) return;
    GameTimer::UpdateTime();

    // The marked square follows the keyboard selection. Comparing names limits the work to frames
    // in which the selection has changed, and the old mark is taken off before the new one is set,
    // so that two squares are not marked at once.
    if (Game::arrowKeyPressed) {
        rt::SceneObject* selected = rt::EventSystem::currentSelectedGameObject();
        if (selected && selected->Name() != selectedSquareName) {
            if (auto* square = selected->GetComponent<SquareController>()) {
                selectedSquareName = selected->Name();
                if (Chessboard* board = GetActiveChessboard())
                    if (SquareController* hovered = board->GetHoveredSquare()) hovered->UnmarkSquare_Hovered();
                square->MarkSquare_Hovered();
            }
        }
    }

    // processingMove covers the way from the request through the think time; without it, each
    // frame of the same turn would ask for another move once the search itself is over.
    if (!gameStarted || GameData::GetState() != GameStates::IN_PROGRESS ||
        Chess::Chess::GetInstance().IsSearchingForAMove() || processingMove)
        return;
    bool computerMoves = false;
    switch (GameData::GetGameType()) {
        case GameTypes::COMPUTER_VS_COMPUTER: computerMoves = true; break;
        case GameTypes::COMPUTER_VS_COMPUTER_NETWORK: computerMoves = IsOurTurn(); break;
        case GameTypes::PLAYER_VS_COMPUTER:
        case GameTypes::PLAYER_VS_COMPUTER_PUZZLE: computerMoves = !IsOurTurn(); break;
        default: break;
    }
    if (computerMoves) RequestComputerMove();
}

// Takes the reply from the first source that has one: the puzzle's stored move, a random move in
// computer against computer games, then the engine. The FEN taken here travels with the answer,
// and PlayComputerReply plays the move only if the board still shows that position.
void ScenePlay::RequestComputerMove() {
    processingMove = true;
    ChessRules& rules = GameData::GetChessRules();
    const std::string fen = rules.generate_fen();
    const std::string gameUUID = GameData::GetGameUUID().value_or("");
    const GameTypes gameType = GameData::GetGameType();

    if (std::optional<Move> stored = GetPuzzleHint()) {
        OnComputerIsReadyToMove(stored, gameUUID, ChessUtils::GetHalfMoveNumberFromFen(fen), fen);
        return;
    }
    int level = gameType == GameTypes::PLAYER_VS_COMPUTER_PUZZLE ? Game::MAX_PVC_LEVEL : GameData::GetAILevel();
    if (gameType == GameTypes::COMPUTER_VS_COMPUTER || gameType == GameTypes::COMPUTER_VS_COMPUTER_NETWORK) {
        const int frequency = RemoteConfig::Get_automationTestingRetardedMovesFrequency();
        if (frequency >= 1) {
            int draw = 1;
            // Random moves are mixed in by chance: a frequency of 5 draws from 1 to 4 and so gives
            // one in four turns on average, 1 and 2 give one on every turn, and 0 or less gives
            // none.
            if (frequency > 1) draw = std::uniform_int_distribution<int>(1, frequency - 1)(ChessUtils::GetRandomObject());
            if (draw == 1) {
                OnComputerIsReadyToMove(rules.GetRandomNextMove(), gameUUID, ChessUtils::GetHalfMoveNumberFromFen(fen), fen);
                return;
            }
        }
    }
    // Whatever the setting holds, the engine gets 1 to 20: a level of 0 becomes 1 and 25 becomes
    // 20.
    level = std::clamp(level, 1, 20);
    rt::Handle<ScenePlay> self(this);
    try {
        // The callback captures the FEN but not the scene, which may be gone when the search ends;
        // the scene is looked up again on the main thread.
        Chess::Chess::GetInstance().FindNextBestMove(
            rules, gameUUID, level, true, false, [fen](std::optional<Move> bestMove, const std::string& uuid) {
                // Any thread: only the position is read here; the rest is handed to the main thread.
                const int halfMove = ChessUtils::GetHalfMoveNumberFromFen(GameData::GetChessRules().generate_fen());
                rt::Dispatcher::Enqueue([bestMove, uuid, halfMove, fen] {
                    if (ScenePlay* scene = ScenePlay::GetInstance())
                        scene->OnComputerIsReadyToMove(bestMove, uuid, halfMove, fen);
                });
            });
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("FindNextBestMove failed: ") + e.what());
        // Without this, a search that failed to start would leave Update returning early on every
        // later frame.
        processingMove = false;
    }
}

void ScenePlay::OnComputerIsReadyToMove(std::optional<Move> bestMove, std::string gameUUIDWhereSearchStarted,
                                        int halfMoveNumberWhenSearchStarted, std::string fenWhenSearchStarted) {
    if (!rt::Runtime::IsMainThread()) {
        rt::Dispatcher::Enqueue([bestMove, gameUUIDWhereSearchStarted, halfMoveNumberWhenSearchStarted,
                                 fenWhenSearchStarted] {
            if (ScenePlay* scene = ScenePlay::GetInstance())
                scene->OnComputerIsReadyToMove(bestMove, gameUUIDWhereSearchStarted, halfMoveNumberWhenSearchStarted,
                                               fenWhenSearchStarted);
        });
        return;
    }
    if (!bestMove) {
        Analytics::LogEvent("FIX", "bestMove is null!");
        rt::Debug::LogError("bestMove is null! fen: " + GameData::GetChessRules().generate_fen());
        // Ask again next frame rather than leave the computer silent for the rest of the game.
        processingMove = false;
        return;
    }
    PlayComputerReply(*bestMove, std::move(gameUUIDWhereSearchStarted), halfMoveNumberWhenSearchStarted,
                      std::move(fenWhenSearchStarted), startGeneration)
        .Detach();
}

// Waits out the think time, then for the move lock, and checks the scene and the game again after
// each wait, because the game may have ended or been replaced meanwhile. The parameters are taken
// by value so that they live in the coroutine across the waits.
rt::Task<> ScenePlay::PlayComputerReply(Move move, std::string gameUUID, int halfMoveNumber, std::string fen,
                                        uint64_t generation) {
    rt::Handle<ScenePlay> self(this);
    // The reply is due 0.8 to 2.4 seconds after the last move, search time included. With r = 15
    // and 0.5 s already gone, 1000 ms remain, and a time scale of 2 halves that to 500. A search
    // longer than the drawn time, or a scale below 1, gives no delay.
    const int r = std::uniform_int_distribution<int>(8, 24)(ChessUtils::GetRandomObject());
    const double sinceLastMove = GameData::GetEngineTimeMS() / 1000.0 - timeOfLastMove;
    int delayMs = static_cast<int>((r / 10.0 - sinceLastMove) * 1000.0);
    const int timeScale = static_cast<int>(rt::Runtime::TimeScale());
    delayMs = timeScale < 1 || delayMs < 0 ? 0 : delayMs / timeScale;
    co_await rt::Delay(delayMs);

    if (!StillCurrent(self, generation)) co_return;
    const std::string currentUUID = GameData::GetGameUUID().value_or("");
    if (currentUUID != gameUUID) {
        Analytics::LogEvent("FIX", "OnComputerIsReadyToMove with a wrong gameUID: " + currentUUID + " - " + gameUUID);
        co_return;
    }
    // The game ended during the think time (a clock ran out): no reply follows.
    if (!StillRunning(self, generation)) {
        self->processingMove = false;
        co_return;
    }
    std::shared_ptr<rt::SemaphoreSlim> lock = self->movePieceLock;
    if (!lock) co_return;
    co_await lock->WaitAsync();
    if (!StillCurrent(self, generation)) co_return;
    if (!StillRunning(self, generation)) {
        self->GiveUpMove(lock, generation);
        co_return;
    }
    ChessRules& rules = GameData::GetChessRules();
    const std::string currentFen = rules.generate_fen();
    std::optional<Move> confirmed;
    // The rules build the move anew from its squares, and only on the exact position it was found
    // for. On another position confirmed stays empty, just as when the rules give no move, and the
    // move is given up; halfMoveNumber serves only the event text. A promotion piece of PAWN
    // counts as no promotion.
    if (currentFen == fen) {
        const std::optional<PieceTypes> promotion =
            move.isPromotion() && move.promotion != PieceTypes::PAWN ? std::optional<PieceTypes>(move.promotion)
                                                                      : std::nullopt;
        confirmed = rules.getMove(ChessRules::getLabelForSquareValue(move.from), ChessRules::getLabelForSquareValue(move.to),
                                  promotion, true);
        if (confirmed && promotion) confirmed->promotion = *promotion;
    }
    if (!confirmed) {
        Analytics::LogEvent("FIX", "OnComputerIsReadyToMove with a wrong halfMoveNumber: " +
                                       std::to_string(ChessUtils::GetHalfMoveNumberFromFen(currentFen)) + " - " +
                                       std::to_string(halfMoveNumber));
        self->GiveUpMove(lock, generation);
        co_return;
    }
    self->MovePiece(*confirmed, false, lock);
}

// Looks up the stored reply for the exact FEN on the board. If the puzzle has none for it, the
// result is empty and RequestComputerMove goes on to the engine at the highest level.
std::optional<Move> ScenePlay::GetPuzzleHint() {
    if (GameData::GetGameType() != GameTypes::PLAYER_VS_COMPUTER_PUZZLE) return std::nullopt;
    const std::optional<Puzzle>& puzzle = Puzzles::currentPuzzle;
    if (!puzzle) return std::nullopt;
    ChessRules& rules = GameData::GetChessRules();
    const std::optional<Puzzle::Hint> hint = puzzle->GetHintForFen(rules.generate_fen());
    if (!hint) return std::nullopt;
    return rules.getMove(hint->from, hint->to, hint->promotion, true);
}
