// The version-3 REST client.
#include "net/APIv3.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "core/GameRecords_Reader.h"
#include "core/IScenePlay.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "net/PushNotifications.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "runtime/Async.h"
#include "runtime/CrashReporter.h"
#include "runtime/Debug.h"
#include "runtime/DeploymentSettings.h"

using ChessUtils::NameValueCollection;

// Builds requests to the game server, awaits the replies and turns them into small result codes,
// flags or JSON. Most calls follow one path: a form with the API password and the user's headers
// goes out, ParseTree reads the body and IsSuccess decides. Game state lives in GameData, which
// the calls read for codes and update with analysis results. Setting properties, queueing an
// analysis and reporting a problem repeat after a fixed delay until their retries run out. An
// analysis has to be queued before it can be checked, since the check relies on the in-progress
// flag.
std::atomic<ChessUtils::DateTime> APIv3::lastServerPing{ChessUtils::Now()};

std::string APIv3::API_PASS() { return rt::DeploymentSettings::GetString("apiPassword", "q7m2x9k4ta"); }

std::string APIv3::Endpoint() { return RemoteConfig::Get_endpointAPI(); }

std::string APIv3::FormBool(bool value) { return value ? "True" : "False"; }

// Writes the shortest text that reads back as the same float, independent of the locale's decimal
// separator: 600 gives "600" and 0.5 gives "0.5".
std::string APIv3::FormFloat(float value) {
    // NaN is the only value unequal to itself. These spellings are chosen here because to_chars
    // would write "nan" and "inf".
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    // to_chars may choose the exponent form for large or tiny values; the server wants digits.
    if (text.find('e') != std::string::npos) {
        // For example, 1e10 first comes out as "1e+10" and is rewritten as "10000000000". Even the
        // largest float needs only 39 digits, so the buffer is big enough.
        auto [end2, ec2] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec2 == std::errc()) text.assign(buf, end2);
    }
    return text;
}

