// The version-7 REST client.
#include "net/APIv7.h"

#include <cctype>

#include "core/GameRecords_Reader.h"
#include "net/APIv3.h"
#include "net/User.h"
#include "runtime/Async.h"

using ChessUtils::NameValueCollection;

namespace {

// Wait between two tries in SendDrawWithRetries(); with cntRetries at 3 and no answer at all,
// three of these waits come on top of four requests.
constexpr int DRAW_RETRY_DELAY_MS = 1000;

// A template, so that the offer and the reply codes share one reader although they are different
// enums. The result covers the reader's state after all reads so far, so callers read "success"
// first and test once.
template <class Code>
bool ReadCode(RecordReader& r, std::optional<Code>& code) {
    r("code", code);
    return r.ok();
}

// Reads the token at each call, so a request built later carries the token of that moment; with no
// token the headers are made from an empty string.
NameValueCollection GamingServerHeaders() {
    return Zandrovia::User::GetRequestHeaders(GameData::GetUserAuthToken().value_or(""));
}

std::optional<nlohmann::json> RecordJson(const std::string& body) { return APIv3::ParseRecordJson(body); }

// The cast matters: std::isalnum is undefined for negative values, which a plain char above 127
// can have. Characters such as '/', '@' and '_' are refused.
bool IsHostLabelChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Walks the dot-separated labels. For "a.example" it takes "a", moves start to 2, takes "example",
// finds no further dot and accepts. A dotted IPv4 address passes too, as labels of digits.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    for (;;) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty label rejects a leading, doubled or trailing dot, and must be tested first,
        // because front() and back() need at least one character. 63 is the DNS limit for a label,
        // as 253 above is for the name.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (char c : label)
            if (!IsHostLabelChar(c)) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// Takes the text between the brackets. Dots are admitted for the form that ends in an IPv4
// address, and at least two colons are required, so "1:2" fails.
bool IsIpv6Literal(std::string_view inner) {
    if (inner.size() < 2) return false;
    int colons = 0;
    for (char c : inner) {
        if (c == ':') ++colons;
        else if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    }
    return colons >= 2;
}

bool IsPort(std::string_view port) {
    // Five digits at most keep value at 99999 or less, so the int cannot overflow; "65536" passes
    // here and fails the range test at the end.
    if (port.empty() || port.size() > 5) return false;
    int value = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

std::optional<APIv7::ApiResponse_GetGameState> APIv7::ApiResponse_GetGameState::FromJSON(const nlohmann::json& json) {
    ApiResponse_GetGameState x;
    // The game document and "success" lie in the same JSON object, so the base part of x is filled
    // first and a second reader then takes the remaining field from that object.
    if (!GameDataPublic::ReadInto(json, x)) return std::nullopt;
    RecordReader r(json);
    r("success", x.success);
    if (!r.ok()) return std::nullopt;
    return x;
}

std::optional<APIv7::ApiResponse_OfferDraw> APIv7::ApiResponse_OfferDraw::FromJSON(const nlohmann::json& json) {
    ApiResponse_OfferDraw x;
    RecordReader r(json);
    r("success", x.success);
    // The code stays optional, so that a missing one is not mistaken for OK, whose value is 0.
    if (!ReadCode(r, x.code)) return std::nullopt;
    return x;
}

std::optional<APIv7::ApiResponse_ReplyDraw> APIv7::ApiResponse_ReplyDraw::FromJSON(const nlohmann::json& json) {
    ApiResponse_ReplyDraw x;
    RecordReader r(json);
    r("success", x.success);
    if (!ReadCode(r, x.code)) return std::nullopt;
    return x;
}

std::optional<APIv7::ApiResponse_JoinGame> APIv7::ApiResponse_JoinGame::FromJSON(const nlohmann::json& json) {
    ApiResponse_JoinGame x;
    RecordReader r(json);
    r("success", x.success)("code", x.code)("gamingServerDomain", x.gamingServerDomain)(
        "userAuthToken", x.userAuthToken)("ourColor", x.ourColor);
    // Here the game document is nested under its own key, but goes through the same ReadInto as
    // the top-level one of a state reply. The domain is passed on as received; GamingServerBase()
    // checks it when a URL is built.
    r.Record("gameData", x.gameData, &GameDataPublic::ReadInto);
    if (!r.ok()) return std::nullopt;
    return x;
}

std::optional<APIv7::ApiResponse_LeaveGame> APIv7::ApiResponse_LeaveGame::FromJSON(const nlohmann::json& json) {
    ApiResponse_LeaveGame x;
    RecordReader r(json);
    r("success", x.success);
    if (!r.ok()) return std::nullopt;
    return x;
}

bool APIv7::IsValidGamingServerDomain(std::string_view domain) {
    std::string_view host = domain;
    if (host.starts_with('[')) {
        size_t close = host.find(']');
        if (close == std::string_view::npos || !IsIpv6Literal(host.substr(1, close - 1))) return false;
        std::string_view rest = host.substr(close + 1);
        return rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1)));
    }
    // For "game.example:8443" the colon is at 12, the port is "8443" and the host "game.example".
    // An IPv6 address without brackets fails, because the text after its first colon holds another
    // colon and so is no port.
    size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        if (!IsPort(host.substr(colon + 1))) return false;
        host = host.substr(0, colon);
    }
    return IsHostName(host);
}

// Checks the domain at every call, since the current game can change between calls. Callers treat
// none as a reason to send nothing.
std::optional<std::string> APIv7::GamingServerBase() {
    const auto& domain = GameData::GetGamingServerDomain();
    if (!domain || !IsValidGamingServerDomain(*domain)) return std::nullopt;
    return "https://" + *domain;
}

