// The network game flow: joining a server game, adopting its documents, ending it as the server
// says, keeping the local moves in line with the server's, and the game's server actions.
#include <algorithm>

#include "chess/ChessRules.h"
#include "core/ApplicationStateObserver.h"
#include "core/ChessUtils_Scene.h"
#include "core/ChessUtils_Text.h"
#include "core/DialogService.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/GameData_Fields.h"
#include "core/GameData_NetworkAPI.h"
#include "core/IScenePlay.h"
#include "core/SceneHandler.h"
#include "net/APIv5.h"
#include "net/APIv6.h"
#include "net/APIv7.h"
#include "net/APIv7_WS.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/Runtime.h"

namespace {

using JoinCode = GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN;
using JoinResult = std::pair<JoinCode, std::optional<GameDataPublic>>;

std::string L(const std::string& key, const std::optional<std::string>& def = std::nullopt) {
    return ChessUtils::GetLocalizedString(key, def);
}

std::shared_ptr<Zandrovia::User> SignedInUser() {
    auto user = Zandrovia::User::GetCurrentUser();
    return user && user->IsLoggedIn() ? user : nullptr;
}

// Null stands for an empty seat: either no entry at all or an entry without a user id.
GameData::PlayerPtr PlayerFrom(const std::optional<IMultiplayerUserDataPublic>& seat) {
    if (!seat || !seat->userId) return nullptr;
    return Zandrovia::PlayerUserPublic::NewFromMultiplayerUserDataPublic(*seat);
}

bool IsSquare(const std::string& s, size_t at) {
    return s.size() >= at + 2 && s[at] >= 'a' && s[at] <= 'h' && s[at + 1] >= '1' && s[at + 1] <= '8';
}

// A ply as the server writes it: two squares and an optional promotion letter.
bool IsPlyText(const std::string& ply) {
    // "e2e4" and "e7e8q" pass; "e2-e4" fails because its third character is no file, and "O-O"
    // fails by its length. Callers run this check before they cut the text up with substr.
    if (ply.size() != 4 && ply.size() != 5) return false;
    if (!IsSquare(ply, 0) || !IsSquare(ply, 2)) return false;
    if (ply.size() == 5) {
        // tolower is undefined for a negative char, hence the cast. Both letter cases are
        // accepted.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ply[4])));
        return c == 'p' || c == 'n' || c == 'b' || c == 'r' || c == 'q';
    }
    return true;
}

std::optional<std::string> PromotionOf(const std::string& ply) {
    if (ply.size() == 5) return ply.substr(4, 1);
    return std::nullopt;
}

// Empty parts are kept, so an empty text gives one part and a doubled blank adds an empty one. A
// regular FEN with one doubled blank gives seven parts and fails the six-field test in
// ProcessGameState.
std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t blank = text.find(' ', start);
        parts.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return parts;
}

// Spells a local move in the server's form, squares first and promotion last, because
// SyncLocalMovesWithServer compares the two as text. at() throws for a key the table lacks, so the
// table needs an entry for a move without promotion too.
std::string LocalPlyText(const HistoryEntry& entry) {
    auto promotion = ChessRules::PieceTypes2String.at(entry.move.promotion);
    return entry.move.fromPretty.value_or("") + entry.move.toPretty.value_or("") + promotion;
}

std::string StateName(GAME_STATES_SERVER state) {
    const char* name = ToString(state);
    return name && *name ? std::string(name) : std::to_string(static_cast<int>(state));
}

// An analysis board does not count as a game here, so a rematch offer may still be shown over it.
// A running search for online games counts as busy even without a game; with no hook registered it
// reads as not searching.
bool IsBusyWithAnotherGame() {
    auto& f = GameData::fields();
    auto& hook = ApplicationStateObserver::Ui().isLookingForOnlineGames;
    bool searching = hook && hook();
    return (f.gameType != GameTypes::ANALYZE && (f.state == GameStates::AWAITING_JOIN || f.state == GameStates::IN_PROGRESS)) ||
           searching;
}

}  // namespace

// ---- joining --------------------------------------------------------------------------------

