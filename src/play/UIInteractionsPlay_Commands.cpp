// The play menu's commands: hint, restart, next, save, copy PGN, board settings and flip board.
#include "play/UIInteractionsPlay.h"

#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/Puzzles.h"
#include "net/User.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "play/BoardSettingsDialog.h"
#include "play/Chessboard.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Views.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/input/Clipboard.h"
#include "ui/InputDialog.h"

#include <exception>
#include <memory>

namespace {

// Draws a hint on the active board, or nothing when there is no board or the move lacks one of its
// squares. A promotion of PAWN stands for no promotion: QUEEN is passed on as it is, PAWN becomes
// an empty optional.
void DrawHintArrow(const Move& move) {
    Chessboard* board = ScenePlay::GetActiveChessboard();
    if (!board || !move.fromPretty || !move.toPretty) return;
    std::optional<PieceTypes> promotion;
    if (move.promotion != PieceTypes::PAWN) promotion = move.promotion;
    board->AddMoveArrow(*move.fromPretty, *move.toPretty, promotion, move.color);
}

// Waits for the curtain to be down.
rt::Task<> CurtainDown(ScenePlay* scene) {
    // The completion source is shared with the callback, so it stays alive for whichever of the
    // two ends last.
    auto down = std::make_shared<rt::TaskCompletionSource<>>();
    scene->DropTheCurtain([down] { down->TrySetResult(); });
    co_await down->GetTask();
}

// Sets the game back to its starting point. It runs from the curtain's callback, so it looks the
// scene up again and does nothing if none is left.
rt::Task<> RestartAfterCurtain() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) co_return;
    const std::optional<std::string>& pgn = GameData::GetInitialPGN();
    // Both rule sets are reset from the same source, the initial PGN if there is one and otherwise
    // the initial FEN, so that they agree when the game starts.
    for (ChessRules* rules : {&GameData::GetChessRules(), &GameData::GetChessRulesWholePGN()}) {
        if (pgn)
            rules->load_pgn(pgn);
        else
            rules->load(GameData::GetInitialFEN(), false);
    }
    // The old game's times would otherwise stay in front of the new game's.
    GameData::RestartMoveTimes();
    co_await scene->StartGame(false);
}

// Moves on to another puzzle at the same level, or to the next level against the computer; for
// other game types it just closes the menu. In both branches the curtain falls before the new
// game's data is set, and StartGame runs only if that succeeded and a scene still exists.
rt::Task<> NextAsync() {
    UIInteractionsPlay::HideMainMenu();
    if (GameData::GetGameType() == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
        std::optional<Puzzle> puzzle;
        try {
            puzzle = co_await Puzzles::GetRandomPuzzle();
        } catch (const std::exception& e) {
            rt::Debug::LogError(std::string("next puzzle: ") + e.what());
        }
        ScenePlay* scene = ScenePlay::GetInstance();
        // The scene is looked up after the wait, because it may have been left during the request.
        // A failed request leaves puzzle empty, and the game on the board stays as it was.
        if (!puzzle || !scene) co_return;
        const int level = GameData::GetAILevel();
        std::optional<std::string> fen = puzzle->GetFenForLevel(level);
        // Checked before the ad and the curtain, so a puzzle without a position for this level
        // leaves the present game in view.
        if (!fen) {
            rt::Debug::LogError("the puzzle has no start position for level " + std::to_string(level));
            co_return;
        }
        Ads::ShowEndGameAd();
        co_await CurtainDown(scene);
        // The scene's replies and hints come from the puzzle being played.
        Puzzles::currentPuzzle = *puzzle;
        const bool started =
            co_await GameData::StartPuzzle(puzzle->whiteWins ? PieceColors::WHITE : PieceColors::BLACK, level, fen);
        if (!started || !ScenePlay::GetInstance()) co_return;
        co_await ScenePlay::GetInstance()->StartGame(true);
        co_return;
    }
    // Only a game against the computer has a next level.
    if (GameData::GetGameType() != GameTypes::PLAYER_VS_COMPUTER) co_return;
    const int level = GameData::GetAILevel();
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene || level >= Game::MAX_PVC_LEVEL) co_return;
    // The settings are read before StartPVC sets up the new game, and are carried over with only
    // the level raised: level 3 leads to 4. An unset colour counts as White.
    const PieceColors ours = GameData::GetOurColor().value_or(PieceColors::WHITE);
    const bool chess960 = GameData::IsChess960();
    const float white = GameData::GetInitialWhiteTimerSeconds();
    const float black = GameData::GetInitialBlackTimerSeconds();
    const int undos = GameData::GetCntAllowedUndos();
    Ads::ShowEndGameAd();
    co_await CurtainDown(scene);
    std::optional<std::string> fen;
    if (chess960) fen = ChessUtils::GenerateRandomChess960Fen();
    const bool started =
        co_await GameData::StartPVC(ours, level + 1, chess960, fen, std::nullopt, white, black, undos);
    if (!started || !ScenePlay::GetInstance()) co_return;
    co_await ScenePlay::GetInstance()->StartGame(true);
}

