// The menu with accounts on the local server over TLS: the statistics links for a guest and for
// a registered user, and the preferred locale a language choice sends.
#include "net/AccountsFixture.h"
#include "ui/MainMenuFixture.h"

#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/TextMeasure.h"
#include "ui/DropdownCustom.h"
#include "ui/LanguageSelector.h"
#include "ui/SceneMainMenu.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/UIInteractionsMainMenu.h"

#include <sys/stat.h>

#include <fstream>
#include <thread>

namespace accounts_test {
namespace {

// Runs the real menu scene on top of the accounts fixture, so a click in the side menu leads to
// requests that Requests() lists and to links that a script writes to a file. Each test settles
// who the user is first, then calls LoadMenu, clicks, and reads the result back through Opened(),
// LoginCodeRequests() or the log. SetUp and TearDown replace and restore state shared by the whole
// process: the screen, the event system, the input handlers, the link opener and the game globals.
class MainMenuAccountsTest : public AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        rt::Screen::Reset();
        rt::EventSystem::Reset();
        // The engine start keeps its own shared pointer to this fake, so the fake lives for as
        // long as that callback does.
        mmtest::ResetMenuGlobals(engine);
        // The stand-in opener writes down the links it is given.
        script_ = DataDir() + "/opener.sh";
        record_ = DataDir() + "/opened.txt";
        mmtest::UseRecordingOpener(script_, record_);
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    }
    void TearDown() override {
        rt::UrlOpener::SetOpenerProgram("xdg-open");
        rt::InputActions::RemoveAllHandlers();
        rt::EventSystem::Reset();
        AccountsFixture::TearDown();
        Game::ResetForTests();
    }

    void LoadMenu() {
        // Read before the load, so that a start counted earlier cannot end the wait below.
        const int starts = SceneMainMenu::CntStarts();
        rt::SceneManager::LoadScene("MainMenu");
        ASSERT_TRUE(AwaitFrozen([starts] { return SceneMainMenu::CntStarts() > starts; }));
        // Stops as soon as no tween runs; the cap of 600 steps keeps an endless one from hanging
        // the test.
        for (int i = 0; i < 600 && Animations::CntActiveAnimations() > 0; ++i) Advance(10);
    }
    // Looks the menu up again on each call, and needs LoadMenu to have run, since the instance is
    // dereferenced directly.
    SideMenuSceneMainMenu* SideMenu() { return SceneMainMenu::instance->Current().sideMenu.Get(); }
    // The first link the opener was given, waiting for it in real time.
    std::string Opened() {
        std::string line;
        // The opener runs as its own process, so the file may not exist yet. Each poll opens it
        // afresh, and a missing file leaves the line empty. After a timeout the empty string is
        // returned and the caller's comparison fails.
        AwaitFrozen([&] {
            std::ifstream in(record_);
            std::getline(in, line);
            return !line.empty();
        });
        return line;
    }

    size_t LoginCodeRequests() {
        size_t n = 0;
        for (auto& r : Requests())
            if (r["url"].get<std::string>().find("/profile/login-code") != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<UCIEngineFake> engine = std::make_shared<UCIEngineFake>();
    std::string script_, record_;
};

TEST_F(MainMenuAccountsTest, AGuestGetsTheSignInLinkToItsStatistics) {
    ASSERT_TRUE(WaitFrozen(User::CreateAnonymousUser()));
    ASSERT_TRUE(WaitFrozen(User::SignInIfNeeded()));
    LoadMenu();
    SideMenu()->btnStatistics->RaiseClick();
    const std::string opened = Opened();
    const std::string prefix = RemoteConfig::Get_websiteURL() + "/signin?code=";
    // The link opener adds the language for the product's own site.
    const std::string suffix = "&returnTo=/statistics&permanent=0&u3dlc=en";
    // Strictly greater means at least one character of code lies between prefix and suffix. It
    // also keeps the subtractions below from wrapping around, and an empty code would be found in
    // every log message.
    ASSERT_GT(opened.size(), prefix.size() + suffix.size()) << opened;
    EXPECT_EQ(opened.substr(0, prefix.size()), prefix);
    EXPECT_EQ(opened.substr(opened.size() - suffix.size()), suffix);
    EXPECT_EQ(LoginCodeRequests(), 1u);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "open-anonymous"));
    // The code never reaches the log.
    const std::string code = opened.substr(prefix.size(), opened.size() - prefix.size() - suffix.size());
    for (const auto& e : Logged()) EXPECT_EQ(e.message.find(code), std::string::npos) << e.message;
}

TEST_F(MainMenuAccountsTest, ARegisteredUserGetsThePlainStatisticsPage) {
    SignIn("bea@example.test", "Bea");
    LoadMenu();
    SideMenu()->btnStatistics->RaiseClick();
    // The language comes after "?" here because the link has no query of its own; in the guest's
    // link it follows "&".
    EXPECT_EQ(Opened(), RemoteConfig::Get_websiteURL() + "/statistics?u3dlc=en");
    EXPECT_EQ(LoginCodeRequests(), 0u);
}

TEST_F(MainMenuAccountsTest, ALanguageChoiceSendsOnlyThePreferredLocale) {
    SignIn("cy@example.test", "Cy");
    LoadMenu();
    SideMenu()->Open();
    for (int i = 0; i < 600 && Animations::CntActiveAnimations() > 0; ++i) Advance(10);
    LanguageSelector* selector = SideMenu()->GetSceneObject()->GetComponentInChildren<LanguageSelector>(true);
    ASSERT_NE(selector, nullptr);
    selector->OnValueChanged(0);
    Settle(300);
    nlohmann::json puts = nlohmann::json::array();
    for (auto& r : Requests())
        if (r["url"].get<std::string>().find("/profile/data") != std::string::npos) puts.push_back(r);
    // Other methods may use the same path, so only PUT counts. A body recorded as text is parsed
    // first, so both forms compare as JSON.
    std::vector<nlohmann::json> bodies;
    for (auto& r : puts)
        if (r["method"] == "PUT")
            bodies.push_back(r["body"].is_string() ? nlohmann::json::parse(r["body"].get<std::string>()) : r["body"]);
    ASSERT_EQ(bodies.size(), 1u) << puts.dump();
    // Compares the whole object, so one extra field in the request fails the test.
    EXPECT_EQ(bodies[0], (nlohmann::json{{"preferredLocale", rt::Localization::AvailableLocales()[0].code},
                                         {"deletePhoto", false}}))
        << bodies[0].dump();
}

}  // namespace
}  // namespace accounts_test