// Both draw calls run through this loop. With cntRetries at 2 it sends at most three requests with
// two waits; zero or less means a single try.
rt::Task<std::optional<int32_t>> APIv7::SendDrawWithRetries(std::function<std::optional<DrawRequest>()> build,
                                                            int cntRetries) {
    for (;;) {
        // The request is moved into the transport call, so each try needs a fresh one, which also
        // picks up the current server and token. If build() gives none after a wait, the loop ends
        // despite tries left.
        auto request = build();
        if (!request) co_return std::nullopt;
        std::string body = co_await ChessUtils::SendRequestAsync(
            std::move(request->url), "PUT", std::optional<NameValueCollection>(std::move(request->form)),
            std::optional<NameValueCollection>(std::move(request->headers)));
        if (body.size() >= 5) {
            if (auto json = RecordJson(body)) {
                RecordReader r(*json);
                bool success = false;
                // A plain integer serves both enums. A refusal with a code is an answer:
                // {"success":false,"code":-5} returns -5 at once and is not tried again.
                std::optional<int32_t> code;
                r("success", success)("code", code);
                // A failure without a code is no answer; a success without one is OK.
                if (r.ok() && code) co_return code;
                if (r.ok() && success) co_return 0;
            }
        }
        // Tested before the wait, so the last failed try returns without a pointless delay.
        if (cntRetries <= 0) co_return std::nullopt;
        co_await rt::Delay(DRAW_RETRY_DELAY_MS);
        --cntRetries;
    }
}

// Uses the main endpoint's headers, because the per-game token only arrives with this reply.
// Nothing from the reply is stored here; that is left to the caller.
rt::Task<std::optional<APIv7::ApiResponse_JoinGame>> APIv7::JoinGame(std::string gameUUIDOrGameCode) {
    std::string url = APIv3::Endpoint() + "/v7/game/" + APIv3::PathSegment(gameUUIDOrGameCode) + "/join";
    std::string body = co_await ChessUtils::SendRequestAsync(std::move(url), "PUT",
                                                             std::optional<NameValueCollection>(NameValueCollection{}),
                                                             std::optional<NameValueCollection>(APIv3::Headers()));
    auto json = RecordJson(body);
    if (!json) co_return std::nullopt;
    co_return ApiResponse_JoinGame::FromJSON(*json);
}

// None stands for no valid server, an unreadable body or a record that does not fit. A record with
// success false is still returned, so callers must test that field.
rt::Task<std::optional<APIv7::ApiResponse_GetGameState>> APIv7::GetGameState(std::string gameUUID) {
    auto base = GamingServerBase();
    if (!base) co_return std::nullopt;
    std::string body = co_await ChessUtils::SendGetRequestAsync(
        *base + "/api/v7/game/" + APIv3::PathSegment(gameUUID) + "/state", GamingServerHeaders());
    auto json = RecordJson(body);
    if (!json) co_return std::nullopt;
    co_return ApiResponse_GetGameState::FromJSON(*json);
}

// False also covers a lost or unreadable reply, so it does not prove that the server still counts
// the player in the game.
rt::Task<bool> APIv7::LeaveGame(std::string gameUUID) {
    auto base = GamingServerBase();
    if (!base) co_return false;
    std::string body = co_await ChessUtils::SendRequestAsync(
        *base + "/api/v7/game/" + APIv3::PathSegment(gameUUID) + "/leave", "PUT",
        std::optional<NameValueCollection>(NameValueCollection{}),
        std::optional<NameValueCollection>(GamingServerHeaders()));
    auto json = RecordJson(body);
    if (!json) co_return false;
    auto record = ApiResponse_LeaveGame::FromJSON(*json);
    co_return record && record->success;
}

rt::Task<APIv7::OFFER_DRAW_RESPONSE_CODES> APIv7::OfferDraw(std::string gameUUID, int cntRetries) {
    // Named, not a temporary of the co_await expression, which this compiler destroys twice.
    std::function<std::optional<DrawRequest>()> build = [gameUUID]() -> std::optional<DrawRequest> {
        auto base = GamingServerBase();
        if (!base) return std::nullopt;
        return DrawRequest{*base + "/api/v7/game/" + APIv3::PathSegment(gameUUID) + "/draw/offer", {},
                           GamingServerHeaders()};
    };
    auto code = co_await SendDrawWithRetries(std::move(build), cntRetries);
    // The number is cast without a look-up, so a code the enum does not name reaches the caller as
    // it is; callers' switches need a default.
    co_return code ? static_cast<OFFER_DRAW_RESPONSE_CODES>(*code) : OFFER_DRAW_RESPONSE_CODES::NETWORK_ERROR;
}

rt::Task<APIv7::REPLY_DRAW_RESPONSE_CODES> APIv7::ReplyDraw(std::string gameUUID, bool accepted, int cntRetries) {
    // Captures by value, because build runs again after the coroutine has been suspended for a
    // retry. The decision itself is fixed here, so every try sends the same "accepted".
    std::function<std::optional<DrawRequest>()> build = [gameUUID, accepted]() -> std::optional<DrawRequest> {
        auto base = GamingServerBase();
        if (!base) return std::nullopt;
        return DrawRequest{*base + "/api/v7/game/" + APIv3::PathSegment(gameUUID) + "/draw/reply",
                           {{"accepted", accepted ? "1" : "0"}},
                           GamingServerHeaders()};
    };
    auto code = co_await SendDrawWithRetries(std::move(build), cntRetries);
    co_return code ? static_cast<REPLY_DRAW_RESPONSE_CODES>(*code) : REPLY_DRAW_RESPONSE_CODES::NETWORK_ERROR;
}
