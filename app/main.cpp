// The application: command line, window and frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <string>

#include "runtime/DeploymentSettings.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/net/NetSettings.h"
#include "runtime/Debug.h"
#include "runtime/Device.h"
#include "runtime/Runtime.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/input/InputActions.h"
#include "runtime/render/AppWindow.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"
#include "core/Game.h"
#include "play/Chessboard2D.h"
#include "play/Chessboard3D.h"
#include "play/ScenePlay_Layout.h"
#include "ui/SceneMainMenu.h"

namespace {

// Parses the options, starts the runtime and runs the app in one of three ways: in a window, as a
// single software-rendered screenshot, or as a bare frame loop without drawing. main fixes the
// order: options, runtime, screen size, text measurement, scenes, then one run function, and at
// the end the teardown. The signal handler shares just this flag with the rest; the two frame
// loops read it through ShouldStop between frames, so a stop request still passes through the full
// teardown.
volatile std::sig_atomic_t stopRequested = 0;

// Only stores the flag, because a signal handler may interrupt code at nearly any point and little
// else is allowed there.
void OnStopSignal(int) { stopRequested = 1; }

// Filled by Parse; main may still change width and height when the television mode is on.
struct CommandLine {
    bool headless = false;
    int frames = -1;  // -1: until quit or a stop signal
    std::string dataDir;
    std::string screenshot;  // render the current frame in software to this PNG and exit
    int width = 540, height = 960;
    // Lets an explicit --size win over the landscape size that television mode would otherwise
    // set.
    bool sizeGiven = false;
    bool tv = false;  // the device stand-in reports a television
};

void Usage() {
    std::fprintf(stderr,
                 "usage: chessapp [--headless] [--frames N] [--data-dir DIR] [--size WxH] [--screenshot FILE.png] [--tv]\n");
}

// Reads the options left to right, so a repeated option keeps its last value. On false the reason
// is already printed and out may be half filled; main then adds the usage text and exits with 2.
bool Parse(int argc, char** argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Fetches the argument after an option and moves i onto it, so the loop does not read the
        // value as an option of its own. Returns null when the option came last.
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
            // The whole text must be a number: "12x" stops at the x and is refused, and the test
            // of *v catches an empty value, which would otherwise read as 0. The upper bound keeps
            // n within int for the cast.
            if (*v == '\0' || *end != '\0' || n < 0 || n > 100000000) {
                std::fprintf(stderr, "chessapp: --frames takes a whole number of frames\n");
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            out.dataDir = v;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            int w = 0, h = 0;
            char tail = 0;
            // The extra %c detects trailing text: "540x960" converts two fields and passes,
            // "540x960p" converts three and "540" just one, so both are refused.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "chessapp: --size takes WIDTHxHEIGHT in pixels\n");
                return false;
            }
            out.width = w;
            out.height = h;
            out.sizeGiven = true;
        } else if (arg == "--tv") {
            out.tv = true;
        } else if (arg == "--help" || arg == "-h") {
            // Leaves at once with success; the runtime has not started yet, so there is nothing to
            // tear down.
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "chessapp: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// The scenes the app can load; it opens on the main menu.
void RegisterScenes() {
    // Previews in the menus' dialogs make their boards from the template Game holds.
    Game::prefabChessboard2D = Chessboard2D::Prefab();
    Game::prefabChessboard3D = Chessboard3D::Prefab();
    rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    ScenePlayLayout::Register();
    // Comes last because it asks for a scene by the name registered above.
    rt::SceneManager::LoadScene("MainMenu");
}

// Joins the two ways to end: a signal from outside and a quit requested inside the runtime.
bool ShouldStop() { return stopRequested || rt::Runtime::QuitRequested(); }

// A negative frame count never ends the loop by itself, while 0 runs no frame at all. A stop
// request takes effect before the next frame, not in the middle of one.
int RunHeadless(const CommandLine& commandLine) {
    for (int frame = 0; commandLine.frames < 0 || frame < commandLine.frames; ++frame) {
        if (ShouldStop()) break;
        rt::Runtime::RunFrames(1);
    }
    return 0;
}

int TakeScreenshot(const CommandLine& commandLine) {
    auto renderer = rt::SdlRenderer::CreateSoftware(commandLine.width, commandLine.height);
    if (!renderer) return 1;
    // At least one frame runs before the picture is taken: no --frames and --frames 0 both give 1,
    // --frames 5 gives 5.
    int frames = commandLine.frames < 0 ? 1 : std::max(1, commandLine.frames);
    rt::Runtime::RunFrames(frames);
    // Drawn once, after all the frames have run, so the file shows the state after the last one.
    rt::UISystem::Render(*renderer);
    renderer->Present();
    if (!renderer->SavePNG(commandLine.screenshot)) {
        std::fprintf(stderr, "chessapp: cannot write %s\n", commandLine.screenshot.c_str());
        return 1;
    }
    return 0;
}

// The audio device is opened here alone, so headless and screenshot runs never open it.
int RunWindow(const CommandLine& commandLine, rt::AppWindow& window) {
    rt::AudioMixer::OpenDevice();
    for (int frame = 0; commandLine.frames < 0 || frame < commandLine.frames; ++frame) {
        // Both reasons to stop leave by break, so CloseDevice below is reached however the loop
        // ends.
        if (ShouldStop() || !window.PumpEvents()) break;
        window.ApplyScreenSettings();
        rt::Runtime::RunFrames(1);
        rt::UISystem::Render(window.renderer());
        window.renderer().Present();
    }
    rt::AudioMixer::CloseDevice();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (!Parse(argc, argv, commandLine)) {
        Usage();
        return 2;
    }
    // Installed before the runtime starts, so a signal during startup is remembered and ends a
    // frame loop at its first check.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    rt::RuntimeOptions options;
    options.clock = rt::ClockMode::REAL;
    options.dataDir = commandLine.dataDir;
    rt::Runtime::Reset(options);
    // A deployment may trust one more certificate (a local game server); checks stay on.
    if (const std::string ca = rt::DeploymentSettings::GetString("caFile", ""); !ca.empty()) {
        if (!rt::NetSettings::TrustAlso(ca, rt::PlayerPrefs::DataDirectory()))
            rt::Debug::LogError("chessapp: the caFile setting names a file that cannot be read");
    }
    if (commandLine.tv || rt::DeploymentSettings::GetBool("tv", false)) {
        rt::Device::SetTelevision(true);
        // "--tv" alone gives 960x540, while "--tv --size 1280x720" keeps 1280x720.
        if (!commandLine.sizeGiven) {
            commandLine.width = 960;
            commandLine.height = 540;
        }
    }

    std::unique_ptr<rt::AppWindow> window;
    // A screenshot needs no window, as it draws with its own software renderer.
    if (!commandLine.headless && commandLine.screenshot.empty()) {
        window = rt::AppWindow::Open("Chess", commandLine.width, commandLine.height, false);
        if (!window) rt::Debug::LogWarning("chessapp: no window could be opened; running headless");
    }
    if (window) {
        // Uses the drawable size the window reports, which can differ from the requested size, for
        // instance on high-density displays.
        rt::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    } else {
        rt::Screen::SetSize(commandLine.width, commandLine.height);
    }
    // Text is measured with the font that draws it whenever the font can be opened.
    if (rt::FontCache::Get(16, false, false)) rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    // Loads the first scene, so the screen size and the text measurement are set before it.
    RegisterScenes();

    int rc = 0;
    // A screenshot comes first, even together with --headless; a window that failed to open ends
    // up in the headless loop.
    if (!commandLine.screenshot.empty()) rc = TakeScreenshot(commandLine);
    else if (window) rc = RunWindow(commandLine, *window);
    else rc = RunHeadless(commandLine);

    rt::Runtime::Quit();
    // Threads that statics own end while the runtime they post to still stands.
    Game::Shutdown();
    // The window outlives the runtime, and the text measurement is dropped before the font cache
    // it draws on is closed.
    rt::Runtime::Shutdown();
    window.reset();
    rt::TextMeasure::SetCurrent(nullptr);
    rt::FontCache::Shutdown();
    return rc;
}
