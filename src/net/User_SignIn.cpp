// Sign-in, sign-up, sign-out, account linking and deletion, the website login code and the
// push-token upload. Tokens are credentials: they go to the preference store and the
// Authorization header only, never into a log line, an analytics event or an error text.
#include "net/User.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "dialogs/LoginDialog.h"
#include "net/APIv3.h"
#include "net/PushNotifications.h"
#include "net/User_Requests.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/CrashReporter.h"
#include "runtime/PlayerPrefs.h"

namespace Zandrovia {

using detail::ApiUrl;
using detail::IsSuccess;
using detail::ParseTree;
using Code = User::RESPONSE_CODE_USER_SIGNIN;
using QRCode = User::SIGNIN_QR_CODE_RESPONSE_CODES;
using ChessUtils::NameValueCollection;

namespace {

void StoreToken(const char* key, const std::string& token) {
    rt::PlayerPrefs::SetString(User::GetPrefsKeyPrefix() + key, token);
    detail::QueuePrefsSave();
}

void DropToken(const char* key) {
    rt::PlayerPrefs::DeleteKey(User::GetPrefsKeyPrefix() + key);
    detail::QueuePrefsSave();
}

rt::Task<std::string> PostForm(std::string path, NameValueCollection form) {
    co_return co_await ChessUtils::SendPostRequestAsync(ApiUrl(path), std::move(form), User::GetRequestHeaders(std::nullopt));
}

// The 5000 ms after a registered sign-in pass on the runtime clock; the upload then runs on
// the main thread like every other account operation.
rt::Task<> UploadPushTokenLater() {
    co_await rt::Delay(5000);
    co_await User::GetCurrentUser()->SavePushNotificationsTokenInServer();
}

}  // namespace

rt::Task<bool> User::CreateAnonymousUser() {
    NameValueCollection form{{"pass", APIv3::API_PASS()}};
    const std::string response = co_await PostForm("/profile/anonymous-user", std::move(form));
    auto json = ParseTree(response);
    if (!json) {
        Analytics::LogEvent("CreateAnonymousUser error: " + response);
        co_return false;
    }
    auto token = json->find("token");
    if (!IsSuccess(*json) || token == json->end() || !token->is_string() || token->get<std::string>().empty())
        co_return false;
    authTokenAnonymous = token->get<std::string>();
    StoreToken("uat_guest", authTokenAnonymous);
    co_return true;
}

rt::Task<bool> User::SignInIfNeeded() {
    if (GetCurrentUser()->loggedIn) co_return true;
    bool guestOk = false, registeredOk = false;
    if (!authTokenAnonymous.empty()) guestOk = co_await SignInWithToken(authTokenAnonymous);
    if (!authTokenRegisteredUser.empty()) registeredOk = co_await SignInWithToken(authTokenRegisteredUser);
    if (registeredOk) UploadPushTokenLater();
    co_return guestOk || registeredOk;
}

rt::Task<bool> User::SignInWithToken(std::string token) {
    NameValueCollection form{{"token", token}};
    const std::string response = co_await PostForm("/profile/signin", std::move(form));
    const Code code = co_await HandleSignInResponse(response);
    if (code == Code::NO_SUCH_USER || code == Code::INVALID_TOKEN || code == Code::TOKEN_EXPIRED) {
        if (!token.empty() && token == authTokenAnonymous) {
            authTokenAnonymous.clear();
            DropToken("uat_guest");
        } else if (!token.empty() && token == authTokenRegisteredUser) {
            authTokenRegisteredUser.clear();
            DropToken("uat");
        } else {
            Analytics::LogEvent("FIX", "SignInWithToken -1: token is neither registered, nor guest?");
        }
    }
    co_return code == Code::OK;
}

rt::Task<Code> User::SignInWithPasswordAsync(std::string email, std::string password) {
    NameValueCollection form{{"email", email}, {"password", password}};
    const std::string response = co_await PostForm("/profile/signin", std::move(form));
    co_return co_await HandleSignInResponse(response);
}

rt::Task<Code> User::SignInWithCodeAsync(std::string code) {
    NameValueCollection form{{"code", code}};
    const std::string response = co_await PostForm("/profile/signin", std::move(form));
    co_return co_await HandleSignInResponse(response);
}

rt::Task<bool> User::SignInWithGoogleAuthToken(std::string token) {
    NameValueCollection form{{"token", token}};
    const std::string response = co_await PostForm("/profile/signin/google", std::move(form));
    co_return (co_await HandleSignInResponse(response)) == Code::OK;
}

rt::Task<Code> User::HandleSignInResponse(std::string response) {
    std::optional<ApiResponse_SignIn> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_SignIn::FromJSON(*json);
    if (!reply) co_return Code::NETWORK_ERROR;
    if (!reply->success) {
        // A refusal without a code (or with OK) is no answer we can act on: keep the tokens.
        if (!reply->code || *reply->code == Code::OK) co_return Code::NETWORK_ERROR;
        co_return *reply->code;
    }
    // An accepted sign-in must say who signed in, and a registered one with which token;
    // otherwise nothing changes.
    if (!reply->user) co_return Code::NETWORK_ERROR;
    const IUserPersonalPublicData& record = *reply->user;
    if (!record.anonymous && reply->token.empty()) co_return Code::NETWORK_ERROR;

    auto current = GetCurrentUser();
    if (record.anonymous && current->loggedIn && !current->anonymous) {
        // A guest reply that arrives after a registered sign-in only renews the guest account.
        auto guest = std::make_shared<User>();
        guest->UpdateFromJSON(record);
        guestUser = guest;
        co_return Code::OK;
    }

    current->loggedIn = true;
    current->UpdateFromJSON(record);
    if (current->anonymous) {
        auto guest = std::make_shared<User>();
        guest->loggedIn = true;
        guest->UpdateFromJSON(record);
        guestUser = guest;
    } else {
        if (guestUser) guestUser->loggedIn = false;
        authTokenRegisteredUser = reply->token;
        StoreToken("uat", authTokenRegisteredUser);
    }
    rt::CrashReporter::SetUserMetadata("u", std::to_string(current->id));
    co_await current->LoadRemotePhoto(false);
    current->pushNotificationsTokenIsSavedInServer = false;
    current->SavePushNotificationsTokenInServer();
    onLoginSucceeded().Raise(reply->signedUp);
    co_return Code::OK;
}

rt::Task<bool> User::VerifyInAppSocialSignIn() {
    if (!socialSignInTokenAwaitingVerification) co_return false;
    NameValueCollection form{{"t", *socialSignInTokenAwaitingVerification}};
    const std::string response = co_await PostForm("../auth/social-inapp/verify", std::move(form));
    auto json = ParseTree(response);
    if (!json || !IsSuccess(*json)) co_return false;
    auto token = json->find("token");
    // Confirmed but without a token: stay unconfirmed and ask again on the next tick.
    if (token == json->end() || !token->is_string() || token->get<std::string>().empty()) co_return false;
    socialSignInTokenAwaitingVerification.reset();
    const bool ok = co_await SignInWithToken(token->get<std::string>());
    Analytics::LogEvent("SignIn", "SignedInWithSocial");
    co_return ok;
}

rt::Task<std::optional<User::ApiResponse_QRCodeGenerate>> User::GenerateQRCode() {
    NameValueCollection form{};
    const std::string response = co_await PostForm("/profile/signin/qrcode/generate", std::move(form));
    std::optional<ApiResponse_QRCodeGenerate> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_QRCodeGenerate::FromJSON(*json);
    if (!reply || !reply->success) co_return std::nullopt;
    co_return reply;
}

rt::Task<bool> User::VerifyQRCode(std::string qrCodeNonce) {
    NameValueCollection form{{"qrCodeNonce", qrCodeNonce}};
    const std::string response = co_await PostForm("/profile/signin/qrcode/verify", std::move(form));
    std::optional<ApiResponse_QRCodeVerify> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_QRCodeVerify::FromJSON(*json);
    if (!reply) co_return false;
    const QRCode code = reply->code.value_or(QRCode::OK);
    if (code == QRCode::CODE_EXPIRED) {
        LoginDialog::signInQRCodeNonce.reset();
        LoginDialog::onQRCodeExpired().Raise();
    } else if (code == QRCode::OK && !reply->token.empty()) {
        LoginDialog::signInQRCodeNonce.reset();
        SignInWithToken(reply->token);
        Analytics::LogEvent("SignIn", "SignedInWithQRCode");
    }
    co_return true;
}

rt::Task<bool> User::LogoutRegisteredUser() {
    currentUser.reset();
    authTokenRegisteredUser.clear();
    DropToken("uat");
    if (!authTokenAnonymous.empty()) co_await SignInWithToken(authTokenAnonymous);
    co_return true;
}

rt::Task<User::Result> User::SignUp(std::string email, std::string displayName) {
    NameValueCollection form{{"email", email}, {"displayName", displayName}};
    const std::string response = co_await PostForm("/profile/signup", std::move(form));
    auto json = ParseTree(response);
    if (!json) {
        Analytics::LogEvent("SignUp error: " + response);
        co_return Result{false, ChessUtils::GetLocalizedString("general.errors.network", std::nullopt)};
    }
    if (IsSuccess(*json)) co_return Result{true, std::nullopt};
    std::string message = ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt);
    auto errors = json->find("errors");
    if (errors != json->end() && errors->is_object()) {
        for (const char* field : {"email", "displayName"}) {
            auto e = errors->find(field);
            if (e == errors->end()) continue;
            if (e->is_object() && e->contains("msg") && (*e)["msg"].is_string()) message = (*e)["msg"].get<std::string>();
            break;
        }
    }
    co_return Result{false, message};
}

