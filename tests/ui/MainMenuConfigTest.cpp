// The menu adapts to the remote configuration served encrypted by the local server, over plain
// HTTP and over TLS; a fetch that lands after the menu has gone changes nothing.
#include "MainMenuFixture.h"

#include "core/OpenSslCli.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/net/NetSettings.h"
#include "runtime/ui/LayoutGroup.h"
#include "support/TestServer.h"
#include "ui/PlayOnlineSettingsDialog.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace mmtest {
namespace {

using Json = nlohmann::json;
using Layout = SceneMainMenu::Layout;

// Serve encrypts with this key and IV, and SetUp hands the same pair to the app through the
// environment. The two sides must agree, or the served configuration cannot be read.
const std::string kKeyHex = "5f2a7c0e9b3d18466a0c2e4f81937b5d0a1c3e5f7092b4d6e8f0a2c4e6f80911";
const std::string kIvHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Created on first use and kept until the process ends, so the pointer given to the server options
// stays valid for the whole suite.
const rt::test::TestCertificate& Certificate() {
    static rt::test::TestCertificate certificate;
    return certificate;
}

// Runs each test twice, over plain HTTP when the parameter is false and over TLS when it is true,
// against two servers shared by the suite. Serve puts an encrypted configuration in place, a menu
// load or a direct call starts the fetch, and AwaitFetch steps frames until the subscription has
// raised fetched_. The tests then read the visible controls and the stored minutes.
class MainMenuConfigTest : public MainMenuFixture, public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() {
        plain_ = new rt::test::TestServer();
        tls_ = new rt::test::TestServer();
        // A failure is only kept here, and the TLS server is not started after it; SetUp then
        // fails each test with the stored text.
        startError_ = plain_->Start();
        rt::test::TestServerOptions options;
        options.certificate = &Certificate();
        if (startError_.empty()) startError_ = tls_->Start(options);
    }
    static void TearDownTestSuite() {
        delete plain_;
        delete tls_;
        plain_ = tls_ = nullptr;
    }

    rt::test::TestServer& Server() { return GetParam() ? *tls_ : *plain_; }

    void SetUp() override {
        MainMenuFixture::SetUp();
        ASSERT_EQ(startError_, "");
        // The servers outlive a single test, so what the previous one set up is cleared.
        Server().Reset();
        rt::NetSettings::SetCaFile(GetParam() ? Certificate().CertFile() : "");
        const std::string url = Server().BaseUrl() + "/content/rc-prod.json";
        // The base SetUp pointed this variable at a closed port, so it has to be set after that
        // call, and the settings reloaded once more below.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", url.c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_KEY", kKeyHex.c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_IV", kIvHex.c_str(), 1);
        rt::DeploymentSettings::Reload();
    }
    void TearDown() override {
        unsetenv("CHESSAPP_REMOTE_CONFIG_AES_KEY");
        unsetenv("CHESSAPP_REMOTE_CONFIG_AES_IV");
        rt::NetSettings::SetCaFile("");
        // The key and IV are gone before this call reloads the settings; it also removes the URL.
        // Only then does Init put the built-in defaults back.
        MainMenuFixture::TearDown();
        RemoteConfig::Init();
    }

    void Serve(const Json& config) {
        Json envelope{{"data", testutil::OpensslEncrypt(config.dump(), kKeyHex, kIvHex)}, {"version", 3}};
        Server().Reset();
        Server().Reply({{"method", "GET"}, {"path", "/content/rc-prod.json"}, {"status", 200}, {"body", envelope.dump()}});
    }
    // Steps frames, with a little real time for the I/O thread, until the fetch has landed.
    bool AwaitFetch(int before) {
        // A real-time limit, because the frames run on the manual clock. The count passed in must
        // be read before the fetch starts, or a quick fetch would go unnoticed and the wait would
        // end in false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fetched_ == before) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        Settle();
        return true;
    }
    void LoadMenuAndFetch() {
        // Subscribed before the load, so the menu's own fetch is counted. The wait below expects a
        // count of 0, so this serves only the first load in a test.
        subscription_ = RemoteConfig::onConfigsFetched().Subscribe([this] { ++fetched_; });
        LoadMenu(false);
        ASSERT_TRUE(AwaitFetch(0));
        Settle();
    }
    // The fallback of 10 also covers a deleted key, so 10 can mean either stored or never set.
    static int StoredMinutes() { return rt::PlayerPrefs::GetInt("randomGames_lastSelectedTimerMinutes", 10); }
    static std::string Subtitle(const Layout& l) {
        return l.pageMainBtnPlayOnline->GetSceneObject()
            ->Find("Container/Title Background Bottom/Title")
            ->GetComponent<rt::Label>()
            ->text();
    }

