// Records in which the game server describes games, players, profiles, openings and puzzles.
// Each FromJSON reads a record the way the server clients need it: missing keys and nulls keep
// the defaults, unknown keys are ignored, a wrong type fails the record (none is returned).
// Text fields read none as empty text; display names keep none apart (it shows as "guest").
#pragma once

#include "core/Game.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class GAME_STATES_SERVER : int32_t {
    NOT_MULTIPLAYER = 0,
    AWAITING_JOIN = 1,
    IN_PROGRESS = 2,
    FINISHED = 3,
    BROKEN = 4,
    PLAYER_LEFT = 5,
    BLACK_RESIGN = 6,
    WHITE_RESIGN = 7,
    WHITE_WON_CHECKMATE = 8,
    BLACK_WON_CHECKMATE = 9,
    WHITE_TIMEOUT = 11,
    BLACK_TIMEOUT = 12,
    BLACK_AUTO_RESIGN = 13,
    WHITE_AUTO_RESIGN = 14,
    INVITATION_DECLINED = 15,
    REMATCH_OFFER_DECLINED = 16,
    DRAW_TIMEOUT_INSUFFICIENT_MATERIAL = 21,
    DRAW_INSUFFICIENT_MATERIAL = 22,
    DRAW_THREEFOLD_REPETITION = 23,
    DRAW_STALEMATE = 24,
    DRAW_50_MOVE = 25,
    DRAW_OFFERED_BY_WHITE = 26,
    DRAW_OFFERED_BY_BLACK = 27,
};

enum class GAME_TYPES_SERVER : int32_t {
    OFFLINE = 0,
    PVP_RANDOM = 1,
    PVP_FRIEND_ONLINE = 2,
    PVP_FRIEND_SINGLE_SCREEN = 3,
    PVE = 4,
    PUZZLE = 5,
};

enum class AndroidCommonStatusCodes : int32_t {
    SUCCESS_CACHE = -1,
    SUCCESS = 0,
    SERVICE_VERSION_UPDATE_REQUIRED = 2,
    SERVICE_DISABLED = 3,
    SIGN_IN_REQUIRED = 4,
    INVALID_ACCOUNT = 5,
    RESOLUTION_REQUIRED = 6,
    NETWORK_ERROR = 7,
    INTERNAL_ERROR = 8,
    DEVELOPER_ERROR = 10,
    ERROR = 13,
    INTERRUPTED = 14,
    TIMEOUT = 15,
    CANCELED = 16,
    API_NOT_CONNECTED = 17,
    REMOTE_EXCEPTION = 19,
    CONNECTION_SUSPENDED_DURING_CALL = 20,
    RECONNECTION_TIMED_OUT_DURING_UPDATE = 21,
    RECONNECTION_TIMED_OUT = 22,
};

// Per-move times as the server keeps them: milliseconds joined by "|". False when a piece is
// empty or not an integer; none or empty text gives an empty list.
bool ParseMoveTimes(const std::string& text, std::vector<int32_t>& moveTimes);

// Enum names as text; "" for a number without a name.
const char* ToString(GAME_STATES_SERVER state);
const char* ToString(GAME_TYPES_SERVER type);

// A participant of a network game; userId is none for an empty seat.
struct IMultiplayerUserDataPublic {
    int32_t appVersionCode = 0;
    Game::Platform platform = Game::Platform::ANDROID_MOBILE;
    std::optional<int32_t> userId;
    std::string userCountryCode;
    std::optional<std::string> userDisplayName;
    std::string userPhotoURL;
    bool userIsAnonymous = false;
    int32_t pvpRandomRating = 0;
    bool pvpRandomRatingIsProvisional = false;

    static std::optional<IMultiplayerUserDataPublic> FromJSON(const nlohmann::json& json);
};

struct IOfferUser {
    int32_t userId = 0;
    std::string color;  // "white" or "black"

    static std::optional<IOfferUser> FromJSON(const nlohmann::json& json);
};

