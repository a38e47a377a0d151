// URLs taken apart the way the clients rely on: host by the parser, not by searching the text.
#include <gtest/gtest.h>

#include "runtime/net/Url.h"

namespace {

TEST(Url, TakesAbsoluteUrlsApart) {
    struct Case { const char* text; const char* scheme; const char* host; int port; const char* path; const char* query; const char* hostHeader; };
    const Case cases[] = {
        {"https://API.Example.test/api/v6/", "https", "api.example.test", 443, "/api/v6/", "", "api.example.test"},
        {"http://127.0.0.1:8080//v3/host?x=1", "http", "127.0.0.1", 8080, "//v3/host", "x=1", "127.0.0.1:8080"},
        {"https://[::1]:9/", "https", "::1", 9, "/", "", "[::1]:9"},
        {"https://example.test", "https", "example.test", 443, "/", "", "example.test"},
        // The user-info part is not the host, and neither is a query that names another one.
        {"https://game.example.test@evil.test/?h=game.example.test", "https", "evil.test", 443, "/", "h=game.example.test", "evil.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto u = rt::Url::Parse(c.text);
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->scheme, c.scheme);
        EXPECT_EQ(u->host, c.host);
        EXPECT_EQ(u->port, c.port);
        EXPECT_EQ(u->path, c.path);
        EXPECT_EQ(u->query, c.query);
        EXPECT_EQ(u->HostHeader(), c.hostHeader);
    }
    for (const char* bad : {"", "example.test/path", "https://", "https://exa mple.test/", "https://a.test/\r\nX: 1", "/relative"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::Url::Parse(bad).has_value());
    }
}

}  // namespace