rt::Task<User::Result> User::ResetPassword(std::string email) {
    NameValueCollection form{{"email", email}};
    const std::string response = co_await PostForm("/profile/reset-password/send-email", std::move(form));
    auto json = ParseTree(response);
    if (!json) co_return Result{false, ChessUtils::GetLocalizedString("general.errors.network", std::nullopt)};
    if (!IsSuccess(*json)) co_return Result{false, ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt)};
    co_return Result{true, std::nullopt};
}

rt::Task<bool> User::LinkGuestAccount(int cntRetries) {
    for (;;) {
        NameValueCollection form{{"guestUserToken", authTokenAnonymous}};
        const std::string response = co_await PostForm("/profile/link-guest-account", std::move(form));
        auto json = ParseTree(response);
        if (json && IsSuccess(*json)) {
            auto current = GetCurrentUser();
            if (guestUser && guestUser->id != current->id) guestUser->linkedRegisteredUserId = current->id;
            Analytics::LogEvent("LinkGuestAccount", "success");
            co_return true;
        }
        if (cntRetries <= 0) co_return false;
        --cntRetries;
        co_await rt::Delay(3000);
    }
}

rt::Task<bool> User::DeleteAccount(int cntRetries) {
    auto keepAlive = weak_from_this().lock();
    if (!loggedIn || anonymous) co_return false;
    for (;;) {
        NameValueCollection form{};
        const std::string response = co_await PostForm("/profile/delete-account", std::move(form));
        auto json = ParseTree(response);
        if (json) co_return IsSuccess(*json);
        // Only a request that got no usable answer is repeated, at once.
        if (cntRetries <= 0) co_return false;
        --cntRetries;
    }
}