rt::Task<JoinResult> GameData::NetworkAPI::JoinGame(std::string gameUUIDOrGameCode) {
    // Asks the server for a place and, if that is granted, sets up the local game before the
    // result is returned. A failed request gives NETWORK_ERROR, an answer without a code UNKNOWN.
    auto response = co_await APIv7::JoinGame(gameUUIDOrGameCode);
    if (!response) {
        rt::Debug::LogError("join game error: ");
        co_return JoinResult{JoinCode::NETWORK_ERROR, std::nullopt};
    }
    const JoinCode code = response->code.value_or(JoinCode::UNKNOWN);
    const bool joined = response->success && response->gameData &&
                        (code == JoinCode::JOINED_AS_PLAYER || code == JoinCode::JOINED_AS_SPECTATOR);
    // The domain receives the per-game token: only a host or IP with an optional port is taken.
    if (joined && APIv7::IsValidGamingServerDomain(response->gamingServerDomain)) {
        co_await GameData::JoinNetworkGame(response->gameData, response->gamingServerDomain, response->userAuthToken);
    } else {
        rt::Debug::LogError(std::string("join game error: ") + ToString(code));
    }
    // The result is the server's answer. It does not tell whether JoinNetworkGame went through,
    // for example when a later Reset took over while the position was loading.
    co_return JoinResult{code, response->gameData};
}

// Resets the game, adopts the document, reconnects the socket and starts play if the server
// already has the game in progress. The parameters are taken by value because they must survive
// each co_await; a reference could dangle by then.
rt::Task<> GameData::JoinNetworkGame(std::optional<GameDataPublic> gameDataPublic, std::string gamingServerDomain,
                                     std::string userAuthToken) {
    if (!gameDataPublic) {
        rt::Debug::LogError("JoinNetworkGame: gameData null!?");
        co_return;
    }
    if (!SignedInUser()) {
        Analytics::LogEvent("FIX", "Apiv6:OnGameStarted: user is logged out!?");
        co_return;
    }
    const GameDataPublic doc = *gameDataPublic;
    // The rules engine would refuse a broken start and keep the last game on the board.
    std::optional<std::string> initialFen = doc.initialFen;
    // The trial load runs on a temporary engine, so the game's own engines are untouched until
    // Reset. An empty text and one that the engine refuses both become none, the standard start.
    if (initialFen->empty() || !ChessRules().load(*initialFen)) {
        rt::Debug::LogError("JoinNetworkGame: invalid initialFen, starting from the standard position");
        initialFen = std::nullopt;
    }
    const bool reset = co_await Reset(initialFen, std::nullopt);
    // False means that a later Reset owns the fields now. Writing on would mix this game's players
    // and token into the newer game.
    if (!reset) co_return;
    Fields& f = fields();
    // The identity is set after Reset, which clears the fields. From here on ProcessGameState
    // accepts documents with this UUID and drops those of the previous game.
    f.gameUUID = doc.gameUUID;
    f.gameCode1 = std::to_string(doc.gameCode1);
    f.gameCode2 = std::to_string(doc.gameCode2);
    f.gamingServerDomain = gamingServerDomain;
    f.userAuthToken = userAuthToken;
    f.whiteUser = doc.pushNotifications ? PlayerFrom(doc.pushNotifications->white) : nullptr;
    f.blackUser = doc.pushNotifications ? PlayerFrom(doc.pushNotifications->black) : nullptr;
    // Whatever else the server reports is held as AWAITING_JOIN, and the start below is then
    // skipped. ProcessGameState calls StartNetworkGame when a later document says in progress.
    f.state = doc.gameState.state == GAME_STATES_SERVER::IN_PROGRESS ? GameStates::IN_PROGRESS : GameStates::AWAITING_JOIN;
    if (Game::automationTestingType != AUTOMATION_TESTING_TYPE::NONE) {
        f.gameType = GameTypes::COMPUTER_VS_COMPUTER_NETWORK;
        f.aiLevel = RemoteConfig::Get_automationTestingNetworkAILevel();
    } else {
        f.gameType = GameTypes::PLAYER_VS_PLAYER_NETWORK;
    }
    f.isNetworkGame = true;
    f.isPublicGame = doc.isPublic;

    // The old connection is closed and the new one opened after the domain and token of this game
    // are stored.
    APIv7_WS::Disconnect();
    co_await APIv7_WS::Connect();

    // The game may have ended or been replaced while the socket was connecting, so state and UUID
    // are read afresh before the start time is taken and the play scene is loaded.
    if (fields().state == GameStates::IN_PROGRESS && fields().gameUUID == doc.gameUUID) {
        fields().gelvoTimeGameWasStartedMS = GetEngineTimeMS();
        StartNetworkGame(doc);
    }
}