    int fetched_ = 0;
    bool loaded_ = false;
    rt::Subscription subscription_;
    static rt::test::TestServer* plain_;
    static rt::test::TestServer* tls_;
    static std::string startError_;
};

rt::test::TestServer* MainMenuConfigTest::plain_ = nullptr;
rt::test::TestServer* MainMenuConfigTest::tls_ = nullptr;
std::string MainMenuConfigTest::startError_;

TEST_P(MainMenuConfigTest, TheMenuFollowsTheFetchedConfiguration) {
    // A case without storedBefore deletes the key. With 15 stored and only "10" offered, the
    // choice moves to 10 and the gear goes, as there is nothing to choose; with "10, 15" offered,
    // 15 stays. With nothing stored and only "15" offered, the default of 10 gives way to 15.
    struct Case {
        const char* name;
        Json config;
        std::optional<int> storedBefore;
        bool onlineShown;
        bool gearShown;
        int storedAfter;
    } cases[] = {
        {"no random games", {{"enableRandomGames", false}}, std::nullopt, false, true, 10},
        {"one option, stored one not offered", {{"randomGamesEnabledTimerOptions", "10"}}, 15, true, false, 10},
        {"two options keep the stored one", {{"randomGamesEnabledTimerOptions", "10, 15"}}, 15, true, true, 15},
        {"the default not offered: the first offered", {{"randomGamesEnabledTimerOptions", "15"}}, std::nullopt, true,
         false, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the built-in defaults, as a fresh process would.
        RemoteConfig::Init();
        Serve(c.config);
        if (c.storedBefore) rt::PlayerPrefs::SetInt("randomGames_lastSelectedTimerMinutes", *c.storedBefore);
        else rt::PlayerPrefs::DeleteKey("randomGames_lastSelectedTimerMinutes");
        const int before = fetched_;
        // The subscription made in the first case stays alive, so later cases only reload the
        // scene and wait for the count to pass the value read above.
        if (!loaded_) {
            loaded_ = true;
            LoadMenuAndFetch();
        } else {
            rt::SceneManager::LoadScene("MainMenu");
            Frames(2);
            ASSERT_TRUE(AwaitFetch(before));
        }
        for (bool landscape : {false, true}) {
            SCOPED_TRACE(landscape ? "landscape" : "portrait");
            Layout l = Menu()->Copy(landscape);
            EXPECT_EQ(l.pageMainBtnPlayOnline->GetSceneObject()->ActiveSelf(), c.onlineShown);
            // ActiveSelf is the object's own flag, which is why the first case expects the gear on
            // while the online button is off.
            EXPECT_EQ(l.pageMainBtnPlayOnlineSettings->GetSceneObject()->ActiveSelf(), c.gearShown);
            EXPECT_EQ(Subtitle(l), std::to_string(c.storedAfter) + " min");
        }
        EXPECT_EQ(StoredMinutes(), c.storedAfter);
        auto* column = Menu()->portrait_pageMain->GetComponent<rt::VerticalLayoutGroup>();
        ASSERT_NE(column, nullptr);
        // Only the first case hides the online button, and so expects the larger padding of 300
        // and 400.
        rt::RectOffset expected = c.onlineShown ? rt::RectOffset{0, 0, 120, 200} : rt::RectOffset{0, 0, 300, 400};
        EXPECT_EQ(column->padding.top, expected.top);
        EXPECT_EQ(column->padding.bottom, expected.bottom);
        EXPECT_EQ(column->padding.left, 0);
        EXPECT_EQ(column->spacing, 0);
    }
}

TEST_P(MainMenuConfigTest, AFetchThatLandsInThePlaySceneChangesNothing) {
    Serve(Json{{"randomGamesEnabledTimerOptions", "10, 15"}});
    LoadMenuAndFetch();
    rt::SceneManager::RegisterScene("Play", [] { rt::SceneObject::Create("Stub Play"); });
    rt::SceneManager::LoadScene("Play");
    Frames(3);
    ASSERT_EQ(Menu(), nullptr);
    // The configuration served next offers only 15, which a live menu would store in place of 10,
    // as the last case above shows. A 10 that survives therefore means that nothing was applied.
    rt::PlayerPrefs::SetInt("randomGames_lastSelectedTimerMinutes", 10);
    Serve(Json{{"randomGamesEnabledTimerOptions", "15"}, {"enableRandomGames", false}});
    const int before = fetched_;
    auto fetch = RemoteConfig::FetchConfigs();
    ASSERT_TRUE(AwaitFetch(before));
    EXPECT_EQ(StoredMinutes(), 10) << "no menu, nothing applied";
    EXPECT_FALSE(HasLog(rt::LogLevel::EXCEPTION, ""));
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, MainMenuConfigTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "tls" : "plain"); });

}  // namespace
}  // namespace mmtest
