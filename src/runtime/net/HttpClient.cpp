// The libcurl multi loop on its own thread. Requests are handed over through a locked queue and a
// wake-up; each finished transfer goes to its callback on that thread.
#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <curl/curl.h>
#include <openssl/rand.h>

#include "runtime/Dispatcher.h"
#include "runtime/net/NetSettings.h"
#include "runtime/net/Url.h"

namespace rt {

namespace {

// The size check comes first, or std::equal could read past the end of b.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The parameters are unsigned char because std::tolower is undefined for negative
               // values other than EOF.
               return std::tolower(x) == std::tolower(y);
           });
}

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Empty is refused too. A space or colon inside a method or header name would change how the
// receiver splits the line.
bool IsToken(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return IsTokenChar(c); });
}

// A header value may not smuggle in another header or end the head early.
bool IsSafeValue(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Also drops the line ending that libcurl leaves on each header line: " text/html\r\n" becomes
// "text/html".
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// One request on its way from Send to its callback. libcurl keeps raw pointers into it (the error
// buffer, the body, the object itself as callback data), so it lives behind a unique_ptr and must
// stay at its address until the transfer is over.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    std::function<void(HttpResponse)> done;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Receives the body piece by piece. With a limit of 1000 and 900 bytes stored, a piece of 100
// still fits and one of 101 aborts; a limit of 0 means none.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->request.maxResponseBytes > 0 && t->response.body.size() + n > t->request.maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// Called once per header line, with data that is not null-terminated. The blank line that ends a
// head has no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new response head (after "100 Continue", say) replaces the previous one.
        t->response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
}

HttpResponse::Error Classify(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpResponse::Error::NONE;
        case CURLE_OPERATION_TIMEDOUT: return HttpResponse::Error::TIMEOUT;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpResponse::Error::CONNECT;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR: return HttpResponse::Error::TLS;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpResponse::Error::INVALID_REQUEST;
        // OnBody provokes this code on purpose when the limit is passed; the flag singles that
        // case out.
        case CURLE_WRITE_ERROR: return tooLarge ? HttpResponse::Error::TOO_LARGE : HttpResponse::Error::TRANSFER;
        default: return HttpResponse::Error::TRANSFER;
    }
}

// Owns the multi handle and the thread that drives it. While the thread runs, it alone touches
// active_ and uses multi_, except for curl_multi_wakeup, which libcurl allows from any thread. The
// mutex covers incoming_ and stopping_.
class Loop {
public:
    // The first request creates the loop and starts its thread; C++ guarantees that concurrent
    // first calls build it only once.
    static Loop& Get() {
        static Loop loop;
        return loop;
    }

    void Submit(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        // Without this, a request handed over while the loop sleeps in curl_multi_poll could wait
        // up to a second.
        curl_multi_wakeup(multi_);
    }

private:
    Loop() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, because Run uses multi_ at once.
        thread_ = std::thread([this] { Run(); });
    }

    // The order matters: raise the flag, wake the loop, and join it before touching active_.
    // Handles then leave the multi before they are destroyed, and the multi itself goes last.
    ~Loop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        // Requests still running at exit are dropped without their callbacks: whoever waited is gone.
        for (auto& [easy, t] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
        incoming_.clear();
        curl_multi_cleanup(multi_);
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                // Takes the whole queue in one step and keeps the lock short. It must be free
                // again before callbacks run, since one may call Send, which locks the same mutex.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) {
                // Read now, because the move into active_ below leaves t empty.
                CURL* easy = t->easy;
                if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                    t->response.error = HttpResponse::Error::TRANSFER;
                    t->response.errorMessage = "could not start the request";
                    Finish(std::move(t));
                    continue;
                }
                active_.emplace(easy, std::move(t));
            }
            int running = 0;
            // Does what can be done without blocking. Finished transfers are learned from the
            // message queue, so the running count goes unused.
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active_.find(msg->easy_handle);
                if (it == active_.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                active_.erase(it);
                curl_multi_remove_handle(multi_, t->easy);
                Complete(*t, msg->data.result);
                Finish(std::move(t));
            }
            // Sleeps until a socket is ready, a libcurl timer is due, a wake-up arrives or 1000 ms
            // pass. Unlike curl_multi_wait it also waits when there are no sockets, so an idle
            // loop does not spin.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // An HTTP error status is no failure here: a 404 arrives as CURLE_OK with its status and body.
    // On a real failure the partial body is dropped, so callers never mistake it for a whole one.
    static void Complete(Transfer& t, CURLcode code) {
        t.response.error = Classify(code, t.tooLarge);
        if (code == CURLE_OK) {
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        } else {
            // The most specific text wins: the size limit, then libcurl's detail for this
            // transfer, then its general text for the code.
            t.response.errorMessage = t.tooLarge ? "response larger than " + std::to_string(t.request.maxResponseBytes) + " bytes"
                                      : t.errorBuffer[0] ? std::string(t.errorBuffer)
                                                         : std::string(curl_easy_strerror(code));
            t.response.body.clear();
        }
    }

    // The transfer is destroyed before the callback runs, so its handle and request body are not
    // kept alive by a long callback. Run calls this on the loop thread, so a slow callback holds
    // up the other transfers.
    static void Finish(std::unique_ptr<Transfer> t) {
        auto done = std::move(t->done);
        HttpResponse response = std::move(t->response);
        t.reset();
        if (done) done(std::move(response));
    }

    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    // Keyed by the easy handle, since that is how libcurl names a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
    std::thread thread_;
};

