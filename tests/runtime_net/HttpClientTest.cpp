// The HTTP client against the local server: what goes out, what comes back, and what fails.
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/Runtime.h"
#include "runtime/Task.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/NetSettings.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

namespace {

using rt::HttpClient;
using rt::HttpRequest;
using rt::HttpResponse;
using Json = nlohmann::json;

// Sends requests through rt::HttpClient to a local TestServer and compares both ends: the response
// the client returns and the request the server recorded. The fixture starts a fresh server for
// each test; Request builds a request for it, and Send starts the task and waits until it
// completes. The TLS test runs its own server with the certificate created here on first use and
// shared from then on. The CA file is a process-wide setting, so it is set back to empty after
// use.
const rt::test::TestCertificate& Certificate() {
    static rt::test::TestCertificate certificate;
    return certificate;
}

// The recorded header of that name (any case), or none; the server keeps them as sent.
std::optional<std::string> RecordedHeader(const Json& request, const std::string& name) {
    // Each recorded header is a [name, value] pair; the first match wins.
    for (const auto& h : request["headers"]) {
        std::string n = h[0];
        if (strcasecmp(n.c_str(), name.c_str()) == 0) return h[1].get<std::string>();
    }
    return std::nullopt;
}

class HttpClientTest : public rt::test::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Start returns an error text, empty on success. A fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_EQ(server_.Start(), "");
    }
    void TearDown() override {
        server_.Stop();
        rt::NetSettings::SetCaFile("");
        NetFixture::TearDown();
    }

    // Waits 5000 ms by default, longer than the 3000 ms time-out that Request sets, so the client
    // can report its own time-out first. If the task is still not complete, the expectation fails
    // and an empty response is returned, since Result is read only from a completed task.
    HttpResponse Send(HttpRequest request, int realMs = 5000) {
        auto task = HttpClient::SendAsync(std::move(request));
        EXPECT_TRUE(Await([&] { return task.IsCompleted(); }, realMs));
        if (!task.IsCompleted()) return {};
        return task.Result();
    }
    HttpRequest Request(const std::string& method, const std::string& path) {
        HttpRequest r;
        r.method = method;
        r.url = server_.BaseUrl() + path;
        r.timeoutMs = 3000;
        return r;
    }

    rt::test::TestServer server_;
};

TEST_F(HttpClientTest, SendsExactlyTheMethodHeadersAndBodyAsked) {
    struct Case {
        const char* name;
        std::string method;
        rt::HttpHeaders headers;
        std::optional<std::string> body;
        std::string expectedBody;
        // No value here means that the header must be absent, which differs from being present and
        // empty.
        std::optional<std::string> contentType, contentLength;
    };
    // The lengths are byte counts: "a=1&b=x+y" has 9 and the JSON text has 21. POST and PUT
    // announce a length of 0 when there is nothing to send, while DELETE without a body and GET
    // announce none.
    const Case cases[] = {
        {"form post", "POST", {{"Content-type", "application/x-www-form-urlencoded"}, {"Authorization", "Bearer t0k"}},
         "a=1&b=x+y", "a=1&b=x+y", "application/x-www-form-urlencoded", "9"},
        {"post without body or type", "POST", {}, std::nullopt, "", std::nullopt, "0"},
        {"put with empty body", "PUT", {{"Content-type", "application/x-www-form-urlencoded"}}, "", "",
         "application/x-www-form-urlencoded", "0"},
        {"json put", "PUT", {{"Content-type", "application/json"}}, R"({"deletePhoto":false})",
         R"({"deletePhoto":false})", "application/json", "21"},
        {"delete without body", "DELETE", {}, std::nullopt, "", std::nullopt, std::nullopt},
        {"get never sends a body", "GET", {{"X-Trace", ""}}, "ignored", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the records of the previous row, so that exactly one is expected below.
        server_.Reset();
        auto request = Request(c.method, "/echo?q=1");
        request.headers = c.headers;
        request.body = c.body;
        auto response = Send(request);
        ASSERT_TRUE(response.Succeeded()) << response.Describe();
        auto records = server_.Requests();
        ASSERT_EQ(records.size(), 1u);
        const Json& r = records[0];
        EXPECT_EQ(r["method"], c.method);
        EXPECT_EQ(r["url"], "/echo?q=1");
        EXPECT_EQ(r["body"], c.expectedBody);
        // Optionals are compared as a whole: with no type given, the client must not add one of
        // its own.
        EXPECT_EQ(RecordedHeader(r, "Content-Type"), c.contentType);
        EXPECT_EQ(RecordedHeader(r, "Content-Length"), c.contentLength);
        // An Expect header would make the client hold back the body until the server answers with
        // 100 Continue.
        EXPECT_EQ(RecordedHeader(r, "Expect"), std::nullopt);
        // X-Trace has an empty value and must still arrive, as an empty header.
        for (const auto& [name, value] : c.headers) EXPECT_EQ(RecordedHeader(r, name), value) << name;
    }
}

TEST_F(HttpClientTest, ReportsStatusHeadersAndBody) {
    server_.Reply({{"path", "/v3/host"},
                   {"status", 201},
                   {"headers", {{"cnt-unprocessed-notifications", "3"}}},
                   {"body", R"({"success":true})"}});
    auto ok = Send(Request("POST", "/v3/host"));
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_EQ(ok.status, 201);
    EXPECT_EQ(ok.body, R"({"success":true})");
    // The server was told to send this name in lower case, so the lookup has to ignore case.
    EXPECT_EQ(ok.GetHeader("CNT-Unprocessed-Notifications"), "3");

    auto missing = Send(Request("GET", "/status/404"));
    // Completed means that an answer arrived, whatever its status; Succeeded also depends on the
    // status.
    EXPECT_TRUE(missing.Completed());
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.Describe(), "HTTP 404");

    // Redirects are answers, never followed.
    auto moved = Send(Request("GET", "/redirect?to=/echo"));
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.GetHeader("Location"), "/echo");
    EXPECT_FALSE(moved.Succeeded());
    // One request for each Send above. Following the redirect to /echo would have made a fourth.
    EXPECT_EQ(server_.Requests().size(), 3u);
}

