// Draw offers and replies, spectator access and the connection warnings of a network game.
#include "play/ScenePlay.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/GameTimer.h"
#include "net/APIv3.h"
#include "net/APIv5.h"
#include "net/APIv7_WS.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Dispatcher.h"
#include "ui/Snackbar.h"

#include <algorithm>

namespace {

int CurrentUserId() {
    auto user = Zandrovia::User::GetCurrentUser();
    return user ? user->GetID() : 0;
}

// Draw events count only for the shown game while it runs.
bool DrawEventCounts(const std::string& gameUUID) {
    // Asked when the queued work runs, not when the event arrives, as the scene or the game may
    // have changed in between. A missing game UUID equals no string, so without one the answer is
    // false.
    return ScenePlay::GetInstance() && GameData::IsNetworkGame() && GameData::GetState() == GameStates::IN_PROGRESS &&
           GameData::GetGameUUID() == gameUUID;
}

void ShowYellow(const std::string& key, const std::string& text, std::optional<std::string> tag, int hideAfterMS) {
    PlayViews::ShowStatus(ChessUtils::GetLocalizedString(key, text), Snackbar::TEXT_COLOR_YELLOW, std::move(tag),
                          hideAfterMS);
}

void SendDrawReply(bool accepted) {
    // The flag is a parameter, not a capture, so that it lives in the coroutine after the lambda
    // is gone. The result is not looked at here; the notices about a reply come from
    // OnDrawReplied.
    [](bool a) -> rt::Task<> { co_await ScenePlay::Online().replyDraw(a); }(accepted).Detach();
}

// The second step of accepting: the first box only leads here, and the acceptance goes out from
// this one. Declining in either box sends the refusal. Titles and actions belong together by
// position.
void AskToConfirmTheDraw() {
    PlayViews::AskAtTop(ChessUtils::GetLocalizedString("message.drawOffer.confirmAccept", std::nullopt),
                        {ChessUtils::GetLocalizedString("general.answers.decline", std::nullopt),
                         ChessUtils::GetLocalizedString("general.answers.accept", std::nullopt)},
                        {[] { SendDrawReply(false); }, [] { SendDrawReply(true); }});
}

// The name goes to the analytics, the key and the text to the player. The struct owns nothing, so
// its pointers must refer to string literals, which outlive any copy.
struct RefusalText {
    const char* name;
    const char* key;
    const char* text;
};

// The texts of a refused offer by code; codes missing here read "You can't offer a draw now."
std::optional<RefusalText> RefusalFor(int32_t code) {
    switch (code) {
        case 1: return RefusalText{"NETWORK_ERROR", "message.drawOffer.error.NETWORK_ERROR",
                                   "Could not connect to the server, please try again."};
        case -8: return RefusalText{"MAKE_A_MOVE_FIRST", "message.drawOffer.error.MAKE_A_MOVE_FIRST",
                                    "Please, make a move first."};
        case -7: return RefusalText{"OPPONENT_HAS_TOO_LITTLE_TIME", "message.drawOffer.error.OPPONENT_HAS_TOO_LITTLE_TIME",
                                    "You can't offer a draw now, your opponent has too little time left."};
        case -6: return RefusalText{"OPPONENT_NEEDS_TO_OFFER_FIRST",
                                    "message.drawOffer.error.OPPONENT_NEEDS_TO_OFFER_FIRST",
                                    "You already offered a draw, you can't offer again until your opponent offers first."};
        case -5: return RefusalText{"ANOTHER_OFFER_STILL_PENDING", "message.drawOffer.error.ANOTHER_OFFER_STILL_PENDING",
                                    "There's an active draw offer already."};
        default: return std::nullopt;
    }
}

// Covers more codes than RefusalFor, for the event log only: -2 is logged as GAME_NOT_IN_PROGRESS,
// while the player reads the general text that a draw can't be offered now.
const char* CodeName(int32_t code) {
    if (std::optional<RefusalText> r = RefusalFor(code)) return r->name;
    switch (code) {
        case -1: return "NO_USER";
        case -2: return "GAME_NOT_IN_PROGRESS";
        case -3: return "SOME_PLAYER_WITH_NO_USER";
        case -4: return "USER_NOT_PLAYING";
        default: return "UNKNOWN";
    }
}

}  // namespace

