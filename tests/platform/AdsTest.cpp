// The end-of-game ad policy over a fake ad plug-in on the manual clock.
#include "platform/Ads.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/OpenSslCli.h"
#include "PluginFakes.h"
#include "RuntimeFixture.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "platform/AdMob.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/platform/JavaBridge.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

namespace {

// A fake that remembers on which thread it was asked to show.
class AdPlugin : public fakes::AdMob {
public:
    // The base call still records the request, so Count() sees it; the override only adds the
    // calling thread.
    void ShowInterstitialAd() override {
        fakes::AdMob::ShowInterstitialAd();
        showThread = std::this_thread::get_id();
    }
    // Holds the default id, which stands for no thread, until a show request arrives.
    std::thread::id showThread;
};

class AdsTest : public rt::test::RuntimeFixture {
protected:
    // The runtime comes up first. The state of Game, Ads and AdMob is static and outlives a single
    // test, so it is cleared here, and the platform and support flag are set after the reset so
    // that it cannot undo them.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Game::ResetForTests();
        Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
        Game::areAdsSupportedOnThisPlatform = true;
        RemoteConfig::Init();
        Ads::ResetState();
        AdMob::ResetState();
        plugin = std::make_shared<AdPlugin>();
        // The bridge gets the same object the test holds, so calls that arrive through it can be
        // read back from plugin.
        rt::JavaBridge::Register<plugins::AdMobMain>(plugins::ADMOB_CLASS, plugin);
    }
    void TearDown() override {
        Ads::ResetState();
        AdMob::ResetState();
        Game::ResetForTests();
        RuntimeFixture::TearDown();
    }
    // Plays the plug-in's side of the conversation: the message goes in through the bridge, and
    // one frame runs so that its effects can be checked on return.
    void Answer(const std::string& method, const std::string& argument = "") {
        rt::JavaBridge::SendMessage("AdMob", method, argument);
        Frames(1);
    }
    void InitialiseAndLoad() {
        Ads::Init();
        Answer("OnInitializationComplete", "ok");
        Answer("OnAdLoaded", "unit");
    }
    // To whole second t of the run (the clock only moves forward).
    void AdvanceToSecond(double t) { Advance(static_cast<int>((t - rt::Runtime::Time()) * 1000.0)); }
    // Compares whole messages over the entire log so far, so the counts add up within a test: a
    // second refusal makes the result 2, not 1.
    int Events(const std::string& text) {
        int n = 0;
        for (auto& e : Logged()) n += e.message == "Analytics event: Ads | " + text;
        return n;
    }

    std::shared_ptr<AdPlugin> plugin;
};

