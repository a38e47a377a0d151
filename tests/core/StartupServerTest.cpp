// Start-up against the local server: the configuration served encrypted over TLS, an offline
// start, a server that never answers, and the 30-second handler while its guest account waits.
#include <gtest/gtest.h>

#include <chrono>

#include "ApiServerFixture.h"
#include "OpenSslCli.h"
#include "StartupTestScenes.h"
#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Game.h"
#include "core/MainMenuSteps.h"
#include "core/RemoteConfig.h"
#include "runtime/ui/Selectable.h"
#include "runtime/Async.h"
#include "runtime/Device.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"

using startupstubs::StartingMenu;

namespace {

// Runs the menu's start-up against the fixture's local server and reads the result from the stub
// menu's counters, the log and the recorded requests. The key and vector below are used twice, to
// encrypt the served configuration and, through the environment, to let the app decrypt it, so
// both sides must use the same pair. Each test prepares its replies first, then loads the menu or
// spawns one. Await and Pump let replies arrive, while Advance moves the runtime's clock. Settings
// changed through the environment are followed by a reload.
const std::string kKeyHex = "5f2a7c0e9b3d18466a0c2e4f81937b5d0a1c3e5f7092b4d6e8f0a2c4e6f80911";
const std::string kIvHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

class StartupServerTest : public rt::test::ApiServerFixture {
protected:
    void SetUp() override {
        ApiServerFixture::SetUp();
        Game::ResetForTests();
        rt::Screen::Reset();
        auto engine = std::make_shared<UCIEngineFake>();
        // The lambda holds its own shared pointer, so the fake engine stays alive after SetUp
        // returns.
        Game::startChessEngine = [engine] { Chess::Chess::GetInstance().Init(engine); };
        // The address is taken from the server that the base SetUp prepares, and the reload below
        // has to come after all three variables.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", (server_.BaseUrl() + "/content/rc-prod.json").c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_KEY", kKeyHex.c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_IV", kIvHex.c_str(), 1);
        rt::DeploymentSettings::Reload();
        rt::SceneManager::RegisterScene("MainMenu", [this] { menu = startupstubs::Spawn<StartingMenu>("Menu"); });
    }
    void TearDown() override {
        for (const char* name :
             {"CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "CHESSAPP_REMOTE_CONFIG_AES_KEY", "CHESSAPP_REMOTE_CONFIG_AES_IV"})
            unsetenv(name);
        Game::ResetForTests();
        // The thirty-second test leaves the scale at 20, which would speed up the tests that
        // follow.
        rt::Runtime::SetTimeScale(1);
        ApiServerFixture::TearDown();
    }
    void ServeConfiguration(const nlohmann::json& document) {
        // Only the value of "data" is encrypted; the JSON around it is plain. The reply is given
        // without "times", and the first test relies on it to answer a second fetch too.
        const std::string body =
            nlohmann::json{{"data", testutil::OpensslEncrypt(document.dump(), kKeyHex, kIvHex)}, {"version", 3}}.dump();
        server_.Reply({{"method", "GET"}, {"path", "/content/rc-prod.json"}, {"status", 200}, {"body", body}});
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // rfind with position 0 matches only at the start of the message, and 17 is the length of
        // "Analytics event: ", so the rest is the event itself.
        for (auto& e : Logged())
            if (e.message.rfind("Analytics event: ", 0) == 0) events.push_back(e.message.substr(17));
        return events;
    }
    bool AnyEventStartsWith(const std::string& prefix) const {
        for (auto& e : Events())
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // Set by the factory to the newest menu, so it is null until the first load has come up.
    StartingMenu* menu = nullptr;
};

TEST_F(StartupServerTest, LoadingTheMenuStartsOnceAndAppliesTheEncryptedConfiguration) {
    // Both keys are served and the platform is a mobile one, so 17 must apply and the television
    // value 23 must be ignored.
    ServeConfiguration({{"pingIntervalSeconds", 17}, {"pingIntervalSeconds_ANDROID_TV", 23}});
    rt::SceneManager::LoadScene("MainMenu");
    ASSERT_TRUE(Await([&] { return menu && menu->cntApplyRemoteConfigs == 1; }));
    EXPECT_TRUE(Game::IsInitialized());
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 17);
    const auto events = Events();
    // Stops the test before the fixed indexes below could read past the end.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].rfind("platform | ANDROID_MOBILE", 0), 0u);
    EXPECT_EQ(events[1].rfind("ScreenInfo | ", 0), 0u);
    EXPECT_EQ(events[2].rfind("version | ", 0), 0u);
    EXPECT_EQ(events[3].rfind("lastUsedBoardDesignIndex | ", 0), 0u);

    // The menu again (back from a game): no second start, one more fetch reaching it.
    StartingMenu* first = menu;
    rt::SceneManager::LoadScene("MainMenu");
    // The old menu's counter already stands at 1, so without the comparison with first the wait
    // could end before the new menu exists. The new stub counts from zero.
    ASSERT_TRUE(Await([&] { return menu != first && menu->cntApplyRemoteConfigs == 1; }));
    const auto later = Events();
    // Counts over the whole log, first start included, so 1 means that returning to the menu
    // logged no second platform event.
    EXPECT_EQ(std::count_if(later.begin(), later.end(), [](auto& e) { return e.rfind("platform |", 0) == 0; }), 1);
}

TEST_F(StartupServerTest, OnATelevisionTheTelevisionKeysApply) {
    // Set before the menu loads, because the start-up is what turns the device into a platform.
    rt::Device::SetTelevision(true);
    ServeConfiguration({{"pingIntervalSeconds", 17}, {"pingIntervalSeconds_ANDROID_TV", 23}});
    rt::SceneManager::LoadScene("MainMenu");
    ASSERT_TRUE(Await([&] { return menu && menu->cntApplyRemoteConfigs == 1; }));
    EXPECT_EQ(Game::GetPlatform(), Game::Platform::ANDROID_TV);
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 23);
}

TEST_F(StartupServerTest, OfflineTheDefaultsStayWithoutBannerOrException) {
    // Every server at a closed port.
    setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "https://127.0.0.1:1/content/rc-prod.json", 1);
    setenv(rt::DeploymentSettings::EnvironmentName("endpointApiProd").c_str(), "https://127.0.0.1:1/api/", 1);
    rt::DeploymentSettings::Reload();
    RemoteConfig::Init();
    rt::SceneManager::LoadScene("MainMenu");
    // A failed fetch never reaches the menu's counter, so the logged error is the sign that the
    // attempt is over.
    ASSERT_TRUE(Await([&] { return HasLog(rt::LogLevel::ERROR, "FetchConfigs invalid response"); }));
    // The checks below are about things that must not happen, so a late banner or event gets time
    // to appear first.
    Pump(300);
    EXPECT_EQ(menu->cntApplyRemoteConfigs, 0);
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 10);
    EXPECT_EQ(menu->cntBanner, 0);
    EXPECT_FALSE(AnyEventStartsWith("exception"));
}

