// Absolute URLs taken apart by libcurl's parser, the same one that sends the requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct Url {
    std::string scheme;  // lower case: "http", "https", ...
    std::string host;    // lower case, without the brackets of an IPv6 literal
    int port = 0;        // the scheme's default when the URL names none
    std::string path;    // "/" when the URL has none
    std::string query;   // without the "?"

    // None for anything that is not an absolute URL with a host.
    static std::optional<Url> Parse(std::string_view text);

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    bool HasDefaultPort() const;
    // The host as a Host header writes it: brackets around IPv6, ":port" unless it is the default.
    std::string HostHeader() const;
};

}  // namespace rt
