// The signed-in account: process-wide current and guest users, the stored tokens, the headers
// of every REST request, and the account's server operations (sign-in, profile, friends,
// invitations, pending notifications, saved games and game history). Main thread only.
// Server operations never throw: a failed or refused request maps to false, none, a code or an
// (ok, error) pair.
#pragma once

#include "core/GameRecords.h"
#include "core/OnlineGame.h"
#include "core/SavedGame.h"
#include "net/ChessUtils_Transport.h"
#include "net/UserPublic.h"
#include "runtime/Event.h"
#include "runtime/Task.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zandrovia {

class User : public UserPublic {
public:
    enum class RESPONSE_CODE_USER_SIGNIN : int32_t {
        OK = 0,
        NO_SUCH_USER = 1000,
        USER_NOT_CONFIRMED = 1001,
        DB_TEMPORARY_DOWN = 1002,
        BAD_REQUEST = 1003,
        NETWORK_ERROR = 1004,
        INVALID_TOKEN = 2000,
        TOKEN_EXPIRED = 2001,
        EMAIL_PASSWORD_FAILED = 3000,
    };

    enum class SIGNIN_QR_CODE_RESPONSE_CODES : int32_t {
        OK = 0,
        BAD_REQUEST = 400,
        CODE_EXPIRED = 1000,
        CODE_ALREADY_LINKED = 2000,
        UNKNOWN = 4000,
    };

    // (success, error): the error is a server code, "NETWORK", "NOT_LOGGED_IN" or a message.
    using Result = std::pair<bool, std::optional<std::string>>;

