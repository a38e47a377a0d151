// The remote configuration against the local server: documents encrypted by the openssl tool
// with the configured key, typed lookups, per-platform overrides, lists and every failure.
#include "core/RemoteConfig.h"

#include "OpenSslCli.h"
#include "core/Game.h"
#include "runtime/DeploymentSettings.h"
#include "support/NetFixture.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <strings.h>

namespace {

using Json = nlohmann::json;

// AES-256 takes a 32-byte key and CBC a 16-byte IV, hence 64 and 32 hex digits. Envelope hands
// this pair to the openssl tool and SetUp hands it to the configuration, so both ends of the test
// must keep using the same constants.
const std::string kKeyHex = "5f2a7c0e9b3d18466a0c2e4f81937b5d0a1c3e5f7092b4d6e8f0a2c4e6f80911";
const std::string kIvHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
// As long as the configured key, so openssl accepts it and the mismatch shows only when the
// configuration decrypts. Key, IV and plain text are all fixed, so the ciphertext, and with it the
// result, is the same in each run.
const std::string kOtherKeyHex = "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff";

// Read before anything started the configuration (each test runs in a process of its own):
// every value is already its built-in default, the endpoints included.
class RemoteConfigBeforeInitTest : public rt::test::RuntimeFixture {};

// The reads must come before Init, or the test would only compare initialised values with
// themselves.
TEST_F(RemoteConfigBeforeInitTest, EndpointsHoldTheirDefaultsFromTheFirstRead) {
    const std::string endpoints[] = {RemoteConfig::Get_endpointAPI(), RemoteConfig::Get_endpointAPIv6(),
                                     RemoteConfig::Get_websiteURL(), RemoteConfig::Get_userImagesURLPath()};
    RemoteConfig::Init();
    const std::string afterInit[] = {RemoteConfig::Get_endpointAPI(), RemoteConfig::Get_endpointAPIv6(),
                                     RemoteConfig::Get_websiteURL(), RemoteConfig::Get_userImagesURLPath()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(endpoints[i].rfind("https://", 0), 0u) << i;
        EXPECT_EQ(endpoints[i], afterInit[i]);
    }
}

// Tests put a document on a local server with Serve, load it with Fetch and then read the static
// RemoteConfig getters. The server is shared by the suite, while settings, platform and
// configuration are set up again for each test.
class RemoteConfigTest : public rt::test::NetFixture {
protected:
    // Runs once for the suite. A start error is kept rather than asserted here, so that SetUp can
    // report it for each test; an empty string means the server started.
    static void SetUpTestSuite() {
        server_ = new rt::test::TestServer();
        startError_ = server_->Start();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // The order matters: the server must be up before its address goes into the environment, the
    // settings are reloaded after the variables change, and Init runs last, when settings,
    // platform and document choice are all in place.
    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_EQ(startError_, "");
        server_->Reset();
        // The final 1 makes setenv replace a value the caller's shell may already have set. setenv
        // copies its arguments, so the temporary string may go away after the call.
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", (server_->BaseUrl() + "/content/rc-prod.json").c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV", (server_->BaseUrl() + "/content/rc-dev.json").c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_KEY", kKeyHex.c_str(), 1);
        setenv("CHESSAPP_REMOTE_CONFIG_AES_IV", kIvHex.c_str(), 1);
        rt::DeploymentSettings::Reload();
        // Members ending in _ANDROID_MOBILE apply unless a test picks another platform.
        Game::SetPlatform(Game::Platform::ANDROID_MOBILE);
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
    }
    // RemoteConfig, Game and the settings are static state that would outlive the test in a shared
    // process. Reload must follow unsetenv to drop the test addresses and key, and Init then puts
    // the built-in values back.
    void TearDown() override {
        for (const char* name : {"CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD", "CHESSAPP_REMOTE_CONFIG_JSON_URL_DEV",
                                 "CHESSAPP_REMOTE_CONFIG_AES_KEY", "CHESSAPP_REMOTE_CONFIG_AES_IV"})
            unsetenv(name);
        rt::DeploymentSettings::Reload();
        Game::SetDeveloperMode(false);
        Game::SetPlatform(Game::Platform::OTHER);
        RemoteConfig::SetUsesProdJSON(true);
        RemoteConfig::Init();
        NetFixture::TearDown();
    }