// The server calls used by the scene's methods are gathered in this one table. It is built on
// first use and returned by a reference that can be written to, so an entry replaced in it takes
// effect for later callers. The lambdas are matched by position, so their order must follow that
// of OnlineCalls.
ScenePlay::OnlineCalls& ScenePlay::Online() {
    static OnlineCalls calls{
        [](bool accepted) { return GameData::NetworkAPI::ReplyDraw(accepted); },
        [] { return GameData::NetworkAPI::OfferDraw(); },
        [] { GameData::NetworkAPI::UpdateGameState(); },
        [](bool allow) { return APIv3::ToggleSpectatorAccessAsync(allow); },
        [](std::string gameUUID, std::string message) {
            return APIv7_WS::PostChatMessage(std::move(gameUUID), std::move(message));
        },
        [] { return GameData::NetworkAPI::LeaveGame(); },
        [](const std::string& parentGameUUID, const std::string& reason) {
            APIv5::RematchOfferDecline(parentGameUUID, reason).Detach();
        },
        [](const std::string& gameUUID, const HistoryEntry& entry, bool isGameOver) {
            GameData::NetworkAPI::SendMoveToServerIfNeeded(gameUUID, entry, isGameOver);
        },
        [](std::string parentGameUUID) -> rt::Task<int32_t> {
            // Passed on as a plain number, which OfferRematch casts back to the enum.
            const APIv5::RESPONSE_CODE_REMATCH_OFFER code = co_await APIv5::RematchOffer(std::move(parentGameUUID));
            co_return static_cast<int32_t>(code);
        },
        [](std::string parentGameUUID) { GameData::NetworkAPI::AcceptRematch(std::move(parentGameUUID)).Detach(); },
    };
    return calls;
}

void ScenePlay::OnDrawOffered(const std::string& gameUUID, int offeredByUserId, const std::string& offeredByColor,
                              const std::optional<std::string>& requestId) {
    // An offer without a request ID is dropped, since a repeat of it could not be told apart.
    if (!requestId || !GetInstance()) return;
    auto& processed = Game::processedRequestIds;
    if (std::find(processed.begin(), processed.end(), *requestId) != processed.end()) return;
    // Noted before the work is queued, so a second delivery that arrives while the first still
    // waits is dropped too. An offer that then fails DrawEventCounts stays noted and is not shown
    // by a later delivery.
    processed.push_back(*requestId);
    rt::Dispatcher::Enqueue([gameUUID, offeredByUserId, offeredByColor] {
        if (!DrawEventCounts(gameUUID)) return;
        // Spectators come first, as for them the offer is named by colour. A player gets a waiting
        // line for their own offer and a question for the opponent's, told apart by the user ID.
        if (GameData::IsSpectator()) {
            if (offeredByColor == "white")
                ShowYellow("message.drawOffer.offeredBy.white", "Draw offered by white...", "draw-offered", 0);
            else
                ShowYellow("message.drawOffer.offeredBy.black", "Draw offered by black...", "draw-offered", 0);
            return;
        }
        if (offeredByUserId == CurrentUserId()) {
            ShowYellow("message.drawOffer.offeredWaitingReply", "Draw offered, waiting for opponent...", "draw-offered", 0);
            return;
        }
        ChessUtils::PlayNotification();
        PlayViews::AskAtTop(
            ChessUtils::GetLocalizedString("message.drawOffer.opponentOffersYou", "Your opponent offers you a draw."),
            {ChessUtils::GetLocalizedString("general.answers.decline", "DECLINE"),
             ChessUtils::GetLocalizedString("general.answers.accept", "ACCEPT")},
            {[] { SendDrawReply(false); }, [] { AskToConfirmTheDraw(); }});
    });
}

// A declined offer leaves the game running and needs only the notice. An accepted one does not end
// the game here either: the method asks for a fresh game state as its last step.
void ScenePlay::OnDrawReplied(const std::string& gameUUID, int repliedByUserId, const std::string&, bool accepted) {
    if (!GetInstance()) return;
    rt::Dispatcher::Enqueue([gameUUID, repliedByUserId, accepted] {
        if (!DrawEventCounts(gameUUID)) return;
        if (!accepted) {
            ShowYellow("message.drawOffer.offerDeclined", "Draw offer declined.", "draw-declined", 5000);
            ChessUtils::PlayNotification();
            return;
        }
        // The player who accepted has just confirmed it, so only the line of the offer is removed;
        // the other player and the spectators get the notice.
        if (repliedByUserId == CurrentUserId() && !GameData::IsSpectator())
            PlayViews::HideStatus("draw-offered");
        else
            ShowYellow("message.drawOffer.offerAccepted", "Draw offer accepted.", "draw-accepted", 5000);
        Online().updateGameState();
    });
}