struct IUserPublicData {
    int32_t id = 0;
    bool anonymous = false;
    std::optional<std::string> displayName;
    int32_t pvpRandomRating = 0;
    bool pvpRandomRatingIsProvisional = false;
    std::string countryCode;
    std::string photoURL;

    static std::optional<IUserPublicData> FromJSON(const nlohmann::json& json);
};

struct IUserPersonalPublicData : IUserPublicData {
    std::string email;
    std::string photo;
    std::optional<int32_t> countryId;
    double dateRegistered = 0;
    int64_t lastOnline = 0;  // unix seconds outgrow 32 bits in 2038
    int32_t pvpFriendsWins = 0, pvpFriendsLosses = 0, pvpFriendsDraws = 0;
    int32_t pvpRandomWins = 0, pvpRandomLosses = 0, pvpRandomDraws = 0;
    std::optional<int32_t> globalRank;
    std::optional<int32_t> countryRank;
    std::optional<int32_t> linkedRegisteredUserId;

    static std::optional<IUserPersonalPublicData> FromJSON(const nlohmann::json& json);
};

struct IOpening {
    int32_t id = 0;
    std::string moves;
    std::string pgn;
    std::string title;

    static std::optional<IOpening> FromJSON(const nlohmann::json& json);
};

struct APIResponse_Puzzle {
    int32_t id = 0;
    std::string fen;
    std::string pv;  // UCI moves separated by single blanks, ending with the mate
    bool whiteWins = false;

    static std::optional<APIResponse_Puzzle> FromJSON(const nlohmann::json& json);
};

struct GameDataPublic_gameState {
    std::string fen;
    GAME_STATES_SERVER state = GAME_STATES_SERVER::NOT_MULTIPLAYER;
    std::vector<std::string> moves;  // "e2e4p": from, to and a promotion letter ("p" for none)
    std::vector<int32_t> moveTimes;  // milliseconds per move, in move order
};

struct GameDataPublic_initialTimerSeconds {
    float white = 0, black = 0;
};

struct GameDataPublic_secondsRemaining {
    float white = 0, black = 0;
};

// Negative while that side is connected.
struct GameDataPublic_secondsBeforeDisconnect {
    int32_t white = 0, black = 0;
};

struct GameDataPublic_pushNotifications {
    std::optional<IMultiplayerUserDataPublic> white, black;  // none for an empty seat
};

struct GameDataPublic_endGameRatingChanges {
    std::optional<int32_t> white, black;
};

struct GameDataPublic_drawOffer {
    std::optional<IOfferUser> offeredBy;
    int64_t timeOfferWasMadeMS = 0;
    int32_t offeredInPly = 0;
    std::optional<bool> accepted;  // none while unanswered
    std::string requestId;
};

struct GameDataPublic {
    std::string gameUUID;
    int32_t gameCode1 = 0;
    int64_t gameCode2 = 0;
    GameDataPublic_gameState gameState;
    bool chatEnabled = false;
    bool isPublic = false;
    std::string isChess960;  // "True" for Chess960, anything else standard chess
    std::string initialFen;
    std::optional<GameDataPublic_initialTimerSeconds> initialTimerSeconds;
    std::optional<GameDataPublic_secondsRemaining> secondsRemaining;
    int32_t incrementTimerSeconds = 0;
    std::optional<GameDataPublic_secondsBeforeDisconnect> secondsBeforeDisconnect;
    std::optional<GameDataPublic_pushNotifications> pushNotifications;
    bool allowSpectators = false;
    std::vector<IMultiplayerUserDataPublic> spectators;
    std::optional<GameDataPublic_endGameRatingChanges> endGameRatingChanges;
    std::optional<GameDataPublic_drawOffer> latestDrawOffer;

    bool IsChess960() const { return isChess960 == "True"; }

    static std::optional<GameDataPublic> FromJSON(const nlohmann::json& json);
    // Reads the members of a document into an existing record (responses that extend it).
    static bool ReadInto(const nlohmann::json& json, GameDataPublic& record);
};
