// The signed-in account: process-wide state and request headers.
#include "net/User.h"

#include "core/RemoteConfig.h"
#include "runtime/PlayerPrefs.h"

namespace Zandrovia {

User::User() : lastTimeProcessedNotifications(ChessUtils::Now()) {}

rt::Event<bool>& User::onLoginSucceeded() {
    static rt::Event<bool> event;
    return event;
}

std::string User::GetPrefsKeyPrefix() { return RemoteConfig::GetUsesProdJSON() ? "" : "dev_"; }

void User::Init() {
    authTokenRegisteredUser = rt::PlayerPrefs::GetString(GetPrefsKeyPrefix() + "uat", "");
    authTokenAnonymous = rt::PlayerPrefs::GetString(GetPrefsKeyPrefix() + "uat_guest", "");
}

std::shared_ptr<User> User::GetCurrentUser() {
    if (!currentUser) currentUser = std::make_shared<User>();
    return currentUser;
}

std::shared_ptr<User> User::GetGuestUser() { return guestUser; }

bool User::HasAnonymousUserToken() { return !authTokenAnonymous.empty(); }

void User::ResetForTests() {
    authTokenRegisteredUser.clear();
    authTokenAnonymous.clear();
    guestUser.reset();
    currentUser.reset();
    socialSignInTokenAwaitingVerification.reset();
}

std::string User::GetAuthToken() const {
    return !authTokenRegisteredUser.empty() ? authTokenRegisteredUser : authTokenAnonymous;
}

ChessUtils::NameValueCollection User::GetRequestHeaders(const std::optional<std::string>& userAuthToken) {
    ChessUtils::NameValueCollection headers;
    const std::string token = userAuthToken ? *userAuthToken : GetCurrentUser()->GetAuthToken();
    headers.emplace_back("Authorization", "Bearer " + token);
    return headers;
}

bool User::CanLinkGuestAccount() const { return !anonymous && guestUser && guestUser->linkedRegisteredUserId == 0; }

rt::Task<> User::UpdateFromJSON(IUserPersonalPublicData json) {
    id = json.id;
    anonymous = json.anonymous;
    displayName = json.displayName;
    email = json.email;
    countryCode = json.countryCode;
    pvpRandomRating = json.pvpRandomRating;
    pvpRandomRatingIsProvisional = json.pvpRandomRatingIsProvisional;
    linkedRegisteredUserId = json.linkedRegisteredUserId.value_or(0);
    co_return;
}

}  // namespace Zandrovia
