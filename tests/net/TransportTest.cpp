// The request transport and the photo download against the local server.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <atomic>

#include "core/Game.h"
#include "net/APIv3.h"
#include "net/ChessUtils_Transport.h"
#include "runtime/Async.h"
#include "runtime/Runtime.h"
#include "runtime/crypto/Base64.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

namespace {

using ChessUtils::NameValueCollection;
using Json = nlohmann::json;
using Problem = Game::NetworkConnectionProblems;

// Exercises the request functions and the photo download of ChessUtils against a local test
// server, looking at both ends: what the server recorded and what the client did with the answer.
// Most tests script a reply or pick a built-in path, run one request to its end with Wait, then
// check the records, the log or the shared state that requests change. That state is the
// connection problem tracker, the last ping time and the notifications handler; it is static, so
// the fixture or the test sets it to a known value first. ProductDomain alone runs without a
// server.
std::optional<std::string> RecordedHeader(const Json& request, const std::string& name) {
    for (const auto& h : request["headers"]) {
        std::string n = h[0];
        if (strcasecmp(n.c_str(), name.c_str()) == 0) return h[1].get<std::string>();
    }
    return std::nullopt;
}

// A PNG of the given size made here, Base64 for the server's scripted reply.
std::string PngBase64(int w, int h) {
    // The whole image gets one opaque colour, so a test may read any pixel; the photo test expects
    // the red value 10.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    // A fixed 64 KiB buffer that the encoded image has to fit in, ample for the few pixels used
    // here.
    std::vector<uint8_t> bytes(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 leaves the stream open, so its position can still be read below. That
    // position is the number of bytes written, and the buffer is cut to it before encoding.
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return rt::Base64::Encode(bytes);
}

// Port 1 has no listener, so the request fails and the coroutine resumes with the failure already
// handled. `done` is stored last: whoever sees it true also sees the final `onMain`. The pointers
// are not owned, so the flags must outlive the coroutine.
rt::Task<> FailOnce(std::atomic<bool>* onMain, std::atomic<bool>* done) {
    co_await ChessUtils::SendGetRequestAsync("http://127.0.0.1:1/x", std::nullopt);
    onMain->store(rt::Runtime::IsMainThread());
    done->store(true);
}

// Starts a fresh server for each test and puts the shared client state back afterwards.
class TransportTest : public rt::test::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // Start returns an error text, empty on success.
        ASSERT_EQ(server_.Start(), "");
        Game::ClearNetworkConnectionProblems();
        // Failed requests are logged only in developer mode, and some tests look for those lines.
        Game::SetDeveloperMode(true);
        setenv("CHESSAPP_PRODUCT_DOMAIN", "127.0.0.1", 1);
    }
    void TearDown() override {
        unsetenv("CHESSAPP_PRODUCT_DOMAIN");
        // The handler set by the notifications test refers to a local variable of that test, so it
        // must not stay installed.
        ChessUtils::SetUnprocessedNotificationsHandler(nullptr);
        Game::SetDeveloperMode(false);
        Game::ClearNetworkConnectionProblems();
        server_.Stop();
        NetFixture::TearDown();
    }

    // Runs frames until the task ends, at most realMs of real time. On a time-out it records a
    // test failure and returns an empty T instead of asking an unfinished task for its result, so
    // T must be default constructible.
    template <class T>
    T Wait(rt::Task<T> task, int realMs = 10000) {
        EXPECT_TRUE(Await([&] { return task.IsCompleted(); }, realMs));
        return task.IsCompleted() ? task.Result() : T{};
    }
    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    rt::test::TestServer server_;
};

