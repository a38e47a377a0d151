// Profile, friends, invitations and the notifications the server kept for the user.
#include "net/User.h"

#include "core/GameRecords_Reader.h"
#include "net/PushNotifications.h"
#include "net/User_Requests.h"
#include "platform/Analytics.h"

#include <chrono>

namespace Zandrovia {

using detail::ApiUrl;
using detail::IsSuccess;
using detail::ParseTree;
using ChessUtils::NameValueCollection;

namespace {

ChessUtils::NameValueCollection Headers() { return User::GetRequestHeaders(std::nullopt); }

ChessUtils::NameValueCollection JsonHeaders() {
    auto headers = Headers();
    headers.emplace_back("Content-type", "application/json");
    return headers;
}

// The (success, error code) of a friend or invitation request.
User::Result PairResult(const std::string& response) {
    auto json = ParseTree(response);
    if (!json) return {false, "NETWORK"};
    if (IsSuccess(*json)) return {true, std::nullopt};
    if (json->is_object()) {
        auto code = json->find("errorCode");
        if (code != json->end() && !code->is_null()) return {false, code->is_string() ? code->get<std::string>() : code->dump()};
    }
    return {false, std::nullopt};
}

rt::Task<User::Result> SendPair(std::string path, NameValueCollection form, bool needsSignIn) {
    if (needsSignIn && !User::GetCurrentUser()->IsLoggedIn()) co_return User::Result{false, "NOT_LOGGED_IN"};
    const std::string response = co_await ChessUtils::SendPostRequestAsync(ApiUrl(path), std::move(form), Headers());
    co_return PairResult(response);
}

// A member's value as text for the push handling: strings as they are, numbers in decimal,
// booleans "True"/"False"; anything else as compact JSON.
std::string MemberText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump();
}

}  // namespace

rt::Task<bool> User::RefreshProfileDataFromServer() {
    auto keepAlive = weak_from_this().lock();
    if (!loggedIn) co_return false;
    const std::string response =
        co_await ChessUtils::SendRequestAsync(ApiUrl("/profile/data"), "GET", NameValueCollection{}, Headers());
    std::optional<ApiResponse_GetProfileData> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_GetProfileData::FromJSON(*json);
    if (!reply || !reply->success || !reply->user) co_return false;
    UpdateFromJSON(*reply->user);
    onProfileUpdated().Raise(*this);
    co_return true;
}

rt::Task<std::optional<User::ApiResponse_UpdateProfileData>> User::UpdateProfileData(
    std::optional<std::string> displayName_, std::optional<std::string> countryCode_,
    std::optional<std::string> preferredLocale, bool deletePhoto) {
    auto keepAlive = weak_from_this().lock();
    if (!loggedIn) co_return std::nullopt;
    ApiRequest_UpdateProfileData request{preferredLocale, displayName_, countryCode_, deletePhoto};
    const std::string response =
        co_await ChessUtils::SendRequestAsync(ApiUrl("/profile/data"), "PUT", request.ToJSON().dump(), JsonHeaders());
    std::optional<ApiResponse_UpdateProfileData> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_UpdateProfileData::FromJSON(*json);
    if (reply && reply->success && reply->user) {
        UpdateFromJSON(*reply->user);
        onProfileUpdated().Raise(*this);
    }
    co_return reply;
}

rt::Task<std::optional<std::vector<std::shared_ptr<FriendUserPublic>>>> User::GetFriendsAsync() {
    if (!GetCurrentUser()->IsLoggedIn()) co_return std::nullopt;
    const std::string response = co_await ChessUtils::SendGetRequestAsync(ApiUrl("/profile/friends"), Headers());
    auto json = ParseTree(response);
    if (!json) {
        Analytics::LogEvent("GetFriendsAsync error: " + response);
        co_return std::nullopt;
    }
    if (!IsSuccess(*json)) co_return std::nullopt;
    std::vector<std::shared_ptr<FriendUserPublic>> friends;
    auto list = json->find("friends");
    if (list == json->end() || list->is_null()) co_return friends;
    if (!list->is_array()) co_return std::nullopt;
    for (const auto& f : *list) {
        struct Row {
            int32_t userId = 0;
            std::optional<std::string> userDisplayName;
            std::string userCountryCode, userPhotoURL;
            double lastOnline = 0;
        } row;
        RecordReader r(f);
        r("userId", row.userId)("userDisplayName", row.userDisplayName)("userCountryCode", row.userCountryCode)(
            "userPhotoURL", row.userPhotoURL)("lastOnline", row.lastOnline);
        if (!r.ok()) {
            rt::Debug::LogWarning("GetFriendsAsync: skipping a malformed friend");
            continue;
        }
        friends.push_back(std::make_shared<FriendUserPublic>(row.userId, row.userDisplayName, row.userCountryCode,
                                                             row.userPhotoURL, row.lastOnline));
    }
    co_return friends;
}

