// Built-in settings: the option tables, and the deployment values with their built-in defaults.
#include "core/Settings.h"

#include "RuntimeFixture.h"
#include "runtime/DeploymentSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>

namespace {

// Checks the fixed option tables and constants, then the deployment values that Settings returns
// through getters. For those, the fixture points the runtime at an empty directory, so the
// built-in defaults show and can be compared with the settings file in the source tree.
// DeploymentSettings::Reload follows every change of directory or environment, because the getters
// are expected to reflect the state at the last reload.
TEST(SettingsTest, ClockOptionTables) {
    const auto& initial = Settings::INITIAL_TIMER_OPTIONS;
    const auto& increment = Settings::INCREMENT_TIMER_OPTIONS;
    EXPECT_EQ(initial.front(), 0) << "the first choice is a game without clock";
    EXPECT_EQ(increment.front(), 0);
    EXPECT_TRUE(std::is_sorted(initial.begin(), initial.end()));
    EXPECT_TRUE(std::is_sorted(increment.begin(), increment.end()));
    for (int missing : {2, 20}) EXPECT_EQ(std::count(initial.begin(), initial.end(), missing), 0) << missing;
    // Gives the entry that follows v, which shows that nothing lies between 10 and 15 or between
    // 60 and 120. The value must be in the table and must not be its last entry.
    auto after = [&](int v) { return *(std::find(increment.begin(), increment.end(), v) + 1); };
    EXPECT_EQ(after(10), 15);
    EXPECT_EQ(after(60), 120);
    EXPECT_EQ(Settings::COLOR_BUTTON_TEXT_NOT_SELECTED, Settings::COLOR_OVERLAY_TEXT_NORMAL);
    EXPECT_EQ(Settings::GAME_CODE_LENGTH, 6);
    EXPECT_EQ(Settings::MAX_PUZZLE_LEVEL, 4);
}

// The deployment values, by the key that sets them.
const std::vector<std::pair<std::string, std::function<std::string()>>>& DeploymentValues() {
    // Holds the getters and not their results, so the table can be built once and still give
    // current values after a reload.
    static const std::vector<std::pair<std::string, std::function<std::string()>>> values = {
        {"chromecastReceiverAppId", Settings::CHROMECAST_RECEIVER_APPID},
        {"remoteConfigJsonUrlDev", Settings::REMOTE_CONFIG_JSON_URL_DEV},
        {"remoteConfigJsonUrlProd", Settings::REMOTE_CONFIG_JSON_URL_PROD},
        {"googleAnalyticsId", Settings::GOOGLE_ANALYTICS_ID},
        {"rateUsLinkApple", Settings::RATE_US_LINK_APPLE},
        {"rateUsLinkGoogle", Settings::RATE_US_LINK_GOOGLE},
        {"rateUsLinkHuawei", Settings::RATE_US_LINK_HUAWEI},
        {"forumUrl", Settings::FORUM_URL},
        {"admobEndgameAdunitIdAndroidProd", Settings::ADMOB_ENDGAME_ADUNIT_ID_ANDROID_PROD},
        {"signinWithGoogleClientId", Settings::SIGNIN_WITH_GOOGLE_CLIENT_ID},
    };
    return values;
}

// No shipped settings file: every getter falls back to its built-in default.
class SettingsDefaultsTest : public rt::test::RuntimeFixture {
protected:
    rt::RuntimeOptions Options() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chessapp-noassets-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in this buffer, so pattern names the real
        // directory only after the call has succeeded.
        if (::mkdtemp(pattern.data())) empty_ = pattern;
        rt::RuntimeOptions options;
        options.assetsDir = empty_;
        options.configDir = empty_;
        return options;
    }
    void SetUp() override {
        RuntimeFixture::SetUp();
        rt::DeploymentSettings::Reload();
    }
    void TearDown() override {
        // Has to come before the reload, which would otherwise read the override again and pass it
        // on to later tests.
        unsetenv("CHESSAPP_FORUM_URL");
        rt::DeploymentSettings::Reload();
        RuntimeFixture::TearDown();
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not end the tear-down with an exception.
        std::filesystem::remove_all(empty_, ec);
    }
    std::string empty_;
};

TEST_F(SettingsDefaultsTest, BuiltInDefaultsMatchTheShippedSettingsFile) {
    std::ifstream in(std::string(CHESSAPP_SOURCE_DIR) + "/assets/settings.json");
    const auto shipped = nlohmann::json::parse(in);
    for (const auto& [key, get] : DeploymentValues()) {
        SCOPED_TRACE(key);
        // Must stop the test on a missing key: shipped is const, and operator[] on a const json
        // object is undefined for a key it lacks.
        ASSERT_TRUE(shipped.contains(key));
        EXPECT_EQ(get(), shipped[key].get<std::string>());
    }
    const auto ids = Settings::ADMOB_TEST_DEVICE_IDS();
    ASSERT_EQ(ids.size(), 4u);
    std::string joined;
    // The getter returns a list while the file keeps one string, so the ids are joined with
    // commas, none before the first, to compare the two.
    for (const auto& id : ids) {
        EXPECT_EQ(id.size(), 32u);
        joined += (joined.empty() ? "" : ",") + id;
    }
    EXPECT_EQ(joined, shipped["admobTestDeviceIds"].get<std::string>());
    EXPECT_EQ(Settings::CHROMECAST_RECEIVER_APPID().size(), 8u);
    EXPECT_NE(Settings::REMOTE_CONFIG_JSON_URL_PROD().find("/rc-prod.json"), std::string::npos);
    EXPECT_NE(Settings::REMOTE_CONFIG_JSON_URL_DEV().find("/rc-dev.json"), std::string::npos);
}

TEST_F(SettingsDefaultsTest, TheEnvironmentOverridesAValue) {
    // The last argument makes setenv replace a value that the calling environment may already
    // have.
    setenv("CHESSAPP_FORUM_URL", "https://forum.operator.example", 1);
    rt::DeploymentSettings::Reload();
    EXPECT_EQ(Settings::FORUM_URL(), "https://forum.operator.example");
}

}  // namespace