TEST_F(TransportTest, FormVariantEncodesTheFormAndAddsItsContentType) {
    struct Case {
        const char* name;
        std::string method;
        std::optional<NameValueCollection> data;
        std::string body;
        std::optional<std::string> contentType, contentLength;
    };
    // In the first row the second "message" is dropped, a space in a value becomes "+" while the
    // one in the key "x y" stays, and "~" and "'" are encoded but "-_.!*()" are not. The 58 is the
    // length of the encoded body: 19 for message, 27 for "&pass=" and its value, 12 for the last
    // field.
    const Case cases[] = {
        {"values encoded, keys as they are, order kept, first value of a key",
         "POST",
         NameValueCollection{{"message", "a b&c=d"}, {"pass", "\xC3\xA9/\xC3\xBC~'"}, {"message", "second"}, {"x y", "-_.!*()"}},
         "message=a+b%26c%3Dd&pass=%C3%A9%2F%C3%BC%7E%27&x y=-_.!*()",
         "application/x-www-form-urlencoded", "58"},
        {"empty form on a GET still carries the type, and no body", "GET", NameValueCollection{}, "",
         "application/x-www-form-urlencoded", std::nullopt},
        {"empty form on a PUT is an empty body with the type", "PUT", NameValueCollection{}, "",
         "application/x-www-form-urlencoded", "0"},
        {"no form: no type, an empty body", "POST", std::nullopt, "", std::nullopt, "0"},
        {"DELETE without a form", "DELETE", std::nullopt, "", std::nullopt, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's records, so that exactly one is expected below.
        server_.Reset();
        const NameValueCollection headers{{"Authorization", "Bearer secret-token"}, {"X-Version", "1"}};
        std::string body = Wait(ChessUtils::SendRequestAsync(Url("/echo"), c.method, c.data, headers));
        ASSERT_FALSE(body.empty());
        auto records = server_.Requests();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["method"], c.method);
        EXPECT_EQ(records[0]["body"], c.body);
        EXPECT_EQ(RecordedHeader(records[0], "Content-Type"), c.contentType);
        EXPECT_EQ(RecordedHeader(records[0], "Content-Length"), c.contentLength);
        EXPECT_EQ(RecordedHeader(records[0], "Authorization"), "Bearer secret-token");
        // A client that sends Expect may hold the body back until the server agrees to take it.
        EXPECT_EQ(RecordedHeader(records[0], "Expect"), std::nullopt);
    }
    // Nothing of the token reached the log.
    for (const auto& e : Logged()) EXPECT_EQ(e.message.find("secret-token"), std::string::npos);
}

TEST_F(TransportTest, TextVariantAndShorthands) {
    const NameValueCollection json{{"Content-type", "application/json"}};
    // The explicit optional string selects the text variant, which sends the body as given; the
    // content type then comes from the caller's headers.
    Wait(ChessUtils::SendRequestAsync(Url("/echo"), "PUT", std::optional<std::string>(R"({"a":null})"), json));
    Wait(ChessUtils::SendGetRequestAsync(Url("/echo?x=1"), std::nullopt));
    Wait(ChessUtils::SendPostRequestAsync(Url("/echo"), NameValueCollection{{"k", "v"}}, std::nullopt));
    auto r = server_.Requests();
    // Each request was awaited before the next began, so the records are in call order.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["body"], R"({"a":null})");
    EXPECT_EQ(RecordedHeader(r[0], "Content-Type"), "application/json");
    EXPECT_EQ(r[1]["method"], "GET");
    EXPECT_EQ(RecordedHeader(r[1], "Content-Type"), std::nullopt);
    EXPECT_EQ(r[2]["method"], "POST");
    EXPECT_EQ(r[2]["body"], "k=v");
}