// Fills the easy handle; an error text when the request cannot be sent as asked.
std::optional<std::string> Prepare(Transfer& t) {
    const HttpRequest& r = t.request;
    // These checks come before a handle exists, so a refused request never reaches the loop.
    if (!IsToken(r.method)) return "invalid method";
    auto url = Url::Parse(r.url);
    if (!url || !url->IsHttp()) return "unsupported URL";
    for (const auto& [name, value] : r.headers)
        if (!IsToken(name) || !IsSafeValue(value)) return "invalid header";

    t.easy = curl_easy_init();
    if (!t.easy) return "could not create the request";
    CURL* e = t.easy;
    // libcurl copies string options, so these pointers need to last only for the call;
    // CURLOPT_POSTFIELDS below is the exception.
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect goes back to the caller as an ordinary response with its 3xx status and Location
    // header.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals belong to the whole process, so libcurl must not use them for timeouts on a
    // background thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy would resolve these names to itself, so loopback hosts are reached directly. The
    // list also replaces the no_proxy environment variable.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Zero or less leaves libcurl's default, which sets no limit on the total time.
    if (r.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = NetSettings::GetCaFile();
    if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        // Tells libcurl to expect no body; with only the method word changed it would wait for the
        // bytes that Content-Length announces.
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // This changes only the method word. A PUT with a body still takes the POST path below,
        // and a DELETE without one goes out like a GET under another name.
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.body || r.method == "POST") {
            const size_t size = r.body ? r.body->size() : 0;
            // An explicit size lets a body contain zero bytes; otherwise libcurl would measure it
            // with strlen.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
            // libcurl does not copy this data: it points into t.request, which must outlive the
            // transfer. A POST without a body gets an empty string, because a null pointer would
            // make libcurl ask its read callback for data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body ? r.body->c_str() : "");
        }
    }

    bool hasExpect = false, hasContentType = false;
    for (const auto& [name, value] : r.headers) {
        hasExpect |= EqualsNoCase(name, "Expect");
        hasContentType |= EqualsNoCase(name, "Content-Type");
        // "Name;" is how libcurl is told to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // Left to itself libcurl adds these two; the server must see only what the caller asked for.
    if (!hasExpect) t.headerList = curl_slist_append(t.headerList, "Expect:");
    // A name with nothing after the colon removes libcurl's own header, which is why an empty
    // value needs the semicolon form above.
    if (!hasContentType) t.headerList = curl_slist_append(t.headerList, "Content-Type:");
    // The list is not copied either; ~Transfer frees it once the transfer is over.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return std::nullopt;
}

}  // namespace

// Gives the first match only; for a header that may repeat, such as Set-Cookie, walk the list
// instead.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [n, v] : headers)
        if (EqualsNoCase(n, name)) return v;
    return std::nullopt;
}

std::string HttpResponse::Describe() const {
    if (error != Error::NONE) return errorMessage;
    return "HTTP " + std::to_string(status);
}

// A request that Prepare refuses calls done on the caller's thread before Send returns; the others
// call it later on the loop thread. A callback must cope with both.
void HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    if (auto problem = Prepare(*t)) {
        HttpResponse response;
        response.error = HttpResponse::Error::INVALID_REQUEST;
        response.errorMessage = *problem;
        auto callback = std::move(t->done);
        t.reset();
        if (callback) callback(std::move(response));
        return;
    }
    Loop::Get().Submit(std::move(t));
}

// Failures arrive in the response's error field, not as a failed task. The result goes through the
// Dispatcher instead of being set inside the loop's callback.
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    TaskCompletionSource<HttpResponse> tcs;
    Send(std::move(request), [tcs](HttpResponse response) {
        // The lambda is mutable so that it can move the captured response out instead of copying
        // the body.
        Dispatcher::Enqueue([tcs, response = std::move(response)]() mutable { tcs.TrySetResult(std::move(response)); });
    });
    return tcs.GetTask();
}

// ---- multipart ----

namespace {

std::string RandomBoundary() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        for (auto& b : bytes) b = static_cast<unsigned char>(std::rand());
    }
    static const char* hex = "0123456789abcdef";
    std::string s = "----boundary";
    // High half first: 0xa7 becomes "a7", so 16 bytes give 32 characters.
    for (unsigned char b : bytes) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

// Quotes a disposition parameter the way browsers do, so a name cannot break the part's head.
std::string Quote(const std::string& s) {
    // A name such as a"b comes out as "a%22b", with the outer quotes included.
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

// Fixed at construction, because ContentType and Body must name the same boundary.
MultipartForm::MultipartForm() : boundary_(RandomBoundary()) {}

void MultipartForm::AddField(const std::string& name, const std::string& value) {
    parts_.push_back(Part{name, "", "", value, false});
}

void MultipartForm::AddFile(const std::string& name, const std::string& fileName, const std::string& contentType,
                            std::string bytes) {
    parts_.push_back(Part{name, fileName, contentType, std::move(bytes), true});
}

std::string MultipartForm::ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

// The line break before each delimiter belongs to the delimiter, so it does not become part of the
// content. Two extra dashes mark the end, and a form without parts consists of that closing line
// alone.
std::string MultipartForm::Body() const {
    std::string out;
    for (const auto& p : parts_) {
        out += "--" + boundary_ + "\r\n";
        out += "Content-Disposition: form-data; name=" + Quote(p.name);
        // Written even when the name is empty, since the parameter's presence marks the part as a
        // file.
        if (p.isFile) out += "; filename=" + Quote(p.fileName);
        out += "\r\n";
        if (p.isFile) {
            std::string type = p.contentType.empty() ? "application/octet-stream" : p.contentType;
            // The type goes into the head unquoted, so one with a line break is replaced rather
            // than escaped.
            if (!IsSafeValue(type)) type = "application/octet-stream";
            out += "Content-Type: " + type + "\r\n";
        }
        out += "\r\n" + p.bytes + "\r\n";
    }
    out += "--" + boundary_ + "--\r\n";
    return out;
}

}  // namespace rt
