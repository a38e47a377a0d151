// The Socket.IO client against the real socket.io server of tests/server, plain and over TLS.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

#include "runtime/Runtime.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/SocketIoClient.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

namespace {

using rt::SocketIoClient;
using Json = nlohmann::json;

// Takes rt::SocketIoClient through connecting, acknowledgements, refusal, lost connections,
// closing and stalls, with the server's own records as the second witness. SocketIoClientTest and
// the stall fixture built on it run each test twice, plain and over TLS. SetUp starts the server,
// MakeClient builds the client and hooks up Seen, and Await or Pump lets the handlers run until
// the expected state shows. The last group creates its own clients with reconnection switched off,
// so a single failure is final.
const rt::test::TestCertificate& Certificate() {
    static rt::test::TestCertificate certificate;
    return certificate;
}

// What a client saw, recorded by its handlers together with the thread they ran on.
struct Seen {
    int connects = 0, reconnects = 0, offMain = 0;
    std::vector<std::string> errors, disconnects;
    std::vector<std::pair<std::string, Json>> events;

    // The handlers keep a pointer to this object, so the client has to go first; TearDown resets
    // client_ before the members are destroyed.
    void Attach(SocketIoClient& c) {
        c.OnConnect([this] { Note(), ++connects; });
        c.OnReconnect([this](int) { Note(), ++reconnects; });
        c.OnError([this](const std::string& e) { Note(), errors.push_back(e); });
        c.OnDisconnect([this](const std::string& r) { Note(), disconnects.push_back(r); });
        c.OnAny([this](const std::string& e, const Json& args) { Note(), events.emplace_back(e, args); });
    }
    void Note() {
        // Counts calls on a wrong thread instead of failing at once; the tests compare the total
        // with 0 at their end.
        if (!rt::Runtime::IsMainThread()) ++offMain;
    }
};

class SocketIoClientTest : public rt::test::NetFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        rt::test::TestServerOptions options;
        if (Tls()) {
            ASSERT_TRUE(Certificate().ok());
            options.certificate = &Certificate();
            // Applies to the whole process, hence the reset in TearDown.
            rt::NetSettings::SetCaFile(Certificate().CertFile());
        }
        // Both are zero unless a derived fixture has set them before calling this SetUp.
        options.pingIntervalMs = pingIntervalMs_;
        options.pingTimeoutMs = pingTimeoutMs_;
        ASSERT_EQ(server_.Start(options), "");
    }
    void TearDown() override {
        // The client goes before the server; otherwise stopping the server would look like a lost
        // connection and start reconnecting.
        client_.reset();
        server_.Stop();
        rt::NetSettings::SetCaFile("");
        NetFixture::TearDown();
    }
    bool Tls() const { return GetParam(); }

    SocketIoClient& MakeClient(const std::string& token = "token-1", int connectTimeoutMs = 3000) {
        rt::SocketIoOptions o;
        o.connectTimeoutMs = connectTimeoutMs;
        // Short delays let several attempts fit into the waiting times of the tests.
        o.reconnectionDelayMs = 50;
        o.reconnectionDelayMaxMs = 100;
        // Called by the client for its attempts, not once here, which authCalls_ makes visible.
        // The token is captured by copy because the parameter is gone when the call comes.
        o.auth = [this, token] {
            ++authCalls_;
            return Json{{"authToken", token}};
        };
        client_ = std::make_unique<SocketIoClient>(server_.SocketUrl(), o);
        seen_.Attach(*client_);
        return *client_;
    }
    bool AwaitConnects(int n, int realMs = 5000) {
        // connects counts over the whole test, so 2 means connected again after a loss.
        // IsConnected is needed as well, since the count does not fall when the connection drops.
        return Await([&] { return seen_.connects >= n && client_->IsConnected(); }, realMs);
    }

    int pingIntervalMs_ = 0, pingTimeoutMs_ = 0;
    rt::test::TestServer server_;
    std::unique_ptr<SocketIoClient> client_;
    Seen seen_;
    int authCalls_ = 0;
};

