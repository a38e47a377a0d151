// The version-7 REST client: joining a game on the main endpoint, which names the gaming server
// and the per-game token; state, leave and draw requests on that gaming server. Also the
// game-state and draw records and codes that the version-5 client shares.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/GameRecords.h"
#include "net/ChessUtils_Transport.h"
#include "runtime/Task.h"

class APIv7 {
public:
    // NETWORK_ERROR never comes from the server: it is what no answer gives.
    enum class OFFER_DRAW_RESPONSE_CODES : int32_t {
        OK = 0,
        NETWORK_ERROR = 1,
        NO_USER = -1,
        GAME_NOT_IN_PROGRESS = -2,
        SOME_PLAYER_WITH_NO_USER = -3,
        USER_NOT_PLAYING = -4,
        ANOTHER_OFFER_STILL_PENDING = -5,
        OPPONENT_NEEDS_TO_OFFER_FIRST = -6,
        OPPONENT_HAS_TOO_LITTLE_TIME = -7,
        MAKE_A_MOVE_FIRST = -8,
    };
    enum class REPLY_DRAW_RESPONSE_CODES : int32_t {
        OK = 0,
        NETWORK_ERROR = 1,
        NO_USER = -1,
        GAME_NOT_IN_PROGRESS = -2,
        PLAYER_NOT_LOGGED_IN = -3,
        NO_APPLICABLE_DRAW_OFFER = -4,
        REPLYING_OWN_OFFER = -5,
    };

    // The game document at the top level of the reply, and "success".
    struct ApiResponse_GetGameState : GameDataPublic {
        bool success = false;
        static std::optional<ApiResponse_GetGameState> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_OfferDraw {
        bool success = false;
        std::optional<OFFER_DRAW_RESPONSE_CODES> code;
        static std::optional<ApiResponse_OfferDraw> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_ReplyDraw {
        bool success = false;
        std::optional<REPLY_DRAW_RESPONSE_CODES> code;
        static std::optional<ApiResponse_ReplyDraw> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_JoinGame {
        bool success = false;
        std::optional<GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN> code;
        std::string gamingServerDomain;
        std::string userAuthToken;
        std::string ourColor;
        std::optional<GameDataPublic> gameData;
        static std::optional<ApiResponse_JoinGame> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_LeaveGame {
        bool success = false;
        static std::optional<ApiResponse_LeaveGame> FromJSON(const nlohmann::json& json);
    };

    // On the main endpoint, by UUID or six-digit code; the record unchecked, or none.
    static rt::Task<std::optional<ApiResponse_JoinGame>> JoinGame(std::string gameUUIDOrGameCode);
    // On the current game's gaming server with its per-game token.
    static rt::Task<std::optional<ApiResponse_GetGameState>> GetGameState(std::string gameUUID);
    static rt::Task<bool> LeaveGame(std::string gameUUID);
    // cntRetries more tries, 1000 ms apart, while no answer comes; then NETWORK_ERROR.
    static rt::Task<OFFER_DRAW_RESPONSE_CODES> OfferDraw(std::string gameUUID, int cntRetries);
    static rt::Task<REPLY_DRAW_RESPONSE_CODES> ReplyDraw(std::string gameUUID, bool accepted, int cntRetries);

    // A host name or an IP literal, with an optional port; nothing else may receive the token.
    static bool IsValidGamingServerDomain(std::string_view domain);
    // "https://" + the current game's gaming-server domain; none when it is not valid.
    static std::optional<std::string> GamingServerBase();

    // ---- shared with the version-5 client ----
    struct DrawRequest {
        std::string url;
        ChessUtils::NameValueCollection form;
        ChessUtils::NameValueCollection headers;
    };
    // The draw answer's code: none for no answer (a body under 5 characters, no record, or a
    // failure without a code). build() makes each try's request anew; none sends nothing.
    static rt::Task<std::optional<int32_t>> SendDrawWithRetries(std::function<std::optional<DrawRequest>()> build,
                                                                int cntRetries);

    APIv7() = delete;
};