TEST_F(StartupServerTest, AServerThatNeverAnswersHoldsUpNeitherFramesNorQuit) {
    // The configuration's reply would come after ten minutes.
    const std::string body = nlohmann::json{{"data", testutil::OpensslEncrypt("{}", kKeyHex, kIvHex)}}.dump();
    server_.Reply({{"method", "GET"}, {"path", "/content/rc-prod.json"}, {"status", 200}, {"delayMs", 600000},
                   {"body", body}});
    rt::SceneManager::LoadScene("MainMenu");
    Pump(200);
    ASSERT_TRUE(menu);
    const int frames = rt::Runtime::FrameCount();
    Advance(2000);
    // Two seconds of runtime must bring more than 100 frames while the request is still open, so
    // the fetch cannot be blocking the frame loop.
    EXPECT_GT(rt::Runtime::FrameCount(), frames + 100);
    rt::InputSystem::KeyDown(rt::KeyCode::ESCAPE);
    EXPECT_EQ(menu->cntCancel, 1);
    // Measured in real time: quitting has to drop the open request, whose reply is due only after
    // 600 s.
    const auto started = std::chrono::steady_clock::now();
    rt::Runtime::Quit();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 10);
}

TEST_F(StartupServerTest, ThirtySecondRunsDoNotOverlapWhileTheGuestAccountWaits) {
    // The guest account's reply takes 3 s of real time; meanwhile three ticks come at time scale 20.
    for (const char* path : {"/api/profile/anonymous-user", "/api//profile/anonymous-user"})
        server_.Reply({{"method", "POST"}, {"path", path}, {"status", 200}, {"delayMs", 3000},
                       {"body", {{"success", true}, {"token", "guest-token-1"}}}, {"times", 1}});
    rt::SceneManager::LoadScene("MainMenu");
    Frames(2);
    rt::Runtime::SetTimeScale(20);
    Advance(5000);  // 100 s of game time: ticks at 30, 60 and 90
    // Matches part of the address, so requests are counted whichever of the two prepared paths the
    // client uses.
    auto guestRequests = [&] {
        int n = 0;
        for (auto& r : Requests())
            if (r["url"].get<std::string>().find("anonymous-user") != std::string::npos) ++n;
        return n;
    };
    ASSERT_TRUE(Await([] { return Zandrovia::User::HasAnonymousUserToken(); }, 10000));
    // An overlapping run would have asked again while the first waited (the server records a
    // request once answered, and a second one is answered at once).
    EXPECT_EQ(guestRequests(), 1);
}