    // Builds the outer JSON a client downloads, with the encrypted document as Base64 under
    // "data". The plain text need not be JSON, which the failure cases use; only the key can be
    // varied, the IV is always kIvHex.
    static std::string Envelope(const std::string& plain, const std::string& keyHex = kKeyHex) {
        return Json{{"data", testutil::OpensslEncrypt(plain, keyHex, kIvHex)}, {"version", 3}}.dump();
    }
    // The server is reset first, so the next fetch gets this reply and not one from an earlier
    // Serve, and Requests() starts again from nothing.
    void Serve(const std::string& body, const std::string& path = "/content/rc-prod.json", int status = 200) {
        server_->Reset();
        server_->Reply({{"method", "GET"}, {"path", path}, {"status", status}, {"body", body}});
    }
    // Runs one fetch to its end and returns its result. A timeout is recorded as a failure but
    // does not stop the test, so completion is checked again before Result() is read; an
    // unfinished task counts as false.
    bool Fetch() {
        auto task = RemoteConfig::FetchConfigs();
        EXPECT_TRUE(Await([&] { return task.IsCompleted(); }, 10000));
        return task.IsCompleted() && task.Result();
    }
    // Looks through messages of every level for a part of the text, which suits checks that
    // something was never logged.
    bool LogsContain(const std::string& text) {
        for (const auto& e : Logged())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }

    static rt::test::TestServer* server_;
    static std::string startError_;
};

rt::test::TestServer* RemoteConfigTest::server_ = nullptr;
std::string RemoteConfigTest::startError_;

// Holds because SetUp ends with Init and nothing has been fetched: there is no document, and each
// getter gives its built-in value.
TEST_F(RemoteConfigTest, BuiltInDefaultsBeforeAnyFetch) {
    EXPECT_FALSE(RemoteConfig::GetConfigJSON().has_value());
    EXPECT_TRUE(RemoteConfig::Get_enableRandomGames());
    EXPECT_FALSE(RemoteConfig::Get_enableInAppReviews());
    EXPECT_EQ(RemoteConfig::Get_gameStateUpdateIntervalAwaitingJoin(), 4);
    EXPECT_EQ(RemoteConfig::Get_gameStateUpdateIntervalInGame(), 8);
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 10);
    EXPECT_EQ(RemoteConfig::Get_adsMinSecondsBeforeShowingAd(), 180);
    EXPECT_EQ(RemoteConfig::Get_randomGamesEnabledTimerOptions(), (std::vector<int>{10, 15}));
    // Only the shape of the addresses is checked, so a host can change without touching the test.
    // The counts 5 and 8 are the lengths of "/api/" and "/api/v6/"; on a shorter value the
    // unsigned subtraction would wrap and substr would throw.
    EXPECT_EQ(RemoteConfig::Get_endpointAPI().rfind("https://", 0), 0u);
    EXPECT_EQ(RemoteConfig::Get_endpointAPI().substr(RemoteConfig::Get_endpointAPI().size() - 5), "/api/");
    EXPECT_EQ(RemoteConfig::Get_endpointAPIv6().substr(RemoteConfig::Get_endpointAPIv6().size() - 8), "/api/v6/");
    // The two differ on purpose in this check: the website address has no final slash, the image
    // path has one, so code joining paths must treat them differently.
    EXPECT_NE(RemoteConfig::Get_websiteURL().back(), '/');
    EXPECT_EQ(RemoteConfig::Get_userImagesURLPath().back(), '/');
}

