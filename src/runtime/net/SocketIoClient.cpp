// Socket.IO over Boost.Beast WebSockets. The I/O thread owns the connection and the protocol;
// the main thread owns the state that callers see, the handlers and the pending acknowledgements.
// Every message between them carries the run (one Open..Close) and the attempt it belongs to,
// so news of an older connection never reaches a newer one.
#include "runtime/net/SocketIoClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <map>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/x509v3.h>

#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/SocketIoPacket.h"
#include "runtime/net/Url.h"

namespace rt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

namespace {

// Frames above this are refused rather than buffered without end.
constexpr size_t MAX_FRAME_BYTES = 16 * 1024 * 1024;

// Decides by parsing alone, without a lookup. The error-code overload keeps an ordinary host name
// from throwing.
bool IsIpAddress(const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// One WebSocket connection, plain or TLS. Reports through the callbacks on the I/O thread, and
// stops reporting once closed by its owner.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // After onFail no further callback comes from that connection; Fail sets stopReporting_ before
    // it calls it.
    struct Callbacks {
        std::function<void()> onOpen;
        std::function<void(bool text, std::string data)> onFrame;
        std::function<void(const std::string& message)> onFail;
    };
    virtual ~Connection() = default;
    virtual void Start(const Url& url, const std::string& target, Callbacks callbacks) = 0;
    virtual void Send(std::string frame) = 0;
    // Sends what is queued, then closes the WebSocket politely (bounded by a short time-out).
    virtual void CloseAfterFlush() = 0;
    // Closes the socket at once; no callback follows.
    virtual void Close() = 0;
};

// TLS picks the layer under the WebSocket at compile time; the rest of the class is shared. Each
// pending operation holds a Self() pointer, so the object outlives its owner's reference until the
// last handler has run. The flags have no lock, because calls and handlers all run on the I/O
// thread.
template <bool TLS>
class WsConnection final : public Connection {
    using Layer = std::conditional_t<TLS, ssl::stream<beast::tcp_stream>, beast::tcp_stream>;

public:
    explicit WsConnection(asio::io_context& ctx, ssl::context* sslCtx)
        : ws_(MakeStream(ctx, sslCtx)), resolver_(ctx) {}

    void Start(const Url& url, const std::string& target, Callbacks callbacks) override {
        callbacks_ = std::move(callbacks);
        host_ = url.host;
        hostHeader_ = url.HostHeader();
        target_ = target;
        resolver_.async_resolve(url.host, std::to_string(url.port),
                                [self = Self()](beast::error_code ec, tcp::resolver::results_type results) {
                                    self->OnResolve(ec, std::move(results));
                                });
    }

    void Send(std::string frame) override {
        // A frame sent before the handshake is done waits in outbox_, and OnHandshake starts the
        // writing. Beast allows one write at a time, so while one is running the frame is only
        // queued and OnWrite picks it up.
        if (closed_) return;
        outbox_.push_back(std::move(frame));
        if (!writing_ && open_) DoWrite();
    }

    void CloseAfterFlush() override {
        if (closed_) return;
        // Set at once, so frames that still arrive during the flush are read but not reported.
        stopReporting_ = true;
        // Without a finished handshake there is no WebSocket to close politely, and the queued
        // frames are dropped.
        if (!open_) {
            Close();
            return;
        }
        closing_ = true;
        // With a write in progress, OnWrite calls DoClose once the queue is empty.
        if (!writing_) DoClose();
    }

    void Close() override {
        stopReporting_ = true;
        if (closed_) return;
        // Cancelled operations still run their handlers later; each one looks at closed_ first and
        // returns.
        closed_ = true;
        resolver_.cancel();
        // Errors are ignored, since the socket may not be connected yet.
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    static websocket::stream<Layer> MakeStream(asio::io_context& ctx, ssl::context* sslCtx) {
        // The two layers take different constructor arguments, and the branch not taken is
        // discarded at compile time.
        if constexpr (TLS) {
            return websocket::stream<Layer>(ctx, *sslCtx);
        } else {
            (void)sslCtx;
            return websocket::stream<Layer>(ctx);
        }
    }

    std::shared_ptr<WsConnection> Self() { return std::static_pointer_cast<WsConnection>(shared_from_this()); }

    void Fail(const std::string& stage, beast::error_code ec) {
        // One broken connection can fail both its read and its write; the first failure reports
        // and the second ends here.
        if (stopReporting_) return;
        stopReporting_ = true;
        std::string message = stage + ": " + ec.message();
        // Closes before reporting, so the owner may start another connection from inside onFail.
        Close();
        if (callbacks_.onFail) callbacks_.onFail(message);
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (closed_) return;
        if (ec) return Fail("resolve", ec);
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = Self()](beast::error_code ec, const tcp::endpoint&) { self->OnConnect(ec); });
    }

