// Text, time and identifier helpers.
#include "core/ChessUtils_Text.h"

#include "RuntimeFixture.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/input/Handheld.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace {

using ChessUtils::DateTime;
using std::chrono::milliseconds;

class ChessUtilsTextTest : public ::testing::Test {
protected:
    void TearDown() override { ChessUtils::SetWallClock(nullptr); }
    void SetNow(int64_t unixMs) {
        ChessUtils::SetWallClock([unixMs] { return DateTime{milliseconds(unixMs)}; });
    }
};

TEST_F(ChessUtilsTextTest, UnixTimestampRoundsHalvesToEven) {
    struct Case {
        int64_t ms;
        double expected;
    };
    const Case cases[] = {{1700000000000, 1700000000}, {1700000000499, 1700000000}, {1700000000500, 1700000000},
                          {1700000001500, 1700000002}, {1700000000501, 1700000001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        SetNow(c.ms);
        EXPECT_EQ(ChessUtils::GetUnixTimestamp(), c.expected);
    }
}

TEST_F(ChessUtilsTextTest, UnixTimestampToDateTimeKeepsMilliseconds) {
    EXPECT_EQ(ChessUtils::UnixTimestampToDateTime(1700000000.1234).time_since_epoch(), milliseconds(1700000000123));
    EXPECT_EQ(ChessUtils::UnixTimestampToDateTime(0).time_since_epoch(), milliseconds(0));
    EXPECT_EQ(ChessUtils::UnixTimestampToDateTime(-1.5).time_since_epoch(), milliseconds(-1500));
    // Values no date can hold fall back to the epoch instead of overflowing.
    for (double bad : {1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(ChessUtils::UnixTimestampToDateTime(bad).time_since_epoch(), milliseconds(0)) << bad;
}

TEST_F(ChessUtilsTextTest, GeneratesVersionFourUuids) {
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string uuid = ChessUtils::GenerateUUID();
        EXPECT_TRUE(std::regex_match(uuid, shape)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(ChessUtilsTextTest, JsonKeysInDocumentOrder) {
    auto ordered = nlohmann::ordered_json::parse(R"({"z": 1, "a": {"q": 2}, "m": null})");
    EXPECT_EQ(ChessUtils::GetJSONNodeKeys(ordered), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(ChessUtils::GetJSONNodeKeys(nlohmann::json::parse("[1,2]")).empty());
    EXPECT_TRUE(ChessUtils::GetJSONNodeKeys(nlohmann::json::parse("{}")).empty());
}

TEST_F(ChessUtilsTextTest, TelevisionPlatformsAndTolerance) {
    using P = Game::Platform;
    for (P p : {P::ANDROID_TV, P::AMAZON_TV, P::TVOS}) EXPECT_TRUE(ChessUtils::IsTV(p)) << ToString(p);
    for (P p : {P::ANDROID_MOBILE, P::AMAZON_MOBILE, P::IOS, P::OTHER, P::HUAWEI_MOBILE, P::OCULUS_WINDOWS,
                P::WEBSITE, P::OCULUS_ANDROID})
        EXPECT_FALSE(ChessUtils::IsTV(p)) << ToString(p);
    EXPECT_FALSE(ChessUtils::IsEqual(1, 1.5f, 0.5f));
    EXPECT_TRUE(ChessUtils::IsEqual(1, 1.4f, 0.5f));
    EXPECT_TRUE(ChessUtils::IsEqual(1.4f, 1, 0.5f));
}

class ChessUtilsSceneTest : public rt::test::RuntimeFixture {
protected:
    void TearDown() override {
        rt::AudioMixer::SetMasterVolume(1.0f);
        Game::SetDeveloperMode(false);
        RuntimeFixture::TearDown();
    }
};

TEST_F(ChessUtilsSceneTest, PlaceEdgesInsideTheAnchorBox) {
    auto* rect = rt::SceneObject::Create("Panel")->AddComponent<rt::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    ChessUtils::SetRectTransformAnchors(rect, 10, 20, 30, 40);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 40);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 30);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -20);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -10);
    ChessUtils::SetRectTransformHorizontalAnchors(rect, 5, 6);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 5);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -6);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 30) << "vertical offsets stay";
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -10);
}

TEST_F(ChessUtilsSceneTest, NotificationVibratesUnlessMuted) {
    Game::SetDeveloperMode(true);
    const int before = rt::Handheld::VibrationCount();
    ChessUtils::PlayNotification();
    EXPECT_EQ(rt::Handheld::VibrationCount(), before + 1);
    rt::AudioMixer::SetMasterVolume(0.0f);
    ChessUtils::PlayNotification();
    EXPECT_EQ(rt::Handheld::VibrationCount(), before + 1);
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "PlayNotification(): phone muted, skipping"));
}

TEST_F(ChessUtilsSceneTest, FindsTaggedDescendantsInPreOrder) {
    auto* root = rt::SceneObject::Create("Root");
    auto* a = rt::SceneObject::Create("A", root);
    auto* a1 = rt::SceneObject::Create("A1", a);
    auto* a1x = rt::SceneObject::Create("A1x", a1);
    auto* b = rt::SceneObject::Create("B", root);
    auto* b1 = rt::SceneObject::Create("B1", b);
    root->SetTag("selected");
    for (auto* o : {a, a1x, b1}) o->SetTag("selected");
    a1->SetTag("other");
    b->SetActive(false);

    EXPECT_EQ(ChessUtils::FindChildObjectsWithTag(root, "selected"), (std::vector<rt::SceneObject*>{a, a1x, b1}));
    EXPECT_EQ(ChessUtils::FindChildObjectsWithTag(a, "other"), (std::vector<rt::SceneObject*>{a1}));
    EXPECT_TRUE(ChessUtils::FindChildObjectsWithTag(a1x, "selected").empty());
    EXPECT_TRUE(ChessUtils::FindChildObjectsWithTag(nullptr, "selected").empty());

    std::vector<rt::SceneObject*> actors{root};
    ChessUtils::GetChildObject(b, "selected", actors);
    EXPECT_EQ(actors, (std::vector<rt::SceneObject*>{root, b1}));
}

}  // namespace