TEST_F(TransportTest, FailuresYieldEmptyTextAndAreReported) {
    // The error reply has a body on purpose: the caller must still get empty text, not this JSON.
    server_.Reply({{"path", "/v5/game/u1/state"}, {"status", 500}, {"body", R"({"success":false,"code":"x"})"}});
    struct Case { const char* name; std::string url, logged; };
    const Case cases[] = {
        {"error status with a JSON body", Url("/v5/game/u1/state"), "exception: HTTP 500"},
        {"no server", "http://127.0.0.1:1/ping", "exception: "},
        {"not a URL", "nonsense", "exception: unsupported URL"},
    };
    // Not reset between rows: the tracker counts failures in a row, so the three cases must bring
    // it to 1, 2 and 3.
    int reports = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a line logged by an earlier row from satisfying this row's check.
        ClearLogs();
        EXPECT_EQ(Wait(ChessUtils::SendGetRequestAsync(c.url, std::nullopt)), "");
        EXPECT_TRUE(Game::GetCurrentNetworkConnectionProblems().contains(Problem::LOST_REST_API));
        EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_REST_API), ++reports);
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "SendRequestAsync: url: " + c.url + " method: GET " + c.logged));
    }
    // The next success reports the problem fixed and resets its count.
    EXPECT_NE(Wait(ChessUtils::SendGetRequestAsync(Url("/echo"), std::nullopt)), "");
    EXPECT_FALSE(Game::GetCurrentNetworkConnectionProblems().contains(Problem::LOST_REST_API));
    EXPECT_EQ(Game::GetCntTimesConnectionProblemHasBeenReported(Problem::LOST_REST_API), 0);

    // Outside developer mode a failure is not logged.
    Game::SetDeveloperMode(false);
    // The errors logged above would otherwise make the check for a missing line fail.
    ClearLogs();
    EXPECT_EQ(Wait(ChessUtils::SendGetRequestAsync("http://127.0.0.1:1/ping", std::nullopt)), "");
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "SendRequestAsync"));
}

TEST_F(TransportTest, RequestStartedOnAWorkerReportsOnTheMainThread) {
    // Atomic because the coroutine may write them on another thread than the one reading them
    // here.
    std::atomic<bool> onMain{false}, done{false};
    // The worker only starts the request and does not wait for it. The coroutine holds pointers to
    // this test's locals, so the wait below must see it finish.
    auto started = rt::RunOnWorker([&] { FailOnce(&onMain, &done).Detach(); });
    // The tracker is main-thread state, read here every frame while the request runs.
    ASSERT_TRUE(Await([&] { return done.load() && !Game::GetCurrentNetworkConnectionProblems().empty(); }));
    EXPECT_TRUE(onMain.load());
    EXPECT_TRUE(Game::GetCurrentNetworkConnectionProblems().contains(Problem::LOST_REST_API));
}

