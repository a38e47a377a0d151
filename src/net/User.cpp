// The signed-in account: process-wide state, stored tokens, request headers and the records of
// the account's server replies.
#include "net/User.h"

#include "core/GameRecords_Reader.h"
#include "core/RemoteConfig.h"
#include "net/APIv3.h"
#include "net/PushNotifications.h"
#include "net/User_Requests.h"
#include "platform/AndroidVersion.h"
#include "runtime/Dispatcher.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"

#include <cstdio>

namespace Zandrovia {

namespace detail {

// Joins the two strings as they stand and adds no slash, so path has to bring its own separator
// when the endpoint has none at its end. The endpoint is asked for on each call and not cached
// here.
std::string ApiUrl(const std::string& path) { return RemoteConfig::Get_endpointAPI() + path; }

std::optional<nlohmann::json> ParseTree(const std::string& response) { return APIv3::ParseTree(response); }

bool IsSuccess(const nlohmann::json& json) { return APIv3::IsSuccess(json); }

std::string PathSegment(std::string_view text) { return APIv3::PathSegment(text); }

// The save is handed to the dispatcher's queue instead of being made here, so a caller must not
// count on the preferences being written when this returns.
void QueuePrefsSave() {
    rt::Dispatcher::Enqueue([] { rt::PlayerPrefs::Save(); });
}

// Has the (json, out) -> bool shape that RecordReader::Record is given for nested users. out is
// assigned only after a successful parse, so a refused record leaves it as it was.
bool ReadUserRecord(const nlohmann::json& j, IUserPersonalPublicData& out) {
    auto user = IUserPersonalPublicData::FromJSON(j);
    if (!user) return false;
    out = std::move(*user);
    return true;
}

}  // namespace detail

namespace {

// Shared frame of the FromJSON functions: fn fills a default-built T, and one failed read discards
// the whole record, so callers never get a half-filled one. fn runs before this returns, which is
// why the lambdas below may capture json by reference.
template <class T, class Fn>
std::optional<T> ReadRecord(const nlohmann::json& json, Fn fn) {
    T x{};
    RecordReader r(json);
    fn(r, x);
    if (!r.ok()) return std::nullopt;
    return x;
}

bool ReadValidationError(const nlohmann::json& j, User::ApiResponse_ValidationError& x) {
    RecordReader r(j);
    r("value", x.value)("msg", x.msg)("param", x.param)("location", x.location);
    return r.ok();
}

// Keeps the key in the output with an explicit null. For aiLevel, none gives "aiLevel": null while
// a level of 0 gives "aiLevel": 0, so the two stay apart.
template <class T>
nlohmann::ordered_json OrNull(const std::optional<T>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

}  // namespace

using detail::ReadUserRecord;

// A returned record means only that the reply could be read. Whether the server accepted the
// sign-in is in success and code, which the caller still has to check.
std::optional<User::ApiResponse_SignIn> User::ApiResponse_SignIn::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_SignIn>(json, [](RecordReader& r, ApiResponse_SignIn& x) {
        r("success", x.success)("code", x.code)("token", x.token)("signedUp", x.signedUp);
        r.Record("user", x.user, ReadUserRecord);
    });
}

std::optional<User::ApiResponse_QRCodeGenerate> User::ApiResponse_QRCodeGenerate::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_QRCodeGenerate>(json, [](RecordReader& r, ApiResponse_QRCodeGenerate& x) {
        r("success", x.success)("code", x.code)("qrCode", x.qrCode)("qrCodeNonce", x.qrCodeNonce);
    });
}

std::optional<User::ApiResponse_QRCodeVerify> User::ApiResponse_QRCodeVerify::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_QRCodeVerify>(json, [](RecordReader& r, ApiResponse_QRCodeVerify& x) {
        r("success", x.success)("code", x.code)("token", x.token);
    });
}

// Only a missing optional is left out. An empty string counts as present, so a displayName of ""
// is sent as "" and not dropped.
nlohmann::ordered_json User::ApiRequest_UpdateProfileData::ToJSON() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (preferredLocale) j["preferredLocale"] = *preferredLocale;
    if (displayName) j["displayName"] = *displayName;
    if (countryCode) j["countryCode"] = *countryCode;
    j["deletePhoto"] = deletePhoto;
    return j;
}

std::optional<User::ApiResponse_GetProfileData> User::ApiResponse_GetProfileData::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_GetProfileData>(json, [](RecordReader& r, ApiResponse_GetProfileData& x) {
        r("success", x.success);
        r.Record("user", x.user, ReadUserRecord);
    });
}