TEST_F(HttpClientTest, PathsAreSentAsTheSystemJoinsThem) {
    // Endpoint and path are joined as text: a doubled slash stays, "../" climbs out of "/api/".
    struct Case { const char* path; const char* received; };
    // In the second row "/api/.." cancels out and leaves "/auth/social-inapp/verify"; in the third
    // the odd "?&" passes through unchanged.
    const Case cases[] = {{"/api//v3/host", "/api//v3/host"},
                          {"/api/../auth/social-inapp/verify", "/auth/social-inapp/verify"},
                          {"/api//v5/leaderboard/DE?&pageSize=20&page=2", "/api//v5/leaderboard/DE?&pageSize=20&page=2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server_.Reset();
        Send(Request("GET", c.path));
        auto records = server_.Requests();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["url"], c.received);
    }
}

TEST_F(HttpClientTest, TimesOutAfterTheGivenMilliseconds) {
    auto request = Request("GET", "/slow?ms=5000");
    // The server would answer after 5000 ms, so the client must give up first. The lower bound of
    // 290 allows 10 ms of timer tolerance, and the upper bound of 2500 stays well below the
    // server's delay.
    request.timeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    auto response = Send(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.error, HttpResponse::Error::TIMEOUT);
    EXPECT_TRUE(response.body.empty());
    EXPECT_GE(elapsed, std::chrono::milliseconds(290));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
}

