// Reset and the start operations of the current game.
#include "core/GameData.h"

#include "chess/Chess.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData_Fields.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Loads the PGN into one rules engine unless a later Reset has begun; false when the engine
// refuses it. The check and the load hold the engine's lock together, so a newer load (which
// needs the lock) always lands last.
bool LoadPGNIfCurrent(ChessRules& rules, uint64_t generation, const std::string& pgn) {
    // Lock and release bracket both the generation check and the load, with no early return
    // between them. Each of the two engines has its own lock, so Reset calls this once per engine.
    rules.Lock();
    bool loaded = true;
    // A stale load is skipped but still reported as true, because it is not a refusal. The caller
    // learns of the newer reset from IsCurrent instead, and no misleading error is logged.
    if (GameData::fields().resetGeneration.load() == generation) loaded = rules.load_pgn(pgn);
    rules.ReleaseLock();
    return loaded;
}

// A level stored by an older version, or a bad caller, must not index past the level tables.
int ClampedLevel(int aiLevel) {
    // Levels count from 1 while the table counts from 0, so the highest valid level equals the
    // table size. A level of 0 is logged and becomes 1, which StartPVC then turns into index 0.
    const int levels = static_cast<int>(Chess::Chess::LEVEL_TO_RATING_MAPPING.size());
    if (aiLevel < 1 || aiLevel > levels)
        rt::Debug::LogError("GameData: computer level out of range: " + std::to_string(aiLevel));
    return std::clamp(aiLevel, 1, levels);
}

// A generation is the counter value that one Reset produced. It stops matching as soon as another
// Reset begins, so work resumed after a suspension can tell that the fields now belong to a
// different game.
bool IsCurrent(uint64_t generation) { return GameData::fields().resetGeneration.load() == generation; }

// Call this only after a successful ResetForStart, since Reset clears all three of these fields.
// Each call makes a fresh identifier with the "offline-" prefix.
void MarkStarted(GameTypes gameType) {
    GameData::Fields& f = GameData::fields();
    f.gameType = gameType;
    f.state = GameStates::IN_PROGRESS;
    f.gameUUID = "offline-" + ChessUtils::GenerateUUID();
}

// Besides logging, this stamps the start time, so every start must end with it. It comes last
// because it reads the state and the identifier; an analysed game may have no identifier, and then
// the text ends empty.
void LogStarted() {
    GameData::Fields& f = GameData::fields();
    f.gelvoTimeGameWasStartedMS = GameData::GetEngineTimeMS();
    rt::Debug::Log(std::string("Game started: ") + ToString(f.state) + " " + f.gameUUID.value_or(""));
}

// Resets to the FEN or PGN; true when it loaded and no newer reset has come since, so the start
// may go on.
rt::Task<bool> ResetForStart(std::optional<std::string> initialFEN, std::optional<std::string> initialPGN) {
    // Predicts the number that Reset's own increment will give. With the counter at 4, this is 5
    // and Reset raises the counter to 5; if another Reset arrives during the PGN load, the counter
    // reads 6 and the start is abandoned.
    const uint64_t generation = GameData::fields().resetGeneration.load() + 1;
    rt::Task<bool> reset = GameData::Reset(std::move(initialFEN), std::move(initialPGN));
    const bool loaded = co_await reset;
    // The check is repeated here because Reset's FEN path returns plain true without looking at
    // the generation.
    co_return loaded && IsCurrent(generation);
}

}  // namespace