// Fills in what JoinNetworkGame leaves open, such as our colour, the clocks and the options, and
// then queues the play scene. JoinNetworkGame calls it for a running game and ProcessGameState for
// one that was waiting; both have adopted the UUID before.
void GameData::StartNetworkGame(const GameDataPublic& doc) {
    auto user = SignedInUser();
    if (!user) return;
    if (!UserIsPartOfGame(doc)) {
        Analytics::LogEvent("FIX", "GameData:StartNetworkGame: user is not part of the game!?");
        return;
    }
    Fields& f = fields();
    // A document for a game that was not adopted is turned into a join. JoinGame resets the fields
    // and stores the UUID, and this method is then entered again with a matching one if the game
    // is in progress.
    if (doc.gameUUID != f.gameUUID.value_or("")) {
        rt::Debug::LogError("StartNetworkGame: trying to start a game without calling JoinNetworkGame - this will break! " +
                            f.gameUUID.value_or("") + ",  " + doc.gameUUID);
        NetworkAPI::JoinGame(doc.gameUUID).Detach();
        return;
    }
    // The seats are read again because the opponent may have sat down since JoinNetworkGame stored
    // them.
    f.whiteUser = doc.pushNotifications ? PlayerFrom(doc.pushNotifications->white) : nullptr;
    f.blackUser = doc.pushNotifications ? PlayerFrom(doc.pushNotifications->black) : nullptr;
    if (f.whiteUser && f.whiteUser->GetID() == user->GetID()) f.ourColor = PieceColors::WHITE;
    else if (f.blackUser && f.blackUser->GetID() == user->GetID()) f.ourColor = PieceColors::BLACK;
    // This needs ourColor to be none beforehand, as after a Reset. Neither branch above clears it,
    // and a colour left from earlier would make a spectator look like a player.
    f.isSpectator = !f.ourColor.has_value();
    f.chatEnabled = doc.chatEnabled;
    f.spectatorsAllowed = doc.allowSpectators;
    f.isChess960 = doc.IsChess960();
    f.initialFEN = doc.initialFen.empty() ? std::nullopt : std::optional<std::string>(doc.initialFen);
    f.initialWhiteTimerSeconds = doc.secondsRemaining ? doc.secondsRemaining->white : 0;
    f.initialBlackTimerSeconds = doc.secondsRemaining ? doc.secondsRemaining->black : 0;
    f.incrementTimerSeconds = doc.incrementTimerSeconds;
    APIv6::Disconnect();
    if (f.whiteUser) f.whiteUser->LoadRemotePhoto(false).Detach();
    if (f.blackUser) f.blackUser->LoadRemotePhoto(false).Detach();
    // The scene load is queued last, when the fields are complete. The photo loads above are
    // detached and do not hold it up.
    rt::Dispatcher::Enqueue([] { ChessUtils::LoadScenePlay(true); });
    rt::Debug::Log(std::string("Game started: ") + ToString(f.state) + " " + f.gameUUID.value_or(""));
}

// ---- documents --------------------------------------------------------------------------------

