// Starts the local Node.js test server (tests/server) as a child process, reads the port it
// prints, talks to its control API and stops it. Also makes throw-away TLS certificates.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#ifndef CHESSAPP_SOURCE_DIR
#error "test targets define CHESSAPP_SOURCE_DIR"
#endif

namespace rt::test {

// Runs a program with arguments (no shell); its exit status, or -1.
inline int RunProgram(const std::vector<std::string>& args, bool quiet = true) {
    // Built before fork: the child of a threaded process may not allocate.
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay alive and unchanged until the
    // exec.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (quiet) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // Looks the program up on the PATH and returns only on failure. The child then leaves with
        // 127 through _exit, which skips the exit handlers and stdio buffers copied from the
        // parent.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // An exit code passes through, 127 included; a child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string MakeTempDir(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so the same string is the template before the call
    // and the finished path after it. Failure gives "".
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

// A self-signed certificate for 127.0.0.1 and localhost, made now; removed with the object.
class TestCertificate {
public:
    TestCertificate() {
        dir_ = MakeTempDir("chessapp-cert");
        cert_ = dir_ + "/cert.pem";
        key_ = dir_ + "/key.pem";
        // The empty check comes first: without a directory the paths would be "/cert.pem" and
        // "/key.pem", and openssl must not write there. A missing openssl gives 127, so ok_ stays
        // false.
        ok_ = !dir_.empty() &&
              RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                          "-nodes", "-keyout", key_, "-out", cert_, "-days", "2", "-subj", "/CN=localhost",
                          "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"}) == 0;
    }
    ~TestCertificate() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // A copy would share the directory, and the first one destroyed would delete the files under
    // the other.
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool ok() const { return ok_; }
    const std::string& CertFile() const { return cert_; }
    const std::string& KeyFile() const { return key_; }

private:
    std::string dir_, cert_, key_;
    bool ok_ = false;
};

struct TestServerOptions {
    // Not owned. Start copies only the pointer and Control reads the file path on later HTTPS
    // calls, so the certificate must outlive its use by the server object.
    const TestCertificate* certificate = nullptr;  // serve HTTPS with it
    int port = 0;                                  // 0: any free port
    int pingIntervalMs = 0;                        // 0: the server's defaults
    int pingTimeoutMs = 0;
};

// Owns the child process, the write end of its stdin and a thread that collects its stdout lines.
// Start and Restart learn of progress by waiting for such lines, while the other commands go over
// HTTP through Control. A pid_ above 0 means there is a child to stop.
class TestServer {
public:
    TestServer() = default;
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Starts the server and waits (up to 15 s) until it prints its port. Error text, or "".
    std::string Start(const TestServerOptions& options = {}) {
        options_ = options;
        const std::string dir = std::string(CHESSAPP_SOURCE_DIR) + "/tests/server";
        if (!std::filesystem::exists(dir + "/node_modules/socket.io"))
            return "tests/server/node_modules is missing: run `npm ci` in tests/server (scripts/setup.sh does)";
        std::vector<std::string> args = {"node", dir + "/server.js", "--port", std::to_string(options.port)};
        if (options.certificate) {
            args.insert(args.end(), {"--cert", options.certificate->CertFile(), "--key", options.certificate->KeyFile()});
        }
        if (options.pingIntervalMs > 0) args.insert(args.end(), {"--ping-interval", std::to_string(options.pingIntervalMs)});
        if (options.pingTimeoutMs > 0) args.insert(args.end(), {"--ping-timeout", std::to_string(options.pingTimeoutMs)});

        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Close-on-exec keeps these ends out of other programs started by the test; a stray copy
        // of the output's write end would delay the reader's end of file. The dup2 copies in the
        // child do not inherit the flag, so its stdin and stdout survive the exec.
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return "pipe failed";
        pid_ = fork();
        if (pid_ < 0) return "fork failed";
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        // The parent drops the child's ends. If it kept out[1] open, read would never report end
        // of file and the join in Stop would hang.
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        // The descriptor goes to the thread by value, and ReadLines closes it.
        reader_ = std::thread([this, fd = out[0]] { ReadLines(fd); });
        // Returns early when the output ends: if node cannot be run, the child exits with 127 and
        // there is no 15 s wait.
        std::string line = WaitForLine("PORT ", std::chrono::seconds(15));
        if (line.empty()) {
            Stop();
            return "the test server did not start";
        }
        // Skips the five characters of "PORT ", so "PORT 4100" gives 4100.
        port_ = std::stoi(line.substr(5));
        return "";
    }

    // Does nothing without a child, so an explicit call followed by the destructor is fine. It
    // closes stdin, sends SIGTERM and polls for about 2 s (200 times 10 ms) before it resorts to
    // SIGKILL.
    void Stop() {
        if (pid_ <= 0) return;
        if (stdin_ >= 0) close(stdin_);
        stdin_ = -1;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Zero means still running. If the loop has already reaped the child, this call gives -1
        // and the kill is skipped.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        // Joined after the child is gone, because its exit closes the pipe and lets the reader
        // finish. The thread uses the mutex and the line list, so it must end before they are
        // destroyed.
        if (reader_.joinable()) reader_.join();
    }

