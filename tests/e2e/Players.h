// The players of an end-to-end test: the test's own copy of the app and peer processes, each
// another run of this binary in peer mode, driven over a pipe with the same one-line commands.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "AppDriver.h"

extern char** environ;

namespace e2e {

struct Reply {
    bool ok = false;
    std::string text;
};

inline Reply ParseReply(const std::string& line) {
    if (line.rfind("ok", 0) == 0) return {true, AppDriver::Unescape(line.size() > 3 ? line.substr(3) : "")};
    return {false, AppDriver::Unescape(line.size() > 4 ? line.substr(4) : line)};
}

class Player {
public:
    explicit Player(std::string name) : name_(std::move(name)) {}
    virtual ~Player() = default;
    virtual Reply Do(const std::string& command) = 0;
    // The value of "get <what>", or "" when it cannot be read.
    std::string Get(const std::string& what) {
        Reply r = Do("get " + what);
        return r.ok ? r.text : "";
    }
    const std::string& Name() const { return name_; }
    // What the player logged, for a failure's message.
    virtual std::string LogTail() { return ""; }

private:
    std::string name_;
};

// The test process's own copy of the app.
class LocalPlayer : public Player {
public:
    LocalPlayer(std::string name, const AppConfig& config) : Player(std::move(name)) { driver_.Start(config); }
    ~LocalPlayer() override { driver_.Stop(); }
    Reply Do(const std::string& command) override { return ParseReply(AppDriver::Escape(driver_.Execute(command))); }
    void Pump() { driver_.Pump(); }

private:
    AppDriver driver_;
};

// Reads whole lines from a descriptor, waiting at most a given time for each.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // A line, "" with ok false on time-out or end of input.
    bool ReadLine(std::string& line, int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (TakeLine(line)) return true;
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
            if (left < 0 || !Fill(left)) return false;
        }
    }
    bool TakeLine(std::string& line) {
        const size_t nl = pending_.find('\n');
        if (nl == std::string::npos) return false;
        line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        return true;
    }
    // Waits up to timeoutMs for more input; false at end of input or on time-out.
    bool Fill(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
        return true;
    }

private:
    int fd_;
    std::string pending_;
};

inline bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Another run of this binary in peer mode, with its own data directory; commands on its fd 3,
// replies from its fd 4, its log in a file.
class PeerPlayer : public Player {
public:
    PeerPlayer(std::string name, const std::string& dataDir, const std::string& caFile, int width = 1080, int height = 1920)
        : Player(std::move(name)), log_(dataDir + ".log") {
        int toPeer[2], fromPeer[2];
        if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toPeer[0], 3);
        posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 4);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const std::string self = "/proc/self/exe";
        std::vector<std::string> args = {self, "--e2e-peer", dataDir, caFile, std::to_string(width), std::to_string(height)};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toPeer[0]);
        close(fromPeer[1]);
        in_ = toPeer[1];
        out_ = fromPeer[0];
        reader_ = std::make_unique<LineReader>(out_);
    }
    ~PeerPlayer() override {
        if (in_ >= 0) {
            WriteAll(in_, "quit\n");
            close(in_);
        }
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        if (out_ >= 0) close(out_);
    }
    bool Started() const { return pid_ > 0; }

    Reply Do(const std::string& command) override {
        if (!reader_ || !WriteAll(in_, command + "\n")) return {false, Name() + " is gone"};
        std::string line;
        if (!reader_->ReadLine(line, 20000)) return {false, Name() + " did not answer " + command};
        return ParseReply(line);
    }

    std::string LogTail() override {
        std::ifstream f(log_);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }

private:
    std::string log_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::unique_ptr<LineReader> reader_;
};

// Peer mode: the app driven by the lines on fd 3, answered on fd 4, frames running in between.
inline int RunPeer(int argc, char** argv) {
    if (argc < 6) return 2;
    AppConfig config;
    config.dataDir = argv[2];
    config.caFile = argv[3];
    config.width = std::atoi(argv[4]);
    config.height = std::atoi(argv[5]);
    signal(SIGPIPE, SIG_IGN);
    AppDriver driver;
    driver.Start(config);
    LineReader in(3);
    for (;;) {
        std::string line;
        if (in.TakeLine(line)) {
            if (line == "quit") break;
            if (!WriteAll(4, AppDriver::Escape(driver.Execute(line)) + "\n")) break;
            // A test polling in a tight loop must not starve the frames.
            driver.Pump();
            continue;
        }
        pollfd p{3, POLLIN, 0};
        if (::poll(&p, 1, 2) > 0) {
            if (!in.Fill(0)) break;  // the test is gone
            continue;
        }
        driver.Pump();
    }
    driver.Stop();
    return 0;
}

}  // namespace e2e
