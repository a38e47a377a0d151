// The version-3 REST client on the main API endpoint: hosting by code and its settings, spectator
// access, the leaderboard, the keep-alive ping, the server's game analysis and problem reports.
// Also the request pieces the version-5 and version-7 clients share.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/ChessUtils_Text.h"
#include "net/ChessUtils_Transport.h"
#include "runtime/Task.h"

#include "runtime/Task.h"

class APIv3 {
public:
    // When the last request to the product's domain went out (ChessUtils::Now); the time the
    // class was first used until then. Written from whichever thread sends; the last writer wins.
    static std::atomic<ChessUtils::DateTime> lastServerPing;

    // The API password sent as "pass": deployment setting "apiPassword". Never logged.
    static std::string API_PASS();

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

    // The keep-alive ping of a signed-in user; the client joins later, until then nothing is sent.
    static rt::Task<> PingServer() { co_return; }
    // The game code a hosting test device registered; 0 while there is none.
    static rt::Task<int> GetDevHostedGameCode() { co_return 0; }

    APIv3() = delete;
};