rt::Task<> GameData::ProcessGameState(GameDataPublic doc) {
    // Takes a server document into the current game: connection, clocks and spectators first, then
    // a possible end, then a possible start, and the moves last. This order lets the final
    // document still update move times and clocks, while an ended game returns before its board is
    // compared.
    Fields& f = fields();
    if (doc.gameUUID != f.gameUUID.value_or("")) {
        rt::Debug::LogError("Got a ProcessGameState() for another game! " + doc.gameUUID + " " + f.gameUUID.value_or("") +
                            " " + ToString(f.state));
        co_return;
    }
    if (doc.secondsBeforeDisconnect) {
        SetSecondsBeforeAutoResign(doc.secondsBeforeDisconnect->white, doc.secondsBeforeDisconnect->black);
        using P = Game::NetworkConnectionProblems;
        // A negative count means that the side is connected. With -1 for White and 20 for Black,
        // White's problem is cleared and Black's is reported.
        if (doc.secondsBeforeDisconnect->white < 0) Game::OnNetworkConnectionProblemsFixed(P::WHITE_LOST_CONNECTION);
        else Game::OnNetworkConnectionProblemsOccurred(P::WHITE_LOST_CONNECTION);
        if (doc.secondsBeforeDisconnect->black < 0) Game::OnNetworkConnectionProblemsFixed(P::BLACK_LOST_CONNECTION);
        else Game::OnNetworkConnectionProblemsOccurred(P::BLACK_LOST_CONNECTION);
    }
    f.spectatorsAllowed = doc.allowSpectators;
    SetMoveTimes(doc.gameState.moveTimes);
    f.stateServer = doc.gameState.state;
    for (const auto& spectator : doc.spectators) {
        if (!spectator.userId || GetSpectatorById(*spectator.userId)) continue;
        if (auto player = Zandrovia::PlayerUserPublic::NewFromMultiplayerUserDataPublic(spectator)) {
            SpectatorJoined(player);
            rt::Debug::Log("added a spectator");
        }
    }
    // The scene is told with each document that carries an open offer, so it may hear of the same
    // offer more than once.
    if (doc.latestDrawOffer && !doc.latestDrawOffer->accepted && doc.latestDrawOffer->offeredBy)
        if (IScenePlay* scene = SceneHandler::GetScenePlay())
            scene->OnDrawOffered(doc.gameUUID, doc.latestDrawOffer->offeredBy->userId, doc.latestDrawOffer->offeredBy->color,
                                 doc.latestDrawOffer->requestId);
    if (f.state == GameStates::IN_PROGRESS && doc.secondsRemaining)
        if (IScenePlay* scene = SceneHandler::GetScenePlay())
            scene->AdjustPlayerClocks(doc.gameUUID, doc.secondsRemaining->white, doc.secondsRemaining->black);

    const auto& moves = doc.gameState.moves;
    std::optional<std::string> lastMove;
    if (!moves.empty()) lastMove = moves.back();

    // True means that the document has ended the game and no move may be played after it. False
    // also covers a local game that is not in progress, so the invitation and start cases below
    // are still reached.
    if (ProcessGameEnded(doc)) co_return;

    if (doc.gameState.state == GAME_STATES_SERVER::INVITATION_DECLINED) {
        ChessUtils::PlayNotification();
        if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu()) menu->CloseShownHostGameDialog();
        DialogService::ShowMessage(L("gameInvite.declined", "The game invitation was declined."));
        co_return;
    }
    if (doc.gameState.state == GAME_STATES_SERVER::REMATCH_OFFER_DECLINED) {
        ChessUtils::PlayNotification();
        rt::Debug::LogError("fix!!!");
    }
    // A game that was joined while it still awaited its opponent gets its colour, clocks and play
    // scene here, since JoinNetworkGame starts just those games that are already in progress.
    if (f.state != GameStates::IN_PROGRESS && doc.gameState.state == GAME_STATES_SERVER::IN_PROGRESS) {
        rt::Debug::Log(std::string("joining from GameData.updateState: ") + ToString(f.state) + " " + f.gameUUID.value_or(""));
        StartNetworkGame(doc);
    }
    IScenePlay* scene = SceneHandler::GetScenePlay();
    ChessRules& rules = f.chessRules;
    // This comparison by FEN is for spectators. A player's board may rightly be one move ahead of
    // the document, so players go straight to the move lists in SyncLocalMovesWithServer.
    if (lastMove && f.isSpectator && !doc.gameState.fen.empty() && scene && doc.gameState.fen != rules.generate_fen()) {
        auto fields6 = SplitBlanks(doc.gameState.fen);
        bool oneAhead = false;
        // A FEN without its six fields, or a ply that is no move text, is simply a difference.
        if (fields6.size() == 6 && IsPlyText(*lastMove)) {
            char* end = nullptr;
            long serverMove = std::strtol(fields6[5].c_str(), &end, 10);
            // strtol stops at the first character that is no digit, so "12x" leaves end on the x
            // and is refused. An empty field would pass that test, hence the separate check.
            if (end && *end == '\0' && !fields6[5].empty()) {
                long localMove = rules.getMoveNumber();
                bool localBlackToMove = SplitBlanks(rules.generate_fen()).size() > 1 && SplitBlanks(rules.generate_fen())[1] == "b";
                // A FEN's move number grows after Black's move. From local move 12 with White to
                // move, one ply leaves the server at 12. From 12 with Black to move, one ply gives
                // 13 with White to move, which is the second case.
                oneAhead = serverMove == localMove || (serverMove == localMove + 1 && fields6[1] == "w" && localBlackToMove);
            }
        }
        if (oneAhead) {
            // Awaited so that the move is on the board before the sync below compares the lists;
            // otherwise the sync could find the server one ply ahead and play the same move again.
            co_await scene->OnOpponentMoved(lastMove->substr(0, 2), lastMove->substr(2, 2), PromotionOf(*lastMove), 0, 0,
                                            doc.gameUUID);
        } else {
            scene->RecreateBoardFromGameData(doc);
        }
    }
    co_await SyncLocalMovesWithServer(doc);
}