TEST_F(RemoteConfigTest, FetchesDecryptsAndAppliesTheDocument) {
    // The log lines checked at the end depend on developer mode, which TearDown switches off
    // again.
    Game::SetDeveloperMode(true);
    const std::string secretValue = "https://api.secret-host.example/api/";
    // Apart from the unknown key, the values differ from the built-in ones where those are known:
    // random games default to true, reviews to false, the in-game interval to 8 and the timer list
    // to 10 and 15. A getter that ignored the document would therefore fail.
    Serve(Envelope(Json{{"enableRandomGames", false},
                        {"enableInAppReviews", true},
                        {"endpointAPI", secretValue},
                        {"gameStateUpdateIntervalInGame", 12},
                        {"adsMinInterstitialAdsInterval", 45.7},
                        {"randomGamesEnabledTimerOptions", "3, 5"},
                        {"unknownKey", {{"nested", true}}}}
                       .dump()));
    // Counts notifications. The subscriber refers to this local, so it is declared before the
    // subscription and destroyed after it.
    int told = 0;
    auto subscription = RemoteConfig::onConfigsFetched().Subscribe([&] {
        ++told;
        EXPECT_FALSE(RemoteConfig::Get_enableRandomGames()) << "values are re-read before subscribers run";
    });

    ASSERT_TRUE(Fetch());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(RemoteConfig::Get_enableRandomGames());
    EXPECT_TRUE(RemoteConfig::Get_enableInAppReviews());
    EXPECT_TRUE(RemoteConfig::Get_enableHostingNewGames()) << "a key the document lacks keeps its default";
    EXPECT_EQ(RemoteConfig::Get_endpointAPI(), secretValue);
    EXPECT_EQ(RemoteConfig::Get_gameStateUpdateIntervalInGame(), 12);
    // 45.7 is cut to 45; rounding would give 46.
    EXPECT_EQ(RemoteConfig::Get_adsMinInterstitialAdsInterval(), 45);
    EXPECT_EQ(RemoteConfig::Get_randomGamesEnabledTimerOptions(), (std::vector<int>{3, 5}));
    // An ASSERT, because the next line dereferences the optional. Keys that no getter reads stay
    // in the stored document.
    ASSERT_TRUE(RemoteConfig::GetConfigJSON().has_value());
    EXPECT_TRUE(RemoteConfig::GetConfigJSON()->contains("unknownKey"));

    auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["url"], "/content/rc-prod.json");
    EXPECT_EQ(requests[0]["body"], "");
    // HTTP header names ignore case, so the comparison does too; a plain comparison would let
    // "authorization" through. Each header is a list whose first element is the name.
    for (const auto& header : requests[0]["headers"]) {
        const std::string name = header[0];
        EXPECT_NE(strcasecmp(name.c_str(), "Authorization"), 0) << "the document is fetched without account headers";
    }

    // Developer mode tells the shape of the document, never its text, the key or the address.
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "remote config fetched from the production document: "));
    // nlohmann::json keeps object keys sorted, so the ads key comes first although the document
    // above was written with enableRandomGames first. The expected text covers just two of the
    // seven names.
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "keys: adsMinInterstitialAdsInterval, enableInAppReviews"));
    EXPECT_FALSE(LogsContain(secretValue));
    EXPECT_FALSE(LogsContain(kKeyHex));
    EXPECT_FALSE(LogsContain(kIvHex));
    EXPECT_FALSE(LogsContain("rc-prod.json"));
}