TEST_P(SocketIoClientTest, ConnectsWithAuthEmitsWithAckAndReceivesServerEvents) {
    auto& c = MakeClient("token-1");
    EXPECT_EQ(c.GetState(), SocketIoClient::State::INITIAL);
    c.Open();
    EXPECT_EQ(c.GetState(), SocketIoClient::State::OPENING);
    ASSERT_TRUE(AwaitConnects(1));
    EXPECT_FALSE(c.Id().empty());

    auto connections = server_.Connections();
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0]["auth"], (Json{{"authToken", "token-1"}}));
    EXPECT_EQ(connections[0]["query"]["transport"], "websocket");
    EXPECT_EQ(connections[0]["id"], c.Id());

    bool acked = false;
    Json ackArgs;
    // ackArgs starts as null and is filled by the callback, so null means not yet answered. The
    // first argument is JSON text inside a string and must not be turned into an object on the
    // way.
    EXPECT_TRUE(c.Emit("game:joinRoom", Json::array({R"({"authToken":"a","platform":0})", "uuid-1"}),
                       [&](bool ok, const Json& args) {
                           acked = ok;
                           ackArgs = args;
                           seen_.Note();
                       }));
    ASSERT_TRUE(Await([&] { return !ackArgs.is_null(); }));
    EXPECT_TRUE(acked);
    ASSERT_EQ(ackArgs.size(), 1u);
    EXPECT_EQ(ackArgs[0]["success"], true);
    // The server saw the arguments as strings, exactly as sent.
    EXPECT_EQ(ackArgs[0]["echo"], Json::array({R"({"authToken":"a","platform":0})", "uuid-1"}));
    auto emits = server_.Emits();
    ASSERT_EQ(emits.size(), 1u);
    EXPECT_EQ(emits[0]["event"], "game:joinRoom");

    Json moved;
    c.On("game:movePlaced", [&](const Json& args) {
        seen_.Note();
        moved = args;
    });
    // Returns the number of clients reached. The arguments are an array of an object and the
    // number 2.
    EXPECT_EQ(server_.EmitToAll("game:movePlaced", Json::array({{{"move", "e2e4"}}, 2})), 1);
    ASSERT_TRUE(Await([&] { return !moved.is_null(); }));
    EXPECT_EQ(moved, Json::array({{{"move", "e2e4"}}, 2}));
    // The OnAny handler sees the event in addition to the handler for its name, and the
    // acknowledgement before it does not count as an event.
    ASSERT_EQ(seen_.events.size(), 1u);
    EXPECT_EQ(seen_.events[0].first, "game:movePlaced");

    // Opening an open client makes no second connection.
    c.Open();
    // An absence cannot be awaited, so this leaves 100 ms for an unwanted second connection to
    // show up.
    Pump(100);
    EXPECT_EQ(server_.Connections().size(), 1u);
    EXPECT_EQ(seen_.connects, 1);

    EXPECT_EQ(seen_.offMain, 0);
    EXPECT_TRUE(seen_.errors.empty());
    EXPECT_EQ(seen_.reconnects, 0);
}

TEST_P(SocketIoClientTest, RefusedNamespaceConnectIsAnErrorOnEveryAttempt) {
    server_.SocketConfig({{"refuseTokens", {"bad-token"}}});
    auto& c = MakeClient("bad-token", 2000);
    const auto start = std::chrono::steady_clock::now();
    c.Open();
    ASSERT_TRUE(Await([&] { return !seen_.errors.empty(); }, 2000));
    // The refusal must arrive within the 2000 ms connect time-out given above, so it is the
    // server's answer that is reported, not the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(seen_.errors[0], "invalid authToken");
    EXPECT_NE(c.GetState(), SocketIoClient::State::OPEN);
    // It keeps trying, asking for the auth object anew each time, and reports each refusal.
    ASSERT_TRUE(Await([&] { return seen_.errors.size() >= 3; }));
    // At least 3, not exactly 3, because the next attempt may already have asked.
    EXPECT_GE(authCalls_, 3);
    EXPECT_EQ(c.GetState(), SocketIoClient::State::RECONNECTING);
    EXPECT_EQ(seen_.connects, 0);
    // Without an open connection Emit reports false.
    EXPECT_FALSE(c.Emit("x", Json::array()));

    // Once the server accepts the token the next attempt connects.
    server_.SocketConfig({{"refuseTokens", Json::array()}});
    ASSERT_TRUE(AwaitConnects(1));
    // The first success after failed attempts counts as a reconnect too, although there was no
    // earlier connection.
    EXPECT_GE(seen_.reconnects, 1);
    EXPECT_EQ(seen_.offMain, 0);
}

