/*
 * Receives cloud messages and turns them into game updates, dialogs, profile refreshes or moves.
 * Init connects the FCM callbacks; each message then runs through DispatchMessage as its own
 * detached coroutine, which waits for the game to be ready, drops repeats and picks the action.
 * Repeats are recognised through receivedMessageHashes, which holds uuids and hashes together.
 * Invitations go to ShowInvitation, whose dialog buttons start the accept, decline or mute steps.
 */
#include "net/PushNotifications.h"

#include <algorithm>
#include <cctype>

#include "core/ChessUtils_Text.h"
#include "core/DialogService.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/IScenePlay.h"
#include "core/SceneHandler.h"
#include "net/APIv5.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "platform/FCM.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Localization.h"

namespace {

// The server's list writes booleans as "True"; the plug-in as "true".
bool IsTrueText(const std::string& text) {
    // Works on a lower-cased copy, so "True" and "true" both count, while "1", "yes" and "" are
    // false.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

// Keeps a missing key apart from an empty value: the first gives nullopt, the second an optional
// holding "".
std::optional<std::string> Get(const PushNotifications::Message& data, const std::string& key) {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    return it->second;
}

std::string L(const std::string& key, const std::optional<std::string>& def = std::nullopt,
              const std::vector<rt::FormatArg>& args = {}) {
    return ChessUtils::GetLocalizedString(key, def, args);
}

bool Seen(const std::string& id) {
    auto& seen = PushNotifications::receivedMessageHashes;
    return std::find(seen.begin(), seen.end(), id) != seen.end();
}

// Zero minutes is a plain decline; the mute button passes 30. The call is detached, so its outcome
// is not looked at.
void Decline(const std::string& code1, const std::string& code2, int minutes) {
    Zandrovia::User::DeclineGameInvitation(code1, code2, minutes).Detach();
}

// The codes are taken by value because this coroutine is detached and can outlive the dialog
// callback that started it. code1 is the one used to join; declining needs both.
rt::Task<> AcceptInvitation(std::string code1, std::string code2) {
    if (GameData::GetState() == GameStates::AWAITING_JOIN && GameData::GetGameUUID())
        co_await APIv5::HostGameCancel(*GameData::GetGameUUID());
    // The state is read again after the cancellation has been awaited, so a network game that is
    // in progress by then is left before the new one is joined.
    if (GameData::GetState() == GameStates::IN_PROGRESS && GameData::IsNetworkGame())
        co_await GameData::NetworkAPI::LeaveGame();
    Analytics::LogEvent("game-invite", "accept");
    DialogService::SnackbarShow(L("dialogs.joinGame.loading"), std::nullopt, std::string("loading"), 0);
    auto [code, game] = co_await GameData::NetworkAPI::JoinGame(code1);
    // Uses the same "loading" id as the show call, and comes before the result is examined so that
    // success and failure both remove it.
    DialogService::SnackbarHide(std::string("loading"));
    // Any result other than joining as a player counts as a failure: the user is told, and the
    // invitation is declined without a mute.
    if (code != GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN::JOINED_AS_PLAYER) {
        DialogService::ShowMessage(
            L("gameInvite.acccept.error", "An error occurred, your friend may have already left the game."));
        Decline(code1, code2, 0);
        if (Game::IsDeveloperMode()) rt::Debug::LogError(std::string("joinGame failed: ") + ToString(code));
    }
}

void ShowInvitation(const PushNotifications::Message& data) {
    auto sender = Get(data, "senderDisplayName");
    auto code1 = Get(data, "gameCode1");
    auto code2 = Get(data, "gameCode2");
    auto mute = Get(data, "showMuteButton");
    // All four keys are required before anything is shown, which makes the dereferences below
    // valid. showMuteButton must be present even when it says false; its value only decides
    // whether the third button appears.
    if (!sender || !code1 || !code2 || !mute) {
        rt::Debug::LogError("game-invite: the message lacks one of its keys");
        return;
    }
    const bool showMute = IsTrueText(*mute);
    std::string text = L("gameInvite.yourFriendInvitesYou", "Your friend {0} invites you to a game.", {*sender});
    // Only the presence of the key counts, so even an empty value marks the message as received in
    // the background, and then no sound is played.
    if (data.count("receivedInBackground")) {
        Analytics::LogEvent("game-invite", "receviedInBackground");
    } else {
        Analytics::LogEvent("game-invite", "receviedInForeground");
        ChessUtils::PlayNotification();
    }
    // Titles and callbacks are parallel lists matched by position. A button must be added to both,
    // as the mute branch does.
    std::vector<std::string> titles{L("general.answers.accept"), L("general.answers.decline")};
    // The callbacks run after this function has returned and its data reference may be gone, so
    // they capture copies of the texts.
    std::string s = *sender, c1 = *code1, c2 = *code2;
    std::vector<ChessUtils::Callback> callbacks{
        [c1, c2] { AcceptInvitation(c1, c2).Detach(); },
        [c1, c2] { Decline(c1, c2, 0); },
    };
    if (showMute) {
        titles.push_back(L("gameInvite.btnMuteInvites", "MUTE"));
        // Opens a second dialog in which both answers decline; they differ only in the minutes, 30
        // or 0. The 30 is also written out in the default question text, so the two must be
        // changed together.
        callbacks.push_back([s, c1, c2] {
            DialogService::ShowMessage(
                L("gameInvite.mute.confirm", "This will mute invites from {0} for the next 30 minutes. Are you sure?", {s}),
                {L("general.answers.yes"), L("gameInvite.mute.btnJustDecline", "JUST DECLINE")},
                {[c1, c2] {
                     Decline(c1, c2, 30);
                     Analytics::LogEvent("game-invite", "mute");
                 },
                 [c1, c2] { Decline(c1, c2, 0); }});
        });
    }
    DialogService::ShowMessage(text, titles, callbacks);
}

}  // namespace

void PushNotifications::Init() {
    // The handlers are set before FCM::Init so that a message or token delivered during start-up
    // already finds them.
    cloudMessagingProviderOwn = CloudMessagingProviders::FIREBASE;
    FCM::onMessageReceived = [](const FCM::Message& message) { OnPushNotificationsMessageReceived(message); };
    FCM::onNewToken = [](const std::string& token) { SetPushNotificationsToken(token); };
    FCM::onNotificationsEnabledResponseReceived = [](bool enabled) { OnNotificationsEnabledResponseReceived(enabled); };
    FCM::Init();
}

void PushNotifications::CheckForNotifications() { FCM::CheckForNotifications(); }

void PushNotifications::OnNotificationsEnabledResponseReceived(bool enabled) {
    notificationsEnabled = enabled;
    Analytics::LogEvent("push-notifications-enabled",
                        std::string(enabled ? "True" : "False") + "-" + ToString(Game::GetPlatform()));
}

// DispatchMessage takes its Message by value, so the detached coroutine keeps its own copy after
// this callback returns.
void PushNotifications::OnPushNotificationsMessageReceived(const Message& data) { DispatchMessage(data).Detach(); }

rt::Task<> PushNotifications::DispatchMessage(Message data) {
    if (data.empty()) co_return;
    // Dialogs need the localized texts and the branches need the game's state, so both must be
    // ready. The check repeats every 100 ms: waits 0 to 100 give 101 delays, about 10.1 seconds.
    // After that the error is logged and the message is handled anyway.
    for (int waits = 0; !(Game::initialized && rt::Localization::IsReady()); ++waits) {
        if (waits > 100) {
            rt::Debug::LogError("OnPushNotificationsMessageReceived: game not initialized!!");
            break;
        }
        co_await rt::Delay(100);
    }
    auto uuid = Get(data, "uuid");
    auto hash = Get(data, "hash");
    if (!uuid && !hash) {
        Analytics::LogEvent("FIX", "received a cloud message with no hash or uuid, ignoring!");
        co_return;
    }
    if (Game::IsDeveloperMode()) {
        std::string text;
        for (auto& [k, v] : data) text += k + "=" + v + " ";
        rt::Debug::Log("OnPushNotificationsMessageReceived: " + text);
    }
    // The uuid takes precedence, and a hash sent along with it is neither checked nor stored.
    // There is no co_await between the check and the push_back, so another waiting coroutine on
    // this thread cannot slip in a copy. The id is stored before handling, so a message that turns
    // out to be incomplete is still dropped when repeated.
    if (uuid) {
        if (Seen(*uuid)) {
            Analytics::LogEvent("FIX", "received a message with a duplicated uuid, ignoring! " + *uuid);
            co_return;
        }
        receivedMessageHashes.push_back(*uuid);
    } else {
        if (Seen(*hash)) {
            Analytics::LogEvent("FIX", "received a message with a duplicated hash, ignoring! " + *hash);
            co_return;
        }
        receivedMessageHashes.push_back(*hash);
    }

    const std::string type = Get(data, "type").value_or("");
    // A true gameUpdated takes precedence over type in this chain: a friend-request carrying it
    // opens no dialog. With "False" or no such key, type decides, and a missing type matches
    // nothing.
    if (auto updated = Get(data, "gameUpdated"); updated && IsTrueText(*updated)) {
        GameData::NetworkAPI::UpdateGameState();
    } else if (type == "friend-request") {
        auto sender = Get(data, "senderDisplayName");
        if (!sender) {
            rt::Debug::LogError("friend-request: the message has no senderDisplayName");
        } else {
            std::string name = *sender;
            DialogService::ShowMessage(L("friendRequest.youGotRequest", "{0} sent you a friend request.", {name}),
                                       {L("general.answers.accept"), L("general.answers.decline")},
                                       {[name] { Zandrovia::User::AcceptFriendRequest(name).Detach(); },
                                        [name] { Zandrovia::User::DeclineFriendRequest(name).Detach(); }});
        }
    } else if (type == "update-user-profile") {
        // Both refreshes depend on a guest user being there. If the current user is the guest, the
        // equal IDs lead to one refresh instead of two; with no current user, only the guest is
        // refreshed.
        if (auto guest = Zandrovia::User::GetGuestUser()) {
            auto current = Zandrovia::User::GetCurrentUser();
            if (current) current->RefreshProfileDataFromServer().Detach();
            if (!current || guest->GetID() != current->GetID()) guest->RefreshProfileDataFromServer().Detach();
        }
    } else if (type == "notification-message") {
        if (auto text = Get(data, "notificationMessage"))
            DialogService::ShowMessage(*text, {L("general.answers.ok")}, {[] {}});
        else rt::Debug::LogError("notification-message: the message has no notificationMessage");
    } else if (type == "game-invite") {
        ShowInvitation(data);
    }

    // Messages of the old protocol, whatever happened above.
    if (type == "move") {
        auto from = Get(data, "fromSquare");
        auto to = Get(data, "toSquare");
        if (from && to) {
            // Without a play scene the move is dropped. The call is awaited, so from and to stay
            // alive in this coroutine until the scene is done with them.
            if (IScenePlay* scene = SceneHandler::GetScenePlay())
                co_await scene->OnOpponentMoved(*from, *to, std::nullopt, 0, 0, std::nullopt);
            co_return;
        }
    }
    if (type == "opponent-left") Analytics::LogEvent("FIX: legacy api: pushnotifications.opponent-left!?");
}

void PushNotifications::ResetForTests() {
    // Forgetting the ids lets a test send the same uuid again without it being taken for a repeat.
    receivedMessageHashes.clear();
    cloudMessagingProviderOwn = CloudMessagingProviders::NONE;
    pushNotificationsToken = "N/A";
    // Back to no value, which is different from false: it means no answer about the permission has
    // been received.
    notificationsEnabled.reset();
    appIdOwn = "com.quelsan.chess";
}