    int Port() const { return port_; }
    bool IsTls() const { return options_.certificate != nullptr; }
    // The numeric address matches the IP entry in TestCertificate, so host name checking succeeds
    // over HTTPS.
    std::string BaseUrl() const { return std::string(IsTls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_); }
    // The Socket.IO URL: the server's Engine.IO path is "/api/v6/".
    std::string SocketUrl() const { return BaseUrl() + "/api/v6/"; }

    // ---- control API (blocking; call between frames) ----

    nlohmann::json Control(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr) {
        CURL* e = curl_easy_init();
        std::string url = BaseUrl() + "/_control" + path, response, payload;
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        // Ignores proxy settings from the environment, which could otherwise divert local
        // requests.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 5000L);
        if (IsTls()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.certificate->CertFile().c_str());
        if (method != "GET") {
            payload = body.is_null() ? "{}" : body.dump();
            // curl keeps only the pointer, so payload is declared outside this block to live until
            // the transfer is done.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, payload.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
        }
        // The plus sign turns the lambda into a plain function pointer, which the variadic setopt
        // needs. Returning less than s * n would make curl abort the transfer.
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) {
            static_cast<std::string*>(u)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &response);
        CURLcode code = curl_easy_perform(e);
        curl_slist_free_all(headers);
        curl_easy_cleanup(e);
        // A failed transfer gives JSON null, while a reply that is not valid JSON gives a
        // discarded value. Neither is an object, which the counting helpers below rely on.
        if (code != CURLE_OK) return nullptr;
        return nlohmann::json::parse(response, nullptr, false);
    }

    nlohmann::json Requests() { return Control("GET", "/requests"); }
    nlohmann::json Connections() { return Control("GET", "/connections"); }
    nlohmann::json Emits() { return Control("GET", "/emits"); }
    void Reset() { Control("POST", "/reset"); }
    // A scripted REST reply: { method?, path, status?, headers?, body?, delayMs?, times? }.
    void Reply(const nlohmann::json& reply) { Control("POST", "/reply", reply); }
    void SocketConfig(const nlohmann::json& config) { Control("POST", "/socket-config", config); }
    int EmitToAll(const std::string& event, const nlohmann::json& args) {
        auto r = Control("POST", "/emit", {{"event", event}, {"args", args}});
        // -1 when no JSON object came back; 0 when the object has no "sent" entry or reports none.
        return r.is_object() ? r.value("sent", 0) : -1;
    }
    int DropConnections() {
        auto r = Control("POST", "/drop");
        return r.is_object() ? r.value("dropped", 0) : -1;
    }
    int StallConnections() {
        auto r = Control("POST", "/stall");
        return r.is_object() ? r.value("stalled", 0) : -1;
    }
    // Closes everything and listens again on the same port after delayMs; waits until it does.
    bool Restart(int delayMs) {
        {
            // Lines are kept after they are matched, so an earlier "RESTARTED" would satisfy the
            // wait below at once. The block releases the mutex before WaitForLine takes it again.
            std::lock_guard lock(mutex_);
            lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                                        [](const std::string& l) { return l.rfind("RESTARTED", 0) == 0; }),
                         lines_.end());
        }
        if (Control("POST", "/restart", {{"delayMs", delayMs}}).is_null()) return false;
        // The bound is the delay plus 10 s: a delayMs of 500 waits at most 10500 ms.
        return !WaitForLine("RESTARTED", std::chrono::milliseconds(delayMs + 10000)).empty();
    }

private:
    // Runs on reader_. A read may end in mid-line, so the rest stays in pending: "PO" and then "RT
    // 4100\n" make one line. Text without a final newline is not stored.
    void ReadLines(int fd) {
        std::string pending;
        char buf[512];
        for (;;) {
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, static_cast<size_t>(n));
            size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                std::lock_guard lock(mutex_);
                lines_.push_back(pending.substr(0, nl));
                pending.erase(0, nl + 1);
                cv_.notify_all();
            }
        }
        close(fd);
        std::lock_guard lock(mutex_);
        // Wakes waiters when the output ends, so they need not sit out their timeout.
        ended_ = true;
        cv_.notify_all();
    }

    // Returns the oldest stored line with the prefix, or "" on timeout or end of output. The lines
    // are searched before ended_ is looked at, so one printed just before the exit is still found.
    std::string WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        std::string found;
        cv_.wait_for(lock, timeout, [&] {
            for (auto& l : lines_)
                if (l.rfind(prefix, 0) == 0) {
                    found = l;
                    return true;
                }
            return ended_;
        });
        return found;
    }

    TestServerOptions options_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
    std::thread reader_;
    // Guards lines_ and ended_, which the reader thread writes and the test thread reads.
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> lines_;
    bool ended_ = false;
};

}  // namespace rt::test