TEST_F(TransportTest, PendingNotificationsHeaderStartsTheirProcessing) {
    int started = 0;
    ChessUtils::SetUnprocessedNotificationsHandler([&] { ++started; });
    struct Case { const char* name; int status; Json headers; int expected; };
    // The header works as a yes or no: "2" starts the processing once, not twice, and "0" not at
    // all. A failed request starts nothing even with a count of 4.
    const Case cases[] = {
        {"a count", 200, {{"cnt-unprocessed-notifications", "2"}}, 1},
        {"zero", 200, {{"cnt-unprocessed-notifications", "0"}}, 0},
        {"none", 200, Json::object(), 0},
        {"on a failed request", 503, {{"cnt-unprocessed-notifications", "4"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        // Reset comes before Reply so that each row has only its own scripted answer.
        server_.Reset();
        server_.Reply({{"path", "/profile/data"}, {"status", c.status}, {"headers", c.headers}, {"body", R"({"success":true})"}});
        Wait(ChessUtils::SendGetRequestAsync(Url("/profile/data"), std::nullopt));
        EXPECT_EQ(started, c.expected);
    }
}

TEST_F(TransportTest, LastServerPingMovesOnlyForTheProductDomain) {
    using namespace std::chrono;
    // An hour back, so that a ping time set to the present cannot be mistaken for it.
    const auto past = ChessUtils::Now() - hours(1);
    struct Case { const char* name; std::string url; bool moves; };
    // The first and third rows reach the same server and differ only in the host name. A failed
    // request counts as well, and the domain's text in a query does not.
    const Case cases[] = {
        {"the product's host", Url("/echo"), true},
        {"the product's host, failed", "http://127.0.0.1:1/ping", true},
        {"another host", "http://localhost:" + std::to_string(server_.Port()) + "/echo", false},
        {"another host naming the domain in its query", "http://localhost:" + std::to_string(server_.Port()) + "/echo?h=127.0.0.1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, since a row that moves the time would spoil the comparison of the
        // next.
        APIv3::lastServerPing = past;
        Wait(ChessUtils::SendGetRequestAsync(c.url, std::nullopt));
        EXPECT_EQ(APIv3::lastServerPing.load() != past, c.moves);
    }
}

TEST(ProductDomain, RecognisedByTheParsedHost) {
    // Removes the override that TransportTest sets, so the domain under test is the built-in one;
    // it is read at run time and not written out here.
    unsetenv("CHESSAPP_PRODUCT_DOMAIN");
    const std::string d = ChessUtils::GetProductDomain();
    struct Case { std::string url; bool ours; };
    const Case cases[] = {
        {"https://" + d + "/api/", true},
        {"https://api." + d + "//v3/host", true},
        {"https://API." + d + ":8443/x", true},
        {"https://other.test/?next=" + d, false},
        {"https://" + d + ".other.test/", false},
        {"https://not" + d + "/", false},
        {"https://" + d + "@other.test/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ChessUtils::IsProductDomainUrl(c.url), c.ours);
    }
}

TEST_F(TransportTest, PhotoDownloadOnlyOverHttpWithACapAndNoAccountHeaders) {
    server_.Reply({{"path", "/avatars/7.png"}, {"headers", {{"Content-Type", "image/png"}}}, {"bodyBase64", PngBase64(3, 2)}});
    server_.Reply({{"path", "/avatars/text.png"}, {"body", "not an image at all"}});
    auto texture = Wait(ChessUtils::GetTexture2DFromURL(Url("/avatars/7.png")));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Channels are floats from 0 to 1, so the byte 10 painted by PngBase64 reads as 10/255.
    EXPECT_EQ(texture->GetPixel(1, 1).r, 10 / 255.0f);

    // An empty URL must give a finished task at once, without a frame being run, which is why Wait
    // is not used.
    auto empty = ChessUtils::GetTexture2DFromURL("");
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.Result(), nullptr);

    struct Case { const char* name; std::string url; };
    // Every row must end in a null texture, whatever the reason. The last asks for one byte more
    // than TEXTURE_MAX_BYTES, the smallest size over the cap.
    const Case cases[] = {
        {"not http", "file:///etc/passwd"},
        {"not an image", Url("/avatars/text.png")},
        {"missing", Url("/status/404")},
        {"larger than a photo may be", Url("/bytes?n=" + std::to_string(ChessUtils::TEXTURE_MAX_BYTES + 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wait(ChessUtils::GetTexture2DFromURL(c.url)), nullptr);
    }
    auto records = server_.Requests();
    // The four are the good photo, the text file, the 404 and the oversized reply; the empty URL
    // sends nothing either.
    EXPECT_EQ(records.size(), 4u);  // never the file URL
    for (const auto& r : records) EXPECT_EQ(RecordedHeader(r, "Authorization"), std::nullopt);
    // A photo is no REST call: the tracker is not told.
    EXPECT_TRUE(Game::GetCurrentNetworkConnectionProblems().empty());
}

TEST_F(TransportTest, PhotoFromAServerThatNeverAnswersGivesNoneAfterItsTimeOut) {
    using namespace std::chrono;
    // Real time, not the fixture's manual clock, is measured here.
    const auto start = steady_clock::now();
    // The server holds its answer for 30 seconds, far beyond the 9 seconds Wait allows, so only
    // the download's own time-out can end the task in time.
    auto texture = Wait(ChessUtils::GetTexture2DFromURL(Url("/slow?ms=30000")), 9000);
    const auto elapsed = steady_clock::now() - start;
    EXPECT_EQ(texture, nullptr);
    // The lower bound shows that the download really waited and did not fail early; the 100 ms
    // below and 1500 ms above allow for timer and scheduling differences.
    EXPECT_GE(elapsed, milliseconds(ChessUtils::TEXTURE_TIMEOUT_MS - 100));
    EXPECT_LT(elapsed, milliseconds(ChessUtils::TEXTURE_TIMEOUT_MS + 1500));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "GetTexture2DFromURL: timeout waiting for Texture"));
}

}  // namespace