std::optional<User::ApiResponse_UpdateProfileData> User::ApiResponse_UpdateProfileData::FromJSON(
    const nlohmann::json& json) {
    return ReadRecord<ApiResponse_UpdateProfileData>(json, [&](RecordReader& r, ApiResponse_UpdateProfileData& x) {
        r("success", x.success);
        r.Record("user", x.user, ReadUserRecord);
        auto it = json.find("errors");
        // No errors, or a null there, leaves the map empty and the record valid. The r.ok() test
        // comes first so that a record which has already failed is not read further; find gives
        // end() when json is not an object.
        if (!r.ok() || it == json.end() || it->is_null()) return;
        if (!it->is_object()) return r.Fail();
        for (const auto& [field, value] : it->items()) {
            ApiResponse_ValidationError e;
            // One unreadable entry fails the whole reply, not just its own field.
            if (!ReadValidationError(value, e)) return r.Fail();
            x.errors[field] = std::move(e);
        }
    });
}

std::optional<User::APIResponseGetSavedGames> User::APIResponseGetSavedGames::FromJSON(const nlohmann::json& json) {
    return ReadRecord<APIResponseGetSavedGames>(json, [&](RecordReader& r, APIResponseGetSavedGames& x) {
        // totalRows is read on its own and never compared with the length of savedGames, so the
        // two may differ, as when the reply holds one page of a longer list.
        r("success", x.success)("totalRows", x.totalRows);
        auto it = json.find("savedGames");
        if (!r.ok() || it == json.end() || it->is_null()) return;
        if (!it->is_array()) return r.Fail();
        x.savedGames = SavedGame::ListFromJSON(*it);
    });
}

nlohmann::ordered_json User::APIRequestSaveGame::ToJSON() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["gameUUID"] = gameUUID;
    j["lastFEN"] = lastFEN;
    j["label"] = label;
    j["pgn"] = pgn;
    // The character is wrapped in a string because nlohmann would store a bare char as a number:
    // 'w' has to go out as "w", not as 119.
    j["userColor"] = userColor ? nlohmann::ordered_json(std::string(1, *userColor)) : nlohmann::ordered_json(nullptr);
    j["moveTimes"] = moveTimes;
    j["initialTimerSecondsWhite"] = OrNull(initialTimerSecondsWhite);
    j["initialTimerSecondsBlack"] = OrNull(initialTimerSecondsBlack);
    j["incrementTimerSeconds"] = incrementTimerSeconds;
    j["aiLevel"] = OrNull(aiLevel);
    j["gameTypeId"] = static_cast<int32_t>(gameTypeId);
    return j;
}

std::optional<User::ApiResponse_SaveGame> User::ApiResponse_SaveGame::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_SaveGame>(json,
                                            [](RecordReader& r, ApiResponse_SaveGame& x) { r("success", x.success)("code", x.code); });
}

std::optional<User::ApiResponse_DeleteGame> User::ApiResponse_DeleteGame::FromJSON(const nlohmann::json& json) {
    return ReadRecord<ApiResponse_DeleteGame>(json, [](RecordReader& r, ApiResponse_DeleteGame& x) { r("success", x.success); });
}

std::optional<User::APIResponseGetOnlineGames> User::APIResponseGetOnlineGames::FromJSON(const nlohmann::json& json) {
    return ReadRecord<APIResponseGetOnlineGames>(json, [&](RecordReader& r, APIResponseGetOnlineGames& x) {
        r("success", x.success)("totalRows", x.totalRows);
        auto it = json.find("onlineGames");
        if (!r.ok() || it == json.end() || it->is_null()) return;
        if (!it->is_array()) return r.Fail();
        x.onlineGames = OnlineGameShort::ListFromJSON(*it);
    });
}

std::optional<User::APIResponseGetOnlineGame> User::APIResponseGetOnlineGame::FromJSON(const nlohmann::json& json) {
    return ReadRecord<APIResponseGetOnlineGame>(json, [&](RecordReader& r, APIResponseGetOnlineGame& x) {
        r("success", x.success);
        auto it = json.find("game");
        // A missing or null game is still a valid reply, so callers can meet success with game
        // none. Only a game that is present but unreadable fails the record.
        if (!r.ok() || it == json.end() || it->is_null()) return;
        x.game = OnlineGameFull::FromJSON(*it);
        if (!x.game) r.Fail();
    });
}

User::User() : lastTimeProcessedNotifications(ChessUtils::Now()) {}

// The event is a function-local static: it is built on first use, whichever source file asks
// first, and every caller shares the same one.
rt::Event<bool>& User::onLoginSucceeded() {
    static rt::Event<bool> event;
    return event;
}

std::string User::GetPrefsKeyPrefix() { return RemoteConfig::GetUsesProdJSON() ? "" : "dev_"; }