// Clears the current game and loads the starting position into both rules engines. All field
// changes happen before the only suspension, so the old game is gone by the time a PGN load is
// awaited. A PGN takes precedence: if both are given, the FEN is only stored in its field.
rt::Task<bool> GameData::Reset(std::optional<std::string> initialFEN, std::optional<std::string> initialPGN) {
    Fields& f = fields();
    // The increment comes first, so a PGN load still pending from an earlier reset sees itself as
    // stale from here on.
    const uint64_t generation = ++f.resetGeneration;

    f.state = GameStates::NOT_STARTED;
    f.stateServer.reset();
    f.ourColor.reset();
    f.gameUUID.reset();
    f.gameCode1.reset();
    f.gameCode2.reset();
    f.whiteUser.reset();
    f.blackUser.reset();
    f.gamingServerDomain.reset();
    f.userAuthToken.reset();
    f.gameAnalysis.reset();
    f.usedOpenings.reset();
    f.spectators.clear();
    f.moveTimes.clear();
    f.shownChatMessageIds.clear();
    f.isSpectator = false;
    f.isNetworkGame = false;
    f.isPublicGame = false;
    f.chatEnabled = false;
    f.spectatorsAllowed = false;
    f.isChess960 = false;
    f.gameAnalysisInProgress = false;
    f.gameType = GameTypes::NONE;
    f.aiLevel = -1;
    f.initialWhiteTimerSeconds = 0;
    f.initialBlackTimerSeconds = 0;
    f.incrementTimerSeconds = 0;
    f.gelvoTimeGameWasStartedMS = 0;
    f.gelvoTimeOfLastMoveMS = 0;
    f.cntAllowedUndos = 0;
    f.secondsBeforeAutoResignWhite = -1;
    f.secondsBeforeAutoResignBlack = -1;
    f.initialFEN = initialFEN;
    f.initialPGN = initialPGN;

    if (initialPGN) {
        // Named, not temporaries of the await: this compiler mishandles those across a suspension.
        // A game the rules engine refuses would start from the wrong position: no start then.
        auto refused = std::make_shared<std::atomic<bool>>(false);
        // The lambda owns copies of the generation and the text and shares the flag, so it depends
        // on nothing in this coroutine's frame. The generation must be the captured one; reading
        // the counter on the worker would make every load look current.
        auto load = [generation, pgn = *initialPGN, refused] {
            if (!LoadPGNIfCurrent(fields().chessRules, generation, pgn)) refused->store(true);
            if (!LoadPGNIfCurrent(fields().chessRulesWholePGN, generation, pgn)) refused->store(true);
        };
        rt::Task<> loading = rt::RunOnWorker(std::move(load));
        // No field is written after this point, because a newer Reset may have filled them for
        // another game in the meantime.
        co_await loading;
        if (refused->load()) rt::Debug::LogError("GameData: the rules engine refused the game's PGN");
        // False covers two cases: a newer reset took over, or at least one engine refused the PGN.
        // In either case the start functions return without marking a game as started.
        co_return IsCurrent(generation) && !refused->load();
    }
    // Without a PGN both engines load directly, with no worker and no suspension. When no FEN was
    // given either, the empty optional is passed on.
    f.chessRules.load(initialFEN, false);
    f.chessRulesWholePGN.load(initialFEN, false);
    co_return true;
}

rt::Task<bool> GameData::StartPVC(PieceColors ourColor, int aiLevel, bool isChess960,
                                  std::optional<std::string> initialFEN, std::optional<std::string> initialPGN,
                                  float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                  int cntAllowedUndos) {
    rt::Task<bool> reset = ResetForStart(std::move(initialFEN), std::move(initialPGN));
    const bool current = co_await reset;
    // Writing any field after a false result could overwrite the game that a newer reset has set
    // up. The other start functions stop here for the same reason.
    if (!current) co_return false;
    Fields& f = fields();
    MarkStarted(GameTypes::PLAYER_VS_COMPUTER);
    // The clamped level serves the field, the rating lookup and the displayed name alike, so the
    // three cannot disagree.
    const int level = ClampedLevel(aiLevel);
    f.ourColor = ourColor;
    f.aiLevel = level;
    f.isChess960 = isChess960;
    f.initialWhiteTimerSeconds = initialWhiteTimerSeconds;
    f.initialBlackTimerSeconds = initialBlackTimerSeconds;
    f.cntAllowedUndos = cntAllowedUndos;

    // Level 3 reads index 2. The subtraction stays in range only because the level was clamped to
    // at least 1 above.
    const int rating = Chess::Chess::LEVEL_TO_RATING_MAPPING[level - 1];
    PlayerPtr computer = PlayerUserPublic::CreateOfflinePlayer(ChessUtils::GetLocalizedString(
        "general.user.aiLevel", "AI level {0} <b>({1})</b>", {level, rating}));
    PlayerPtr user = PlayerUserPublic::CreateOfflinePlayer(Zandrovia::User::GetCurrentUser()->GetDisplayName());
    // Exactly one side gets the local user and the other the computer: playing WHITE puts the user
    // in whiteUser, and BLACK swaps the two.
    f.whiteUser = ourColor == PieceColors::WHITE ? user : computer;
    f.blackUser = ourColor == PieceColors::WHITE ? computer : user;
    LogStarted();
    co_return true;
}

