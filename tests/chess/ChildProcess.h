// Test helper: a child program with its standard input and output on pipes, started without a shell.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Starts the program in the constructor, which reports failure only through Started. Send and
// ReadLine then talk to it line by line, and the destructor ends its input and waits for it to
// exit.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args) {
        int in[2];
        int out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In each pipe, index 0 is the read end and 1 the write end. The child runs these actions
        // in the order they were added.
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // If the child kept this write end of its own input, it would never see the end of that
        // input.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // The parent's copy must go too, or reading would never reach the end of the output after
        // the child exits.
        close(out[1]);
        if (rc != 0) {
            pid_ = -1;
            close(in[1]);
            close(out[0]);
            return;
        }
        // Writing to a child that has exited then fails with an error instead of killing the test
        // process. This holds for the whole process.
        signal(SIGPIPE, SIG_IGN);
        toChild_ = fdopen(in[1], "w");
        fromChild_ = fdopen(out[0], "r");
    }

    ~ChildProcess() {
        // Must come before waitpid, since a child that reads until its input ends would otherwise
        // never exit.
        CloseInput();
        if (fromChild_) fclose(fromChild_);
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0 && toChild_ && fromChild_; }

    void Send(const std::string& line) {
        if (!toChild_) return;
        fputs(line.c_str(), toChild_);
        fputc('\n', toChild_);
        // A stream on a pipe is buffered, so without the flush the child might wait for a line
        // that was never sent.
        fflush(toChild_);
    }

    void CloseInput() {
        if (toChild_) fclose(toChild_);
        // Makes a second close, and any later Send, do nothing.
        toChild_ = nullptr;
    }

    // One line without its line feed; none at the end of the output.
    std::optional<std::string> ReadLine() {
        if (!fromChild_) return std::nullopt;
        std::string line;
        int c;
        while ((c = fgetc(fromChild_)) != EOF) {
            if (c == '\n') return line;
            line += static_cast<char>(c);
        }
        // A last line without a line feed still counts: "a\nb" gives "a", then "b", then none.
        if (line.empty()) return std::nullopt;
        return line;
    }

    std::string ReadAll() {
        std::string all;
        while (auto line = ReadLine()) all += *line + "\n";
        return all;
    }

private:
    pid_t pid_ = -1;
    FILE* toChild_ = nullptr;
    FILE* fromChild_ = nullptr;
};
