// The desktop's stand-ins for the plug-ins, through the same bridges the game code calls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.h"
#include "platform/ChromeCast.h"
#include "platform/DesktopPlugins.h"
#include "platform/NativeSharingDialog.h"
#include "platform/SelectFileDialog.h"
#include "runtime/crypto/Base64.h"
#include "runtime/input/Clipboard.h"

namespace {

namespace fs = std::filesystem;

// Runs the desktop implementations through the bridges: sharing by clipboard, a cast facility that
// is absent, and a file chooser that starts an external program. The tests replace that program
// with small shell scripts, so no dialog opens. The path a script prints comes back as a file URI,
// which is then used to ask for the type and the bytes.
class DesktopPluginsTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        dir_ = fs::path(DataDir()) / "chooser";
        fs::create_directories(dir_);
        ChromeCast::ResetState();
        NativeSharingDialog::ResetState();
        SelectFileDialog::ResetState();
    }
    void TearDown() override {
        // The program name is static, so without this a later test would start with this test's
        // script.
        plugins::DesktopFileChooser::SetProgram("zenity");
        SelectFileDialog::ResetState();
        RuntimeFixture::TearDown();
    }

    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // A chooser program that "selects" the given path, as the dialog prints it.
    void UseChooserThatPicks(const std::string& path) {
        // The path sits inside single quotes in the script, so it must not contain one itself. The
        // printed line break must not end up in the URI.
        auto script = Write("chooser.sh", "#!/bin/sh\nprintf '%s\\n' '" + path + "'\n");
        ::chmod(script.c_str(), 0755);
        plugins::DesktopFileChooser::SetProgram(script);
    }
    std::string Choose() {
        std::string uri;
        // Waiting for the workers keeps the captured local valid for the callback. If no answer
        // comes, the result is the empty string.
        SelectFileDialog::StartFileChooserActiviy([&](const std::string& u) { uri = u; });
        rt::Runtime::WaitForWorkers();
        return uri;
    }

    fs::path dir_;
};

TEST_F(DesktopPluginsTest, SharingPutsTheTextOnTheClipboard) {
    NativeSharingDialog::Init();
    NativeSharingDialog::ShareText("https://example.test/app", true, "");
    EXPECT_EQ(rt::Clipboard::GetText(), "https://example.test/app");
}

TEST_F(DesktopPluginsTest, TheDesktopHasNoCastFacility) {
    ChromeCast::Init("APPID", "ns");
    // Gives an answer time to arrive before its lack of effect is checked.
    Frames(2);
    EXPECT_FALSE(ChromeCast::castAPIAvailable);
    EXPECT_FALSE(HasLog(rt::LogLevel::LOG, "chromecast error"));
}

TEST_F(DesktopPluginsTest, TheFileChooserHandsBackAPictureItsTypeAndItsBytes) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR-test-bytes";
    // The bytes contain zeros, so the length comes from the array, less its terminator. Built from
    // the pointer alone, the string would stop after eight bytes.
    const std::string png(kPng, sizeof kPng - 1);
    auto picture = Write("avatar.png", png);
    UseChooserThatPicks(picture);
    ASSERT_TRUE(SelectFileDialog::IsAvailable());
    SelectFileDialog::Init();
    std::string uri = Choose();
    ASSERT_EQ(uri, "file://" + picture);
    EXPECT_EQ(SelectFileDialog::GetContentType(uri), "image/png");
    EXPECT_EQ(SelectFileDialog::GetContentData(uri), rt::Base64::Encode(std::string_view(png)));
    // Only what the chooser handed out can be read back.
    EXPECT_EQ(SelectFileDialog::GetContentData("file:///etc/passwd"), std::nullopt);
    // Same bytes and same folder as the chosen picture, so it can only be refused because it was
    // never chosen.
    EXPECT_EQ(SelectFileDialog::GetContentType("file://" + Write("other.png", png)), std::nullopt);
}

TEST_F(DesktopPluginsTest, TheFileChooserRefusesWhatItShouldNotRead) {
    // Three leading bytes plus a full MAX_CONTENT_BYTES of filler put the file three bytes over
    // the limit.
    auto big = Write("big.jpg", std::string("\xFF\xD8\xFF", 3) + std::string(plugins::DesktopFileChooser::MAX_CONTENT_BYTES, 'x'));
    UseChooserThatPicks(big);
    SelectFileDialog::Init();
    std::string uri = Choose();
    // Size does not stop the choice or the type query. Only reading the content is refused.
    ASSERT_FALSE(uri.empty());
    EXPECT_EQ(SelectFileDialog::GetContentType(uri), "image/jpeg");
    EXPECT_EQ(SelectFileDialog::GetContentData(uri), std::nullopt);

    auto text = Write("notes.txt", "hello");
    UseChooserThatPicks(text);
    uri = Choose();
    EXPECT_EQ(SelectFileDialog::GetContentType(uri), std::nullopt);

    // A chooser that is cancelled (non-zero exit) answers nothing.
    auto cancel = Write("cancel.sh", "#!/bin/sh\nexit 1\n");
    ::chmod(cancel.c_str(), 0755);
    plugins::DesktopFileChooser::SetProgram(cancel);
    EXPECT_EQ(Choose(), "");
}

TEST_F(DesktopPluginsTest, NoChooserProgramMeansNoChooser) {
    plugins::DesktopFileChooser::SetProgram("no-such-chooser-program-here");
    EXPECT_FALSE(SelectFileDialog::IsAvailable());
}

}  // namespace
