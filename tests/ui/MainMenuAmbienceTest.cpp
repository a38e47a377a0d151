// What the menu carries besides its pages: the ambient sound that fades in on every entry, and
// the developer overlay, kept only in developer mode and then across scene loads.
#include "MainMenuFixture.h"

#include "core/EnvironmentAudio.h"
#include "core/RemoteConfig.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Label.h"

#include <cstdlib>

namespace {

using mmtest::MainMenuFixture;

// Loads the menu twice in each test and checks the scene after each entry, so both a first start
// and a return to the menu are covered. The objects are looked up by name after each load instead
// of being kept from before it.
class MainMenuAmbienceTest : public MainMenuFixture {
protected:
    void TearDown() override {
        ::unsetenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER");
        // The variable is removed first, because the base teardown reloads the deployment settings
        // and would otherwise read the number again.
        MainMenuFixture::TearDown();
        EnvironmentAudio::ResetRun();
    }
    // Gives null both when the object is missing and when it lacks the component.
    static EnvironmentAudio* Ambience() {
        rt::SceneObject* o = rt::SceneObject::FindByName("Environment Audio");
        return o ? o->GetComponent<EnvironmentAudio>() : nullptr;
    }
    static void ExpectAmbiencePlays() {
        EnvironmentAudio* audio = Ambience();
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(audio->wind && audio->birds);
        EXPECT_TRUE(audio->wind->isPlaying());
        EXPECT_TRUE(audio->birds->isPlaying());
        EXPECT_TRUE(audio->wind->loop());
        EXPECT_GT(audio->wind->volume(), 0);
    }
};

TEST_F(MainMenuAmbienceTest, AUserHearsWindAndBirdsOnEveryEntryAndSeesNoOverlay) {
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry == 0 ? "first entry" : "second entry");
        LoadMenu();
        ASSERT_FALSE(Game::IsDeveloperMode());
        ExpectAmbiencePlays();
        EXPECT_EQ(rt::SceneObject::FindByName("Debug"), nullptr);
    }
}

TEST_F(MainMenuAmbienceTest, ADeveloperKeepsOneOverlayAcrossEntries) {
    ::setenv("CHESSAPP_DEVELOPER_MODE_ACCESS_NUMBER", "424242", 1);
    // The base SetUp has already loaded the settings, so the number set above counts only after
    // another reload. The preference below holds the same 424242.
    rt::DeploymentSettings::Reload();
    rt::PlayerPrefs::SetInt("dm", 424242);
    RemoteConfig::SetUsesProdJSON(true);
    rt::SceneObject* overlay = nullptr;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry == 0 ? "first entry" : "second entry");
        LoadMenu();
        ASSERT_TRUE(Game::IsDeveloperMode());
        ExpectAmbiencePlays();
        rt::SceneObject* debug = rt::SceneObject::FindByName("Debug");
        ASSERT_NE(debug, nullptr);
        // The first pass has nothing to compare with. In the second, the same pointer shows that
        // the overlay survived the load and was not built again.
        if (entry == 1) {
            EXPECT_EQ(debug, overlay);
        }
        overlay = debug;
        EXPECT_EQ(debug->Find("Panel/State")->GetComponent<rt::Label>()->text(), "PROD");
        EXPECT_FALSE(debug->Find("Panel/FPS")->GetComponent<rt::Label>()->text().empty());
    }
}

}  // namespace
