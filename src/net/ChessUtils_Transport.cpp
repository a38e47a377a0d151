// The REST transport over the runtime's HTTP client.
#include "net/ChessUtils_Transport.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "core/Game.h"
#include "net/APIv3.h"
#include "runtime/Debug.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ImageDecode.h"
#include "runtime/net/Url.h"

namespace ChessUtils {

namespace {

// Guards the handler below: it is written by SetUnprocessedNotificationsHandler and read when an
// answer announces waiting notifications.
std::mutex handlerMutex;
std::function<void()> unprocessedNotificationsHandler;

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The unsigned char parameters keep bytes above 127 from reaching std::tolower as negative
// values, which would be undefined behaviour.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Headers set one by one on a request: a later value of the same name replaces the earlier one.
rt::HttpHeaders SetHeaders(const NameValueCollection& headers) {
    rt::HttpHeaders out;
    for (const auto& header : headers) {
        const auto& [name, value] = header;
        // The lambda names the pair's member: structured bindings cannot be captured by clang 14.
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const auto& h) { return EqualsNoCase(h.first, header.first); });
        // The earlier entry keeps its place and spelling and only its value changes:
        // "content-type: a" followed by "Content-type: b" gives "content-type: b".
        if (it != out.end()) it->second = value;
        else out.emplace_back(name, value);
    }
    return out;
}

void StartProcessingUnprocessedNotifications() {
    std::function<void()> handler;
    {
        // The lock covers only the copy. Calling the handler while holding it would deadlock if
        // the handler set a new one, as std::mutex is not recursive.
        std::lock_guard lock(handlerMutex);
        handler = unprocessedNotificationsHandler;
    }
    if (handler) handler();
}

}  // namespace

std::string GetProductDomain() {
    return rt::DeploymentSettings::GetString("productDomain", "zandrovia.example");
}

// The configured domain is lower-cased because the comparison with the parsed host is exact. A URL
// that does not parse counts as foreign.
bool IsProductDomainUrl(std::string_view url) {
    auto parsed = rt::Url::Parse(url);
    if (!parsed) return false;
    std::string domain = GetProductDomain();
    std::transform(domain.begin(), domain.end(), domain.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty setting must match nothing. Without this test an empty host would equal it, and a
    // host ending in a dot would pass as a sub-domain.
    if (domain.empty()) return false;
    const std::string& host = parsed->host;
    // The character before the suffix must be a dot. With the domain "a.test" (6 characters),
    // "x.a.test" has a dot at index 8-6-1=1 and counts, while "xa.test" has "x" at index 0 and
    // does not. The size test keeps that index from wrapping below zero.
    return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                              host[host.size() - domain.size() - 1] == '.');
}

std::string FormEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15. The two UTF-8 bytes C3 A9 become
    // "%C3%A9", and a literal plus becomes "%2B", so it cannot be mistaken for an encoded space.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' || c == ')') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Keys are written unencoded, so callers must pass names that need no encoding. The pairs a=1,
// b="x y", a=2 give "a=1&b=x+y". The views in seen point into data, which stays unchanged during
// the loop.
std::string BuildFormBody(const NameValueCollection& data) {
    std::string body;
    std::vector<std::string_view> seen;
    for (const auto& [key, value] : data) {
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        if (!body.empty()) body += '&';
        body += key;
        body += '=';
        body += FormEncode(value);
    }
    return body;
}

// The other variants and the GET and POST helpers end up here. The parameters are taken by value
// because this coroutine still reads url and method after the wait, when a caller's own strings
// may be gone.
rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::optional<std::string> data,
                                       std::optional<NameValueCollection> headers) {
    rt::HttpRequest request;
    request.method = method;
    request.url = url;
    request.timeoutMs = REQUEST_TIMEOUT_MS;
    if (headers) request.headers = SetHeaders(*headers);
    // The comparison is case-sensitive, so only the exact text "GET" goes without a body. Other
    // methods get an empty one when there is no data.
    if (method != "GET") request.body = data.value_or("");
    // Before the request goes out, whatever comes of it.
    if (IsProductDomainUrl(url)) APIv3::lastServerPing = Now();

    rt::HttpResponse response = co_await rt::HttpClient::SendAsync(std::move(request));
    if (response.Succeeded()) {
        // A missing header and "0" both mean nothing is waiting. The handler is called before the
        // body is returned, so it should only start its work and not block.
        auto waiting = response.GetHeader("cnt-unprocessed-notifications");
        if (waiting && *waiting != "0") StartProcessingUnprocessedNotifications();
        Game::OnNetworkConnectionProblemsFixed(Game::NetworkConnectionProblems::LOST_REST_API);
        co_return std::move(response.body);
    }
    // An error status counts as a failure even with a body: that body is not passed on.
    Game::OnNetworkConnectionProblemsOccurred(Game::NetworkConnectionProblems::LOST_REST_API);
    if (Game::IsDeveloperMode())
        rt::Debug::LogError("SendRequestAsync: url: " + url + " method: " + method + " exception: " + response.Describe());
    // A caller sees the same "" for a failure and for a successful answer with an empty body; the
    // report to Game is what differs.
    co_return std::string();
}

rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::optional<NameValueCollection> data,
                                       std::optional<NameValueCollection> headers) {
    if (!data) return SendRequestAsync(std::move(url), std::move(method), std::nullopt, std::move(headers));
    NameValueCollection withType = headers.value_or(NameValueCollection{});
    // Appended last on purpose: SetHeaders lets the later value win, so this replaces a content
    // type the caller passed.
    withType.emplace_back("Content-type", "application/x-www-form-urlencoded");
    return SendRequestAsync(std::move(url), std::move(method), std::optional<std::string>(BuildFormBody(*data)),
                            std::optional<NameValueCollection>(std::move(withType)));
}

rt::Task<std::string> SendRequestAsync(std::string url, std::string method, std::nullopt_t,
                                       std::optional<NameValueCollection> headers) {
    // The empty optional is typed to select the text variant. Passing std::nullopt on would pick
    // this overload again and recurse without end. The overload itself exists because a bare
    // nullopt would fit the text and the form variant equally well.
    return SendRequestAsync(std::move(url), std::move(method), std::optional<std::string>(), std::move(headers));
}

rt::Task<std::string> SendPostRequestAsync(std::string url, std::optional<NameValueCollection> data,
                                           std::optional<NameValueCollection> headers) {
    return SendRequestAsync(std::move(url), "POST", std::move(data), std::move(headers));
}

rt::Task<std::string> SendGetRequestAsync(std::string url, std::optional<NameValueCollection> headers) {
    // The empty text only selects the text variant; for a GET it is never put on the request.
    return SendRequestAsync(std::move(url), "GET", std::optional<std::string>(""), std::move(headers));
}

// Unlike SendRequestAsync, this neither reports to Game's problem tracker nor updates
// lastServerPing, so a broken photo does not count as a lost REST API.
rt::Task<std::shared_ptr<rt::Texture2D>> GetTexture2DFromURL(std::string url) {
    if (url.empty()) co_return nullptr;
    auto parsed = rt::Url::Parse(url);
    if (!parsed || !parsed->IsHttp()) {
        if (Game::IsDeveloperMode()) rt::Debug::LogError("GetTexture2DFromURL error: not an http(s) URL, URL:" + url);
        co_return nullptr;
    }
    rt::HttpRequest request;
    request.url = url;
    request.timeoutMs = TEXTURE_TIMEOUT_MS;
    request.maxResponseBytes = TEXTURE_MAX_BYTES;
    rt::HttpResponse response = co_await rt::HttpClient::SendAsync(std::move(request));
    // Tested before the general failure so that a slow photo is logged as an ordinary line and not
    // as an error.
    if (response.error == rt::HttpResponse::Error::TIMEOUT) {
        if (Game::IsDeveloperMode()) rt::Debug::Log("GetTexture2DFromURL: timeout waiting for Texture");
        co_return nullptr;
    }
    if (!response.Succeeded()) {
        if (Game::IsDeveloperMode())
            rt::Debug::LogError("GetTexture2DFromURL error: " + response.Describe() + ", URL:" + url);
        co_return nullptr;
    }
    auto texture = rt::DecodeImage(response.body);
    if (!texture && Game::IsDeveloperMode())
        rt::Debug::LogError("GetTexture2DFromURL error: not an image, URL:" + url);
    co_return texture;
}

void SetUnprocessedNotificationsHandler(std::function<void()> handler) {
    // An empty function switches the reaction off. A call that has already copied the previous
    // handler may still run it after this returns.
    std::lock_guard lock(handlerMutex);
    unprocessedNotificationsHandler = std::move(handler);
}

}  // namespace ChessUtils
