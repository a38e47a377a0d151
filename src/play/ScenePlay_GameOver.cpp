// The end of a game: clocks stopped, marks cleared, and one result box with the follow-up
// buttons about 700 ms later. Outside the analysis view a game ends once.
#include "play/ScenePlay.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameTimer.h"
#include "core/Settings.h"
#include "core/Puzzles.h"
#include "net/APIv5.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Async.h"
#include "runtime/Runtime.h"

#include <cmath>

namespace {

std::string Text(const char* key, const char* english) { return ChessUtils::GetLocalizedString(key, english); }
std::string KeyOnly(const char* key) { return ChessUtils::GetLocalizedString(key, std::nullopt); }

// An empty state matches nothing, so in a game without a server state the resignation branches are
// passed over and the board decides.
bool IsOneOf(std::optional<GAME_STATES_SERVER> s, std::initializer_list<GAME_STATES_SERVER> values) {
    if (!s) return false;
    for (GAME_STATES_SERVER v : values)
        if (*s == v) return true;
    return false;
}

}  // namespace

void ScenePlay::OnTimeIsUp(PieceColors whoseTimeIsUp) {
    ScenePlay* scene = GetInstance();
    if (!scene) return;
    if (GameData::IsNetworkGame()) {
        // The server decides; its state update brings the end (network flow).
        return;
    }
    scene->OnGameOver(true, whoseTimeIsUp, std::nullopt);
}

bool ScenePlay::ButtonNextShouldBeShown() {
    if (GameData::GetState() != GameStates::ENDED) return false;
    const GameTypes type = GameData::GetGameType();
    if (type == GameTypes::PLAYER_VS_COMPUTER_PUZZLE) return true;
    // The turn stands for the result here: after our mating move the computer is to move and Next
    // is offered, while after its mate it is our turn and Next is missing. At the highest level
    // there is no next one to offer.
    return type == GameTypes::PLAYER_VS_COMPUTER && GameData::GetAILevel() < Game::MAX_PVC_LEVEL && !IsOurTurn();
}

// The order of the keys is the order of the buttons. OnGameOverAsync turns each key into a title
// and an action and treats one it doesn't know as Quit, so a new key needs its own branch there.
// Quit is always added, so the list is never empty.
std::vector<std::string> ScenePlay::GetGameOverButtonKeys() {
    std::vector<std::string> keys;
    if (ButtonNextShouldBeShown()) keys.push_back("message.gameOver.btnNext");
    const std::optional<GAME_STATES_SERVER> server = GameData::GetStateServer();
    // A rematch needs two players whose apps both support it, a game that is not Chess960 and an
    // end other than an automatic resignation; spectators never get the button.
    if (GameData::IsNetworkGame() && !GameData::IsSpectator() && GameData::AppSupportsRematches(GameData::GetWhiteUser()) &&
        GameData::AppSupportsRematches(GameData::GetBlackUser()) && !GameData::IsChess960() &&
        !IsOneOf(server, {GAME_STATES_SERVER::WHITE_AUTO_RESIGN, GAME_STATES_SERVER::BLACK_AUTO_RESIGN}))
        keys.push_back("message.gameOver.btnRematch");
    const GameTypes type = GameData::GetGameType();
    // Among other conditions, Analyze needs four entries in the history: after three the button is
    // missing.
    if (type != GameTypes::ANALYZE && type != GameTypes::PLAYER_VS_COMPUTER_PUZZLE &&
        Game::automationTestingType == AUTOMATION_TESTING_TYPE::NONE &&
        GameData::GetChessRules().getHistory().size() >= 4)
        keys.push_back("message.gameOver.btnAnalyze");
    keys.push_back("message.gameOver.btnQuit");
    return keys;
}