TEST_F(HttpClientTest, RefusesUnsafeOrUnsupportedRequestsWithoutSending) {
    struct Case { const char* name; std::string method, url; rt::HttpHeaders headers; };
    const std::string base = server_.BaseUrl();
    const Case cases[] = {
        {"header value with a line break", "GET", base + "/echo", {{"X-A", "1\r\nX-Injected: 2"}}},
        {"header name with a space", "GET", base + "/echo", {{"X A", "1"}}},
        {"method with a space", "GET /x", base + "/echo", {}},
        {"not http", "GET", "file:///etc/passwd", {}},
        {"no URL", "GET", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled in by hand because Request would put the server's base URL in front, and two of
        // the rows need a URL of their own.
        HttpRequest r;
        r.method = c.method;
        r.url = c.url;
        r.headers = c.headers;
        auto response = Send(r);
        EXPECT_EQ(response.error, HttpResponse::Error::INVALID_REQUEST);
    }
    // Checked once after the loop: none of the rows may have reached the server, although three of
    // them carry its real address.
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpClientTest, CapsTheResponseSize) {
    auto request = Request("GET", "/bytes?n=100000");
    request.maxResponseBytes = 1000;
    auto response = Send(request);
    EXPECT_EQ(response.error, HttpResponse::Error::TOO_LARGE);
    EXPECT_TRUE(response.body.empty());
    // A limit equal to the body size is still accepted; the 1000 above was exceeded, and there
    // even the part already received is withheld.
    request.maxResponseBytes = 100000;
    EXPECT_EQ(Send(request).body.size(), 100000u);
}

TEST_F(HttpClientTest, ManyRequestsRunSideBySideAndCompleteOnTheMainThread) {
    std::vector<rt::Task<HttpResponse>> tasks;
    int resumedOffMain = 0, done = 0;
    // The captures live in the lambda object and refer to locals, so the lambda and both counters
    // must outlive the coroutines. The request is taken by value and therefore lives in the
    // coroutine's own frame.
    auto one = [&](HttpRequest r) -> rt::Task<HttpResponse> {
        auto response = co_await HttpClient::SendAsync(std::move(r));
        if (!rt::Runtime::IsMainThread()) ++resumedOffMain;
        ++done;
        co_return response;
    };
    // Each waits 200 ms at the server; one after the other they would take 4 s.
    for (int i = 0; i < 20; ++i) tasks.push_back(one(Request("GET", "/slow?ms=200")));
    const auto start = std::chrono::steady_clock::now();
    // done rises just before co_return with no suspension between them, so once the main thread
    // sees 20, each task has its result.
    ASSERT_TRUE(Await([&] { return done == 20; }, 6000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
    EXPECT_EQ(resumedOffMain, 0);
    for (auto& t : tasks) EXPECT_TRUE(t.Result().Succeeded());
}

TEST_F(HttpClientTest, MultipartBodyIsWellFormed) {
    rt::MultipartForm form;
    form.AddField("userId", "7");
    form.AddFile("avatar", "a\"b.png", "image/png", std::string("\x89PNG\r\n\x1a\n", 8));
    auto request = Request("POST", "/echo");
    request.headers = {{"Content-Type", form.ContentType()}};
    request.body = form.Body();
    ASSERT_TRUE(Send(request).Succeeded());
    auto r = server_.Requests()[0];
    const std::string type = *RecordedHeader(r, "Content-Type");
    // Skips the 9 characters of "boundary=" and takes the rest, so the boundary must be the last
    // parameter and unquoted.
    const std::string boundary = type.substr(type.find("boundary=") + 9);
    const std::string body = r["body"];
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(body.rfind("--" + boundary + "\r\n", 0), 0u);
    EXPECT_NE(body.find("Content-Disposition: form-data; name=\"userId\"\r\n\r\n7\r\n"), std::string::npos);
    // A quote in a file name cannot end the parameter early.
    EXPECT_NE(body.find("name=\"avatar\"; filename=\"a%22b.png\"\r\nContent-Type: image/png\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(body.ends_with("--" + boundary + "--\r\n"));
}

// The same client over TLS: trusted only through the CA file.
class HttpsTest : public rt::test::NetFixture {};

TEST_F(HttpsTest, VerifiesTheServerCertificate) {
    ASSERT_TRUE(Certificate().ok());
    rt::test::TestServer server;
    rt::test::TestServerOptions options;
    // The options keep a pointer, which stays valid because Certificate returns a static object
    // that outlives the server.
    options.certificate = &Certificate();
    ASSERT_EQ(server.Start(options), "");
    rt::test::TestCertificate other;
    ASSERT_TRUE(other.ok());

    struct Case { const char* name; std::string caFile; bool trusted; };
    // The trusted row comes first on purpose of the check: if a connection or a verdict from it
    // were reused after the CA file changes, the next two rows would succeed and fail the test.
    const Case cases[] = {
        {"trusted through the CA file", Certificate().CertFile(), true},
        {"system store does not know it", "", false},
        {"another certificate", other.CertFile(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::NetSettings::SetCaFile(c.caFile);
        HttpRequest r;
        r.url = server.BaseUrl() + "/echo";
        r.timeoutMs = 3000;
        auto task = HttpClient::SendAsync(r);
        ASSERT_TRUE(Await([&] { return task.IsCompleted(); }));
        auto response = task.Result();
        if (c.trusted) {
            EXPECT_TRUE(response.Succeeded()) << response.Describe();
        } else {
            EXPECT_EQ(response.error, HttpResponse::Error::TLS) << response.Describe();
        }
    }
    rt::NetSettings::SetCaFile("");
    // Only the trusted row is recorded. In the other two the handshake ended before any request
    // was sent.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
