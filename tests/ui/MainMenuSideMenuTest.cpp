// The main side menu's rows per platform and what its entries do: the store page reaches the
// link opener, SHARE the clipboard, a television only an OK; the website sign-in link; and the
// language selector's names, flags and relabelling.
#include "MainMenuFixture.h"

#include "core/Settings.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/Clipboard.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/ui/Texture.h"
#include "ui/Dialog.h"
#include "ui/DropdownCustom.h"
#include "ui/LanguageSelector.h"
#include "ui/MessageDialog.h"
#include "ui/SideMenuSceneMainMenu.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace mmtest {
namespace {

class MainMenuSideMenuTest : public MainMenuFixture {
protected:
    SideMenuSceneMainMenu* SideMenu() { return Shown().sideMenu.Get(); }
    void OpenSideMenu() {
        Click(Shown().btnSideMenu);
        Settle();
        ASSERT_TRUE(SideMenu()->isShown);
    }
    // Reads the row's own active flag and not that of its parents, so rows can be checked while
    // the side menu is closed. A missing row counts as not shown.
    static bool RowShown(const rt::Handle<rt::Button>& row) { return row && row->GetSceneObject()->ActiveSelf(); }

    // The labels of the top message box's buttons, in order.
    static std::vector<rt::Button*> BoxButtons() {
        std::vector<rt::Button*> out;
        auto* box = dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
        // With no message box on top the list comes back empty, so callers assert the size before
        // they index into it.
        if (!box || !box->buttonsParent) return out;
        for (rt::SceneObject* child : box->buttonsParent->Children())
            if (auto* b = child->GetComponent<rt::Button>(); b && child->ActiveSelf()) out.push_back(b);
        return out;
    }
    static std::string LabelOf(rt::Button* b) {
        auto* l = b->GetSceneObject()->GetComponentInChildren<rt::Label>();
        return l ? l->text() : "";
    }
};

TEST_F(MainMenuSideMenuTest, RowsFollowThePhonePlatform) {
    LoadMenu();
    ASSERT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_MOBILE);
    // Goes through Copy() because Shown() gives one orientation, while the rows must be right in
    // both.
    for (bool landscape : {false, true}) {
        SideMenuSceneMainMenu* menu = Menu()->Copy(landscape).sideMenu.Get();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(RowShown(menu->btnRateUs));
        EXPECT_TRUE(RowShown(menu->btnStatistics));
        EXPECT_FALSE(RowShown(menu->btnLinkGuestAccount)) << "nothing to link for a guest";
        EXPECT_NE(menu->GetSceneObject()->GetComponentInChildren<LanguageSelector>(true), nullptr);
    }
}

TEST_F(MainMenuSideMenuTest, RateUsOpensTheStorePage) {
    // A stand-in opener that writes down the link it was given.
    const std::string dir = DataDir();
    const std::string script = dir + "/opener.sh", record = dir + "/opened.txt";
    {
        // The inner scope closes the stream before the script runs: the text is then on disk, and
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream out(script);
        // The script appends its first argument, the link, as one line to the record file. The
        // single quotes keep a path with spaces in one piece.
        out << "#!/bin/sh\necho \"$1\" >> '" << record << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    rt::UrlOpener::SetOpenerProgram(script);
    LoadMenu();
    OpenSideMenu();
    Click(SideMenu()->btnRateUs);
    Settle();
    std::string opened;
    // The opener is a separate program, so its file can turn up late. The loop looks every 10 ms
    // for at most 10 seconds of real time; while the file is missing or empty, `opened` stays
    // empty and the loop goes on.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         opened.empty() && std::chrono::steady_clock::now() < deadline;) {
        std::ifstream in(record);
        std::getline(in, opened);
        if (opened.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The opener program is a static setting that outlives this test, so it is put back before the
    // results are checked.
    rt::UrlOpener::SetOpenerProgram("xdg-open");
    EXPECT_EQ(opened, Settings::RATE_US_LINK_GOOGLE());
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "btnRateUs-Click"));
    EXPECT_FALSE(SideMenu()->isShown);
}

TEST_F(MainMenuSideMenuTest, InviteAFriendSharesTheDownloadLink) {
    LoadMenu();
    OpenSideMenu();
    Click(SideMenu()->btnInviteAFriend);
    Settle();
    std::vector<rt::Button*> buttons = BoxButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(LabelOf(buttons[1]), "SHARE");
    // Emptied first, so that a link left over from earlier cannot satisfy the check below.
    rt::Clipboard::SetText("");
    Click(buttons[1]->GetSceneObject());
    Settle();
    EXPECT_EQ(rt::Clipboard::GetText(), RemoteConfig::Get_websiteURL() + "/download");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "btnInviteAFriend-Click"));
}

class MainMenuTvSideMenuTest : public MainMenuSideMenuTest {
protected:
    bool Television() override { return true; }
};

TEST_F(MainMenuTvSideMenuTest, ATelevisionHasNoStoreOrStatisticsAndInvitesWithOnlyOk) {
    LoadMenu();
    ASSERT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_TV);
    EXPECT_FALSE(RowShown(SideMenu()->btnRateUs));
    EXPECT_FALSE(RowShown(SideMenu()->btnStatistics));
    EXPECT_FALSE(RowShown(SideMenu()->btnForum)) << "no browser, no forum";
    OpenSideMenu();
    // Calls the handler directly instead of clicking the row, so this test covers the box and its
    // buttons, not the row's wiring.
    Menu()->BtnInviteAFriend_Click();
    Settle();
    std::vector<rt::Button*> buttons = BoxButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_NE(LabelOf(buttons[0]), "SHARE");
}