// The first matching branch wins: a clock that ran out, then a resignation or departure in the
// server's state, then checkmate on the board, then the draws. A threefold repetition, for
// example, is accepted from the server's state or from the local rules, whichever reports it. The
// rating line is added to the text chosen.
std::string ScenePlay::GetGameOverText(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                                       const std::optional<GameDataPublic>& gameDataServer) {
    using S = GAME_STATES_SERVER;
    const std::optional<PieceColors> ours = GameData::GetOurColor();
    const std::optional<S> server = GameData::GetStateServer();
    ChessRules& rules = GameData::GetChessRules();
    std::string text;
    // Without a colour of our own the text names the winner: BLACK out of time gives whiteWins,
    // anything else blackWins. The next two branches may read ours without a check, because this
    // one has taken the empty case.
    if (timeIsUp && !ours) {
        text = KeyOnly(whoseTimeIsUp == PieceColors::BLACK ? "message.gameOver.timeout.whiteWins"
                                                           : "message.gameOver.timeout.blackWins");
    } else if (timeIsUp && whoseTimeIsUp == ours) {
        text = KeyOnly(*ours == PieceColors::WHITE ? "message.gameOver.youTimeoutBlackWins"
                                                   : "message.gameOver.youTimeoutWhiteWins");
    } else if (timeIsUp) {
        text = KeyOnly(*ours == PieceColors::WHITE ? "message.gameOver.blackTimeoutYouWin"
                                                   : "message.gameOver.whiteTimeoutYouWin");
    } else if (IsOneOf(server, {S::BLACK_AUTO_RESIGN, S::WHITE_AUTO_RESIGN}) && ours && !GameData::IsSpectator()) {
        // The opponent resigned if the colour in the state is not ours: BLACK_AUTO_RESIGN with
        // ours WHITE gives the opponent's text, with ours BLACK our own.
        const bool opponent = (*server == S::BLACK_AUTO_RESIGN && *ours == PieceColors::WHITE) ||
                              (*server == S::WHITE_AUTO_RESIGN && *ours == PieceColors::BLACK);
        text = opponent ? Text("message.gameOver.opponentResigned", "Your opponent resigned.")
                        : Text("message.gameOver.youAutoResigned",
                               "You have been automatically resigned due to losing connection.");
    } else if (IsOneOf(server, {S::BLACK_AUTO_RESIGN, S::WHITE_AUTO_RESIGN})) {
        text = *server == S::WHITE_AUTO_RESIGN ? Text("message.gameOver.whiteResigned", "White resigned.")
                                               : Text("message.gameOver.blackResigned", "Black resigned.");
    } else if (IsOneOf(server, {S::PLAYER_LEFT, S::BLACK_RESIGN, S::WHITE_RESIGN}) && GameData::IsSpectator()) {
        if (*server == S::PLAYER_LEFT)
            text = "One of the players left the game.";
        else
            text = KeyOnly(*server == S::WHITE_RESIGN ? "message.gameOver.whiteResigned" : "message.gameOver.blackResigned");
    } else if (IsOneOf(server, {S::PLAYER_LEFT, S::BLACK_RESIGN, S::WHITE_RESIGN})) {
        const bool opponent = (*server == S::WHITE_RESIGN && ours == PieceColors::BLACK) ||
                              (*server == S::BLACK_RESIGN && ours == PieceColors::WHITE);
        text = opponent ? Text("message.gameOver.opponentResigned", "Your opponent resigned.")
                        : Text("message.gameOver.youResigned", "You resigned.");
    } else if (rules.in_checkmate()) {
        // In checkmate the side to move has lost. With black to move and ours WHITE, ourTurn is
        // false and the text is our win; without a colour of our own, the winner is named instead.
        const bool ourTurn = ours && rules.isWhiteTurn() == (*ours == PieceColors::WHITE);
        // A puzzle is marked solved while the text is built, so calling this method has an effect
        // beyond its return value.
        if (GameData::GetGameType() == GameTypes::PLAYER_VS_COMPUTER_PUZZLE && !ourTurn) Puzzles::MarkCurrentPuzzleSolved();
        if (!ours || ourTurn)
            text = KeyOnly(rules.isWhiteTurn() ? "message.gameOver.checkmate.blackWins"
                                               : "message.gameOver.checkmate.whiteWins");
        else
            text = Text("message.gameOver.checkmate.youWin", "Checkmate, you win!");
    } else if (server == S::DRAW_THREEFOLD_REPETITION || rules.in_threefold_repetition()) {
        text = Text("message.gameOver.draw.threefold", "The game ended in a draw due to a threefold repetition.");
    } else if (server == S::DRAW_STALEMATE || rules.in_stalemate()) {
        text = Text("message.gameOver.draw.stalemate", "The game ended in a draw due to a stalemate.");
    } else if (server == S::DRAW_INSUFFICIENT_MATERIAL || rules.insufficient_material()) {
        text = Text("message.gameOver.draw.insufficient", "The game ended in a draw due to insufficient material.");
    } else if (server == S::DRAW_50_MOVE || rules.is_draw_50_move()) {
        text = Text("message.gameOver.draw.50move", "The game ended in a draw\n(50 moves without a capture or moved pawns).");
    } else if (server == S::DRAW_TIMEOUT_INSUFFICIENT_MATERIAL) {
        text = Text("message.gameOver.draw.timeoutVSinsufficient",
                    "The game ended in a draw\n(timeout vs insufficient material).");
    } else {
        // An agreed draw is an expected way to get here; another state is logged and still reads
        // as a plain draw, so the box is not left without a text.
        if (!IsOneOf(server, {S::DRAW_OFFERED_BY_WHITE, S::DRAW_OFFERED_BY_BLACK}))
            Analytics::LogEvent("FIX", std::string("BUG: draw ") + (server ? ToString(*server) : ""));
        text = Text("message.gameOver.draw.unknown", "The game ended in a draw.");
    }
    return text + GetRatingLine(gameDataServer);
}