TEST_P(SocketIoClientTest, ReconnectsAfterTheServerDropsTheConnection) {
    // "silent" makes the server leave this event unanswered, so its acknowledgement is still
    // pending when the connection goes.
    server_.SocketConfig({{"acks", {{"never", {{"silent", true}}}}}});
    auto& c = MakeClient();
    c.Open();
    ASSERT_TRUE(AwaitConnects(1));
    const std::string firstId = c.Id();
    int failedAcks = 0;
    c.Emit("never", Json::array(), [&](bool ok, const Json&) { failedAcks += ok ? 0 : 1; });

    EXPECT_EQ(server_.DropConnections(), 1);
    ASSERT_TRUE(Await([&] { return !seen_.disconnects.empty(); }));
    EXPECT_EQ(seen_.disconnects[0], "transport close");
    // A pending acknowledgement fails with the connection it was sent on; it is not carried over
    // to the next one.
    ASSERT_TRUE(Await([&] { return failedAcks == 1; }));

    ASSERT_TRUE(AwaitConnects(2));
    EXPECT_NE(c.Id(), firstId);
    EXPECT_EQ(seen_.reconnects, 1);
    EXPECT_EQ(server_.Connections().size(), 2u);
    // The new connection works.
    bool acked = false;
    c.Emit("echo", Json::array({"x"}), [&](bool ok, const Json&) { acked = ok; });
    EXPECT_TRUE(Await([&] { return acked; }));
    EXPECT_EQ(seen_.offMain, 0);
}

TEST_P(SocketIoClientTest, ReconnectsAfterAServerRestartOnTheSamePort) {
    auto& c = MakeClient();
    c.Open();
    ASSERT_TRUE(AwaitConnects(1));
    ASSERT_TRUE(server_.Restart(400));
    // The longer wait covers the restart and the attempts that fail meanwhile.
    ASSERT_TRUE(AwaitConnects(2, 8000));
    // Attempts refused during the restart are not disconnects: one loss, one reconnect, however
    // many tries lie between.
    EXPECT_EQ(seen_.disconnects.size(), 1u);
    EXPECT_EQ(seen_.reconnects, 1);
    EXPECT_EQ(server_.Connections().size(), 2u);
}

