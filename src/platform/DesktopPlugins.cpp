// Desktop stand-ins for the Android plug-ins, registered as the bridges' defaults.
#include "platform/DesktopPlugins.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "core/Game.h"
#include "runtime/Debug.h"
#include "runtime/crypto/Base64.h"
#include "runtime/input/Clipboard.h"

extern char** environ;

namespace plugins {

namespace {

// Guards chooserProgram. SetProgram and Program hold it only for the assignment or the copy, so
// the search through PATH runs without the lock.
std::mutex programMutex;
std::string chooserProgram = "zenity";

// A name with a slash is checked as it stands; any other is tried in each PATH directory in order,
// and the first executable match wins. An empty result means not found.
std::string ProgramPath(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) the first round cuts at 8 and moves start to 9; the
    // second finds no colon, cuts at 13 and sets start to 14, which ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // An empty entry, which a shell would read as the current directory, is skipped.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Runs the program and returns what it printed, or none when it failed or was cancelled.
std::optional<std::string> RunAndRead(const std::vector<std::string>& argv) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that adddup2 puts on
    // its standard output does not inherit the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; posix_spawnp wants char* but
    // does not change the strings.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end is closed next, before any reading: while it stayed open, read would
    // never report end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    std::array<char, 4096> buffer;
    for (;;) {
        ssize_t n = ::read(fds[0], buffer.data(), buffer.size());
        if (n > 0) {
            out.append(buffer.data(), static_cast<size_t>(n));
            // Leaving early closes the read end, so a program that keeps writing gets an error
            // instead of blocking on a full pipe while waitpid waits for it.
            if (out.size() > 65536) break;  // no path is that long
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A cancelled dialog ends with a non-zero exit code, so it gives none just as a crash does.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Gives at most n bytes; a shorter file gives a shorter string, so callers must check the size
// before indexing. None means the file did not open.
std::optional<std::string> ReadPrefix(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

void LogCall(const char* javaClass, const char* method) {
    if (Game::IsDeveloperMode()) rt::Debug::Log(std::string("Java call: ") + javaClass + "." + method);
}

// The bridges call this before they look up a class, so it has to be cheap to repeat: call_once
// makes later calls return without registering again.
void InstallDesktopPlugins() {
    static std::once_flag once;
    std::call_once(once, []() {
        rt::JavaBridge::SetDefault<AdMobMain>(ADMOB_CLASS, []() { return std::make_shared<DesktopAdMob>(); });
        rt::JavaBridge::SetDefault<ChromeCastMain>(CHROMECAST_CLASS, []() { return std::make_shared<DesktopChromeCast>(); });
        rt::JavaBridge::SetDefault<FcmMain>(FCM_CLASS, []() { return std::make_shared<DesktopFcm>(); });
        rt::JavaBridge::SetDefault<InAppReviewsMain>(INAPP_REVIEWS_CLASS,
                                                     []() { return std::make_shared<DesktopInAppReviews>(); });
        rt::JavaBridge::SetDefault<NativeSharingDialogMain>(NATIVE_SHARING_CLASS,
                                                            []() { return std::make_shared<DesktopSharing>(); });
        rt::JavaBridge::SetDefault<BuildVersion>(BUILD_VERSION_CLASS,
                                                 []() { return std::make_shared<DesktopBuildVersion>(); });
        // Made only when the dialog program is there, so nobody offers a chooser that cannot open.
        rt::JavaBridge::SetDefault<SelectFileDialogMain>(SELECT_FILE_CLASS, []() -> std::shared_ptr<SelectFileDialogMain> {
            if (!DesktopFileChooser::ProgramIsFound()) return nullptr;
            return std::make_shared<DesktopFileChooser>();
        });
        // No Google sign-in on the desktop: the sign-in dialog takes its browser path.
    });
}

// The answer is sent from within the call, so a receiver must be registered before Init is called.
void DesktopAdMob::Init() {
    rt::JavaBridge::SendMessage("AdMob", "OnInitializationComplete", NO_AD_NETWORK);
}

void DesktopAdMob::LoadInterstitialAd(const std::string&) {
    rt::JavaBridge::SendMessage("AdMob", "OnAdFailedToLoad", NO_AD_NETWORK);
}

void DesktopAdMob::ShowInterstitialAd() {
    rt::JavaBridge::SendMessage("AdMob", "OnAdFailedToShowFullScreenContent", NO_AD_NETWORK);
}

// "0" reports the facility as not usable; only "1" would make it so.
void DesktopChromeCast::InitCastButton(const std::string&, const std::string&) {
    rt::JavaBridge::SendMessage("ChromeCast", "OnInitialized", "0");
}

void DesktopSharing::ShareText(const std::string& shareText, bool, const std::string&) {
    rt::Clipboard::SetText(shareText);
}

void DesktopFileChooser::SetProgram(const std::string& program) {
    std::lock_guard lock(programMutex);
    chooserProgram = program;
}

std::string DesktopFileChooser::Program() {
    std::lock_guard lock(programMutex);
    return chooserProgram;
}

// Searches afresh on each call, so a program installed or set meanwhile is noticed.
bool DesktopFileChooser::ProgramIsFound() { return !ProgramPath(Program()).empty(); }

// The callback runs only for an existing regular file. A missing program, a cancelled dialog or an
// unusable answer ends silently, so callers must not wait for a reply.
void DesktopFileChooser::StartFileChooserActiviy(rt::JavaContext, std::shared_ptr<IFileChooserCallback> callback) {
    std::string program = ProgramPath(Program());
    if (program.empty() || !callback) return;
    // Keeps the chooser alive while the dialog is open. It needs an object owned by a shared_ptr,
    // as the registered factory makes it; otherwise shared_from_this throws.
    auto self = shared_from_this();
    // The dialog blocks until the user answers, so it runs where the plug-in's own thread would.
    rt::JavaBridge::CallProxy([self, program, callback]() {
        auto out = RunAndRead({program, "--file-selection", "--title=Choose a picture",
                               "--file-filter=Images | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"});
        if (!out) return;
        std::string path = *out;
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
        std::error_code ec;
        // The path must be absolute to form a file URI, and the error_code overload keeps a failed
        // lookup from throwing on the worker.
        if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec)) return;
        std::string uri = "file://" + path;
        {
            // Recorded before the callback, which may ask for type or data straight away. The
            // block ends first because HandedOutPath takes the same non-recursive mutex.
            std::lock_guard lock(self->mutex_);
            self->handedOut_.insert(uri);
        }
        callback->onFileSelected(uri);
    });
}

std::optional<std::string> DesktopFileChooser::HandedOutPath(const std::string& uri) {
    std::lock_guard lock(mutex_);
    if (!handedOut_.count(uri)) return std::nullopt;
    return uri.substr(7);
}

// Judges by the leading bytes, not the file name: a GIF renamed to .png gives none.
std::optional<std::string> DesktopFileChooser::GetContentType(rt::JavaContext, const std::string& uri) {
    auto path = HandedOutPath(uri);
    if (!path) return std::nullopt;
    auto head = ReadPrefix(*path, 8);
    if (!head) return std::nullopt;
    if (head->size() == 8 && *head == std::string("\x89PNG\r\n\x1a\n", 8)) return "image/png";
    // The casts matter where char is signed: there the byte 0xFF would compare as -1.
    if (head->size() >= 3 && static_cast<unsigned char>((*head)[0]) == 0xFF &&
        static_cast<unsigned char>((*head)[1]) == 0xD8 && static_cast<unsigned char>((*head)[2]) == 0xFF)
        return "image/jpeg";
    return std::nullopt;
}

std::optional<std::string> DesktopFileChooser::GetContentData(rt::JavaContext, const std::string& uri) {
    auto path = HandedOutPath(uri);
    if (!path) return std::nullopt;
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Checked before reading so that a huge file is never loaded; exactly 5,242,880 bytes still
    // pass.
    if (static_cast<std::size_t>(st.st_size) > MAX_CONTENT_BYTES) {
        rt::Debug::LogError("The chosen file is larger than 5 MB");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file may have grown since stat, so the bytes really read are measured again.
    if (bytes.size() > MAX_CONTENT_BYTES) return std::nullopt;
    return rt::Base64::Encode(std::string_view(bytes));
}

}  // namespace plugins