// Neither side is ours here, so ourColor and both user fields stay empty as Reset left them.
rt::Task<bool> GameData::StartCVC(int aiLevel, bool isChess960, std::optional<std::string> initialFEN,
                                  std::optional<std::string> initialPGN, float initialWhiteTimerSeconds,
                                  float initialBlackTimerSeconds) {
    rt::Task<bool> reset = ResetForStart(std::move(initialFEN), std::move(initialPGN));
    const bool current = co_await reset;
    if (!current) co_return false;
    Fields& f = fields();
    MarkStarted(GameTypes::COMPUTER_VS_COMPUTER);
    f.aiLevel = ClampedLevel(aiLevel);
    f.isChess960 = isChess960;
    f.initialWhiteTimerSeconds = initialWhiteTimerSeconds;
    f.initialBlackTimerSeconds = initialBlackTimerSeconds;
    LogStarted();
    co_return true;
}

rt::Task<bool> GameData::StartPVPSingleScreen(bool isChess960, std::optional<std::string> initialFEN,
                                              std::optional<std::string> initialPGN, float initialWhiteTimerSeconds,
                                              float initialBlackTimerSeconds, int incrementTimerSeconds) {
    rt::Task<bool> reset = ResetForStart(std::move(initialFEN), std::move(initialPGN));
    const bool current = co_await reset;
    if (!current) co_return false;
    Fields& f = fields();
    MarkStarted(GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN);
    f.isChess960 = isChess960;
    f.initialWhiteTimerSeconds = initialWhiteTimerSeconds;
    f.initialBlackTimerSeconds = initialBlackTimerSeconds;
    f.incrementTimerSeconds = incrementTimerSeconds;
    f.cntAllowedUndos = -1;
    LogStarted();
    co_return true;
}

// Clocks keep the zeros from Reset and the user fields stay empty. The puzzle level is stored as
// given, without the clamp, since it is not used here to index the rating table.
rt::Task<bool> GameData::StartPuzzle(PieceColors ourColor, int puzzleLevel, std::optional<std::string> initialFEN) {
    rt::Task<bool> reset = ResetForStart(std::move(initialFEN), std::nullopt);
    const bool current = co_await reset;
    if (!current) co_return false;
    Fields& f = fields();
    MarkStarted(GameTypes::PLAYER_VS_COMPUTER_PUZZLE);
    f.ourColor = ourColor;
    f.aiLevel = puzzleLevel;
    f.cntAllowedUndos = -1;
    LogStarted();
    co_return true;
}

rt::Task<bool> GameData::StartAnalyze(std::optional<PieceColors> ourColor, PlayerPtr whiteUser, PlayerPtr blackUser,
                                      std::optional<std::string> pgn, bool isPublicGame,
                                      std::optional<std::string> gameUUID, float initialWhiteTimerSeconds,
                                      float initialBlackTimerSeconds, int incrementTimerSeconds,
                                      std::vector<int32_t> moveTimes, std::optional<GAME_STATES_SERVER> stateServer) {
    // The PGN is copied into the reset rather than moved, because it is moved into the field
    // further down.
    rt::Task<bool> reset = ResetForStart(std::nullopt, pgn);
    const bool current = co_await reset;
    if (!current) co_return false;
    Fields& f = fields();
    // Type and state are set by hand instead of through MarkStarted, which would replace the
    // caller's identifier with a new offline one.
    f.gameType = GameTypes::ANALYZE;
    f.state = GameStates::IN_PROGRESS;
    f.gameUUID = std::move(gameUUID);
    f.ourColor = ourColor;
    f.initialPGN = std::move(pgn);
    f.whiteUser = std::move(whiteUser);
    f.blackUser = std::move(blackUser);
    f.isPublicGame = isPublicGame;
    f.isNetworkGame = false;
    f.initialWhiteTimerSeconds = initialWhiteTimerSeconds;
    f.initialBlackTimerSeconds = initialBlackTimerSeconds;
    f.incrementTimerSeconds = incrementTimerSeconds;
    f.moveTimes = std::move(moveTimes);
    f.stateServer = stateServer;
    LogStarted();
    co_return true;
}