// Acts when the server reports something other than in progress for a game that is in progress
// locally, and returns true when ProcessGameState must stop. A finished game is passed to the
// scene without changing the local state here; AWAITING_JOIN is the one case that writes it.
bool GameData::ProcessGameEnded(const GameDataPublic& doc) {
    Fields& f = fields();
    if (doc.gameUUID != f.gameUUID.value_or("")) {
        Analytics::LogEvent("FIX", "ProcessGameEnded: uuids mistatch!? " + f.gameUUID.value_or("") + " !== " + doc.gameUUID);
        return false;
    }
    const GAME_STATES_SERVER state = doc.gameState.state;
    if (f.state != GameStates::IN_PROGRESS || state == GAME_STATES_SERVER::IN_PROGRESS) return false;
    if (auto user = SignedInUser(); user && !f.isSpectator) user->RefreshProfileDataFromServer().Detach();
    IScenePlay* scene = SceneHandler::GetScenePlay();
    const int number = static_cast<int>(state);
    switch (state) {
        case GAME_STATES_SERVER::AWAITING_JOIN:
            f.state = GameStates::AWAITING_JOIN;
            DialogService::SnackbarShow(L("message.waitingOpponentJoin", "Waiting for opponent to join..."));
            return false;
        case GAME_STATES_SERVER::BROKEN:
            if (scene) scene->OnNetworkGameConnectionLost();
            Analytics::LogEvent("OnNetworkGameConnectionLost: the other player marked the game as broken");
            return true;
        case GAME_STATES_SERVER::REMATCH_OFFER_DECLINED:
            if (scene) scene->OnNetworkGameConnectionLost();
            return true;
        case GAME_STATES_SERVER::WHITE_TIMEOUT:
        case GAME_STATES_SERVER::BLACK_TIMEOUT:
            // The colour handed over is the side whose time ran out, not the winner.
            if (scene)
                scene->OnGameOver(true, state == GAME_STATES_SERVER::WHITE_TIMEOUT ? PieceColors::WHITE : PieceColors::BLACK, doc);
            return true;
        default: break;
    }
    // The remaining end states are told by number: 5 to 9, 13, 14 and 20 to 29. The scene gets no
    // colour for them and has the document to work from. A state outside these ranges, say 15, is
    // logged as unsupported and processing goes on.
    const bool ended = (number >= 5 && number <= 9) || number == 13 || number == 14 || (number >= 20 && number <= 29);
    if (ended) {
        if (scene) scene->OnGameOver(false, std::nullopt, doc);
        return true;
    }
    Analytics::LogEvent("FIX", "update-game-state: state changed to an unsupported value! Game will probably break." +
                                   StateName(state) + " - " + f.gameUUID.value_or(""));
    return false;
}

