// The application: command line, window and frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1: until quit or a stop signal
    std::string dataDir;
};

void Usage() {
    std::fprintf(stderr, "usage: chessapp [--headless] [--frames N] [--data-dir DIR]\n");
}

bool Parse(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "chessapp: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*v == '\0' || *end != '\0' || n < 0 || n > 100000000) {
                std::fprintf(stderr, "chessapp: --frames takes a whole number of frames\n");
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "chessapp: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (!Parse(argc, argv, commandLine)) {
        Usage();
        return 2;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    rt::RuntimeOptions options;
    options.clock = rt::ClockMode::REAL;
    options.dataDir = commandLine.dataDir;
    rt::Runtime::Reset(options);

    // Without a window (not built yet) the app runs headless either way.
    for (int frame = 0; commandLine.frames < 0 || frame < commandLine.frames; ++frame) {
        if (stopRequested || rt::Runtime::QuitRequested()) break;
        rt::Runtime::RunFrames(1);
    }
    rt::Runtime::Quit();
    rt::Runtime::Shutdown();
    return 0;
}