rt::Task<bool> User::DeleteFriendAsync(std::shared_ptr<UserPublic> friendUser) {
    if (!GetCurrentUser()->IsLoggedIn() || !friendUser) co_return false;
    // Without a name of its own the path would carry the guest text, which can name someone else.
    if (!friendUser->displayName || friendUser->displayName->empty()) co_return false;
    const std::string url = ApiUrl("/profile/friends/" + detail::PathSegment(*friendUser->displayName));
    const std::string response = co_await ChessUtils::SendRequestAsync(url, "DELETE", NameValueCollection{}, Headers());
    auto json = ParseTree(response);
    if (!json) co_return false;
    if (IsSuccess(*json)) {
        Analytics::LogEvent("friends", "delete-success");
        co_return true;
    }
    Analytics::LogEvent("friends", "delete-error");
    co_return false;
}

rt::Task<User::Result> User::SendFriendRequestAsync(std::string emailOrDisplayName) {
    NameValueCollection form{{"emailOrDisplayName", emailOrDisplayName}};
    co_return co_await SendPair("/profile/friend-requests/send", std::move(form), true);
}

rt::Task<User::Result> User::AcceptFriendRequest(std::string requestByDisplayName) {
    NameValueCollection form{{"requestByDisplayName", requestByDisplayName}};
    co_return co_await SendPair("/profile/friend-requests/accept", std::move(form), true);
}

rt::Task<User::Result> User::DeclineFriendRequest(std::string requestByDisplayName) {
    NameValueCollection form{{"requestByDisplayName", requestByDisplayName}};
    co_return co_await SendPair("/profile/friend-requests/decline", std::move(form), true);
}

rt::Task<User::Result> User::InviteFriendToGame(std::shared_ptr<UserPublic> friendUser, std::string gameCode1,
                                                std::string gameCode2) {
    const std::string friendId = std::to_string(friendUser ? friendUser->id : 0);
    NameValueCollection form{{"friendUserId", friendId}, {"gameCode1", gameCode1}, {"gameCode2", gameCode2}};
    Result result = co_await SendPair("/profile/invite-friend-game", std::move(form), true);
    if (result.first) {
        Analytics::LogEvent("game-invite", "send");
    } else if (result.second != "NOT_LOGGED_IN" && result.second != "NETWORK") {
        Analytics::LogEvent("game-invite", "send error: " + result.second.value_or(""));
    }
    co_return result;
}

rt::Task<User::Result> User::DeclineGameInvitation(std::string gameCode1, std::string gameCode2, int cntMinutesToMute) {
    NameValueCollection form{{"gameCode1", gameCode1}, {"gameCode2", gameCode2}, {"cntMinutesToMute", std::to_string(cntMinutesToMute)}};
    Result result = co_await SendPair("/profile/decline-game-invitation", std::move(form), false);
    if (result.first) {
        Analytics::LogEvent("game-invite", "decline");
    } else if (result.second != "NETWORK") {
        Analytics::LogEvent("game-invite", "decline error: " + result.second.value_or(""));
    }
    co_return result;
}

rt::Task<bool> User::ProcessUnprocessedNotifications() {
    auto keepAlive = weak_from_this().lock();
    const auto now = ChessUtils::Now();
    if (!loggedIn || now - lastTimeProcessedNotifications < std::chrono::seconds(2)) co_return false;
    lastTimeProcessedNotifications = now;
    const std::string response =
        co_await ChessUtils::SendGetRequestAsync(ApiUrl("/profile/unprocessed-notifications"), Headers());
    lastTimeProcessedNotifications = ChessUtils::Now();
    auto json = ParseTree(response);
    if (!json || !IsSuccess(*json)) co_return false;
    auto list = json->find("notifications");
    if (list == json->end() || !list->is_array()) co_return true;
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        std::map<std::string, std::string> data;
        for (const auto& [key, value] : element.items())
            if (!value.is_null()) data[key] = MemberText(value);
        if (detail::notificationSinkForTests)
            detail::notificationSinkForTests(data);
        else
            PushNotifications::OnPushNotificationsMessageReceived(data);
    }
    co_return true;
}

}  // namespace Zandrovia