// Compares the two move lists as text and repairs a difference of one ply at the end: a surplus
// local ply is sent, a missing one is played. A longer gap or a mismatch in the shared part
// rebuilds the board from the document. The scene is fetched here again because an earlier wait
// may have outlived it.
rt::Task<> GameData::SyncLocalMovesWithServer(GameDataPublic doc) {
    Fields& f = fields();
    IScenePlay* scene = SceneHandler::GetScenePlay();
    if (!scene || f.state != GameStates::IN_PROGRESS || doc.gameUUID != f.gameUUID.value_or("")) co_return;
    ChessRules& rules = f.chessRules;
    const std::vector<HistoryEntry> history = rules.getHistory();
    const std::vector<std::string>& server = doc.gameState.moves;
    std::vector<std::string> local;
    local.reserve(history.size());
    for (const auto& entry : history) local.push_back(LocalPlyText(entry));

    auto rebuild = [&] {
        rt::Debug::LogError("board seems broken, recreating moves... 2");
        scene->RecreateBoardFromGameData(doc);
    };
    // n must not exceed the shorter list, as both are indexed without a check. A server entry that
    // is no move text counts as a mismatch, so the board is rebuilt.
    auto sameUpTo = [&](size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!IsPlyText(server[i]) || local[i] != server[i]) return false;
        return true;
    };
    const size_t nl = local.size(), ns = server.size();
    const size_t diff = nl > ns ? nl - ns : ns - nl;
    // With 7 local plies and 5 on the server, sending or playing a single ply could not close the
    // gap.
    if (diff >= 2) co_return rebuild();
    if (diff == 0) {
        if (!sameUpTo(nl)) rebuild();
        co_return;
    }
    if (!sameUpTo(std::min(nl, ns))) co_return rebuild();
    if (nl > ns) {
        rt::Debug::LogError("last local move is still not synced, sending from here...");
        // With 5 local plies and 4 on the server, the fifth is sent again.
        // SendMoveToServerIfNeeded drops it when it is not our own move or when we are a
        // spectator.
        NetworkAPI::SendMoveToServerIfNeeded(doc.gameUUID, history.back(), rules.game_over());
        co_return;
    }
    const std::string& last = server.back();
    // sameUpTo has checked the shared plies but not this extra one, so it is tested before substr
    // cuts it up.
    if (!IsPlyText(last)) co_return rebuild();
    rt::Debug::Log("adding a move from GameData:SyncLocalMovesWithServer: " + last.substr(0, 2) + last.substr(2, 2));
    co_await scene->OnOpponentMoved(last.substr(0, 2), last.substr(2, 2), PromotionOf(last),
                                    doc.secondsRemaining ? doc.secondsRemaining->white : 0,
                                    doc.secondsRemaining ? doc.secondsRemaining->black : 0, doc.gameUUID);
}

// ---- actions --------------------------------------------------------------------------------

void GameData::NetworkAPI::UpdateGameState() {
    // The game fields belong to the main thread, so a call from another thread is refused and not
    // passed on. The work is detached, and the caller does not learn its outcome.
    if (!rt::Runtime::IsMainThread()) {
        rt::Debug::LogError("UpdateGameState() can only be called from the main thread.");
        return;
    }
    UpdateGameStateAsync().Detach();
}

rt::Task<> GameData::NetworkAPI::UpdateGameStateAsync() {
    // Stamped before the checks and the request, so it marks the last attempt and not the last
    // answer.
    SetTimeGameStateWasLastUpdated(static_cast<float>(rt::Runtime::FixedTime()));
    Fields& f = fields();
    if (!f.isNetworkGame || f.state == GameStates::NOT_STARTED || f.state == GameStates::ENDED || !f.gameUUID) co_return;
    // Copied because the field may change during the request. If another game has taken over by
    // then, ProcessGameState sees the foreign UUID and drops the reply.
    const std::string uuid = *f.gameUUID;
    std::optional<APIv7::ApiResponse_GetGameState> response;
    if (UsesRemoteGamingAPI()) response = co_await APIv7::GetGameState(uuid);
    else response = co_await APIv5::GetGameState(uuid);
    if (!response) {
        rt::Debug::LogError("UpdateGameState: returned null!?");
        co_return;
    }
    // The two failures are treated differently: no reply at all is just logged, while a reply
    // without success tells the scene that the connection is lost.
    if (!response->success) {
        if (IScenePlay* scene = SceneHandler::GetScenePlay()) scene->OnNetworkGameConnectionLost();
        co_return;
    }
    co_await ProcessGameState(static_cast<const GameDataPublic&>(*response));
}

