// Ambient sound and the developer overlay.
#include <gtest/gtest.h>

#include <random>

#include "RuntimeFixture.h"
#include "core/ChessUtils_Position.h"
#include "core/EnvironmentAudio.h"
#include "core/RemoteConfig.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/UISystem.h"
#include "ui/DebugOverlay.h"
#include "ui/Theme.h"

namespace {

class EnvironmentAudioTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        EnvironmentAudio::ResetRun();
        rt::Screen::Reset();
    }
    void TearDown() override {
        EnvironmentAudio::ResetRun();
        RuntimeFixture::TearDown();
    }
    // Seeds the shared generator so that the once-per-run draw (1 to 49) gives 10 or not.
    static void SeedWolves(bool play) {
        for (unsigned seed = 1;; ++seed) {
            std::mt19937 probe(seed);
            if ((std::uniform_int_distribution<int>(1, 49)(probe) == 10) == play) {
                ChessUtils::GetRandomObject().seed(seed);
                return;
            }
        }
    }
};

TEST_F(EnvironmentAudioTest, DrawnWolvesHowlOnceAtTheirTimeNeverAgain) {
    SeedWolves(true);
    EnvironmentAudio* audio = EnvironmentAudio::AddToScene();
    Frames(1);
    ASSERT_TRUE(EnvironmentAudio::shouldPlayWolvesThisRun);
    const int when = audio->playWolvesAfterXSeconds;
    ASSERT_GE(when, 180);
    ASSERT_LE(when, 599);
    Advance(when * 1000 - 500);
    EXPECT_FALSE(EnvironmentAudio::playedWolvesThisRun);
    EXPECT_FALSE(audio->wolf1->isPlaying());
    Advance(1000);
    EXPECT_TRUE(EnvironmentAudio::playedWolvesThisRun);
    EXPECT_TRUE(audio->wolf1->isPlaying());

    // The next scene's audio keeps quiet however long it runs.
    rt::SceneObject::Destroy(audio->GetSceneObject());
    EnvironmentAudio* next = EnvironmentAudio::AddToScene();
    Advance(700 * 1000);
    EXPECT_FALSE(next->wolf1->isPlaying());
    EXPECT_FLOAT_EQ(next->cntSecondsIntoTheGame, 0);
}

TEST_F(EnvironmentAudioTest, UndrawnWolvesNeverHowl) {
    SeedWolves(false);
    EnvironmentAudio* audio = EnvironmentAudio::AddToScene();
    Advance(700 * 1000);
    EXPECT_FALSE(EnvironmentAudio::shouldPlayWolvesThisRun);
    EXPECT_FALSE(EnvironmentAudio::playedWolvesThisRun);
    EXPECT_FALSE(audio->wolf1->isPlaying());
    EXPECT_TRUE(audio->wind->isPlaying());
    EXPECT_TRUE(audio->birds->isPlaying());
}

TEST_F(EnvironmentAudioTest, WindAndBirdsFadeInAndAShortClipStartsAtZero) {
    EnvironmentAudio* audio = EnvironmentAudio::AddToScene();
    audio->birds->clip = rt::Synth::Tone("short", 440, 0.5f);
    const float windVolume = audio->wind->volume();
    audio->birds->SetVolume(0);  // nothing to fade to
    Frames(2);
    EXPECT_LT(audio->birds->time(), 0.1f);
    EXPECT_FLOAT_EQ(audio->birds->volume(), 0);
    EXPECT_TRUE(audio->wind->loop());
    EXPECT_LT(audio->wind->volume(), windVolume);
    Advance(1000);
    EXPECT_GT(audio->wind->volume(), 0.3f * windVolume);
    EXPECT_LT(audio->wind->volume(), windVolume);
    Advance(1100);
    EXPECT_FLOAT_EQ(audio->wind->volume(), windVolume);
}

TEST_F(EnvironmentAudioTest, FrameRateLabelShowsNothingWithoutAFrameTimeAndHoldsWithinTwo) {
    rt::SceneObject* object = rt::SceneObject::Create("FPS");
    rt::Label* label = object->AddComponent<rt::Label>();
    auto* counter = object->AddComponent<FPSCounter>();
    counter->Start();
    counter->Update();  // no frame has run: the frame time is 0
    EXPECT_EQ(label->text(), "");
    Frames(1);
    EXPECT_FALSE(label->text().empty());  // the first frame with a time shows a value
    const std::string first = label->text();
    const float shown = counter->displayedFPS;
    // Smoothing from 0 towards 1/60 s: the rate falls fast, then settles near 60.
    Frames(200);
    EXPECT_NEAR(counter->displayedFPS, 60, 2.5f);
    const std::string settled = label->text();
    Frames(50);
    EXPECT_EQ(label->text(), settled);
    EXPECT_NE(first, settled);
    EXPECT_GT(shown, 60);
}

TEST_F(EnvironmentAudioTest, DebugStateFollowsTheConfiguration) {
    RemoteConfig::SetUsesProdJSON(true);
    rt::SceneObject* overlay = CreateDebugOverlayIfNone();
    EXPECT_EQ(CreateDebugOverlayIfNone(), overlay);
    Frames(1);
    rt::Label* state = rt::SceneObject::FindByName("Debug/Panel/State")->GetComponent<rt::Label>();
    EXPECT_EQ(state->text(), "PROD");
    RemoteConfig::SetUsesProdJSON(false);
    Frames(1);
    EXPECT_EQ(state->text(), "DEV");
    RemoteConfig::SetUsesProdJSON(true);
}

TEST_F(EnvironmentAudioTest, OverlayScreenshotsInBothOrientations) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{540, 960}, std::pair{960, 540}}) {
        rt::Screen::SetSize(w, h);
        CreateDebugOverlayIfNone();
        Frames(3);
        auto renderer = rt::SdlRenderer::CreateSoftware(w, h);
        ASSERT_TRUE(renderer);
        rt::UISystem::Render(*renderer, Theme::BACKGROUND);
        renderer->Present();
        const std::string png = std::string(CHESSAPP_BINARY_DIR) + "/debug-overlay-" + std::to_string(w) + "x" +
                                std::to_string(h) + ".png";
        ASSERT_TRUE(renderer->SavePNG(png));
    }
}

}  // namespace