    // ---- records (absent and null members keep their defaults) ----
    struct ApiResponse_SignIn {
        bool success = false;
        std::optional<RESPONSE_CODE_USER_SIGNIN> code;
        std::string token;
        bool signedUp = false;
        std::optional<IUserPersonalPublicData> user;
        static std::optional<ApiResponse_SignIn> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_QRCodeGenerate {
        bool success = false;
        std::optional<SIGNIN_QR_CODE_RESPONSE_CODES> code;
        std::string qrCode;
        std::string qrCodeNonce;
        static std::optional<ApiResponse_QRCodeGenerate> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_QRCodeVerify {
        bool success = false;
        std::optional<SIGNIN_QR_CODE_RESPONSE_CODES> code;
        std::string token;
        static std::optional<ApiResponse_QRCodeVerify> FromJSON(const nlohmann::json& json);
    };
    struct ApiRequest_UpdateProfileData {
        std::optional<std::string> preferredLocale;
        std::optional<std::string> displayName;
        std::optional<std::string> countryCode;
        bool deletePhoto = false;
        // Null members are left out; deletePhoto is always written.
        nlohmann::ordered_json ToJSON() const;
    };
    struct ApiResponse_ValidationError {
        std::string value, msg, param, location;
    };
    struct ApiResponse_GetProfileData {
        bool success = false;
        std::optional<IUserPersonalPublicData> user;
        static std::optional<ApiResponse_GetProfileData> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_UpdateProfileData {
        bool success = false;
        std::optional<IUserPersonalPublicData> user;
        std::map<std::string, ApiResponse_ValidationError> errors;
        static std::optional<ApiResponse_UpdateProfileData> FromJSON(const nlohmann::json& json);
    };
    struct APIResponseGetSavedGames {
        bool success = false;
        int32_t totalRows = 0;
        std::vector<SavedGame> savedGames;
        static std::optional<APIResponseGetSavedGames> FromJSON(const nlohmann::json& json);
    };
    struct APIRequestSaveGame {
        std::string gameUUID;
        std::string lastFEN;
        std::string label;
        std::string pgn;
        std::optional<char> userColor;
        std::vector<int32_t> moveTimes;
        std::optional<int32_t> initialTimerSecondsWhite;
        std::optional<int32_t> initialTimerSecondsBlack;
        int32_t incrementTimerSeconds = 0;
        std::optional<int32_t> aiLevel;
        GAME_TYPES_SERVER gameTypeId = GAME_TYPES_SERVER::OFFLINE;
        // Every member in order, null ones as null.
        nlohmann::ordered_json ToJSON() const;
    };
    struct ApiResponse_SaveGame {
        bool success = false;
        std::optional<int32_t> code;
        static std::optional<ApiResponse_SaveGame> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_DeleteGame {
        bool success = false;
        static std::optional<ApiResponse_DeleteGame> FromJSON(const nlohmann::json& json);
    };
    struct APIResponseGetOnlineGames {
        bool success = false;
        int32_t totalRows = 0;
        std::vector<OnlineGameShort> onlineGames;
        static std::optional<APIResponseGetOnlineGames> FromJSON(const nlohmann::json& json);
    };
    struct APIResponseGetOnlineGame {
        bool success = false;
        std::optional<OnlineGameFull> game;
        static std::optional<APIResponseGetOnlineGame> FromJSON(const nlohmann::json& json);
    };

    // A new user: nothing signed in, lastTimeProcessedNotifications now.
    User();

    // ---- process-wide state ----
    // Raised at the end of every successful sign-in with whether it created the account.
    static rt::Event<bool>& onLoginSucceeded();

    // Reads both stored tokens (under the current key prefix).
    static void Init();
    // Never none: an empty, signed-out user is made on first use.
    static std::shared_ptr<User> GetCurrentUser();
    // May be none.
    static std::shared_ptr<User> GetGuestUser();
    static bool HasAnonymousUserToken();
    // "" on production, "dev_" on the development configuration; read at every use.
    static std::string GetPrefsKeyPrefix();
    // The headers of one request; the token is userAuthToken when given, else GetAuthToken().
    static ChessUtils::NameValueCollection GetRequestHeaders(const std::optional<std::string>& userAuthToken);
    // Forgets every user, token and pending value in memory (tests, a fresh runtime).
    static void ResetForTests();

    // The registered token when there is one, else the guest token (maybe ""); the same for any object.
    std::string GetAuthToken() const;

    // Copies a server user record; the fields are set before it first waits (a changed photo
    // address downloads the avatar again).
    rt::Task<> UpdateFromJSON(IUserPersonalPublicData json);

    bool IsLoggedIn() const { return loggedIn; }
    bool IsAnonymous() const { return anonymous; }
    const std::string& GetEmail() const { return email; }
    bool IsPushNotificationsTokenSavedInServer() const { return pushNotificationsTokenIsSavedInServer; }
    bool IsLinkedToRegisteredUser() const { return linkedRegisteredUserId != 0; }
    int32_t GetLinkedRegisteredUserId() const { return linkedRegisteredUserId; }
    // Registered, and a guest user exists that is not linked yet.
    bool CanLinkGuestAccount() const;

    // ---- sign-in, sign-up and account linking ----
    static rt::Task<bool> CreateAnonymousUser();
    static rt::Task<bool> SignInIfNeeded();
    static rt::Task<bool> SignInWithToken(std::string token);
    static rt::Task<RESPONSE_CODE_USER_SIGNIN> SignInWithPasswordAsync(std::string email, std::string password);
    static rt::Task<RESPONSE_CODE_USER_SIGNIN> SignInWithCodeAsync(std::string code);
    static rt::Task<bool> SignInWithGoogleAuthToken(std::string token);
    static rt::Task<RESPONSE_CODE_USER_SIGNIN> HandleSignInResponse(std::string response);
    static rt::Task<bool> VerifyInAppSocialSignIn();
    static rt::Task<std::optional<ApiResponse_QRCodeGenerate>> GenerateQRCode();
    static rt::Task<bool> VerifyQRCode(std::string qrCodeNonce);
    static rt::Task<bool> LogoutRegisteredUser();
    static rt::Task<Result> SignUp(std::string email, std::string displayName);
    static rt::Task<Result> ResetPassword(std::string email);
    static rt::Task<bool> LinkGuestAccount(int cntRetries);
    rt::Task<bool> DeleteAccount(int cntRetries);
    rt::Task<std::optional<std::string>> GetLoginCode();
    rt::Task<bool> SavePushNotificationsTokenInServer();

    // ---- profile, friends, invitations and pending notifications ----
    rt::Task<bool> RefreshProfileDataFromServer();
    rt::Task<std::optional<ApiResponse_UpdateProfileData>> UpdateProfileData(std::optional<std::string> displayName,
                                                                             std::optional<std::string> countryCode,
                                                                             std::optional<std::string> preferredLocale,
                                                                             bool deletePhoto);
    static rt::Task<std::optional<std::vector<std::shared_ptr<FriendUserPublic>>>> GetFriendsAsync();
    static rt::Task<bool> DeleteFriendAsync(std::shared_ptr<UserPublic> friendUser);
    static rt::Task<Result> SendFriendRequestAsync(std::string emailOrDisplayName);
    static rt::Task<Result> AcceptFriendRequest(std::string requestByDisplayName);
    static rt::Task<Result> DeclineFriendRequest(std::string requestByDisplayName);
    static rt::Task<Result> InviteFriendToGame(std::shared_ptr<UserPublic> friendUser, std::string gameCode1,
                                               std::string gameCode2);
    static rt::Task<Result> DeclineGameInvitation(std::string gameCode1, std::string gameCode2, int cntMinutesToMute);
    rt::Task<bool> ProcessUnprocessedNotifications();

    // ---- saved games and game history ----
    static rt::Task<std::pair<std::optional<std::vector<SavedGame>>, int32_t>> GetSavedGames(int page, int pageSize);
    // 0 when saved; 503 when no usable answer or no code came.
    static rt::Task<int32_t> SaveGame(APIRequestSaveGame postData);
    static rt::Task<bool> DeleteSavedGame(std::shared_ptr<ISavedGame> savedGame);
    static bool DeleteSavedGameOffline(const ISavedGame& savedGame);
    // Legacy device saves, newest first; never none.
    static std::vector<SavedGameOffline> GetSavedGamesOffline();
    static rt::Task<std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>> GetOnlineGamesAsync(int page,
                                                                                                           int pageSize);
    static rt::Task<std::optional<OnlineGameFull>> GetOnlineGameAsync(std::string gameUUID);

    // ---- fields ----
    bool anonymous = false;
    bool loggedIn = false;
    std::string email;
    bool pushNotificationsTokenIsSavedInServer = false;
    int32_t linkedRegisteredUserId = 0;
    ChessUtils::DateTime lastTimeProcessedNotifications{};

    // Process-wide account state (main thread). Tokens are credentials: never logged.
    static inline std::string authTokenRegisteredUser;
    static inline std::string authTokenAnonymous;
    static inline std::shared_ptr<User> guestUser;
    static inline std::shared_ptr<User> currentUser;
    // The one-time value of a browser sign-in waiting for confirmation.
    static inline std::optional<std::string> socialSignInTokenAwaitingVerification;
};

}  // namespace Zandrovia
