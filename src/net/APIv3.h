// The version-3 REST client on the main API endpoint: hosting by code and its settings, spectator
// access, the leaderboard, the keep-alive ping, the server's game analysis and problem reports.
// Also the request pieces the version-5 and version-7 clients share.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ChessUtils_Text.h"
#include "core/GameAnalysis.h"
#include "core/GameRecords.h"
#include "net/ChessUtils_Transport.h"
#include "runtime/Task.h"

#include "runtime/Task.h"

class APIv3 {
public:
    // When the last request to the product's domain went out (ChessUtils::Now); the time the
    // class was first used until then. Written from whichever thread sends; the last writer wins.
    static std::atomic<ChessUtils::DateTime> lastServerPing;

    static constexpr int pnVersion = 2;

    // The API password sent as "pass": deployment setting "apiPassword". Never logged.
    static std::string API_PASS();

    // The JSON body of the analysis queue, members in this order; a missing PGN is null.
    struct APIRequestAnalysisQueue {
        std::string pass;
        std::string gameUUID;
        std::optional<std::string> pgn;
        nlohmann::ordered_json ToJSON() const;
    };
    struct ApiResponse_CheckAnalysis {
        bool success = false;
        std::string code;
        // One list per half-move; none when the reply has no analysis yet.
        std::optional<std::vector<std::vector<IAnalysisPVRow>>> analysis;
        std::string gameUUID;
        int32_t progress = 0;
        int32_t multiPV = 0;
        std::vector<IOpening> usedOpenings;
        static std::optional<ApiResponse_CheckAnalysis> FromJSON(const nlohmann::json& json);
    };

    // The code of the game a test device hosts: the code; 0 when refused; -1 without an answer.
    static rt::Task<int> GetDevHostedGameCode();
    // Hosts a game and joins it: 0 hosted and joined; -1 no signed-in user; -2 the game state
    // does not allow it (nothing sent) or the join failed; -15 refused or no answer.
    static rt::Task<int> HostGameAsync(bool isPublic, float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                       std::string hostColor);
    // Changes the hosted game's settings; the keys must be among the six the game data keeps.
    // cntRetries more tries, 2000 ms apart, with the game codes read again for each.
    static rt::Task<bool> SetGamePropertiesAsync(ChessUtils::NameValueCollection properties, int cntRetries);
    static rt::Task<bool> SetGamePropertiesAsync(float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                                 int incrementTimerSeconds, std::string hostColor, bool isChess960,
                                                 std::string initialFen);
    static rt::Task<bool> SetGameTimerAsync(float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                            int incrementTimerSeconds);
    static rt::Task<bool> SetGameTypeAsync(bool isChess960, std::string initialFen);
    static rt::Task<bool> SetHostColorAsync(std::string hostColor);
    // 0 done; the server's integer "code" for a refusal (403: not the host); -1 without an
    // answer, and for a refusal without a code.
    static rt::Task<int> ToggleSpectatorAccessAsync(bool allowAccess);
    // The leaderboard page ("totalPages", "currentPage", "users"); none without an answer or
    // when refused. A page of -10 asks for none in particular.
    static rt::Task<std::optional<nlohmann::json>> GetLeaderBoard(std::optional<std::string> countryCode, int pageSize,
                                                                  int page);
    // Keep-alive: true without a request while any request to the product's domain went out
    // within the configured interval; else whether the ping was answered.
    static rt::Task<bool> PingServer();
    // 0 queued (the analysis is then in progress); -1 once the retries, 2000 ms apart, failed.
    static rt::Task<int> AnalyzeGameQueue(std::string gameUUID, std::optional<std::string> pgn, int cntRetries);
    // The progress in percent, the analysis stored once it arrives; -1 failed or nothing queued.
    static rt::Task<int> AnalyzeGameCheck(std::string gameUUID);

    // "pass", "message" and, while the play scene is loaded, the current game's "gameUUID",
    // "gameType" and "gameCode1". 0 sent; -1 once cntRetries more tries 2000 ms apart failed.
    static rt::Task<int> ReportProblem(std::string message, int cntRetries);

    // ---- request pieces shared by the REST clients ----
    // The configured API endpoint; paths are appended to it as they are (its "/" and theirs).
    static std::string Endpoint();
    // Form text of values: "True"/"False"; the shortest decimal form with a point ("600", "180.5").
    static std::string FormBool(bool value);
    static std::string FormFloat(float value);
    // A value from a document, a push or typing, made one path segment: everything but letters,
    // digits and -._~ percent-encoded, so "/", "?", "#" and ".." cannot reach another path.
    static std::string PathSegment(std::string_view value);
    // The body as a JSON tree when it has at least 5 characters and parses; else none.
    static std::optional<nlohmann::json> ParseTree(const std::string& body);
    // A tree whose "success" is the JSON boolean true.
    static bool IsSuccess(const std::optional<nlohmann::json>& tree);
    // The body as JSON for a typed record (any length); none when empty or unparsable.
    static std::optional<nlohmann::json> ParseRecordJson(const std::string& body);
    // The current user's headers (the account token).
    static ChessUtils::NameValueCollection Headers();

    APIv3() = delete;
};
