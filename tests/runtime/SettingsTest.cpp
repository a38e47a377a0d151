// Deployment settings, text resources and the JSON record reader.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "RuntimeFixture.h"
#include "runtime/Assets.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/Json.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public test::RuntimeFixture {
protected:
    RuntimeOptions Options() override {
        RuntimeOptions options;
        base_ = fs::temp_directory_path() / ("chessapp-settings-" + std::to_string(::getpid()));
        fs::create_directories(base_ / "assets");
        fs::create_directories(base_ / "config");
        options.assetsDir = (base_ / "assets").string();
        options.configDir = (base_ / "config").string();
        return options;
    }
    void TearDown() override {
        ::unsetenv("CHESSAPP_API_PASSWORD");
        ::unsetenv("CHESSAPP_RETRY_COUNT");
        test::RuntimeFixture::TearDown();
        fs::remove_all(base_);
    }
    void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path) << text;
        DeploymentSettings::Reload();
    }
    fs::path base_;
};

TEST_F(SettingsTest, OverrideFileAndEnvironmentWinOverTheAssetsFile) {
    Write(base_ / "assets/settings.json", R"({"apiPassword": "from-assets", "retryCount": 3, "endpointAPI": "https://a.example", "devMode": true})");
    Write(base_ / "config/settings.json", R"({"endpointAPI": "https://b.example"})");
    EXPECT_EQ(DeploymentSettings::GetString("apiPassword", "built-in"), "from-assets");
    EXPECT_EQ(DeploymentSettings::GetString("endpointAPI", "built-in"), "https://b.example");
    EXPECT_EQ(DeploymentSettings::GetInt("retryCount", 1), 3);
    EXPECT_TRUE(DeploymentSettings::GetBool("devMode", false));
    EXPECT_EQ(DeploymentSettings::GetString("absent", "built-in"), "built-in");
    ::setenv("CHESSAPP_API_PASSWORD", "from-env", 1);
    ::setenv("CHESSAPP_RETRY_COUNT", "7", 1);
    EXPECT_EQ(DeploymentSettings::GetString("apiPassword", "built-in"), "from-env");
    EXPECT_EQ(DeploymentSettings::GetInt("retryCount", 1), 7);
    EXPECT_EQ(DeploymentSettings::EnvironmentName("remoteConfigAesKey"), "CHESSAPP_REMOTE_CONFIG_AES_KEY");
}

TEST_F(SettingsTest, AMistypedValueGivesTheDefaultAndIsNeverLogged) {
    Write(base_ / "assets/settings.json", R"({"apiPassword": 12345, "retryCount": "s3cret-value"})");
    EXPECT_EQ(DeploymentSettings::GetString("apiPassword", "built-in"), "built-in");
    EXPECT_EQ(DeploymentSettings::GetInt("retryCount", 2), 2);
    Write(base_ / "config/settings.json", "{ broken");
    EXPECT_EQ(DeploymentSettings::GetInt("retryCount", 2), 2);
    EXPECT_TRUE(HasLog(LogLevel::WARNING, "retryCount"));
    EXPECT_TRUE(HasLog(LogLevel::ERROR, "not a JSON object"));
    for (auto& entry : Logged()) {
        EXPECT_EQ(entry.message.find("12345"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("s3cret"), std::string::npos) << entry.message;
    }
}

TEST_F(SettingsTest, TextResourcesComeFromTheAssetsDirectoryOnly) {
    Write(base_ / "assets/runtime-config.json", R"({"appVersionCode": 12})");
    auto text = Resources::LoadText("runtime-config");
    ASSERT_TRUE(text);
    EXPECT_EQ(json::Get(*json::Parse(*text), "appVersionCode", 0), 12);
    EXPECT_FALSE(Resources::LoadText("missing"));
    EXPECT_FALSE(Assets::Path("../config/settings.json"));
    EXPECT_FALSE(Assets::Path("/etc/passwd"));
}

TEST(AssetsTest, TheShippedRuntimeConfigHasAVersionCode) {
    Runtime::Reset();
    auto text = Resources::LoadText("runtime-config");
    ASSERT_TRUE(text) << Assets::Directory();
    int code = 0;
    EXPECT_TRUE(json::Read(json::Parse(*text).value(), "appVersionCode", code));
    EXPECT_GT(code, 0);
    Runtime::Shutdown();
}

struct Profile {
    std::string name = "unset";
    int rating = -1;
    double score = -1;
    bool online = false;
    std::optional<std::string> country;
    std::vector<int> history;
};

bool ReadRecord(const nlohmann::json& j, Profile& p) {
    json::Read(j, "name", p.name);
    json::Read(j, "rating", p.rating);
    json::Read(j, "score", p.score);
    json::Read(j, "online", p.online);
    json::Read(j, "country", p.country);
    json::Read(j, "history", p.history);
    return true;
}

// A raw NUL is never part of JSON text; the reader once stopped there and took what came before.
TEST(JsonTest, TextWithANulByteIsNotJson) {
    EXPECT_FALSE(json::Parse(std::string("{\"a\": 1}\0{\"b\"", 13)).has_value());
    EXPECT_FALSE(json::Parse(std::string("[1,\0 2]", 7)).has_value());
    EXPECT_TRUE(json::Parse("{\"a\": \"\\u0000\"}").has_value());
}

TEST(JsonTest, MissingNullAndMistypedFieldsLeaveTheTargetAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::string expectedName;
        int expectedRating;
        bool expectedSet;
    };
    const Case cases[] = {
        {"all present", R"({"name": "Ann", "rating": 1500})", "Ann", 1500, true},
        {"missing", R"({})", "unset", -1, false},
        {"null", R"({"name": null, "rating": null})", "unset", -1, false},
        {"wrong types", R"({"name": 5, "rating": "1500"})", "unset", -1, false},
        {"whole float as int", R"({"rating": 1500.0})", "unset", 1500, true},
        {"fraction is not an int", R"({"rating": 15.5})", "unset", -1, false},
        {"out of range", R"({"rating": 99999999999})", "unset", -1, false},
        {"float just past the range", R"({"rating": 2147483648.0})", "unset", -1, false},
        {"float at the top of the range", R"({"rating": 2147483647.0})", "unset", 2147483647, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto j = json::Parse(c.text).value();
        std::string name = "unset";
        int rating = -1;
        json::Read(j, "name", name);
        EXPECT_EQ(json::Read(j, "rating", rating), c.expectedSet);
        EXPECT_EQ(name, c.expectedName);
        EXPECT_EQ(rating, c.expectedRating);
    }
    auto profile = json::ParseRecord<Profile>(R"({"name": "Bo", "score": 2, "online": null, "country": "SE", "history": [1, null, "x", 3]})");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "Bo");
    EXPECT_EQ(profile->rating, -1);
    EXPECT_DOUBLE_EQ(profile->score, 2.0);
    EXPECT_FALSE(profile->online);
    EXPECT_EQ(profile->country, "SE");
    EXPECT_EQ(profile->history, (std::vector<int>{1, 3}));
    std::int64_t big = -1;
    EXPECT_FALSE(json::Read(json::Parse(R"({"t": 9223372036854775808.0})").value(), "t", big)) << "2^63 does not fit";
    EXPECT_EQ(big, -1);
    float narrow = -1;
    EXPECT_FALSE(json::Read(json::Parse(R"({"f": 1e300})").value(), "f", narrow)) << "beyond a float's range";
    EXPECT_EQ(narrow, -1);
    EXPECT_FALSE(json::ParseRecord<Profile>("not json"));
    EXPECT_FALSE(json::ParseRecord<Profile>("[]"));
}

}  // namespace
}  // namespace rt