// Code 0 shows nothing here: the waiting line comes from OnDrawOffered, which recognizes our own
// user ID. Other codes are logged by name and shown with the text of RefusalFor or, if it has
// none, the general one.
rt::Task<> ScenePlay::OfferDraw() {
    const int32_t code = co_await Online().offerDraw();
    UIInteractionsPlay::HideMainMenu();
    if (code == 0) co_return;
    Analytics::LogEvent("DrawOffer", std::string("errorCode: ") + CodeName(code));
    const std::optional<RefusalText> refusal = RefusalFor(code);
    PlayViews::ShowMessage(refusal ? ChessUtils::GetLocalizedString(refusal->key, std::string(refusal->text))
                                   : ChessUtils::GetLocalizedString("message.drawOffer.error.cantNow",
                                                                    "You can't offer a draw now."));
}

rt::Task<bool> ScenePlay::OnSpectatorAccessToggle() {
    // Fixed before the request, so the value sent is also the value stored, even if the flag
    // changes during the wait. The flag is set only on code 0; after a failure it is not touched
    // and the caller gets false.
    const bool wanted = !GameData::AreSpectatorsAllowed();
    const int code = co_await Online().toggleSpectatorAccess(wanted);
    if (code == 0) {
        GameData::SetSpectatorsAllowed(wanted);
        if (wanted)
            PlayViews::ShowMessage(ChessUtils::GetLocalizedString(
                "message.spectatorAccess.allowedNow",
                "Spectators will now be able to join, this is the game code:\n<b>{0}</b>",
                {GameData::GetGameCode1().value_or("")}));
        else
            PlayViews::ShowMessage(ChessUtils::GetLocalizedString("message.spectatorAccess.disallowedNow",
                                                                  "Spectators will no longer be able to join the game."));
        co_return true;
    }
    if (code == 403)
        PlayViews::ShowMessage(ChessUtils::GetLocalizedString("message.spectatorAccess.error.hostOnly",
                                                              "Only the game host can change the spectator access."));
    else
        PlayViews::ShowMessage(ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt));
    co_return false;
}

void ScenePlay::UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>& problems) {
    using P = Game::NetworkConnectionProblems;
    if (!GameData::IsNetworkGame() || GameData::GetState() != GameStates::IN_PROGRESS) {
        // Background requests fail in every game on a machine without the servers: only our
        // own warning goes, never a puzzle, hint or turn line.
        PlayViews::HideStatus(std::string(CONNECTION_WARNING_TAG));
        return;
    }
    if (problems.empty()) {
        PlayViews::HideStatus(std::nullopt);
        return;
    }
    // Our own lost connection goes before that of a player: with LOST_WEBSOCKET and
    // BLACK_LOST_CONNECTION together, the line speaks of ours. A player is told of the opponent
    // whichever colour is reported; a spectator is told the colour, white first if both are gone.
    std::string key, text;
    if (problems.count(P::LOST_REST_API) || problems.count(P::LOST_WEBSOCKET)) {
        key = "message.connectionLost.we";
        text = "Connection lost, trying to reconnect...";
    } else if (problems.count(P::WHITE_LOST_CONNECTION) || problems.count(P::BLACK_LOST_CONNECTION)) {
        if (!GameData::IsSpectator()) {
            key = "message.connectionLost.opponent";
            text = "Opponent lost connection, trying to reconnect...";
        } else if (problems.count(P::WHITE_LOST_CONNECTION)) {
            key = "message.connectionLost.white";
            text = "White lost connection, trying to reconnect...";
        } else {
            key = "message.connectionLost.black";
            text = "Black lost connection, trying to reconnect...";
        }
    } else {
        // Problems of another kind leave the shown line as it is.
        return;
    }
    ShowYellow(key, text, std::string(CONNECTION_WARNING_TAG), 0);
}

// Ends the game on the spot without going through OnGameOver, so there is no result text, only the
// choice to quit or go back. Clearing gameStarted keeps Update from asking for further computer
// moves, and the clocks are stopped before the question is shown.
void ScenePlay::OnNetworkGameConnectionLost() {
    if (GetInstance() != this || !sceneStarted) return;
    gameStarted = false;
    GameData::EndGame();
    GameTimer::Stop();
    const std::string text =
        GameData::IsSpectator()
            ? ChessUtils::GetLocalizedString("message.connectionLost.withPlayers",
                                             "The connection with the players has been lost.")
            : ChessUtils::GetLocalizedString("message.connectionLost.withOpponent",
                                             "The connection with your opponent has been lost.");
    PlayViews::Ask(text,
                   {ChessUtils::GetLocalizedString("message.gameOver.btnQuit", std::nullopt),
                    ChessUtils::GetLocalizedString("message.gameOver.btnBack", std::nullopt)},
                   {[] { UIInteractionsPlay::BtnQuitGame_OnClick(); }, [] {}});
}