// Empty unless a signed-in player has finished a public game and the server's data is at hand. The
// sign is part of the text: 12 reads +12 in green, -8 reads -8 in red, 0 reads +0 in grey, and an
// unknown change is a lone plus in grey.
std::string ScenePlay::GetRatingLine(const std::optional<GameDataPublic>& gameDataServer) {
    const std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    if (!GameData::IsPublicGame() || !user || !user->IsLoggedIn() || GameData::IsSpectator() ||
        GameData::GetGameType() == GameTypes::ANALYZE || !gameDataServer)
        return "";
    std::optional<int32_t> change;
    if (gameDataServer->endGameRatingChanges)
        change = GameData::GetOurColor() == PieceColors::WHITE ? gameDataServer->endGameRatingChanges->white
                                                                : gameDataServer->endGameRatingChanges->black;
    std::string value;
    if (change && *change > 0)
        value = "<b><color=#338833>+" + std::to_string(*change) + "</color></b>";
    else if (change && *change < 0)
        value = "<b><color=#883333>" + std::to_string(*change) + "</color></b>";
    else
        value = "<b><color=#888888>+" + (change ? std::to_string(*change) : std::string()) + "</color></b>";
    return "\n\n<color=#888888>" + Text("message.gameOver.ratingChange.title", "rating:") + "</color> " + value;
}

void ScenePlay::OnGameOver(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                           std::optional<GameDataPublic> gameDataServer) {
    OnGameOverAsync(timeIsUp, whoseTimeIsUp, std::move(gameDataServer)).Detach();
}

