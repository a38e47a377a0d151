// Server operations of the account that are not built yet: each answers as a failed request.
#include "net/User.h"

namespace Zandrovia {

using Code = User::RESPONSE_CODE_USER_SIGNIN;

// No account is made, and neither currentUser nor the token is touched.
rt::Task<bool> User::CreateAnonymousUser() { co_return false; }
// Reports the flag the current user already carries and starts no sign-in when it is false. The
// result of GetCurrentUser() is dereferenced directly, so it must yield a user.
rt::Task<bool> User::SignInIfNeeded() { co_return GetCurrentUser()->loggedIn; }
rt::Task<bool> User::SignInWithToken(std::string) { co_return false; }
// NETWORK_ERROR tells the caller that the request failed, not that the password was refused; the
// credentials are not looked at.
rt::Task<Code> User::SignInWithPasswordAsync(std::string, std::string) { co_return Code::NETWORK_ERROR; }
rt::Task<Code> User::SignInWithCodeAsync(std::string) { co_return Code::NETWORK_ERROR; }
rt::Task<bool> User::SignInWithGoogleAuthToken(std::string) { co_return false; }
rt::Task<Code> User::HandleSignInResponse(std::string) { co_return Code::NETWORK_ERROR; }
rt::Task<bool> User::VerifyInAppSocialSignIn() { co_return false; }
// The empty optional means there is no code at all, so a caller must test it before reading a
// field.
rt::Task<std::optional<User::ApiResponse_QRCodeGenerate>> User::GenerateQRCode() { co_return std::nullopt; }
rt::Task<bool> User::VerifyQRCode(std::string) { co_return false; }
// Needs no server: it drops the user object and the token held here and reports success.
rt::Task<bool> User::LogoutRegisteredUser() {
    currentUser.reset();
    authTokenRegisteredUser.clear();
    co_return true;
}
// The empty second member makes this a failure without an error text, unlike the friend requests
// below, which carry "NETWORK".
rt::Task<User::Result> User::SignUp(std::string, std::string) { co_return Result{false, std::nullopt}; }
rt::Task<User::Result> User::ResetPassword(std::string) { co_return Result{false, std::nullopt}; }
rt::Task<bool> User::LinkGuestAccount(int) { co_return false; }
rt::Task<bool> User::DeleteAccount(int) { co_return false; }
rt::Task<std::optional<std::string>> User::GetLoginCode() { co_return std::nullopt; }
rt::Task<bool> User::SavePushNotificationsTokenInServer() { co_return false; }

rt::Task<bool> User::RefreshProfileDataFromServer() { co_return false; }
rt::Task<std::optional<User::ApiResponse_UpdateProfileData>> User::UpdateProfileData(std::optional<std::string>,
                                                                                     std::optional<std::string>,
                                                                                     std::optional<std::string>, bool) {
    co_return std::nullopt;
}
// No value says the list could not be fetched; an empty vector would say that the user has no
// friends.
rt::Task<std::optional<std::vector<std::shared_ptr<FriendUserPublic>>>> User::GetFriendsAsync() {
    co_return std::nullopt;
}
rt::Task<bool> User::DeleteFriendAsync(std::shared_ptr<UserPublic>) { co_return false; }
rt::Task<User::Result> User::SendFriendRequestAsync(std::string) { co_return Result{false, "NETWORK"}; }
rt::Task<User::Result> User::AcceptFriendRequest(std::string) { co_return Result{false, "NETWORK"}; }
rt::Task<User::Result> User::DeclineFriendRequest(std::string) { co_return Result{false, "NETWORK"}; }
rt::Task<User::Result> User::InviteFriendToGame(std::shared_ptr<UserPublic>, std::string, std::string) {
    co_return Result{false, "NETWORK"};
}
rt::Task<User::Result> User::DeclineGameInvitation(std::string, std::string, int) { co_return Result{false, "NETWORK"}; }
rt::Task<bool> User::ProcessUnprocessedNotifications() { co_return false; }

// The list is absent rather than empty, so callers can tell a failed request from an account
// without saved games.
rt::Task<std::pair<std::optional<std::vector<SavedGame>>, int32_t>> User::GetSavedGames(int, int) {
    co_return std::pair<std::optional<std::vector<SavedGame>>, int32_t>{std::nullopt, 0};
}
// Answers with a number instead of a bool, the same one whatever game is handed in; nothing is
// stored.
rt::Task<int32_t> User::SaveGame(APIRequestSaveGame) { co_return 503; }
rt::Task<bool> User::DeleteSavedGame(std::shared_ptr<ISavedGame>) { co_return false; }
// An ordinary function, not a coroutine: the answer is there on return, with no task to await.
bool User::DeleteSavedGameOffline(const ISavedGame&) { return false; }
// The return type has no room for a failure, so the caller simply sees no offline games.
std::vector<SavedGameOffline> User::GetSavedGamesOffline() { return {}; }
rt::Task<std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>> User::GetOnlineGamesAsync(int, int) {
    co_return std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>{std::nullopt, 0};
}
rt::Task<std::optional<OnlineGameFull>> User::GetOnlineGameAsync(std::string) { co_return std::nullopt; }

}  // namespace Zandrovia