// Each case closes the gate in its own way, by the support flag or by the automation type.
// Ads::Init() is never called here, yet no "!initialized" line may appear, so the gate has to be
// checked before the initialisation state.
TEST_F(AdsTest, AClosedGateDoesNothingAtAll) {
    struct Case {
        const char* name;
        Game::Platform platform;
        bool supported;
        AUTOMATION_TESTING_TYPE automation;
    };
    const Case cases[] = {
        {"television", Game::Platform::ANDROID_TV, false, AUTOMATION_TESTING_TYPE::NONE},
        {"automated run", Game::Platform::ANDROID_MOBILE, true, AUTOMATION_TESTING_TYPE::COMPUTER_VS_COMPUTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SetPlatform(c.platform);
        Game::areAdsSupportedOnThisPlatform = c.supported;
        Game::SetAutomationTestingType(c.automation);
        // Taken after the case's own setup, so that only lines written by the two ad calls can
        // change the size.
        size_t before = Logged().size();
        Ads::LoadEndGameAd();
        Ads::ShowEndGameAd();
        Frames(1);
        EXPECT_EQ(Logged().size(), before);
        EXPECT_TRUE(plugin->Calls().empty());
    }
}

TEST_F(AdsTest, BeforeInitialisationLoadAndShowOnlySaySo) {
    Ads::LoadEndGameAd();
    Ads::ShowEndGameAd();
    EXPECT_EQ(Events("LoadEndGameAd(): !initialized"), 1);
    EXPECT_EQ(Events("ShowEndGameAd(): !initialized"), 1);
    EXPECT_TRUE(plugin->Calls().empty());
}

// Two Init() calls reach the plug-in before its single answer, and that answer alone brings the
// test ids and the load. This gives four calls: Init, Init, SetTestDeviceIds, LoadInterstitialAd.
TEST_F(AdsTest, InitialisationSendsTestIdsThenLoadsOnceAndSecondInitsAreHarmless) {
    Ads::Init();
    Ads::Init();  // before the plug-in answers: asks again, doubles nothing
    Answer("OnInitializationComplete", "done");
    EXPECT_TRUE(Ads::initialized);
    EXPECT_EQ(plugin->Count("Init()"), 2);
    EXPECT_EQ(plugin->Count("SetTestDeviceIds"), 1);
    EXPECT_EQ(plugin->Count("LoadInterstitialAd(" + Settings::ADMOB_ENDGAME_ADUNIT_ID_ANDROID_PROD() + ")"), 1);
    auto calls = plugin->Calls();
    // Must stop the test on a mismatch, because calls[2] is read next. With two Init() calls ahead
    // of it, index 2 proves that the ids go out before the load.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].rfind("SetTestDeviceIds", 0), 0u);
    EXPECT_EQ(Events("OnInitializationComplete: done"), 1);
    EXPECT_EQ(Ads::endGameAdState, Ads::AD_STATE::LOADING);

    // A load already under way is only logged; the plug-in must not get a second request.
    Ads::LoadEndGameAd();
    EXPECT_EQ(Events("LoadEndGameAd(): endGameAdState = LOADING"), 1);
    EXPECT_EQ(plugin->Count("LoadInterstitialAd"), 1);

    // Once initialised, a further Init() leaves a log line and stops there, so the plug-in's count
    // stays at 2.
    Ads::Init();
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FIX | Ads.Init() called multiple times?"));
    EXPECT_EQ(plugin->Count("Init()"), 2);
}

// Two rules are traced on one clock. Counted from the start, 100 s is too early and 300 s is late
// enough. Counted from the ad at 300 s, 350 s is only 50 s later and is refused, while 391 s is 91
// s later and passes.
TEST_F(AdsTest, TheTimeRulesSpaceTheAds) {
    InitialiseAndLoad();
    AdvanceToSecond(100);
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(Events("ShowEndGameAd(): too soon"), 1);
    EXPECT_EQ(plugin->Count("ShowInterstitialAd"), 0);

    AdvanceToSecond(300);
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(plugin->Count("ShowInterstitialAd"), 1);
    // The show time and the seen flag are checked only after the plug-in reports the ad on screen,
    // not after the mere request.
    Answer("OnAdShowedFullScreenContent", "unit");
    Frames(1);
    EXPECT_EQ(Ads::timeLastInterstitialAdWasShown, 300);
    EXPECT_TRUE(Game::hasSeenAd);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("hasSeenAd", 0), 1);
    // A new load starts at once after a shown ad.
    EXPECT_EQ(plugin->Count("LoadInterstitialAd"), 2);

    AdvanceToSecond(350);
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(Events("ShowEndGameAd(): too soon"), 2);
    AdvanceToSecond(391);
    // No OnAdLoaded was sent for the second load, yet the request is still expected to reach the
    // plug-in.
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(plugin->Count("ShowInterstitialAd"), 2);

    // The first ad stored the key; later ones write nothing more.
    rt::PlayerPrefs::SetInt("hasSeenAd", 7);
    // The stored value was changed to 7 by hand; a repeated write would put back 1, so a surviving
    // 7 proves there was none.
    Answer("OnAdShowedFullScreenContent", "unit");
    Frames(1);
    EXPECT_EQ(rt::PlayerPrefs::GetInt("hasSeenAd", 0), 7);
}

// A failure returns the state to NOT_LOADED without a retry, so the load count stays at 1. That
// state is also what lets the next LoadEndGameAd() through, where LOADING would block it.
TEST_F(AdsTest, AFailedLoadWaitsForTheNextRequest) {
    Ads::Init();
    Answer("OnInitializationComplete", "ok");
    Answer("OnAdFailedToLoad", "no fill");
    EXPECT_EQ(Ads::endGameAdState, Ads::AD_STATE::NOT_LOADED);
    EXPECT_EQ(Events("OnInterstitialAdError: no fill"), 1);
    EXPECT_EQ(plugin->Count("LoadInterstitialAd"), 1);
    Ads::LoadEndGameAd();  // the next game start
    EXPECT_EQ(plugin->Count("LoadInterstitialAd"), 2);
    EXPECT_EQ(Ads::endGameAdState, Ads::AD_STATE::LOADING);
}

TEST_F(AdsTest, AShowAskedFromAWorkerReachesThePlugInOnTheMainThread) {
    InitialiseAndLoad();
    AdvanceToSecond(200);
    // The worker is joined before the frame runs, so the request has to wait for the main thread
    // to deliver it.
    std::thread worker([] { Ads::ShowEndGameAd(); });
    worker.join();
    Frames(1);
    // Without a recorded call showThread would still be the default id, so the comparison below
    // would mean nothing.
    ASSERT_EQ(plugin->Count("ShowInterstitialAd"), 1);
    EXPECT_EQ(plugin->showThread, rt::Runtime::MainThreadId());
}