TEST_F(StartupServerTest, TwoSwitchesFetchEachDocumentAndSignTheGuestInEachTime) {
    setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV", (server_.BaseUrl() + "/content/rc-dev.json").c_str(), 1);
    setenv(rt::DeploymentSettings::EnvironmentName("endpointApiDev").c_str(), (server_.BaseUrl() + "/api/").c_str(), 1);
    rt::DeploymentSettings::Reload();
    for (const char* doc : {"/content/rc-prod.json", "/content/rc-dev.json"}) {
        const std::string body =
            nlohmann::json{{"data", testutil::OpensslEncrypt("{}", kKeyHex, kIvHex)}, {"version", 3}}.dump();
        server_.Reply({{"method", "GET"}, {"path", doc}, {"status", 200}, {"body", body}});
    }
    // A guest account in each configuration, each stored under its own keys.
    for (bool prod : {false, true}) {
        // Development comes first and production last, so the first switch below leads to
        // development and the second back. The configuration is chosen before the account is
        // created because the account is stored under that configuration's keys.
        RemoteConfig::SetUsesProdJSON(prod);
        RemoteConfig::Init();
        Zandrovia::User::Init();
        ASSERT_TRUE(Wait(Zandrovia::User::CreateAnonymousUser()));
    }
    auto count = [&](const std::string& part) {
        int n = 0;
        for (auto& r : Requests())
            if (r["url"].get<std::string>().find(part) != std::string::npos) ++n;
        return n;
    };
    for (int i = 0; i < 2; ++i) {
        // Taken anew before each switch, so that sign-ins from earlier steps do not count and
        // exactly one more is expected.
        const int signIns = count("/profile/signin");
        bool done = false;
        rt::Launch([&]() -> rt::Task<> {
            co_await MainMenuSteps::ToggleRemoteConfigURL({});
            done = true;
        }).Detach();
        ASSERT_TRUE(Await([&] { return done; }));
        // With i = 0 the switch has gone from production to development, so the getter gives
        // false; with i = 1 it is back and gives true.
        EXPECT_EQ(RemoteConfig::GetUsesProdJSON(), i == 1);
        // The total since the test began, so it also shows that preparing the two accounts fetched
        // neither document.
        EXPECT_EQ(count(i == 0 ? "rc-dev.json" : "rc-prod.json"), 1) << i;
        EXPECT_EQ(count("/profile/signin"), signIns + 1) << i;
    }
    // These two variables are set only in this test, and the fixture's TearDown clears just the
    // production address, key and vector.
    unsetenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV");
    unsetenv(rt::DeploymentSettings::EnvironmentName("endpointApiDev").c_str());
    rt::DeploymentSettings::Reload();
}