// A lookup tries the key with "_" and the platform name added, then the plain key, then the
// caller's default.
TEST_F(RemoteConfigTest, PerPlatformMembersOverrideThePlainKey) {
    Serve(Envelope(Json{{"enableRandomGames", true},
                        {"enableRandomGames_ANDROID_TV", false},
                        {"pingIntervalSeconds", 20},
                        {"pingIntervalSeconds_ANDROID_TV", "30"},
                        {"websiteURL_ANDROID_MOBILE", "https://mobile.example"}}
                       .dump()));
    ASSERT_TRUE(Fetch());
    struct Case {
        Game::Platform platform;
        bool randomGames;
        int ping;
        std::optional<std::string> website;
    };
    // On ANDROID_TV the boolean member wins over the plain true, while ping stays 20 because "30"
    // is text. The website exists only for ANDROID_MOBILE, so the other two rows get the default,
    // none.
    const Case cases[] = {
        {Game::Platform::ANDROID_TV, false, 20, std::nullopt},
        {Game::Platform::ANDROID_MOBILE, true, 20, std::string("https://mobile.example")},
        {Game::Platform::IOS, true, 20, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.platform));
        Game::SetPlatform(c.platform);
        // GetConfig lookups use the platform set at the time of the call, so no new fetch is
        // needed between rows.
        EXPECT_EQ(RemoteConfig::GetConfigBool("enableRandomGames", true), c.randomGames);
        // A per-platform member of the wrong type falls back to the plain key, not the default.
        EXPECT_EQ(RemoteConfig::GetConfigInt("pingIntervalSeconds", 10), c.ping);
        EXPECT_EQ(RemoteConfig::GetConfigString("websiteURL", std::nullopt), c.website);
    }
    // The Get_ values were filled during the fetch, when the platform was ANDROID_MOBILE and the
    // answer was true. UpdateValues re-reads them from the stored document for the new platform.
    Game::SetPlatform(Game::Platform::ANDROID_TV);
    RemoteConfig::UpdateValues();
    EXPECT_FALSE(RemoteConfig::Get_enableRandomGames());
}

// Two rules meet here: a value of the wrong type or beyond an int gives the built-in default,
// while a readable interval below its minimum is raised to that minimum.
TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeOrOutOfRangeAreMissing) {
    Serve(Envelope(Json{{"gameStateUpdateIntervalInGame", "12"},
                        {"gameStateUpdateIntervalAwaitingJoin", 0},
                        {"pingIntervalSeconds", -5},
                        {"enableRandomGames", "false"},
                        {"enableHostingNewGames", 0},
                        {"cntTimesNetworkProblemReportedBeforeShowingWarning", 1e12},
                        {"automationTestingTimeScale", -3000000000LL},
                        {"adsMinSecondsBeforeShowingAd", 12.9},
                        {"lastUsedBoardDesignIndexDefaultValue", -0.5},
                        {"endpointAPI", 42},
                        {"randomGamesEnabledTimerOptions", Json::array({5, 10})}}
                       .dump()));
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(RemoteConfig::Get_gameStateUpdateIntervalInGame(), 8) << "a number sent as text is ignored";
    EXPECT_EQ(RemoteConfig::Get_adsMinSecondsBeforeShowingAd(), 12) << "the fraction is dropped";
    // The fraction is cut toward zero, so -0.5 becomes 0; rounding down would give -1.
    EXPECT_EQ(RemoteConfig::Get_lastUsedBoardDesignIndexDefaultValue(), 0);
    // 0 and -5 are valid integers, so these two are raised to 1 instead of falling back to their
    // defaults, 4 and 10.
    EXPECT_EQ(RemoteConfig::Get_gameStateUpdateIntervalAwaitingJoin(), 1) << "polling is at least a second apart";
    EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 1);
    // Only a JSON boolean counts: neither the text "false" nor the number 0 switches a feature
    // off.
    EXPECT_TRUE(RemoteConfig::Get_enableRandomGames());
    EXPECT_TRUE(RemoteConfig::Get_enableHostingNewGames());
    // An int ends at 2147483647 and -2147483648. 1e12 and -3000000000 lie outside, so both
    // settings keep their defaults rather than a wrapped or clamped number.
    EXPECT_EQ(RemoteConfig::Get_cntTimesNetworkProblemReportedBeforeShowingWarning(), 10);
    EXPECT_EQ(RemoteConfig::Get_automationTestingTimeScale(), 20);
    EXPECT_EQ(RemoteConfig::Get_endpointAPI().rfind("https://", 0), 0u);
    // Lists are sent as text such as "5, 10"; a real JSON array counts as the wrong type.
    EXPECT_EQ(RemoteConfig::Get_randomGamesEnabledTimerOptions(), (std::vector<int>{10, 15}));
}