TEST(WebsiteSignInURL, TheLoginCodeIsOneEscapedQueryValue) {
    // In these cases letters, digits and - _ . ~ stay as they are, and other bytes become % with
    // two hex digits: é is two bytes in UTF-8 and gives %C3%A9. The third code would bring a
    // second returnTo into the link if its & and = were left alone.
    struct Case {
        const char* code;
        const char* escaped;
    } cases[] = {
        {"abc123", "abc123"},
        {"a b", "a%20b"},
        {"x&returnTo=/evil", "x%26returnTo%3D%2Fevil"},
        {"c#d?e", "c%23d%3Fe"},
        {"\xC3\xA9-_.~", "%C3%A9-_.~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UIInteractionsMainMenu::WebsiteSignInURL(c.code, "/statistics"),
                  RemoteConfig::Get_websiteURL() + "/signin?code=" + c.escaped + "&returnTo=/statistics&permanent=0");
    }
}

// ---- language selector ----

class MainMenuLanguageTest : public MainMenuFixture {
protected:
    rt::RuntimeOptions Options() override {
        // The process id and the test's name in the path keep runs side by side from sharing or
        // deleting each other's tables.
        assets_ = std::filesystem::temp_directory_path() / ("chessapp-l10n-" + std::to_string(::getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(assets_ / "l10n");
        const char* tables[][2] = {
            {"en", "SETTINGS"}, {"en-US", "SETTINGS"}, {"es", "AJUSTES"}, {"pt-BR", "CONFIGURAÇÕES"}, {"zz", "ZZ"}};
        // The file name is the locale's code, and each table holds the one key that the
        // relabelling check reads. The test expects the locales listed in this same order.
        for (auto& [code, settings] : tables) {
            std::ofstream out(assets_ / "l10n" / (std::string(code) + ".json"));
            out << "{\"sideMenu.btnSettings.label\": \"" << settings << "\"}";
        }
        rt::RuntimeOptions o;
        o.assetsDir = assets_.string();
        return o;
    }
    void TearDown() override {
        // The base goes first, so the files are removed only after its teardown. The error_code
        // overload keeps a failed removal from throwing.
        MainMenuFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }
    std::filesystem::path assets_;
};

TEST_F(MainMenuLanguageTest, ListsEachLanguageByItsOwnNameWithItsFlagAndRelabelsTheMenus) {
    LoadMenu();
    // The selector starts with its side menu's first opening.
    Click(Shown().btnSideMenu);
    Settle();
    // Numbered flags, so each option's image tells which flag it got.
    Game::countryFlagSprites.clear();
    auto texture = std::make_shared<rt::Texture2D>(1, 1);
    // The sprites share one texture, so options are told apart by the sprite itself and not by its
    // picture.
    for (int i = 0; i < 248; ++i) Game::countryFlagSprites.push_back(rt::Sprite::FromTexture(texture));
    SideMenuSceneMainMenu* menu = Shown().sideMenu.Get();
    LanguageSelector* selector = menu->GetSceneObject()->GetComponentInChildren<LanguageSelector>(true);
    ASSERT_NE(selector, nullptr);
    // Runs after the flags were replaced, so that the options are filled with the numbered ones.
    selector->InitializeCompleted();
    const auto& options = selector->dropdown->options;

    // en and en-US have the same name, so only the flag tells them apart. zz shows its own code
    // with a capital first letter.
    struct Case {
        const char* code;
        const char* name;
        const char* flag;  // "" for the first image
    } cases[] = {
        {"en", "English", "gb"}, {"en-US", "English", "us"}, {"es", "Español", "es"},
        {"pt-BR", "Português", "br"}, {"zz", "Zz", ""},
    };
    // Stops here on a different count, because the loop indexes the options and the locales by the
    // same i.
    ASSERT_EQ(options.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(rt::Localization::AvailableLocales()[i].code, cases[i].code);
        EXPECT_EQ(options[i].text, cases[i].name);
        EXPECT_EQ(options[i].image, Game::GetFlagForCountryCode(cases[i].flag));
    }
    EXPECT_EQ(selector->dropdown->value(), 0) << "the language in force";

    // An index outside the list is ignored.
    selector->OnValueChanged(17);
    selector->OnValueChanged(-1);
    Frames(2);
    EXPECT_EQ(rt::Localization::SelectedLocale()->code, "en");

    // Choosing Spanish switches the language, and the side menus follow.
    selector->dropdown->SetValue(2);
    Frames(3);
    EXPECT_EQ(rt::Localization::SelectedLocale()->code, "es");
    // The copy that is not on screen must be relabelled too, or turning the device would bring
    // back the old language.
    for (bool landscape : {false, true}) {
        rt::Button* settings = Menu()->Copy(landscape).sideMenu->btnSettings.Get();
        EXPECT_EQ(settings->GetSceneObject()->GetComponentInChildren<rt::Label>(true)->text(), "AJUSTES");
    }
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "changedTo|"));
}

}  // namespace
}  // namespace mmtest