// May be called with a move of either side, since it lets through just those of our own colour in
// a network game. The post is detached; if it gets lost, SyncLocalMovesWithServer later finds the
// local list one ply ahead and sends the move again.
void GameData::NetworkAPI::SendMoveToServerIfNeeded(const std::string& gameUUID, const HistoryEntry& entry,
                                                     bool isGameOver) {
    Fields& f = fields();
    if (!f.isNetworkGame || f.isSpectator || !f.ourColor) return;
    const bool ours = (entry.move.color == ChessRules::BLACK && *f.ourColor == PieceColors::BLACK) ||
                      (entry.move.color == ChessRules::WHITE && *f.ourColor == PieceColors::WHITE);
    if (!ours) return;
    APIv7_WS::PostMoveNotification(gameUUID, entry.move.fromPretty.value_or(""), entry.move.toPretty.value_or(""),
                                   ChessRules::PieceTypes2String.at(entry.move.promotion),
                                   entry.fenBeforeTheMove.value_or(""), entry.fenAfterTheMove.value_or(""), isGameOver)
        .Detach();
}

rt::Task<bool> GameData::NetworkAPI::LeaveGame() {
    const std::string uuid = fields().gameUUID.value_or("");
    bool left = false;
    if (UsesRemoteGamingAPI()) left = co_await APIv7::LeaveGame(uuid);
    else left = co_await APIv5::LeaveGame(uuid);
    co_return left;
}

rt::Task<GameData::NetworkAPI::DrawCode> GameData::NetworkAPI::OfferDraw() {
    const std::string uuid = fields().gameUUID.value_or("");
    APIv7::OFFER_DRAW_RESPONSE_CODES code;
    if (UsesRemoteGamingAPI()) code = co_await APIv7::OfferDraw(uuid, 3);
    else code = co_await APIv5::OfferDraw(uuid, 3);
    // The number is carried over unchanged, so DrawCode must use the same numbers as the response
    // codes of the draw request.
    co_return static_cast<DrawCode>(code);
}

rt::Task<GameData::NetworkAPI::DrawCode> GameData::NetworkAPI::ReplyDraw(bool accepted) {
    const std::string uuid = fields().gameUUID.value_or("");
    APIv7::REPLY_DRAW_RESPONSE_CODES code;
    if (UsesRemoteGamingAPI()) code = co_await APIv7::ReplyDraw(uuid, accepted, 3);
    else code = co_await APIv5::ReplyDraw(uuid, accepted, 3);
    co_return static_cast<DrawCode>(code);
}

rt::Task<> GameData::NetworkAPI::AcceptRematch(std::string parentGameUUID) {
    auto reply = co_await APIv5::RematchOfferAccept(parentGameUUID);
    // Code 0 together with a UUID is the one answer that leads on to the new game; otherwise the
    // method ends without a message.
    if (reply && reply->code && static_cast<int>(*reply->code) == 0 && !reply->rematchGameUUID.empty())
        co_await JoinGame(reply->rematchGameUUID);
}