// A menu whose friend button and join dialog the guest run uses.
class GuestRunMenu : public startupstubs::CountingMenu {
public:
    rt::Button* friendButton = nullptr;
    int cntFriendClicks = 0;
    std::vector<std::string> enteredCodes;
    rt::Button* GetPortraitButton(AutomationButton which) override {
        // Every other button reads as absent, so a run that looked for a different one would get
        // null.
        return which == AutomationButton::PLAY_WITH_A_FRIEND ? friendButton : nullptr;
    }
    bool EnterJoinGameCodeIfTopDialog(const std::string& code) override {
        enteredCodes.push_back(code);
        // Accepts every code, as if the join dialog were open on top.
        return true;
    }
};

TEST_F(StartupServerTest, AGuestRunAsksEverySecondUntilAHostRegistersThenFillsTheCode) {
    // No hosted game for the first two questions, then one.
    const std::string path = "/api//v3/get-dev-hosted-gamecode";
    // Two replies without a code and then one with it: the "times" limits make the server move on
    // to the next reply for the same path. The code is served as a number and must reach the
    // dialog as the text "123456".
    server_.Reply({{"method", "POST"}, {"path", path}, {"status", 200}, {"times", 2},
                   {"body", {{"success", false}, {"code", "NO_GAME"}}}});
    server_.Reply({{"method", "POST"}, {"path", path}, {"status", 200}, {"times", 1},
                   {"body", {{"success", true}, {"gameCode1", 123456}}}});
    // Spawned directly instead of through a scene load, because the test needs a GuestRunMenu and
    // the registered factory builds a StartingMenu.
    auto* menu = startupstubs::Spawn<GuestRunMenu>("Menu");
    rt::SceneObject* buttonObject = rt::SceneObject::Create("Friend");
    menu->friendButton = buttonObject->AddComponent<rt::Button>();
    menu->friendButton->onClick.AddListener([menu] { ++menu->cntFriendClicks; });
    Frames(1);
    // Unscaled, because the run raises the time scale to 20 while its waits are expected in real
    // seconds: 0.5 + 1 + 1 = 2.5 up to the third question.
    const double started = rt::Runtime::UnscaledTime();
    MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER_GUEST);
    EXPECT_EQ(menu->cntFriendClicks, 1);
    EXPECT_EQ(rt::Runtime::TimeScale(), 20.0f);
    // Needs both calls: Advance lets the waits between questions run out, and Pump gives the
    // server's replies time to arrive. At most 200 rounds of 50 ms, or 10 s, are tried.
    for (int i = 0; i < 200 && menu->enteredCodes.empty(); ++i) {
        Advance(50);
        Pump(20);
    }
    ASSERT_EQ(menu->enteredCodes, std::vector<std::string>{"123456"});
    // 500 ms before the first question, 1000 ms after each answer without a code.
    EXPECT_GE(rt::Runtime::UnscaledTime() - started, 2.5);
    int asked = 0;
    for (auto& r : Requests())
        if (r["url"].get<std::string>().find("get-dev-hosted-gamecode") != std::string::npos) ++asked;
    EXPECT_EQ(asked, 3);
    // Turns the run off again, since this setting is not tied to the menu or the fixture.
    MainMenuSteps::SetAutomationTestingType(AUTOMATION_TESTING_TYPE::NONE);
}

}  // namespace
