// A scripted engine behind the UCI bridge: records every command with its thread and answers
// from a script; "go" can be held until "stop" arrives, like a running search.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chess/UCIEngine.h"

class UCIEngineFake final : public UCIEngine::EngineInterface {
public:
    struct Received {
        std::string command;
        std::thread::id thread;
        bool nested;  // arrived while another command of the same thread was inside the engine
    };

    // Answers for successive "go" commands; when they run out, the last one repeats.
    void ScriptBestMoves(std::vector<std::string> moves) {
        std::lock_guard<std::mutex> guard(lock);
        bestMoves.assign(moves.begin(), moves.end());
    }
    // Every "go" waits for "stop" (or the time-out) before it answers.
    void HoldSearches(bool hold) {
        std::lock_guard<std::mutex> guard(lock);
        holdSearches = hold;
    }
    // Prints these lines, in the same call, after the reply of every command that starts so.
    void PrintAfter(std::string commandPrefix, std::vector<std::string> lines) {
        std::lock_guard<std::mutex> guard(lock);
        extraLines.push_back({std::move(commandPrefix), std::move(lines)});
    }
    // Runs inside the engine's handling of every command, after the reply.
    std::function<void(const std::string&)> onCommand;

    std::vector<Received> Commands() {
        std::lock_guard<std::mutex> guard(lock);
        return received;
    }
    // A stop may be repeated until the search it aims at has returned; repeats count once.
    std::vector<std::string> CommandTexts() {
        std::vector<std::string> texts;
        for (const auto& r : Commands())
            if (!(r.command == "stop" && !texts.empty() && texts.back() == "stop")) texts.push_back(r.command);
        return texts;
    }
    void ClearCommands() {
        std::lock_guard<std::mutex> guard(lock);
        received.clear();
    }
    // Blocks until a held search has started; false after the time-out.
    bool WaitForSearch(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, timeout, [&] { return searching; });
    }
    // Blocks until more than `count` commands have arrived; false after the time-out.
    bool WaitForCommands(size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, timeout, [&] { return received.size() > count; });
    }
    bool Searching() {
        std::lock_guard<std::mutex> guard(lock);
        return searching;
    }
    int Starts() const { return starts; }
    int Ends() const { return ends; }

    void RegisterUCIOutputCallback(std::function<void(const char*)> cb) override {
        std::lock_guard<std::mutex> guard(lock);
        output = std::move(cb);
    }
    int main_tms() override {
        ++starts;
        Print("Engine starting\n");
        return 0;
    }
    int end_tms() override {
        ++ends;
        return 0;
    }
    void uci_parse_cmd(const char* text) override {
        const std::string command = text;
        thread_local int depth = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            received.push_back({command, std::this_thread::get_id(), depth > 0});
            changed.notify_all();
        }
        if (command == "stop") {
            std::lock_guard<std::mutex> guard(lock);
            stopRequested = true;
            changed.notify_all();
            return;
        }
        ++depth;
        Answer(command);
        std::vector<std::string> extra;
        {
            std::lock_guard<std::mutex> guard(lock);
            for (const auto& [prefix, lines] : extraLines)
                if (command.rfind(prefix, 0) == 0) extra.insert(extra.end(), lines.begin(), lines.end());
        }
        for (const auto& line : extra) Print(line);
        if (onCommand) onCommand(command);
        --depth;
    }

private:
    void Print(const std::string& line) {
        std::function<void(const char*)> out;
        {
            std::lock_guard<std::mutex> guard(lock);
            out = output;
        }
        if (out) out(line.c_str());
    }

    void Answer(const std::string& command) {
        if (command == "uci") {
            for (const char* line : {"id name Fake\n", "id author Tests\n",
                                     "option name Hash type spin default 256 min 1 max 2048\n", "uciok\n"})
                Print(line);
        } else if (command == "isready") {
            Print("readyok\n");
        } else if (command.rfind("go", 0) == 0) {
            std::string move;
            {
                std::unique_lock<std::mutex> guard(lock);
                move = bestMoves.empty() ? "a1a1p" : bestMoves.front();
                if (bestMoves.size() > 1) bestMoves.pop_front();
                if (holdSearches) {
                    stopRequested = false;
                    searching = true;
                    changed.notify_all();
                    // A stop that misses the search start only delays the answer.
                    changed.wait_for(guard, std::chrono::seconds(5), [&] { return stopRequested; });
                    searching = false;
                }
            }
            Print("bestmove " + move + "\n");
        }
        if (command.rfind("position", 0) == 0 || command == "ucinewgame") {
            std::lock_guard<std::mutex> guard(lock);
            stopRequested = false;
        }
    }

    std::mutex lock;
    std::condition_variable changed;
    std::function<void(const char*)> output;
    std::vector<Received> received;
    std::deque<std::string> bestMoves;
    std::vector<std::pair<std::string, std::vector<std::string>>> extraLines;
    bool holdSearches = false;
    bool searching = false;
    bool stopRequested = false;
    int starts = 0;
    int ends = 0;
};