// Percent-encodes byte by byte, so a slash, question mark or space in the value can't change the
// shape of the URL: "a b/c" becomes "a%20b%2Fc". UTF-8 letters are encoded as their separate
// bytes.
std::string APIv3::PathSegment(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The bytes must be unsigned: a negative char would give a negative index into the hex digits.
    for (unsigned char c : value) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else if (c == '.') {
            out += '.';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // A segment of dots alone walks the path; encoded, it is an ordinary name.
    if (!out.empty() && out.find_first_not_of('.') == std::string::npos) {
        // So ".." becomes "%2E%2E", while "a.b" keeps its dot.
        std::string dots;
        for (size_t i = 0; i < out.size(); ++i) dots += "%2E";
        return dots;
    }
    return out;
}

// Bodies under five bytes count as no answer, even valid JSON such as "{}" or "true". The last
// parse argument turns exceptions off, so malformed text shows up as a discarded value and ends as
// nullopt.
std::optional<nlohmann::json> APIv3::ParseTree(const std::string& body) {
    if (body.size() < 5) return std::nullopt;
    auto tree = nlohmann::json::parse(body, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

// Strict on purpose of the type: only an object whose "success" is the boolean true passes. A
// missing field, the number 1 or the string "true" counts as failure, as does a body that didn't
// parse.
bool APIv3::IsSuccess(const std::optional<nlohmann::json>& tree) {
    if (!tree || !tree->is_object()) return false;
    auto it = tree->find("success");
    return it != tree->end() && it->is_boolean() && it->get<bool>();
}

// Unlike ParseTree, this refuses only an empty body, so short JSON still reaches the record
// reader. AnalyzeGameCheck applies the five-byte minimum itself.
std::optional<nlohmann::json> APIv3::ParseRecordJson(const std::string& body) {
    if (body.empty()) return std::nullopt;
    auto tree = nlohmann::json::parse(body, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

ChessUtils::NameValueCollection APIv3::Headers() { return Zandrovia::User::GetRequestHeaders(std::nullopt); }

// The ordered JSON type keeps the fields in the order they are added. A missing pgn is written as
// null, so the key is present in each request.
nlohmann::ordered_json APIv3::APIRequestAnalysisQueue::ToJSON() const {
    nlohmann::ordered_json j;
    j["pass"] = pass;
    j["gameUUID"] = gameUUID;
    j["pgn"] = pgn ? nlohmann::ordered_json(*pgn) : nlohmann::ordered_json(nullptr);
    return j;
}

// Reads the reply field by field through one RecordReader and checks its verdict once at the end,
// so a failed read discards the whole record instead of returning a half-filled one.
std::optional<APIv3::ApiResponse_CheckAnalysis> APIv3::ApiResponse_CheckAnalysis::FromJSON(const nlohmann::json& json) {
    ApiResponse_CheckAnalysis x;
    RecordReader r(json);
    r("success", x.success)("code", x.code)("gameUUID", x.gameUUID)("progress", x.progress)("multiPV", x.multiPV);
    // The rows are moved into the record only after the whole list has been read; returning false
    // reports the failure to the reader.
    r.Record("analysis", x.analysis, [](const nlohmann::json& j, std::vector<std::vector<IAnalysisPVRow>>& out) {
        auto list = IAnalysisPVRow::ListFromJSON(j);
        if (!list) return false;
        out = std::move(*list);
        return true;
    });
    r.RecordList("usedOpenings", x.usedOpenings, [](const nlohmann::json& j, IOpening& out) {
        auto opening = IOpening::FromJSON(j);
        if (!opening) return false;
        out = std::move(*opening);
        return true;
    });
    if (!r.ok()) return std::nullopt;
    return x;
}

namespace {

// Retries come on top of the first attempt: 5 allows six requests with five pauses of 2000 ms, so
// a setter that keeps failing takes at least ten seconds to return false.
constexpr int SETTER_RETRIES = 5;
constexpr int RETRY_DELAY_MS = 2000;

// HostGameAsync asks this twice, before its first request and again after the host reply, because
// the state can change while it is suspended.
bool HostingAllowed() {
    GameStates state = GameData::GetState();
    return state == GameStates::NOT_STARTED || state == GameStates::ENDED;
}

// The ending tells the two checks apart in the log: "(1)" is the one before hosting, "(2)" the one
// after the reply.
void LogHostStateFix(const char* ending) {
    Analytics::LogEvent("FIX", std::string("HostGameAsync called when GameData.GetState() is ") +
                                   ToString(GameData::GetState()) + ending);
}

// The exact, case-sensitive names SetGamePropertiesAsync accepts. A new property has to be added
// here, or the setter refuses it before sending anything.
bool IsGameProperty(const std::string& key) {
    static const char* const keys[] = {"initialWhiteTimerSeconds", "initialBlackTimerSeconds", "incrementTimerSeconds",
                                       "isChess960", "initialFen", "hostColor"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

namespace {
// The push token as the host and developer-code forms send it.
std::string DeviceId() {
    const std::string token = PushNotifications::GetPushNotificationsToken();
    // The form carries a placeholder instead of an empty field when there is no push token.
    return token.empty() ? "N/A" : token;
}
}  // namespace

// Returns the server's game code, 0 when the server explicitly refuses, or -1 when the reply can't
// be read or holds no usable code.
rt::Task<int> APIv3::GetDevHostedGameCode() {
    NameValueCollection form{{"pass", API_PASS()}, {"deviceId", DeviceId()}};
    std::string body =
        co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/v3/get-dev-hosted-gamecode", std::move(form), Headers());
    auto tree = ParseTree(body);
    if (!tree || !tree->is_object()) co_return -1;
    auto success = tree->find("success");
    // Only a boolean false is a refusal. A reply without "success" goes on to the code lookup, so
    // IsSuccess would be too strict here.
    if (success != tree->end() && success->is_boolean() && !success->get<bool>()) co_return 0;
    int32_t code = -1;
    auto it = tree->find("gameCode1");
    if (it == tree->end() || !RecordReader::ReadValue(*it, code)) co_return -1;
    co_return code;
}

// Returns 0 once the new game is joined as a player, -1 when sign-in fails, -2 when the game state
// forbids hosting or the join ends in another role or result, and -15 when the server gives no
// usable game id.
rt::Task<int> APIv3::HostGameAsync(bool isPublic, float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                   std::string hostColor) {
    if (!HostingAllowed()) {
        LogHostStateFix(" (1)");
        co_return -2;
    }
    // The anonymous user is created before sign-in is tried. Its own result isn't looked at; the
    // sign-in that follows decides whether hosting goes on.
    if (!Zandrovia::User::HasAnonymousUserToken()) co_await Zandrovia::User::CreateAnonymousUser();
    if (!co_await Zandrovia::User::SignInIfNeeded()) co_return -1;

    NameValueCollection form{
        {"pass", API_PASS()},
        {"deviceId", DeviceId()},
        {"provider", std::to_string(static_cast<int>(PushNotifications::GetPushNotificationsProvider()))},
        {"appId", PushNotifications::GetAppIdOwn()},
        {"pnVersion", std::to_string(pnVersion)},
        {"devMode", FormBool(Game::IsDeveloperMode())},
        {"appVersionCode", std::to_string(Game::APP_VERSION_CODE)},
        {"platform", std::to_string(static_cast<int>(Game::GetPlatform()))},
        {"isPublic", FormBool(isPublic)},
        {"initialWhiteTimerSeconds", FormFloat(initialWhiteTimerSeconds)},
        {"initialBlackTimerSeconds", FormFloat(initialBlackTimerSeconds)},
        {"hostColor", hostColor},
    };
    std::string body = co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/v3/host", std::move(form), Headers());
    // The user may have started or joined another game meanwhile.
    if (!HostingAllowed()) {
        LogHostStateFix(" (2)");
        // Leaves before the reply is even parsed, so a game the server has just created isn't
        // joined over the one now in GameData.
        co_return -2;
    }
    auto tree = ParseTree(body);
    // Points into the parsed tree, so the tree has to stay alive and unchanged until the id is
    // copied out for JoinGame. Null covers a failed reply as well as a missing, non-string or
    // empty id.
    const nlohmann::json* gameUUID = nullptr;
    if (IsSuccess(tree)) {
        auto it = tree->find("gameUUID");
        if (it != tree->end() && it->is_string() && !it->get_ref<const std::string&>().empty()) gameUUID = &*it;
    }
    if (!gameUUID) {
        Analytics::LogEvent("HostGameSync error: " + body);
        co_return -15;
    }
    auto joined = co_await GameData::NetworkAPI::JoinGame(gameUUID->get<std::string>());
    co_return joined.first == GameData::NetworkAPI::RESPONSE_CODE_GAMEDATA_JOIN::JOINED_AS_PLAYER ? 0 : -2;
}

// Sends any subset of the known properties for the current game and repeats until the server
// accepts or the retries are used up. With cntRetries at 0 there is exactly one request.
rt::Task<bool> APIv3::SetGamePropertiesAsync(NameValueCollection properties, int cntRetries) {
    // All keys are checked before the first request, so one unknown name means nothing is sent.
    // Builds with assertions stop here; others log the error and return false.
    for (const auto& [key, value] : properties) {
        if (!IsGameProperty(key)) {
            rt::Debug::LogError("Property " + key + " is not handled properly! Make sure it's set in GameData also");
            assert(!"a game property the server and GameData do not both keep");
            co_return false;
        }
    }
    for (;;) {
        // The form is rebuilt on each pass because sending moves it away. This also picks up the
        // game codes as they stand after the delay.
        NameValueCollection form{{"pass", API_PASS()},
                                 {"gameCode1", GameData::GetGameCode1().value_or("")},
                                 {"gameCode2", GameData::GetGameCode2().value_or("")}};
        // Copied rather than moved, since a later attempt needs the properties again.
        form.insert(form.end(), properties.begin(), properties.end());
        std::string body = co_await ChessUtils::SendRequestAsync(Endpoint() + "/v3/host", "PUT",
                                                                 std::optional<NameValueCollection>(std::move(form)),
                                                                 std::optional<NameValueCollection>(Headers()));
        if (IsSuccess(ParseTree(body))) co_return true;
        if (cntRetries <= 0) {
            Analytics::LogEvent("SetGamePropertiesAsync error: " + body);
            co_return false;
        }
        co_await rt::Delay(RETRY_DELAY_MS);
        --cntRetries;
    }
}

// Not a coroutine itself: it turns the values into form text and hands back the task of the
// general setter, which does the checking and retrying.
rt::Task<bool> APIv3::SetGamePropertiesAsync(float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                             int incrementTimerSeconds, std::string hostColor, bool isChess960,
                                             std::string initialFen) {
    return SetGamePropertiesAsync(
        NameValueCollection{{"initialWhiteTimerSeconds", FormFloat(initialWhiteTimerSeconds)},
                            {"initialBlackTimerSeconds", FormFloat(initialBlackTimerSeconds)},
                            {"incrementTimerSeconds", std::to_string(incrementTimerSeconds)},
                            {"hostColor", std::move(hostColor)},
                            {"isChess960", FormBool(isChess960)},
                            {"initialFen", std::move(initialFen)}},
        SETTER_RETRIES);
}

// Sends the clock values alone; colour, game type and starting position are left out of the form.
rt::Task<bool> APIv3::SetGameTimerAsync(float initialWhiteTimerSeconds, float initialBlackTimerSeconds,
                                        int incrementTimerSeconds) {
    return SetGamePropertiesAsync(
        NameValueCollection{{"initialWhiteTimerSeconds", FormFloat(initialWhiteTimerSeconds)},
                            {"initialBlackTimerSeconds", FormFloat(initialBlackTimerSeconds)},
                            {"incrementTimerSeconds", std::to_string(incrementTimerSeconds)}},
        SETTER_RETRIES);
}

// Both values travel in one request, so a Chess960 flag and its starting position aren't sent
// apart.
rt::Task<bool> APIv3::SetGameTypeAsync(bool isChess960, std::string initialFen) {
    return SetGamePropertiesAsync(
        NameValueCollection{{"isChess960", FormBool(isChess960)}, {"initialFen", std::move(initialFen)}},
        SETTER_RETRIES);
}

rt::Task<bool> APIv3::SetHostColorAsync(std::string hostColor) {
    return SetGamePropertiesAsync(NameValueCollection{{"hostColor", std::move(hostColor)}}, SETTER_RETRIES);
}

// Makes a single attempt, unlike the property setters. Returns 0 on success, the server's own
// non-zero code on a refusal, or -1 when there is no such code.
rt::Task<int> APIv3::ToggleSpectatorAccessAsync(bool allowAccess) {
    NameValueCollection form{{"pass", API_PASS()},
                             {"allowSpectators", FormBool(allowAccess)},
                             {"gameCode1", GameData::GetGameCode1().value_or("")},
                             {"gameCode2", GameData::GetGameCode2().value_or("")}};
    std::string body = co_await ChessUtils::SendRequestAsync(Endpoint() + "/v3/host", "PUT",
                                                             std::optional<NameValueCollection>(std::move(form)),
                                                             std::optional<NameValueCollection>(Headers()));
    auto tree = ParseTree(body);
    if (IsSuccess(tree)) co_return 0;
    Analytics::LogEvent("ToggleSpectatorAccessAsync error: " + body);
    if (!tree || !tree->is_object()) co_return -1;
    // A refusal without an integer code tells nothing: it must not read as done (0).
    int32_t code = 0;
    auto it = tree->find("code");
    if (it == tree->end() || !RecordReader::ReadValue(*it, code) || code == 0) co_return -1;
    co_return code;
}

// Hands back the parsed reply as it is, or nullopt when it can't be parsed or the server refuses.
// A null country code leaves the country out of the path.
rt::Task<std::optional<nlohmann::json>> APIv3::GetLeaderBoard(std::optional<std::string> countryCode, int pageSize,
                                                              int page) {
    std::string url = Endpoint() + "/v5/leaderboard";
    if (countryCode) url += "/" + PathSegment(*countryCode);
    url += "?&pageSize=" + std::to_string(pageSize);
    // A page of -10 means "no page given" and leaves the parameter out. A size of 50 and page 2
    // give "?&pageSize=50&page=2".
    if (page != -10) url += "&page=" + std::to_string(page);
    std::string body = co_await ChessUtils::SendGetRequestAsync(std::move(url), Headers());
    auto tree = ParseTree(body);
    if (!tree) co_return std::nullopt;
    // The reply need not be an object: an array has no "success" field to test and is passed on.
    // An object is rejected only for an explicit false.
    if (tree->is_object()) {
        auto it = tree->find("success");
        if (it != tree->end() && it->is_boolean() && !it->get<bool>()) co_return std::nullopt;
    }
    co_return tree;
}

// Within the configured interval since the last recorded ping this returns true without a request,
// so true doesn't prove that the server has just answered.
rt::Task<bool> APIv3::PingServer() {
    const auto since = ChessUtils::Now() - lastServerPing.load();
    if (since < std::chrono::seconds(RemoteConfig::Get_pingIntervalSeconds())) co_return true;
    std::string body =
        co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/ping", NameValueCollection{}, Headers());
    co_return IsSuccess(ParseTree(body));
}

// Asks the server to analyse a game and returns 0 once it is queued, or -1 after the last retry.
// The in-progress flag follows that outcome, and AnalyzeGameCheck does nothing until it is set.
rt::Task<int> APIv3::AnalyzeGameQueue(std::string gameUUID, std::optional<std::string> pgn, int cntRetries) {
    for (;;) {
        APIRequestAnalysisQueue request{API_PASS(), gameUUID, pgn};
        NameValueCollection headers = Headers();
        // The body here is JSON text rather than a form, so the content type has to be named.
        headers.emplace_back("Content-type", "application/json");
        std::string body = co_await ChessUtils::SendRequestAsync(
            Endpoint() + "/v3/analysis/queue", "POST", std::optional<std::string>(request.ToJSON().dump()),
            std::optional<NameValueCollection>(std::move(headers)));
        if (IsSuccess(ParseTree(body))) {
            GameData::SetGameAnalysisInProgress(true);
            Analytics::LogEvent("Analysis", "AnalyzeGameQueue success");
            co_return 0;
        }
        if (cntRetries <= 0) {
            Analytics::LogEvent("Analysis", "AnalyzeGameQueue failed: " + body);
            GameData::SetGameAnalysisInProgress(false);
            co_return -1;
        }
        co_await rt::Delay(RETRY_DELAY_MS);
        --cntRetries;
    }
}

// One polling step. Returns the progress reported by the server, or -1 when no analysis is in
// progress or the check fails. The caller repeats it; there is no retry in here.
rt::Task<int> APIv3::AnalyzeGameCheck(std::string gameUUID) {
    if (!GameData::IsGameAnalysisInProgress()) co_return -1;
    NameValueCollection form{{"gameUUID", gameUUID}, {"pass", API_PASS()}};
    std::string body =
        co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/v3/analysis/check", std::move(form), Headers());
    std::optional<ApiResponse_CheckAnalysis> record;
    if (auto json = ParseRecordJson(body)) record = ApiResponse_CheckAnalysis::FromJSON(*json);
    if (record && body.size() >= 5 && record->success) {
        // Unfinished work leaves the flag set: a progress of 40 returns 40, and the next call asks
        // again.
        if (record->progress < 100) co_return record->progress;
        if (!record->analysis) co_return record->progress;  // the next check takes it
        auto analysis = std::make_shared<GameAnalysis>(gameUUID, *record->analysis);
        // The flag is cleared and the result stored before the event is raised, so listeners
        // already find the finished analysis in GameData.
        GameData::SetGameAnalysisInProgress(false);
        GameData::SetGameAnalysis(analysis, record->usedOpenings);
        // Without a play scene nobody is notified, but the analysis has been handed to GameData
        // all the same.
        if (IScenePlay* scene = SceneHandler::GetScenePlay()) scene->onAnalysisReady.Raise(analysis);
        co_return record->progress;
    }
    // One failed or unreadable reply ends the polling: with the flag cleared, later checks return
    // -1 without a request until an analysis is queued again.
    GameData::SetGameAnalysisInProgress(false);
    Analytics::LogEvent("Analysis", "AnalyzeGameCheck failed: " + body);
    co_return -1;
}

// Sends the user's message and returns 0 on success or -1 when the retries run out. The message is
// copied into each form, so it is still there for a later attempt and for the crash metadata.
rt::Task<int> APIv3::ReportProblem(std::string message, int cntRetries) {
    for (;;) {
        NameValueCollection form{{"pass", API_PASS()}, {"message", message}};
        // Game details are added only while a play scene exists. This is tested on each attempt,
        // since the scene can change during the delay.
        if (SceneHandler::GetScenePlay()) {
            form.emplace_back("gameUUID", GameData::GetGameUUID().value_or(""));
            form.emplace_back("gameType", ToString(GameData::GetGameType()));
            form.emplace_back("gameCode1", GameData::GetGameCode1().value_or(""));
        }
        std::string body =
            co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/v3/report-problem", std::move(form), Headers());
        if (IsSuccess(ParseTree(body))) {
            // The message is set as metadata first, so it is already in place when the exception
            // below is logged.
            rt::CrashReporter::SetUserMetadata("latestProblemReport", message);
            rt::Debug::LogException("ReportProblem", rt::Debug::StackTrace());
            co_return 0;
        }
        if (cntRetries <= 0) co_return -1;
        co_await rt::Delay(RETRY_DELAY_MS);
        --cntRetries;
    }
}