// One bad item rejects the whole list: "5,ten,15" gives the default 10 and 15, not 5 and 15. Blank
// text gives the default too, but without an error in the log.
TEST_F(RemoteConfigTest, ParsesListsOfIntegers) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> expected;
        bool logsError;
    };
    const std::vector<Case> cases = {
        {"spaces around and between", "  5 ,10 , 15 ", {5, 10, 15}, false},
        {"tabs and line breaks", "1,\t2,\n3", {1, 2, 3}, false},
        {"single number", "7", {7}, false},
        {"signs", "+3,-4", {3, -4}, false},
        {"empty text", "", {10, 15}, false},
        {"only spaces", "    ", {10, 15}, false},
        {"two commas in a row", "5,,10", {10, 15}, true},
        {"a word among the numbers", "5,ten,15", {10, 15}, true},
        {"trailing comma", "5,10,", {10, 15}, true},
        {"beyond an int", "5,99999999999", {10, 15}, true},
        {"a fraction", "5,7.5", {10, 15}, true},
    };
    Json doc = Json::object();
    // Row i is stored under "list" plus i. The last checks name list0 and list4 directly, so
    // moving the first or fifth row breaks them.
    for (size_t i = 0; i < cases.size(); ++i) doc["list" + std::to_string(i)] = cases[i].text;
    Serve(Envelope(doc.dump()));
    ASSERT_TRUE(Fetch());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Without this, an error logged for an earlier row would count for the next one.
        ClearLogs();
        EXPECT_EQ(RemoteConfig::GetConfigArrayOfInt("list" + std::to_string(i), {10, 15}), cases[i].expected);
        EXPECT_EQ(HasLog(rt::LogLevel::ERROR, "Exception: "), cases[i].logsError);
    }
    EXPECT_EQ(RemoteConfig::GetConfigArrayOfInt("absent", {10, 15}), (std::vector<int>{10, 15}));
    // Text items are trimmed as well: "  5 ,10 , 15 " gives three strings without spaces. Blank
    // text again means the default.
    EXPECT_EQ(RemoteConfig::GetConfigArrayOfString("list0", {"d"}), (std::vector<std::string>{"5", "10", "15"}));
    EXPECT_EQ(RemoteConfig::GetConfigArrayOfString("list4", {"d"}), (std::vector<std::string>{"d"}));
}