    void OnConnect(beast::error_code ec) {
        if (closed_) return;
        if (ec) return Fail("connect", ec);
        beast::error_code ignored;
        // Small frames go out without waiting to be merged with later ones. Failing to set this is
        // harmless to the protocol, so the result is ignored.
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (TLS) {
            SSL* ssl = ws_.next_layer().native_handle();
            const bool ip = IsIpAddress(host_);
            // Server name indication takes host names only, so an IP address is left out.
            if (!ip) SSL_set_tlsext_host_name(ssl, host_.c_str());
            X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
            // verify_peer alone checks the certificate chain. These calls also bind the
            // certificate to this host or address, and must come before the handshake, which does
            // the checking.
            if (ip) X509_VERIFY_PARAM_set1_ip_asc(param, host_.c_str());
            else X509_VERIFY_PARAM_set1_host(param, host_.c_str(), host_.size());
            ws_.next_layer().set_verify_mode(ssl::verify_peer);
            ws_.next_layer().async_handshake(ssl::stream_base::client,
                                             [self = Self()](beast::error_code ec) { self->OnTlsHandshake(ec); });
        } else {
            // A plain connection has no TLS step and goes straight on to the WebSocket handshake.
            OnTlsHandshake({});
        }
    }

    void OnTlsHandshake(beast::error_code ec) {
        if (closed_) return;
        if (ec) return Fail("TLS handshake", ec);
        // Beast's own timers are off because Io keeps time itself: connectTimer covers everything
        // up to the namespace connect, and heartbeatTimer watches for silence afterwards.
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = websocket::stream_base::none();
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(MAX_FRAME_BYTES);
        // Each message goes out as a single WebSocket frame.
        ws_.auto_fragment(false);
        ws_.async_handshake(hostHeader_, target_, [self = Self()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code ec) {
        if (closed_) return;
        if (ec) return Fail("WebSocket handshake", ec);
        open_ = true;
        if (!stopReporting_ && callbacks_.onOpen) callbacks_.onOpen();
        // Sends what was queued before the handshake. The writing_ test matters because onOpen may
        // already have started a write through Send.
        if (!outbox_.empty() && !writing_) DoWrite();
        DoRead();
    }

    void DoRead() {
        ws_.async_read(buffer_, [self = Self()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (closed_) return;
        if (ec) return Fail("read", ec);
        const bool text = ws_.got_text();
        std::string data = beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer, so without this the next message would begin with the
        // bytes of this one.
        buffer_.consume(buffer_.size());
        if (!stopReporting_ && callbacks_.onFrame) callbacks_.onFrame(text, std::move(data));
        // onFrame may have led to Close, after which no new read may start.
        if (!closed_) DoRead();
    }

    void DoWrite() {
        writing_ = true;
        ws_.text(true);
        // The buffer only points at the string, so the frame stays at the front until OnWrite pops
        // it. Appending to a deque does not move its existing elements, which lets Send queue more
        // meanwhile.
        ws_.async_write(asio::buffer(outbox_.front()), [self = Self()](beast::error_code ec, size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        writing_ = false;
        if (closed_) return;
        if (ec) return Fail("write", ec);
        outbox_.pop_front();
        if (!outbox_.empty()) DoWrite();
        else if (closing_) DoClose();
    }

    void DoClose() {
        // Bounds the closing handshake: a peer that never answers makes async_close fail after a
        // second, and Close then runs either way.
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(1));
        ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) { self->Close(); });
    }

    websocket::stream<Layer> ws_;
    tcp::resolver resolver_;
    beast::flat_buffer buffer_;
    Callbacks callbacks_;
    std::string host_, hostHeader_, target_;
    std::deque<std::string> outbox_;
    bool open_ = false, writing_ = false, closing_ = false, closed_ = false, stopReporting_ = false;
};

}  // namespace

// ---- main-thread side ----

struct SocketIoClient::Front {
    std::string url;
    SocketIoOptions options;
    State state = State::INITIAL;
    std::string id;
    uint64_t run = 0;         // bumped by Open and Close
    uint64_t connection = 0;  // attempt number of the open connection
    std::vector<ConnectHandler> onConnect;
    std::vector<ErrorHandler> onError;
    std::vector<DisconnectHandler> onDisconnect;
    std::vector<ReconnectHandler> onReconnect;
    std::unordered_map<std::string, std::vector<EventHandler>> onEvent;
    std::vector<AnyHandler> onAny;
    struct PendingAck {
        AckHandler handler;
        uint64_t connection;
    };
    std::map<int64_t, PendingAck> acks;
    // Not reset on reconnect or reopen, so an id is not reused between the connections of one
    // client.
    int64_t nextAckId = 0;

    // Fails the acknowledgements of connections up to and including `upTo` (all when 0).
    void FailAcks(uint64_t upTo) {
        // Handlers are moved out and enqueued rather than called here, so one that calls Emit
        // cannot change the map during the loop. Attempt numbers of real connections are above 0,
        // which leaves 0 free to mean all.
        for (auto it = acks.begin(); it != acks.end();) {
            if (upTo == 0 || it->second.connection <= upTo) {
                AckHandler handler = std::move(it->second.handler);
                it = acks.erase(it);
                Dispatcher::Enqueue([handler = std::move(handler)] { handler(false, Json()); });
            } else {
                ++it;
            }
        }
    }
};

// ---- I/O-thread side ----

struct SocketIoClient::Io {
    asio::io_context ctx;
    // Keeps ctx.run() from returning while nothing is pending, such as before the first Open.
    asio::executor_work_guard<asio::io_context::executor_type> work{ctx.get_executor()};
    ssl::context sslCtx{ssl::context::tls_client};
    std::thread thread;
    // Lets the destructor wait for the loop with a time limit, which a plain join cannot do.
    std::promise<void> finished;
    // Weak, so a task still queued for the main thread after the client is gone finds nothing and
    // does nothing.
    std::weak_ptr<Front> front;

    std::optional<Url> url;
    std::string target;
    SocketIoOptions options;  // auth is not used here

    // State below is touched on the I/O thread only.
    uint64_t run = 0;
    // Whether reconnecting is still wanted; cleared by Stop and when the retries run out.
    bool active = false;
    uint64_t attempt = 0;      // bumped by every connection attempt
    int failures = 0;          // since the last successful connect, for the back-off
    bool everConnected = false;
    bool namespaceConnected = false;
    std::shared_ptr<Connection> conn;
    // Connections still saying goodbye. Their pending handlers keep them alive; the list only lets
    // the destructor cut them short.
    std::vector<std::weak_ptr<Connection>> closing;
    asio::steady_timer connectTimer{ctx}, reconnectTimer{ctx}, heartbeatTimer{ctx};
    Clock::time_point lastFrame;
    std::chrono::milliseconds heartbeatSpan{0};
    // A binary packet whose announced attachments have not all arrived; binaryBuffers collects
    // them in order.
    std::optional<SocketIoPacket> binaryPacket;
    std::vector<std::vector<uint8_t>> binaryBuffers;
    std::mt19937_64 rng{std::random_device{}()};

    // Runs on the caller's thread and starts the I/O thread as its last step, when the TLS context
    // and the other members are ready. An unusable URL leaves url empty, and Attempt reports it.
    Io(const std::string& urlText, const SocketIoOptions& opts) : options(opts) {
        url = Url::Parse(urlText);
        if (url) {
            const bool ws = url->scheme == "ws" || url->scheme == "wss";
            if (!url->IsHttp() && !ws) url.reset();
        }
        if (url) {
            std::string path = url->path;
            if (path.empty() || path == "/") path = "/socket.io/";
            // A path of "/" with the query "room=1" becomes
            // "/socket.io/?EIO=4&transport=websocket&room=1".
            target = path + "?EIO=4&transport=websocket";
            if (!url->query.empty()) target += "&" + url->query;
        }
        sslCtx.set_verify_mode(ssl::verify_peer);
        SSL_CTX_set_min_proto_version(sslCtx.native_handle(), TLS1_2_VERSION);
        beast::error_code ec;
        // Read once here, so a CA file set later does not reach this client. A file replaces the
        // system store rather than adding to it.
        const std::string caFile = NetSettings::GetCaFile();
        if (!caFile.empty()) sslCtx.load_verify_file(caFile, ec);
        else sslCtx.set_default_verify_paths(ec);
        // A load failure is only logged. Verification stays on, so it shows up later as a failed
        // TLS handshake, not as an unverified connection.
        if (ec) Debug::LogWarning(std::string("Socket.IO: trusted certificates not loaded: ") + ec.message());
        thread = std::thread([this] {
            ctx.run();
            finished.set_value();
        });
    }

    ~Io() {
        // Connections and timers belong to the I/O thread, so the cleanup is posted there. It also
        // closes those that were still closing politely, since their pending work would keep the
        // loop running.
        asio::post(ctx, [this] {
            Stop(false);
            for (auto& weak : closing)
                if (auto c = weak.lock()) c->Close();
            closing.clear();
        });
        work.reset();
        // Every operation is cancelled above, so the loop ends; a stuck one must not hang the caller.
        if (finished.get_future().wait_for(std::chrono::seconds(3)) != std::future_status::ready) ctx.stop();
        thread.join();
    }

    template <class F>
    void ToMain(F f) {
        // The lock also keeps Front alive while f runs, even if a handler destroys the client.
        // Callers compare the run inside f, because it can change between queuing and running.
        Dispatcher::Enqueue([weak = front, f = std::move(f)]() mutable {
            if (auto fr = weak.lock()) f(*fr);
        });
    }

    void Start(uint64_t newRun) {
        // Clears what an earlier run left behind, so its timers and connection cannot act in the
        // new one.
        Stop(true);
        run = newRun;
        active = true;
        failures = 0;
        everConnected = false;
        Attempt();
    }

    void Stop(bool polite) {
        active = false;
        // Makes callbacks and timers of the old attempt stale. Cancelling is not enough, as a
        // handler already queued still runs.
        ++attempt;
        connectTimer.cancel();
        reconnectTimer.cancel();
        heartbeatTimer.cancel();
        if (conn) {
            // A disconnect packet is only due once the namespace is connected; before that the
            // socket is simply closed.
            if (polite && namespaceConnected) {
                conn->Send(EngineIoPacket::Encode(EngineIoPacket::MESSAGE, SocketIoPacket(SocketIoPacket::DISCONNECT).Encode()));
                conn->CloseAfterFlush();
                closing.push_back(conn);
            } else {
                conn->Close();
            }
            conn.reset();
        }
        namespaceConnected = false;
        std::erase_if(closing, [](auto& w) { return w.expired(); });
    }

    void Attempt() {
        // Every callback below captures this number and compares it with attempt, which tells a
        // late event of an older connection from a current one. Start bumps it in Stop and again
        // here, so a client's first attempt is number 2.
        const uint64_t a = ++attempt;
        namespaceConnected = false;
        binaryPacket.reset();
        binaryBuffers.clear();
        if (!url) {
            Failed(a, "invalid URL");
            return;
        }
        if (url->IsSecure()) conn = std::make_shared<WsConnection<true>>(ctx, &sslCtx);
        else conn = std::make_shared<WsConnection<false>>(ctx, nullptr);
        Connection::Callbacks callbacks;
        callbacks.onOpen = [] {};
        callbacks.onFrame = [this, a](bool text, std::string data) { OnFrame(a, text, std::move(data)); };
        callbacks.onFail = [this, a](const std::string& message) {
            if (a != attempt) return;
            // After the namespace connect a failure is a disconnect for the caller; before it, it
            // is a connection error.
            if (namespaceConnected) Lost(a, "transport close");
            else Failed(a, message);
        };
        conn->Start(*url, target, std::move(callbacks));
        // One limit for the whole way: resolving, connecting, both handshakes and the server's
        // answer to the namespace connect.
        connectTimer.expires_after(std::chrono::milliseconds(options.connectTimeoutMs));
        connectTimer.async_wait([this, a](beast::error_code ec) {
            if (ec || a != attempt || namespaceConnected) return;
            Failed(a, "timeout");
        });
    }

    void ArmHeartbeat(uint64_t a) {
        // Frames only update lastFrame; the timer is not moved for each one. With a span of 45 s
        // and a frame at 30 s, it fires at 45 s, sees 15 s of silence and is set again for 75 s.
        heartbeatTimer.expires_at(lastFrame + heartbeatSpan);
        heartbeatTimer.async_wait([this, a](beast::error_code ec) {
            if (ec || a != attempt) return;
            if (Clock::now() - lastFrame >= heartbeatSpan) {
                if (namespaceConnected) Lost(a, "ping timeout");
                else Failed(a, "ping timeout");
            } else {
                ArmHeartbeat(a);
            }
        });
    }

    void Teardown() {
        connectTimer.cancel();
        heartbeatTimer.cancel();
        // Close reports nothing more, so this cannot lead back into Failed or Lost.
        if (conn) conn->Close();
        conn.reset();
        // Any other event of this attempt now fails the number check, so one connection ends
        // through Failed or Lost just once.
        ++attempt;
    }

    // An attempt that never reached the namespace connect.
    void Failed(uint64_t a, const std::string& message) {
        if (a != attempt) return;
        Teardown();
        namespaceConnected = false;
        // Decided before the task is queued, so the state the handlers see already tells whether
        // another attempt will follow.
        const bool retry = ScheduleReconnect();
        ToMain([r = run, message, retry](Front& f) {
            if (f.run != r) return;
            f.state = retry ? State::RECONNECTING : State::CLOSED;
            // A copy, because a handler may register another one while the loop runs.
            auto handlers = f.onError;
            for (auto& h : handlers) {
                // A handler may have called Close or reopened the client; the remaining ones
                // belong to a run that is over.
                if (f.run != r) break;
                h(message);
            }
        });
    }

    // An open connection that went away.
    void Lost(uint64_t a, const std::string& reason) {
        if (a != attempt) return;
        Teardown();
        namespaceConnected = false;
        const bool retry = ScheduleReconnect();
        ToMain([r = run, a, reason, retry](Front& f) {
            if (f.run != r) return;
            f.state = retry ? State::RECONNECTING : State::CLOSED;
            f.id.clear();
            // The server can no longer answer these. An Emit made while the loss was still on its
            // way to the main thread carries the same number and fails here too.
            f.FailAcks(a);
            auto handlers = f.onDisconnect;
            for (auto& h : handlers) {
                if (f.run != r) break;
                h(reason);
            }
        });
    }

    bool ScheduleReconnect() {
        if (!active || !options.reconnection) {
            active = false;
            return false;
        }
        ++failures;
        // The first connection is not counted as a retry: with a limit of 3, failures 1 to 3 each
        // schedule one and the fourth gives up. A negative limit never gives up, and 0 never
        // retries.
        if (options.reconnectionAttempts >= 0 && failures > options.reconnectionAttempts) {
            active = false;
            return false;
        }
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const int delay = ReconnectDelayMs(options, failures, uniform(rng));
        const uint64_t r = run;
        reconnectTimer.expires_after(std::chrono::milliseconds(delay));
        reconnectTimer.async_wait([this, r](beast::error_code ec) {
            // The timer may have expired just before Stop or a new Start, so cancelling it did not
            // prevent this call.
            if (ec || !active || r != run) return;
            Attempt();
        });
        return true;
    }

    void OnFrame(uint64_t a, bool text, std::string data) {
        if (a != attempt) return;
        // Any frame counts as a sign of life, not only a ping. It must be set before the OPEN case
        // below arms the heartbeat from it.
        lastFrame = Clock::now();
        if (!text) {
            // A binary frame has no meaning without a packet that announced it.
            if (!binaryPacket) return;
            binaryBuffers.emplace_back(data.begin(), data.end());
            // Attachments arrive as separate frames after their packet. One that announces 2 is
            // held until the second frame, then rebuilt and delivered whole.
            if (static_cast<int>(binaryBuffers.size()) == binaryPacket->attachments) {
                SocketIoPacket packet = std::move(*binaryPacket);
                binaryPacket.reset();
                if (packet.ReconstructAttachments(binaryBuffers)) Deliver(a, std::move(packet));
                binaryBuffers.clear();
            }
            return;
        }
        auto eio = EngineIoPacket::Parse(data);
        if (!eio) return;
        switch (eio->type) {
            case EngineIoPacket::OPEN: {
                auto open = EngineIoOpen::Parse(eio->data);
                if (!open) {
                    Failed(a, "bad Engine.IO handshake");
                    return;
                }
                // The server pings once per interval, so silence longer than the interval plus its
                // allowed delay means the connection is dead.
                heartbeatSpan = std::chrono::milliseconds(open->pingInterval) + std::chrono::milliseconds(open->pingTimeout);
                ArmHeartbeat(a);
                // The auth callback is the caller's code and runs on the main thread, anew for
                // each connection, so it can supply a fresh token. The result is then posted back
                // to the I/O thread.
                ToMain([this, r = run, a](Front& f) {
                    if (f.run != r || f.state == State::CLOSED) return;
                    Json auth;
                    if (f.options.auth) {
                        // An exception is logged and the connect goes on with null auth, leaving
                        // the decision to the server.
                        try {
                            auth = f.options.auth();
                        } catch (const std::exception& e) {
                            Debug::LogError(std::string("Socket.IO auth: ") + e.what());
                        }
                        // The auth provider may have closed or destroyed this client.
                        if (f.run != r) return;
                    }
                    // Auth other than an object is replaced by null.
                    if (!auth.is_null() && !auth.is_object()) auth = Json();
                    asio::post(ctx, [this, r, a, auth = std::move(auth)]() mutable { SendConnect(r, a, std::move(auth)); });
                });
                break;
            }
            case EngineIoPacket::PING:
                if (conn) conn->Send(EngineIoPacket::Encode(EngineIoPacket::PONG));
                break;
            case EngineIoPacket::CLOSE:
                if (namespaceConnected) Lost(a, "transport close");
                else Failed(a, "transport close");
                break;
            case EngineIoPacket::MESSAGE: {
                auto packet = SocketIoPacket::Parse(eio->data);
                // Only the default namespace is used; packets for others are dropped.
                if (!packet || packet->nsp != "/") return;
                OnPacket(a, std::move(*packet));
                break;
            }
            default:
                break;
        }
    }

    void SendConnect(uint64_t r, uint64_t a, Json auth) {
        // The connection may have failed or been replaced while the auth callback ran on the main
        // thread.
        if (r != run || a != attempt || !conn) return;
        SocketIoPacket packet(SocketIoPacket::CONNECT);
        packet.data = std::move(auth);
        conn->Send(EngineIoPacket::Encode(EngineIoPacket::MESSAGE, packet.Encode()));
    }

    void OnPacket(uint64_t a, SocketIoPacket packet) {
        switch (packet.type) {
            case SocketIoPacket::CONNECT: {
                // A repeated CONNECT must not run the connect handlers again.
                if (namespaceConnected) return;
                namespaceConnected = true;
                connectTimer.cancel();
                // 0 marks a first connect without trouble, which skips the reconnect handlers.
                // Otherwise they get the number of failures: a first connect after two failed
                // attempts reports 2, and one after a lost connection at least 1. It is worked out
                // before the two lines below overwrite its inputs.
                const int reconnectAttempt = everConnected || failures > 0 ? std::max(failures, 1) : 0;
                everConnected = true;
                failures = 0;
                std::string sid;
                if (packet.data.is_object()) {
                    auto it = packet.data.find("sid");
                    if (it != packet.data.end() && it->is_string()) sid = it->get<std::string>();
                }
                ToMain([r = run, a, sid, reconnectAttempt](Front& f) {
                    if (f.run != r) return;
                    f.state = State::OPEN;
                    f.id = sid;
                    // From here Emit stamps frames and acknowledgements with this attempt.
                    f.connection = a;
                    auto connectHandlers = f.onConnect;
                    for (auto& h : connectHandlers) {
                        if (f.run != r) return;
                        h();
                    }
                    if (reconnectAttempt == 0) return;
                    auto reconnectHandlers = f.onReconnect;
                    for (auto& h : reconnectHandlers) {
                        if (f.run != r) return;
                        h(reconnectAttempt);
                    }
                });
                break;
            }
            case SocketIoPacket::CONNECT_ERROR: {
                std::string message = "connect error";
                // The reason may be a bare string or an object with a "message"; otherwise the
                // general text stands.
                if (packet.data.is_string()) message = packet.data.get<std::string>();
                else if (auto it = packet.data.find("message"); it != packet.data.end() && it->is_string())
                    message = it->get<std::string>();
                Failed(a, message);
                break;
            }
            case SocketIoPacket::DISCONNECT:
                if (namespaceConnected) Lost(a, "io server disconnect");
                else Failed(a, "io server disconnect");
                break;
            case SocketIoPacket::BINARY_EVENT:
            case SocketIoPacket::BINARY_ACK:
                // With no attachments no binary frame will follow, so waiting for one would hold
                // the packet for good.
                if (packet.attachments == 0) {
                    if (packet.ReconstructAttachments({})) Deliver(a, std::move(packet));
                } else {
                    binaryPacket = std::move(packet);
                    binaryBuffers.clear();
                }
                break;
            case SocketIoPacket::EVENT:
            case SocketIoPacket::ACK:
                Deliver(a, std::move(packet));
                break;
        }
    }

    void Deliver(uint64_t a, SocketIoPacket packet) {
        // Events and acknowledgements that come before the namespace connect are dropped.
        if (!namespaceConnected) return;
        if (packet.type == SocketIoPacket::ACK) {
            ToMain([r = run, a, id = *packet.id, args = std::move(packet.data)](Front& f) {
                if (f.run != r) return;
                auto it = f.acks.find(id);
                // An unknown id, or one issued on another connection, is ignored. An answered id
                // has been erased, so a duplicate answer ends here too.
                if (it == f.acks.end() || it->second.connection != a) return;
                // Taken out of the map before the call, since the handler may itself call Emit or
                // Close and change the map.
                AckHandler handler = std::move(it->second.handler);
                f.acks.erase(it);
                handler(true, args);
            });
            return;
        }
        std::string event = packet.data[0].get<std::string>();
        // The name shares the array with the arguments: ["chat", "hi", 3] becomes the event "chat"
        // with the arguments ["hi", 3].
        packet.data.erase(packet.data.begin());
        ToMain([r = run, event = std::move(event), args = std::move(packet.data)](Front& f) {
            if (f.run != r) return;
            // Catch-all handlers run first, then those registered for the event's name, both in
            // order of registration.
            auto any = f.onAny;
            for (auto& h : any) {
                if (f.run != r) return;
                h(event, args);
            }
            auto it = f.onEvent.find(event);
            if (it == f.onEvent.end()) return;
            auto handlers = it->second;
            for (auto& h : handlers) {
                if (f.run != r) return;
                h(args);
            }
        });
    }

    void SendFrame(uint64_t r, uint64_t a, std::string frame) {
        // The connection may have gone since Emit queued this. The frame is dropped rather than
        // sent on a newer connection, and its acknowledgement fails through Lost or Close.
        if (r != run || a != attempt || !namespaceConnected || !conn) return;
        conn->Send(std::move(frame));
    }
};

// ---- public interface ----

SocketIoClient::SocketIoClient(std::string url, SocketIoOptions options)
    : front_(std::make_shared<Front>()), io_(std::make_unique<Io>(url, options)) {
    // Io took its copies in the initialiser list, so moving from the parameters starts only here.
    front_->url = std::move(url);
    front_->options = std::move(options);
    // The I/O thread is already running but idle; it first uses front after Open posts work, so
    // setting it now is early enough.
    io_->front = front_;
}

SocketIoClient::~SocketIoClient() {
    // Ends the run and fails the pending acknowledgements first. Destroying Io then waits for its
    // thread, so work posted with a raw Io pointer finishes before the object goes.
    Close();
    io_.reset();
}

void SocketIoClient::Open() {
    Front& f = *front_;
    // Does nothing while a run is under way; from INITIAL or CLOSED it starts a new one.
    if (f.state == State::OPENING || f.state == State::OPEN || f.state == State::RECONNECTING) return;
    f.state = State::OPENING;
    const uint64_t r = ++f.run;
    Io* io = io_.get();
    asio::post(io->ctx, [io, r] { io->Start(r); });
}

void SocketIoClient::Close() {
    Front& f = *front_;
    if (f.state == State::CLOSED) return;
    // Never opened, so there is no connection to stop and no acknowledgement to fail.
    if (f.state == State::INITIAL) {
        f.state = State::CLOSED;
        return;
    }
    f.state = State::CLOSED;
    f.id.clear();
    // Events already queued for the main thread carry the old number and are dropped, so no
    // disconnect handler runs for a Close made by the caller.
    ++f.run;
    f.FailAcks(0);
    Io* io = io_.get();
    asio::post(io->ctx, [io] { io->Stop(true); });
}

SocketIoClient::State SocketIoClient::GetState() const { return front_->state; }
const std::string& SocketIoClient::Id() const { return front_->id; }
const std::string& SocketIoClient::GetUrl() const { return front_->url; }

void SocketIoClient::OnConnect(ConnectHandler handler) { front_->onConnect.push_back(std::move(handler)); }
void SocketIoClient::OnError(ErrorHandler handler) { front_->onError.push_back(std::move(handler)); }
void SocketIoClient::OnDisconnect(DisconnectHandler handler) { front_->onDisconnect.push_back(std::move(handler)); }
void SocketIoClient::OnReconnect(ReconnectHandler handler) { front_->onReconnect.push_back(std::move(handler)); }
void SocketIoClient::On(const std::string& event, EventHandler handler) {
    front_->onEvent[event].push_back(std::move(handler));
}
void SocketIoClient::OnAny(AnyHandler handler) { front_->onAny.push_back(std::move(handler)); }

// True means the frame was handed to the I/O thread, not that it was sent. An acknowledgement
// handler gets false if the client is not open or the connection ends before an answer.
bool SocketIoClient::Emit(const std::string& event, Json args, AckHandler ack) {
    Front& f = *front_;
    if (f.state != State::OPEN) {
        if (ack) Dispatcher::Enqueue([ack = std::move(ack)] { ack(false, Json()); });
        return false;
    }
    SocketIoPacket packet(SocketIoPacket::EVENT);
    packet.data = Json::array({event});
    // An array is spread into separate arguments, so a single array argument has to be wrapped in
    // another. Null adds none, and another value becomes the one argument.
    if (args.is_array()) {
        for (auto& a : args) packet.data.push_back(std::move(a));
    } else if (!args.is_null()) {
        packet.data.push_back(std::move(args));
    }
    if (ack) {
        const int64_t id = f.nextAckId++;
        packet.id = id;
        // Recorded before the frame is posted, so the answer cannot arrive ahead of its entry.
        f.acks[id] = Front::PendingAck{std::move(ack), f.connection};
    }
    Io* io = io_.get();
    asio::post(io->ctx, [io, r = f.run, a = f.connection,
                         frame = EngineIoPacket::Encode(EngineIoPacket::MESSAGE, packet.Encode())]() mutable {
        io->SendFrame(r, a, std::move(frame));
    });
    return true;
}

int SocketIoClient::ReconnectDelayMs(const SocketIoOptions& options, int attempt, double random01) {
    const double min = std::max(0, options.reconnectionDelayMs);
    const double max = std::max(min, static_cast<double>(options.reconnectionDelayMaxMs));
    // The exponent is held between 0 and 30, so a long outage cannot grow it without end.
    double ms = min * std::pow(2.0, std::clamp(attempt - 1, 0, 30));
    const double deviation = std::floor(random01 * options.randomizationFactor * ms);
    ms = (static_cast<int>(std::floor(random01 * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
    // The randomisation spreads the attempts of many clients, inside the configured bounds.
    return static_cast<int>(std::clamp(ms, min, max));
}

const char* ToString(SocketIoClient::State state) {
    switch (state) {
        case SocketIoClient::State::INITIAL: return "initial";
        case SocketIoClient::State::OPENING: return "opening";
        case SocketIoClient::State::OPEN: return "open";
        case SocketIoClient::State::PAUSED: return "paused";
        case SocketIoClient::State::RECONNECTING: return "reconnecting";
        case SocketIoClient::State::CLOSED: return "closed";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace rt