rt::Task<> ScenePlay::OnGameOverAsync(bool timeIsUp, std::optional<PieceColors> whoseTimeIsUp,
                                      std::optional<GameDataPublic> gameDataServer) {
    rt::Handle<ScenePlay> self(this);
    if (GetInstance() != this) co_return;
    const GameTypes gameType = GameData::GetGameType();
    // A second end of the same game (an animation or a reply finishing after a time-up) shows nothing.
    if (gameType != GameTypes::ANALYZE) {
        // The flag is set before the first wait, so a second call during the delay already finds
        // it. The analysis view passes this by, and further down its game is not ended and its
        // clocks are not stopped.
        if (gameOverHandled) co_return;
        gameOverHandled = true;
    }
    // Remembered now and compared after the delay: if another game has started by then, it gets no
    // box from this one.
    const uint64_t generation = startGeneration;
    const double started = rt::Runtime::Time();
    gameStarted = false;
    if (gameType != GameTypes::ANALYZE) {
        GameData::EndGame();
        GameTimer::Stop();
    }
    if (Chessboard* board = GetActiveChessboard()) {
        board->RemovePremove();
        board->RemovePossibleMoveMarkers();
    }
    UnmarkSelectedPiece();
    // A promotion still waiting for its piece is given up with the game.
    for (auto& selector : {portrait_promotionSelectorDialog, landscape_promotionSelectorDialog})
        if (selector && selector->isShown) selector->Hide().Detach();
    PlayViews::ShowSideMenuEntry("btnOfferDraw", false);

    // The 700 ms count from the start of the clean-up: if that took 120 ms, 580 remain, and if it
    // took longer than 700 there is no further wait.
    const double elapsedMs = std::nearbyint((rt::Runtime::Time() - started) * 1000.0);
    co_await rt::Delay(std::max(0, 700 - static_cast<int>(elapsedMs)));
    if (!StillCurrent(self, generation)) co_return;

    std::vector<std::string> titles;
    std::vector<ChessUtils::Callback> actions;
    // Buttons and text are made after the delay, so they use the game data as it is then. Titles
    // and actions are filled in pairs, and an entry added to one list needs its partner in the
    // other.
    for (const std::string& key : self->GetGameOverButtonKeys()) {
        if (key == "message.gameOver.btnNext") {
            titles.push_back(ChessUtils::GetLocalizedString(key, "NEXT"));
            // Runs on a later press, when the scene may be gone, hence the new look-up.
            actions.push_back([] {
                if (GetInstance()) UIInteractionsPlay::BtnNext_OnClick();
            });
        } else if (key == "message.gameOver.btnRematch") {
            titles.push_back(ChessUtils::GetLocalizedString(key, "REMATCH"));
            actions.push_back([] {
                if (GetInstance()) OfferRematch().Detach();
            });
        } else if (key == "message.gameOver.btnAnalyze") {
            titles.push_back(ChessUtils::GetLocalizedString(key, "ANALYZE"));
            actions.push_back([] { AnalyseFinishedGame().Detach(); });
        } else {
            titles.push_back(ChessUtils::GetLocalizedString(key, "QUIT"));
            actions.push_back([] {
                if (GetInstance()) UIInteractionsPlay::BtnQuitGame_OnClick();
            });
        }
    }
    PlayViews::ShowGameOverBox(GetGameOverText(timeIsUp, whoseTimeIsUp, gameDataServer), titles, actions);
}

// The parent UUID is copied before the request, since the current game may be another by the time
// the answer comes. If no scene is left by then, the answer is dropped without a message.
rt::Task<> ScenePlay::OfferRematch() {
    const std::string parent = GameData::GetGameUUID().value_or("");
    const int32_t code = co_await Online().offerRematch(parent);
    ScenePlay* scene = GetInstance();
    if (!scene) co_return;
    using Code = APIv5::RESPONSE_CODE_REMATCH_OFFER;
    switch (static_cast<Code>(code)) {
        case Code::OK:
            PlayViews::ShowStatus(ChessUtils::GetLocalizedString("rematch.offer.waiting", "Waiting for opponent's reply..."),
                                  PlayViews::STATUS_WHITE, std::nullopt, 0);
            scene->waitingForRematchParentGameUUID = parent;
            break;
        case Code::REMATCH_ALREADY_OFFERED:
            // The opponent asked first.
            Online().acceptRematch(parent);
            break;
        default: {
            // The names serve the event log, where a code without one appears as its number, 500
            // for example; the player reads the same message in all these cases.
            const char* name = code == 1 ? "GENERAL_ERROR" : code == 3 ? "HOST_FAILED" : code == 120 ? "ACCESS_DENIED"
                               : code == 404 ? "NOT_FOUND" : nullptr;
            Analytics::LogEvent("rematch", std::string("error offering rematch: ") + (name ? name : std::to_string(code)));
            PlayViews::ShowMessage(ChessUtils::GetLocalizedString("rematch.error.expired",
                                                                  "A rematch can no longer be requested for this game."));
        }
    }
}