// Failures come in two kinds. A bad response keeps the stored document; a payload that cannot be
// decrypted or is no usable object drops it. Either way the Get_ values stay, because only a
// successful fetch updates them here.
TEST_F(RemoteConfigTest, AFailedFetchLeavesTheEarlierValues) {
    // Both values differ from the defaults, true and 10, so a fall back to defaults could not pass
    // for keeping the earlier values.
    Serve(Envelope(R"({"enableRandomGames": false, "pingIntervalSeconds": 33})"));
    ASSERT_TRUE(Fetch());

    struct Case {
        const char* name;
        std::string body;
        int status;
        bool clearsConfig;
        const char* error;
    };
    // The first seven rows fail on the status or the outer JSON and keep the document. The other
    // six reach the "data" text and clear it. Building the table already runs the openssl tool for
    // the rows that use Envelope.
    const std::vector<Case> cases = {
        {"server error", "", 500, false, "FetchConfigs invalid response"},
        {"short body", "{ }", 200, false, "FetchConfigs invalid response"},
        {"not JSON", "hello world", 200, false, "FetchConfigs invalid response"},
        {"empty object", "{     }", 200, false, "FetchConfigs invalid response"},
        {"not an object", "[1, 2, 3]", 200, false, "FetchConfigs invalid response"},
        {"no data", R"({"other": "x"})", 200, false, "FetchConfigs invalid response"},
        {"data not text", R"({"data": 12345})", 200, false, "FetchConfigs invalid response"},
        {"bad Base64", R"({"data": "@@not base64@@"})", 200, true, "Cannot decrypt text: "},
        {"wrong key", Envelope(R"({"enableRandomGames": true})", kOtherKeyHex), 200, true, "Cannot decrypt text: "},
        {"decrypts to an array", Envelope("[1, 2]"), 200, true, "FetchConfigs failed decrypting: "},
        {"decrypts to an empty object", Envelope("{}"), 200, true, "FetchConfigs failed decrypting: "},
        {"decrypts to text that is not JSON", Envelope("enableRandomGames=true"), 200, true,
         "FetchConfigs failed decrypting: "},
        {"decrypts to nothing", Envelope(""), 200, true, "FetchConfigs failed decrypting: "},
    };
    int told = 0;
    auto subscription = RemoteConfig::onConfigsFetched().Subscribe([&] { ++told; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a good document, so a clearing row shows that it cleared.
        Serve(Envelope(R"({"enableRandomGames": false, "pingIntervalSeconds": 33})"));
        ASSERT_TRUE(Fetch());
        // The good fetch just above also notifies, so the count and the logs are cleared before
        // the failing one.
        told = 0;
        ClearLogs();
        Serve(c.body, "/content/rc-prod.json", c.status);
        EXPECT_FALSE(Fetch());
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, c.error));
        // The stored document and the getters part ways here: after a clearing row GetConfigJSON
        // is empty while the getters still give false and 33.
        EXPECT_EQ(RemoteConfig::GetConfigJSON().has_value(), !c.clearsConfig);
        EXPECT_FALSE(RemoteConfig::Get_enableRandomGames());
        EXPECT_EQ(RemoteConfig::Get_pingIntervalSeconds(), 33);
    }
}

// Only the key and IV variables are removed, so the document still comes from the local server.
TEST_F(RemoteConfigTest, WithoutAConfiguredKeyTheShippedOneDecrypts) {
    unsetenv("CHESSAPP_REMOTE_CONFIG_AES_KEY");
    unsetenv("CHESSAPP_REMOTE_CONFIG_AES_IV");
    // Init is not called again, so the fetch has to pick up the key from the reloaded settings and
    // not from the time of Init.
    rt::DeploymentSettings::Reload();
    std::ifstream in(std::string(CHESSAPP_SOURCE_DIR) + "/assets/settings.json");
    const auto shipped = Json::parse(in);
    // The pair is read from the shipped settings file instead of being repeated here, so the test
    // keeps working when that pair is replaced. The outer JSON has no "version" this time; "data"
    // alone is enough.
    const std::string data = testutil::OpensslEncrypt(R"({"enableInAppReviews": true})",
                                                      shipped["remoteConfigAesKey"], shipped["remoteConfigAesIv"]);
    Serve(Json{{"data", data}}.dump());
    ASSERT_TRUE(Fetch());
    // The default is false, so true can only come from the decrypted document.
    EXPECT_TRUE(RemoteConfig::Get_enableInAppReviews());
}

// Choosing the other document affects the next fetch at once, but the built-in endpoints only when
// values are updated.
TEST_F(RemoteConfigTest, TheDevelopmentDocumentAndEndpoints) {
    const std::string prodEndpoint = RemoteConfig::Get_endpointAPI();
    RemoteConfig::SetUsesProdJSON(false);
    EXPECT_EQ(RemoteConfig::Get_endpointAPI(), prodEndpoint) << "built-in endpoints switch at the next update";
    Serve(Envelope(R"({"showForumButton": false})"), "/content/rc-dev.json");
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(RemoteConfig::Get_showForumButton());
    // The served document has no endpointAPI, so the changed address is the built-in default that
    // belongs to the development document.
    EXPECT_NE(RemoteConfig::Get_endpointAPI(), prodEndpoint);
    EXPECT_EQ(server_->Requests()[0]["url"], "/content/rc-dev.json");
}

}  // namespace