// Maps a local game type to the one sent with a saved game. A type without a counterpart gives
// none, which SaveAsync turns into an error message. A game under analysis is filed as PVP_RANDOM,
// the same as a network game.
std::optional<GAME_TYPES_SERVER> ServerGameType(GameTypes type) {
    switch (type) {
        case GameTypes::PLAYER_VS_COMPUTER: return GAME_TYPES_SERVER::PVE;
        case GameTypes::PLAYER_VS_COMPUTER_PUZZLE: return GAME_TYPES_SERVER::PUZZLE;
        case GameTypes::PLAYER_VS_PLAYER_NETWORK: return GAME_TYPES_SERVER::PVP_RANDOM;
        case GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN: return GAME_TYPES_SERVER::PVP_FRIEND_SINGLE_SCREEN;
        case GameTypes::ANALYZE: return GAME_TYPES_SERVER::PVP_RANDOM;
        default: return std::nullopt;
    }
}

std::string UnknownError() { return ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt); }

// Checks the type, asks for a title, then sends the game and reports the outcome. The type comes
// first so that no title is asked for when the game can't be saved.
rt::Task<> SaveAsync() {
    UIInteractionsPlay::HideMainMenu();
    const std::optional<GAME_TYPES_SERVER> gameType = ServerGameType(GameData::GetGameType());
    if (!gameType) {
        // No server game type fits (a game of the computer against itself): refused at once.
        PlayViews::ShowMessage(UnknownError());
        co_return;
    }
    const InputDialog::Result title = co_await InputDialog::Open(
        ChessUtils::GetLocalizedString("savedGames.inputDialog.label", "Title (optional):"), std::nullopt,
        rt::ContentType::STANDARD);
    // Without a title value nothing is sent. The request is filled in after this point, so it
    // describes the game as it stands when the dialog closes, not when it opened.
    if (!title || !ScenePlay::GetInstance()) co_return;

    ChessRules& rules = GameData::GetChessRules();
    Zandrovia::User::APIRequestSaveGame request;
    request.gameUUID = GameData::GetGameUUID().value_or("");
    request.lastFEN = rules.generate_fen();
    request.label = *title;
    request.pgn = rules.pgn("\n", 0, true);
    if (std::optional<PieceColors> ours = GameData::GetOurColor())
        request.userColor = *ours == PieceColors::WHITE ? 'w' : 'b';
    request.moveTimes = GameData::GetMoveTimes();
    // The cast drops fractions of a second: 90.5 is sent as 90.
    request.initialTimerSecondsWhite = static_cast<int32_t>(GameData::GetInitialWhiteTimerSeconds());
    request.initialTimerSecondsBlack = static_cast<int32_t>(GameData::GetInitialBlackTimerSeconds());
    request.incrementTimerSeconds = GameData::GetIncrementTimerSeconds();
    request.aiLevel = GameData::GetAILevel();
    request.gameTypeId = *gameType;

    // Only 0 counts as success. Starting at -1 makes a thrown error end in the same message as any
    // other nonzero result.
    int32_t result = -1;
    try {
        result = co_await Zandrovia::User::SaveGame(std::move(request));
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("save game: ") + e.what());
    }
    if (!ScenePlay::GetInstance()) co_return;
    PlayViews::ShowMessage(result == 0 ? ChessUtils::GetLocalizedString("message.saveGame.done",
                                                                        "The game has been saved.")
                                       : UnknownError());
}

}  // namespace

// Readers outside the app refuse a game without its termination marker, which the rules engine
// leaves out while the game has no result header.
std::string UIInteractionsPlay::WithTerminationMarker(std::string pgn) {
    // Trailing whitespace is skipped in the search for a marker, so a text ending in 1-0 and a
    // newline counts as finished and comes back unchanged, newline included.
    size_t end = pgn.find_last_not_of(" \n\r\t");
    const std::string body = end == std::string::npos ? std::string() : pgn.substr(0, end + 1);
    for (const char* marker : {"1-0", "0-1", "1/2-1/2", "*"}) {
        const std::string m = marker;
        if (body.size() >= m.size() && body.compare(body.size() - m.size(), m.size(), m) == 0) return pgn;
    }
    // A text that is empty or ends in a header's closing bracket has no moves, so the marker
    // follows a blank line. After moves a space is enough: 1. e4 e5 becomes 1. e4 e5 *. Whitespace
    // at the old end is dropped either way.
    const bool noMoves = body.empty() || body.back() == ']';
    return body + (noMoves ? "\n\n*" : " *");
}

