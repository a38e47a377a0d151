// The version-5 REST client on the main API endpoint: rematch offers and their answers,
// cancelling a hosted game, puzzles, leaving a game, its state, draws and the country list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameRecords.h"
#include "net/APIv7.h"
#include "runtime/Task.h"

// A set of static calls without state of its own; the headers and the endpoint come from APIv3,
// the draw and state types from APIv7. Where a call returns an optional record, nullopt means that
// no usable answer came, while a record with success false is the server's refusal.
class APIv5 {
public:
    // GENERAL_ERROR is also what RematchOffer returns on its own when no usable answer came, so it
    // does not prove that the server sent it.
    enum class RESPONSE_CODE_REMATCH_OFFER : int32_t {
        OK = 0,
        GENERAL_ERROR = 1,
        REMATCH_ALREADY_OFFERED = 2,
        HOST_FAILED = 3,
        ACCESS_DENIED = 120,
        NOT_FOUND = 404,
    };
    // Not interchangeable with the offer's codes: 1 is an expired offer here and a general error
    // there.
    enum class RESPONSE_CODE_REMATCH_OFFER_REPLY : int32_t {
        OK = 0,
        REMATCH_OFFER_EXPIRED = 1,
        NOT_A_PLAYER = 2,
        ACCESS_DENIED = 120,
        NOT_FOUND = 404,
    };
    // Shared by the puzzle list and the solved mark. Success is 200 here, not 0 as in the rematch
    // codes, so a test against zero would misread it.
    enum class ApiResponse_Codes_Puzzles : int32_t {
        OK = 200,
        USER_NOT_PRESENT = 401,
        NOT_FOUND = 404,
        TEMPORARY_UNAVAILABLE = 503,
    };

    struct ApiResponse_RematchOffer {
        bool success = false;
        // Empty when the answer names no code; RematchOffer then decides by success.
        std::optional<RESPONSE_CODE_REMATCH_OFFER> code;
        std::string rematchGameUUID;
        static std::optional<ApiResponse_RematchOffer> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_RematchOfferReply {
        bool success = false;
        std::optional<RESPONSE_CODE_REMATCH_OFFER_REPLY> code;
        std::string rematchGameUUID;
        static std::optional<ApiResponse_RematchOfferReply> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_HostGameCancel {
        bool success = false;
        static std::optional<ApiResponse_HostGameCancel> FromJSON(const nlohmann::json& json);
    };
    struct ApiRequest_GetPuzzles {
        int32_t selectedLevel = 0;
        nlohmann::ordered_json ToJSON() const;
    };
    struct ApiResponse_GetPuzzles {
        bool success = false;
        std::optional<ApiResponse_Codes_Puzzles> code;
        // Can be shorter than the list the server sent, since malformed entries are left out, and
        // is empty when the answer has no list.
        std::vector<APIResponse_Puzzle> puzzles;
        static std::optional<ApiResponse_GetPuzzles> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_MarkPuzzleSolved {
        bool success = false;
        std::optional<ApiResponse_Codes_Puzzles> code;
        static std::optional<ApiResponse_MarkPuzzleSolved> FromJSON(const nlohmann::json& json);
    };
    struct ApiResponse_LeaveGame {
        bool success = false;
        static std::optional<ApiResponse_LeaveGame> FromJSON(const nlohmann::json& json);
    };
    // Has no FromJSON; APIResponse_GetCountries reads its entries in place, so a new field must be
    // added to the lambda there.
    struct APIResponse_GetCountriesCountry {
        int32_t id = 0;
        std::string name;
        std::string iso2;
    };
    struct APIResponse_GetCountries {
        bool success = false;
        std::vector<APIResponse_GetCountriesCountry> countries;
        static std::optional<APIResponse_GetCountries> FromJSON(const nlohmann::json& json);
    };

    // The answer's code; GENERAL_ERROR without an answer or for a failure without a code.
    static rt::Task<RESPONSE_CODE_REMATCH_OFFER> RematchOffer(std::string gameUUID);
    // The argument names the finished game that goes into the path; the id in the answer is a
    // separate field, rematchGameUUID.
    static rt::Task<std::optional<ApiResponse_RematchOfferReply>> RematchOfferAccept(std::string parentGameUUID);
    // Reasons: "USER_DECISION", "ANOTHER_GAME", "BROKEN".
    static rt::Task<std::optional<ApiResponse_RematchOfferReply>> RematchOfferDecline(std::string parentGameUUID,
                                                                                      std::string reason);
    // False for a refusal as well as for a missing or unreadable answer; LeaveGame follows the
    // same rule.
    static rt::Task<bool> HostGameCancel(std::string gameUUID);
    static rt::Task<std::optional<ApiResponse_GetPuzzles>> GetPuzzles(int selectedLevel);
    static rt::Task<std::optional<ApiResponse_MarkPuzzleSolved>> MarkPuzzleSolved(int puzzleId);
    static rt::Task<bool> LeaveGame(std::string gameUUID);
    static rt::Task<std::optional<APIv7::ApiResponse_GetGameState>> GetGameState(std::string gameUUID);
    // cntRetries more tries, 1000 ms apart, while no answer comes; then NETWORK_ERROR.
    static rt::Task<APIv7::OFFER_DRAW_RESPONSE_CODES> OfferDraw(std::string gameUUID, int cntRetries);
    // Retries through the same helper as OfferDraw and likewise ends in NETWORK_ERROR when no code
    // was obtained.
    static rt::Task<APIv7::REPLY_DRAW_RESPONSE_CODES> ReplyDraw(std::string gameUUID, bool accepted, int cntRetries);
    static rt::Task<std::optional<APIResponse_GetCountries>> GetCountries();

    // There are only static members, so creating an object is ruled out.
    APIv5() = delete;
};