TEST_F(AdsTest, OnTheDesktopAdsEndNotLoadedAndNothingIsSeen) {
    // Drops the fake registered in SetUp(), so the answers now come without the test sending them,
    // within the frames run below.
    rt::JavaBridge::ClearRegistrations();  // the desktop's own plug-in
    Ads::Init();
    Frames(3);
    EXPECT_TRUE(Ads::initialized);
    EXPECT_EQ(Ads::endGameAdState, Ads::AD_STATE::NOT_LOADED);
    EXPECT_EQ(Events("OnInterstitialAdError: no ad network on this platform"), 1);
    AdvanceToSecond(400);
    Ads::ShowEndGameAd();
    Frames(3);
    // One error comes from the load after initialisation and one from the show request. Neither
    // counts as a seen ad, so the flag and the stored key stay untouched.
    EXPECT_EQ(Events("OnInterstitialAdError: no ad network on this platform"), 2);
    EXPECT_FALSE(Game::hasSeenAd);
    EXPECT_FALSE(rt::PlayerPrefs::HasKey("hasSeenAd"));
}

// The two gates come from the remote configuration once it is fetched.
class AdsConfigurationTest : public rt::test::NetFixture {
protected:
    // The server must run before its address is put into the environment, and the settings are
    // reloaded after that so they pick up the new values before RemoteConfig::Init().
    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_EQ(server_.Start(), "");
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", (server_.BaseUrl() + "/content/rc-prod.json").c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_KEY", kKeyHex, 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_IV", kIvHex, 1);
        rt::DeploymentSettings::Reload();
        Game::ResetForTests();
        Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
        Game::areAdsSupportedOnThisPlatform = true;
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
        Ads::ResetState();
        AdMob::ResetState();
        plugin = std::make_shared<fakes::AdMob>();
        rt::JavaBridge::Register<plugins::AdMobMain>(plugins::ADMOB_CLASS, plugin);
    }
    // The variables belong to the whole process, so they are removed and the settings reloaded
    // before RemoteConfig is initialised again; otherwise later tests would inherit this server's
    // address.
    void TearDown() override {
        for (const char* name : {"CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "CHESSAPP_REMOTE_CONFIG_AES_KEY",
                                 "CHESSAPP_REMOTE_CONFIG_AES_IV"})
            unsetenv(name);
        rt::DeploymentSettings::Reload();
        Ads::ResetState();
        AdMob::ResetState();
        Game::ResetForTests();
        RemoteConfig::Init();
        NetFixture::TearDown();
    }
    // The environment and OpensslEncrypt() both use this pair, so the fetched data decrypts only
    // while the two sides agree. The key is 64 hex digits, or 32 bytes, and the IV 32 digits, or
    // 16 bytes.
    static constexpr const char* kKeyHex = "5f2a7c0e9b3d18466a0c2e4f81937b5d0a1c3e5f7092b4d6e8f0a2c4e6f80911";
    static constexpr const char* kIvHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

    rt::test::TestServer server_;
    std::shared_ptr<fakes::AdMob> plugin;
};

TEST_F(AdsConfigurationTest, AFetchedConfigurationMovesBothGates) {
    // Both values lie well below the defaults, under which a show at 100 s, or 50 s after the last
    // ad, is refused. A show that passes earlier must therefore come from the fetched numbers.
    const std::string plain = R"({"adsMinSecondsBeforeShowingAd": 20, "adsMinInterstitialAdsInterval": 10})";
    const std::string envelope =
        nlohmann::json{{"data", testutil::OpensslEncrypt(plain, kKeyHex, kIvHex)}, {"version", 3}}.dump();
    server_.Reply({{"method", "GET"}, {"path", "/content/rc-prod.json"}, {"status", 200}, {"body", envelope}});
    auto fetch = RemoteConfig::FetchConfigs();
    ASSERT_TRUE(Await([&] { return fetch.IsCompleted(); }, 10000));
    ASSERT_TRUE(fetch.Result());
    EXPECT_EQ(RemoteConfig::Get_adsMinSecondsBeforeShowingAd(), 20);

    Ads::Init();
    rt::JavaBridge::SendMessage("AdMob", "OnInitializationComplete", "ok");
    Frames(1);
    // 25 s is past the configured 20 s.
    Advance(static_cast<int>((25 - rt::Runtime::Time()) * 1000));
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(plugin->Count("ShowInterstitialAd"), 1);
    rt::JavaBridge::SendMessage("AdMob", "OnAdShowedFullScreenContent", "unit");
    Frames(2);
    // 11 s after the first ad is just past the configured interval of 10 s.
    Advance(11000);
    Ads::ShowEndGameAd();
    Frames(1);
    EXPECT_EQ(plugin->Count("ShowInterstitialAd"), 2);
}

}  // namespace