// A puzzle's stored hint is drawn straight away. Otherwise the engine searches, and its answer
// arrives later through the dispatcher, where it is compared with the current game before it is
// drawn.
void UIInteractionsPlay::BtnHint_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    if (Chess::Chess::GetInstance().IsSearchingForAMove() || scene->processingMove ||
        GameData::GetState() == GameStates::ENDED)
        return;
    if (Chessboard* board = ScenePlay::GetActiveChessboard()) board->RemoveMoveArrows();

    if (GameData::GetGameType() == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) {
        if (std::optional<Move> stored = scene->GetPuzzleHint()) {
            DrawHintArrow(*stored);
            HideMainMenu();
            return;
        }
    }

    ChessRules& rules = GameData::GetChessRules();
    // The answer belongs to this exact position; the full-move number alone stays the same
    // across White's move.
    const std::string fen = rules.generate_fen();
    const std::string gameUUID = GameData::GetGameUUID().value_or("");
    PlayViews::ShowStatus(ChessUtils::GetLocalizedString("message.searchingForHint", "Searching for a move..."),
                          rt::Color::White(), "searching-hint", 0);
    rt::Handle<ScenePlay> self(scene);
    try {
        Chess::Chess::GetInstance().FindNextBestMove(
            rules, gameUUID, Game::SUGGEST_MOVE_SEARCH_LEVEL, false, true,
            [self, fen](std::optional<Move> bestMove, const std::string& uuid) {
                rt::Dispatcher::Enqueue([self, fen, bestMove, uuid] {
                    // A late answer is dropped unless the same scene, game and position are still
                    // current. The game id is needed besides the FEN, since two games can share a
                    // position, the starting one for instance.
                    if (!bestMove || !self || ScenePlay::GetInstance() != self.Get()) return;
                    if (uuid != GameData::GetGameUUID().value_or("")) return;
                    if (GameData::GetChessRules().generate_fen() != fen) return;
                    PlayViews::HideStatus("searching-hint");
                    DrawHintArrow(*bestMove);
                });
            });
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("hint search failed: ") + e.what());
    }
    HideMainMenu();
}

void UIInteractionsPlay::BtnRestartGame_OnClick() {
    if (!ScenePlay::GetInstance()) return;
    HideMainMenu();
    PlayViews::Ask(ChessUtils::GetLocalizedString("message.restartGame.confirm",
                                                  "Are you sure you want to restart the game?"),
                   {ChessUtils::GetLocalizedString("general.answers.no", std::nullopt),
                    ChessUtils::GetLocalizedString("general.answers.yes", std::nullopt)},
                   {[] { BtnMenu_OnClick(); },
                    [] {
                        // The question can stay open for a while, so the scene is looked up again
                        // instead of being captured.
                        ScenePlay* scene = ScenePlay::GetInstance();
                        if (!scene) return;
                        scene->DropTheCurtain([] { RestartAfterCurtain().Detach(); });
                    }});
}

void UIInteractionsPlay::BtnNext_OnClick() {
    if (!ScenePlay::GetInstance()) return;
    NextAsync().Detach();
}

void UIInteractionsPlay::BtnSaveGame_OnClick() {
    if (!ScenePlay::GetInstance()) return;
    SaveAsync().Detach();
}

void UIInteractionsPlay::BtnCopyPGN_OnClick() {
    if (!ScenePlay::GetInstance()) return;
    HideMainMenu();
    rt::Clipboard::SetText(UIInteractionsPlay::WithTerminationMarker(GameData::GetChessRules().pgn("\n", 0, true)));
    PlayViews::ShowMessage(
        ChessUtils::GetLocalizedString("message.copyPGN.done", "The game PGN has been copied to clipboard."));
}

void UIInteractionsPlay::BtnBoardSettings_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    HideMainMenu();
    if (BoardSettingsDialog* dialog = scene->CurrentBoardSettingsDialog()) dialog->Open();
}

// Gives us the other colour and puts the other side at the top. The rotation follows from how the
// board stands, not from our colour: black on top changes to white on top and back. Without a
// colour of our own nothing happens.
void UIInteractionsPlay::BtnFlipBoard_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    if (!ours) return;
    GameData::SetOurColor(*ours == PieceColors::WHITE ? PieceColors::BLACK : PieceColors::WHITE);
    Chessboard* board = ScenePlay::GetActiveChessboard();
    const bool blackUp = board && board->BlackPiecesAreUp();
    scene->RotateBoard(static_cast<int>(blackUp ? Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP
                                                : Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP));
    Analytics::LogEvent("btnFlipBoard", "clicked");
}