void GameData::OnRematchOfferReceived(const std::string& parentGameUUID, int offeredByUserId,
                                      const std::string& offeredByColor, int targetUserId,
                                      const std::optional<std::string>& requestId) {
    if (!requestId) return;
    auto& processed = Game::processedRequestIds;
    if (std::find(processed.begin(), processed.end(), *requestId) != processed.end()) return;
    // Noted before the work is queued, so a repeat that arrives while the first offer still waits
    // in the queue is dropped too.
    processed.push_back(*requestId);
    // The copying capture is needed because the parameters are references that may be gone when
    // the queued action runs.
    rt::Dispatcher::Enqueue([=] {
        auto user = Zandrovia::User::GetCurrentUser();
        const int ourId = user ? user->GetID() : 0;
        if (targetUserId == ourId) {
            // Checked when the offer is about to be shown and not when it arrived. The reason
            // "ANOTHER_GAME" is the one that OnRematchOfferReplyReceived turns into the text that
            // the opponent is no longer available.
            if (IsBusyWithAnotherGame()) {
                APIv5::RematchOfferDecline(parentGameUUID, "ANOTHER_GAME").Detach();
                return;
            }
            ChessUtils::PlayNotification();
            DialogService::ShowMessage(L("rematch.youGotOffer", "Your opponent offers you a rematch."),
                                       {L("general.answers.accept"), L("general.answers.decline")},
                                       {[parentGameUUID] { NetworkAPI::AcceptRematch(parentGameUUID).Detach(); },
                                        [parentGameUUID] {
                                            APIv5::RematchOfferDecline(parentGameUUID, "USER_DECISION").Detach();
                                        }});
        } else if (offeredByUserId == ourId) {
            // Our own offer.
        } else {
            DialogService::SnackbarShow(offeredByColor == "white"
                                            ? L("rematch.offeredBy.white", "A rematch was offered by white.")
                                            : L("rematch.offeredBy.black", "A rematch was offered by black."));
        }
    });
}

void GameData::OnRematchOfferReplyReceived(const std::string& parentGameUUID, const std::string& rematchGameUUID,
                                           bool accepted, const std::string& declineReason, int repliedByUserId,
                                           const std::string& repliedBColor, int targetUserId) {
    rt::Dispatcher::Enqueue([=] {
        IScenePlay* scene = SceneHandler::GetScenePlay();
        auto user = Zandrovia::User::GetCurrentUser();
        const int ourId = user ? user->GetID() : 0;
        // Replies to another parent game, our own reply and replies without a play scene are
        // ignored. The check runs inside the queued action, so it sees the game that is current at
        // that moment.
        if (!scene || parentGameUUID != fields().gameUUID.value_or("") || repliedByUserId == ourId) return;
        scene->SetWaitingForRematchParentGameUUID(std::nullopt);
        EndGame();
        DialogService::SnackbarHide();
        // The player whose offer was answered joins the rematch or reads why it failed. Everybody
        // else falls through to the part below and is asked whether to watch, or sees who
        // declined.
        if (targetUserId == ourId) {
            if (accepted) {
                DialogService::SnackbarShow(L("rematch.offer.opponentAccepted", "Accepted..."), rt::Color::White());
                rt::Launch([parentGameUUID, rematchGameUUID]() -> rt::Task<> {
                    auto [code, doc] = co_await NetworkAPI::JoinGame(rematchGameUUID);
                    // The offering player needs a seat in the new game. With another result, such
                    // as a network error, the rematch is declined as "BROKEN".
                    if (code != JoinCode::JOINED_AS_PLAYER) APIv5::RematchOfferDecline(parentGameUUID, "BROKEN").Detach();
                }).Detach();
            } else if (declineReason == "ANOTHER_GAME") {
                DialogService::ShowMessage(L("rematch.error.ANOTHER_GAME", "Your opponent is no longer available."));
            } else {
                DialogService::ShowMessage(L("rematch.error.declined", "Your opponent declined the rematch."));
            }
            return;
        }
        if (accepted) {
            DialogService::ShowMessage(
                L("rematch.question.wantToJoin", "A rematch has started, do you want to join it?"),
                {L("general.answers.yes"), L("general.answers.no")},
                {[rematchGameUUID] {
                     rt::Launch([rematchGameUUID]() -> rt::Task<> {
                         auto [code, doc] = co_await NetworkAPI::JoinGame(rematchGameUUID);
                         // Somebody who watched the first game expects a spectator's place, so
                         // another code is shown as an error.
                         if (code != JoinCode::JOINED_AS_SPECTATOR) DialogService::ShowMessage(L("general.errors.unknown"));
                     }).Detach();
                 },
                 [] {}});
        } else {
            DialogService::SnackbarShow(repliedBColor == "white"
                                            ? L("rematch.offerDeclinedBy.white", "A rematch offer was declined by white.")
                                            : L("rematch.offerDeclinedBy.black", "A rematch offer was declined by black."),
                                        std::nullopt, std::nullopt, 5000);
        }
    });
}
