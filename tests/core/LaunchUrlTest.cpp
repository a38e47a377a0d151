// Opening links: the product's own pages carry the user's language; without a browser, or when
// the opener cannot start, the link is shown in a message box.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "NetFixture.h"
#include "core/DialogService.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "runtime/Localization.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/UrlOpener.h"

namespace {

// Checks where WebView::LaunchURL sends a link by recording both places it can end up. A small
// shell script set as the opener appends its argument to a file, and a dialog service keeps the
// text of message boxes. Each test chooses a platform, launches links and compares the two
// records. The script runs as its own process, so its file has to be polled, while a box is
// expected as soon as the call returns. The opener and the dialog service are shared settings, so
// the fixture installs them before a test and takes them out afterwards.
class RecordingMessages : public IDialogService {
public:
    std::vector<std::string> messages;
    bool ShowMessage(const std::string& message, const std::vector<std::string>&,
                     const std::vector<ChessUtils::Callback>&) override {
        messages.push_back(message);
        return true;
    }
    void SnackbarShow(const std::string&, std::optional<rt::Color>, std::optional<std::string>, int) override {}
    void SnackbarHide(std::optional<std::string>) override {}
    bool IsAnyDialogShown() override { return false; }
};

class LaunchUrlTest : public rt::test::NetFixture {
protected:
    // The app's English table and a German one, so German can be selected.
    rt::RuntimeOptions Options() override {
        // The process id and the test's name keep test processes running side by side from writing
        // to, or deleting, one another's tables.
        assets = std::filesystem::temp_directory_path() / ("chessapp-l10n-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets / "l10n");
        std::filesystem::copy_file(std::string(CHESSAPP_SOURCE_DIR) + "/assets/l10n/en.json", assets / "l10n/en.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // The German table holds no texts: only the language code matters here, and it shows up in
        // links as u3dlc=de.
        std::ofstream(assets / "l10n/de.json") << "{}\n";
        rt::RuntimeOptions options;
        options.assetsDir = assets.string();
        return options;
    }
    std::filesystem::path assets;

    void SetUp() override {
        NetFixture::SetUp();
        Game::ResetForTests();
        // Only a pointer to a member is handed over, so TearDown has to unregister it before the
        // fixture goes away.
        DialogService::Register(&dialogs);
        // An opener that writes the link it was given, one per line.
        record = std::filesystem::path(rt::PlayerPrefs::DataDirectory()) / "opened.txt";
        opener = std::filesystem::path(rt::PlayerPrefs::DataDirectory()) / "record-opener";
        // The link is passed to printf as an argument, not as the format, so percent escapes in it
        // survive. Appending keeps the links of earlier runs.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
        ::chmod(opener.c_str(), 0700);
        rt::UrlOpener::SetOpenerProgram(opener.string());
        ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    }
    void TearDown() override {
        rt::UrlOpener::SetOpenerProgram("xdg-open");
        DialogService::Register(nullptr);
        Game::ResetForTests();
        NetFixture::TearDown();
        // With an error_code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }
    // A file that does not exist yet reads as no lines, so this can be polled before the script
    // has run.
    std::vector<std::string> Opened() {
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    RecordingMessages dialogs;
    std::filesystem::path record, opener;
};

TEST_F(LaunchUrlTest, OwnPagesCarryTheLanguageOtherLinksGoUnchanged) {
    Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
    rt::Localization::SelectLocale("de");
    ASSERT_TRUE(RunUntil([] { return rt::Localization::IsReady(); }));
    const std::string own = "https://" + Settings::PRODUCT_WEB_DOMAIN();
    // The separator depends on the link: /terms has no query and gets ?u3dlc=de, /page?x=1 has one
    // and gets &u3dlc=de.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {own + "/terms", own + "/terms?u3dlc=de"},
        {own + "/page?x=1", own + "/page?x=1&u3dlc=de"},
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
    };
    for (const auto& [url, expected] : cases) WebView::LaunchURL(url);
    ASSERT_TRUE(Await([&] { return Opened().size() == cases.size(); }));
    auto opened = Opened();
    // The scripts may finish in any order, so both lists are sorted before they are compared.
    std::sort(opened.begin(), opened.end());
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(c.second);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LaunchUrlTest, WithoutABrowserOrAnOpenerTheLinkIsShown) {
    // The recording opener still works at this point, so the box is due to the platform alone.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    WebView::LaunchURL("https://example.org/x");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Open this page on your mobile device or a computer:\nhttps://example.org/x");

    Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
    // Nothing creates this path, so the start fails although the platform is one that opens links.
    rt::UrlOpener::SetOpenerProgram((std::filesystem::path(rt::PlayerPrefs::DataDirectory()) / "no-such-opener").string());
    WebView::LaunchURL("https://example.org/y");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "Open this page on your mobile device or a computer:\nhttps://example.org/y");
    EXPECT_TRUE(Opened().empty());
}

}  // namespace
