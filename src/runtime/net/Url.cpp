// URL parsing through libcurl's URL interface.
#include "runtime/net/Url.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace rt {

namespace {

// Splits a URL with a libcurl handle, which this deleter frees on every return path of Url::Parse.
// Parse normalises the parts as it copies them out: scheme and host in lower case, IPv6 brackets
// removed, port and path filled in. HostHeader relies on that form to put the host together again.
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The string from libcurl is copied before it is freed, so the result does not depend on the
// handle.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, flags) != CURLUE_OK || !value) return std::nullopt;
    std::string out(value);
    curl_free(value);
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// 0 stands for a scheme without a known default.
int DefaultPort(const std::string& scheme) {
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "http" || scheme == "ws") return 80;
    return 0;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    // Control characters and spaces never belong in a URL we send; the parser would take some.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    std::unique_ptr<CURLU, UrlFree> u(curl_url());
    if (!u) return std::nullopt;
    // libcurl needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    // The flag admits schemes libcurl itself cannot transfer. Text without a scheme still fails.
    if (curl_url_set(u.get(), CURLUPART_URL, s.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Url url;
    auto scheme = Part(u.get(), CURLUPART_SCHEME);
    auto host = Part(u.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    url.scheme = Lower(*scheme);
    url.host = Lower(*host);
    if (url.host.size() > 2 && url.host.front() == '[' && url.host.back() == ']')
        url.host = url.host.substr(1, url.host.size() - 2);
    if (auto port = Part(u.get(), CURLUPART_PORT)) {
        url.port = std::atoi(port->c_str());
    } else {
        url.port = DefaultPort(url.scheme);
    }
    url.path = Part(u.get(), CURLUPART_PATH).value_or("/");
    if (url.path.empty()) url.path = "/";
    url.query = Part(u.get(), CURLUPART_QUERY).value_or("");
    return url;
}

bool Url::HasDefaultPort() const { return port == DefaultPort(scheme); }

std::string Url::HostHeader() const {
    // Only an IPv6 literal has a colon here: "::1" with http and port 8080 gives "[::1]:8080",
    // with port 80 just "[::1]".
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (!HasDefaultPort()) h += ":" + std::to_string(port);
    return h;
}

}  // namespace rt