rt::Task<std::optional<std::string>> User::GetLoginCode() {
    auto keepAlive = weak_from_this().lock();
    const std::string response =
        co_await ChessUtils::SendGetRequestAsync(ApiUrl("/profile/login-code"), GetRequestHeaders(std::nullopt));
    auto json = ParseTree(response);
    if (!json || !IsSuccess(*json)) co_return std::nullopt;
    auto code = json->find("loginCode");
    if (code == json->end() || code->is_null()) co_return std::nullopt;
    co_return code->dump();
}

rt::Task<bool> User::SavePushNotificationsTokenInServer() {
    auto keepAlive = weak_from_this().lock();
    const std::string& token = PushNotifications::pushNotificationsToken;
    if (!loggedIn || anonymous || token.empty() || token == "N/A" || pushNotificationsTokenIsSavedInServer)
        co_return false;
    const auto& enabled = PushNotifications::notificationsEnabled;
    NameValueCollection form{{"platform", std::to_string(static_cast<int32_t>(Game::GetPlatform()))},
                             {"token", token},
                             {"notificationsEnabled", enabled ? (*enabled ? "True" : "False") : ""},
                             {"appVersionCode", std::to_string(Game::APP_VERSION_CODE)}};
    const std::string response = co_await PostForm("/profile/push-notifications-token", std::move(form));
    auto json = ParseTree(response);
    if (!json || !IsSuccess(*json)) co_return false;
    pushNotificationsTokenIsSavedInServer = true;
    co_return true;
}

}  // namespace Zandrovia