TEST_P(SocketIoClientTest, CloseFailsPendingAcknowledgementsAndStops) {
    server_.SocketConfig({{"acks", {{"never", {{"silent", true}}}}}});
    auto& c = MakeClient();
    c.Open();
    ASSERT_TRUE(AwaitConnects(1));
    std::vector<bool> results;
    c.Emit("never", Json::array(), [&](bool ok, const Json&) { results.push_back(ok); });
    c.Close();
    EXPECT_EQ(c.GetState(), SocketIoClient::State::CLOSED);
    EXPECT_TRUE(c.Id().empty());
    // Emit on a closed client returns false and still calls its callback with false. With the one
    // pending at Close that makes two results, which are awaited because they may arrive after the
    // calls return.
    EXPECT_FALSE(c.Emit("never", Json::array(), [&](bool ok, const Json&) { results.push_back(ok); }));
    ASSERT_TRUE(Await([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    // No reconnection after a close, and nothing more is delivered.
    server_.EmitToAll("late", Json::array());
    Pump(300);
    EXPECT_EQ(seen_.connects, 1);
    EXPECT_TRUE(seen_.events.empty());
    // Closing on the client's own side is not reported as a disconnect.
    EXPECT_TRUE(seen_.disconnects.empty());

    // Open after Close starts afresh.
    c.Open();
    ASSERT_TRUE(AwaitConnects(2));
}

TEST_P(SocketIoClientTest, HandlerMayCloseAndDestroyTheClient) {
    auto& c = MakeClient();
    // Destroys the client while it is delivering the event, so delivery must not touch the client
    // after the handler returns. The reference c dangles from then on; the test goes on with
    // client_.
    c.On("bye", [this](const Json&) { client_.reset(); });
    c.Open();
    ASSERT_TRUE(AwaitConnects(1));
    server_.EmitToAll("bye", Json::array());
    ASSERT_TRUE(Await([&] { return client_ == nullptr; }));
    // Gives work still queued for the destroyed client the chance to run.
    Pump(100);
}

INSTANTIATE_TEST_SUITE_P(Transport, SocketIoClientTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// A server that goes silent must be noticed through the ping time-out it announced.
class SocketIoStallTest : public SocketIoClientTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which copies both values into the server options and
        // starts the server.
        pingIntervalMs_ = 200;
        pingTimeoutMs_ = 300;
        SocketIoClientTest::SetUp();
    }
};

TEST_P(SocketIoStallTest, StalledServerIsDetectedThroughThePingTimeout) {
    auto& c = MakeClient();
    c.Open();
    ASSERT_TRUE(AwaitConnects(1));
    // Pings are answered: the connection outlives several ping intervals.
    Pump(600);
    EXPECT_TRUE(c.IsConnected());
    EXPECT_TRUE(seen_.disconnects.empty());

    const auto start = std::chrono::steady_clock::now();
    // The connection stays up but nothing more comes through it, so the missing ping is the sign
    // to go by. With these settings that takes about 500 ms; the limit of 2500 leaves room for a
    // slow machine.
    EXPECT_EQ(server_.StallConnections(), 1);
    ASSERT_TRUE(Await([&] { return !seen_.disconnects.empty(); }, 3000));
    const auto detected = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(seen_.disconnects[0], "ping timeout");
    EXPECT_LT(detected, std::chrono::milliseconds(2500));
    ASSERT_TRUE(AwaitConnects(2));
}

INSTANTIATE_TEST_SUITE_P(Transport, SocketIoStallTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// Failures that need no running test server.
class SocketIoFailureTest : public rt::test::NetFixture {};

TEST_F(SocketIoFailureTest, SilentPeerFailsTheAttemptAfterTheConnectTimeout) {
    // A listening socket that never answers: the TCP connect succeeds, the handshake never ends.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the zeroed struct, so the system picks a free one, which
    // getsockname then reads back into addr for the URL.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/api/v6/";

    rt::SocketIoOptions o;
    o.connectTimeoutMs = 300;
    // Without reconnection the first failure is final, so the state ends as CLOSED and not as
    // RECONNECTING.
    o.reconnection = false;
    SocketIoClient c(url, o);
    std::vector<std::string> errors;
    c.OnError([&](const std::string& e) { errors.push_back(e); });
    const auto start = std::chrono::steady_clock::now();
    c.Open();
    ASSERT_TRUE(Await([&] { return !errors.empty(); }, 3000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    EXPECT_EQ(errors[0], "timeout");
    EXPECT_EQ(c.GetState(), SocketIoClient::State::CLOSED);
    close(fd);
}

TEST_F(SocketIoFailureTest, UntrustedCertificateIsRefused) {
    rt::test::TestCertificate served;  // trusted by nobody
    ASSERT_TRUE(served.ok());
    rt::test::TestServer server;
    rt::test::TestServerOptions options;
    options.certificate = &served;
    ASSERT_EQ(server.Start(options), "");
    struct Case { const char* name; std::string caFile; };
    // Certificate() differs from the one served, so the second row shows that having some CA file
    // set is not enough.
    const Case cases[] = {{"system store", ""}, {"another certificate", Certificate().CertFile()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::NetSettings::SetCaFile(c.caFile);
        rt::SocketIoOptions o;
        o.reconnection = false;
        SocketIoClient client(server.SocketUrl(), o);
        std::vector<std::string> errors;
        client.OnError([&](const std::string& e) { errors.push_back(e); });
        client.Open();
        ASSERT_TRUE(Await([&] { return !errors.empty(); }));
        EXPECT_NE(errors[0].find("TLS handshake"), std::string::npos) << errors[0];
        // The refusal comes before any Socket.IO connection is recorded at the server.
        EXPECT_TRUE(server.Connections().empty());
    }
    rt::NetSettings::SetCaFile("");
}

TEST_F(SocketIoFailureTest, UnusableUrlsAreErrorsNotCrashes) {
    // The last URL is well formed but points to a port where no server is expected, so it fails
    // while connecting; the others are unusable as they stand. Each must end in the error handler.
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/x/", "http://127.0.0.1:1/api/v6/"}) {
        SCOPED_TRACE(url);
        rt::SocketIoOptions o;
        o.reconnection = false;
        SocketIoClient client(url, o);
        std::vector<std::string> errors;
        client.OnError([&](const std::string& e) { errors.push_back(e); });
        client.Open();
        ASSERT_TRUE(Await([&] { return !errors.empty(); }));
        EXPECT_EQ(client.GetState(), SocketIoClient::State::CLOSED);
    }
}

}  // namespace