// The prefix picks the keys, "uat" on production and "dev_uat" on development, so the
// configuration must be settled before this runs or the other set is read. A key that was never
// stored gives "", which the token getters treat as no token.
void User::Init() {
    authTokenRegisteredUser = rt::PlayerPrefs::GetString(GetPrefsKeyPrefix() + "uat", "");
    authTokenAnonymous = rt::PlayerPrefs::GetString(GetPrefsKeyPrefix() + "uat_guest", "");
    // The user is looked up when the handler runs, not captured here, so the handler follows later
    // changes of the current user.
    ChessUtils::SetUnprocessedNotificationsHandler([] { GetCurrentUser()->ProcessUnprocessedNotifications(); });
}

// make_shared matters here: weak_from_this finds an owner only for objects held by a shared_ptr,
// and UpdateFromJSON and LoadRemotePhoto depend on that to stay alive while they wait. A caller
// that keeps the result keeps this user, even after currentUser is replaced.
std::shared_ptr<User> User::GetCurrentUser() {
    if (!currentUser) currentUser = std::make_shared<User>();
    return currentUser;
}

std::shared_ptr<User> User::GetGuestUser() { return guestUser; }

bool User::HasAnonymousUserToken() { return !authTokenAnonymous.empty(); }

// Clears memory only. Stored preferences are untouched, so a following Init reads the saved tokens
// back.
void User::ResetForTests() {
    authTokenRegisteredUser.clear();
    authTokenAnonymous.clear();
    guestUser.reset();
    currentUser.reset();
    socialSignInTokenAwaitingVerification.reset();
    detail::notificationSinkForTests = nullptr;
}

std::string User::GetAuthToken() const {
    return !authTokenRegisteredUser.empty() ? authTokenRegisteredUser : authTokenAnonymous;
}

// Enum values travel as decimal numbers: before a push provider is known, x-pn-provider is "3"
// (NONE) and x-pn-token is "N/A". A userAuthToken that is given but empty still counts as given
// and does not fall back to the stored token.
ChessUtils::NameValueCollection User::GetRequestHeaders(const std::optional<std::string>& userAuthToken) {
    ChessUtils::NameValueCollection headers;
    // Replaces the value in place when the exact name is already there, else appends, so each name
    // occurs once and keeps its first position. The comparison is case-sensitive.
    auto set = [&](const std::string& name, std::string value) {
        for (auto& h : headers)
            if (h.first == name) {
                h.second = std::move(value);
                return;
            }
        headers.emplace_back(name, std::move(value));
    };
    set("x-pn-token", PushNotifications::pushNotificationsToken);
    set("x-pn-provider", std::to_string(static_cast<int32_t>(PushNotifications::cloudMessagingProviderOwn)));
    set("x-pn-platform", std::to_string(static_cast<int32_t>(Game::GetPlatform())));
    set("x-app-version-code", std::to_string(Game::APP_VERSION_CODE));
    set("x-device-uid", Game::DEVICE_UNIQUE_IDENTIFIER());
    set("x-android-api-level", std::to_string(AndroidVersion::SDK_INT));
    // The locale header is left out altogether, not sent empty, when localization is not ready, no
    // locale is selected, or the locale has no culture or language code.
    if (rt::Localization::IsReady()) {
        auto locale = rt::Localization::SelectedLocale();
        if (locale && locale->hasCulture && !locale->twoLetterIsoLanguageName.empty())
            set("x-app-selected-locale", locale->twoLetterIsoLanguageName);
    }
    set("Authorization", "Bearer " + (userAuthToken ? *userAuthToken : GetCurrentUser()->GetAuthToken()));
    return headers;
}

// A linkedRegisteredUserId of 0 stands for not linked, the value UpdateFromJSON stores when the
// record carries none.
bool User::CanLinkGuestAccount() const { return !anonymous && guestUser && guestUser->linkedRegisteredUserId == 0; }

// json is taken by value so that the coroutine owns it across the wait. loggedIn is not touched
// and no profile event is raised; both are left to the caller.
rt::Task<> User::UpdateFromJSON(IUserPersonalPublicData json) {
    // lock() gives null for an object no shared_ptr owns, where shared_from_this would throw.
    // Otherwise it holds the user until the photo download ends.
    auto keepAlive = weak_from_this().lock();
    id = json.id;
    anonymous = json.anonymous;
    displayName = json.displayName;
    email = json.email;
    countryCode = json.countryCode;
    pvpRandomRating = json.pvpRandomRating;
    pvpRandomRatingIsProvisional = json.pvpRandomRatingIsProvisional;
    linkedRegisteredUserId = json.linkedRegisteredUserId.value_or(0);
    if (photoURL != json.photoURL) {
        // The new address must be stored first, because LoadRemotePhoto reads the member. Passing
        // true forces the download although the previous avatar's texture is still loaded; an
        // empty address returns at once.
        photoURL = json.photoURL;
        co_await LoadRemotePhoto(true);
    }
}

}  // namespace Zandrovia
