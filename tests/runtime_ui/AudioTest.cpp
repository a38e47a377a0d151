// The mixer's arithmetic (delays, loops, volumes) and clips made in code or read from WAV files.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "runtime/audio/AudioMixer.h"

namespace rt {
namespace {

// Drives the mixer by hand and checks the samples and voice states that come out. Voices start
// with Play and move on when a test calls Mix or AdvanceNullSink or, for an AudioSource, when the
// runtime clock advances. The mixer's voices, volume and pause flag are static, so this fixture
// resets them before each test and stops the voices afterwards.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::StopAll();
        AudioMixer::SetMasterVolume(1);
        AudioMixer::SetPaused(false);
    }
    void TearDown() override { AudioMixer::StopAll(); }
    // Each sample has its own value (0.1, 0.2, 0.3, ...), so an output frame shows which clip
    // frame it came from and how loud.
    static std::shared_ptr<AudioClip> Ramp(size_t n) {
        std::vector<float> s(n);
        for (size_t i = 0; i < n; ++i) s[i] = 0.1f * static_cast<float>(i + 1);
        return std::make_shared<AudioClip>("ramp", s, 1);
    }
    // Mix writes interleaved stereo, two floats a frame, so the even slots are the left channel.
    // The call also moves the voices on by that many frames.
    static std::vector<float> Left(size_t frames) {
        std::vector<float> out(frames * 2, 0.0f), left;
        AudioMixer::Mix(out.data(), frames);
        for (size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
        return left;
    }
};

TEST_F(AudioMixerTest, PlaysDelayedFromTheStartFrameWithVolumeThenEnds) {
    VoiceSettings s;
    s.volume = 0.5f;
    s.delayFrames = 2;
    s.startFrame = 1;
    auto id = AudioMixer::Play(Ramp(4), s);
    std::vector<float> left = Left(6);
    // Two silent frames of delay, then samples 1 to 3 (0.2, 0.3, 0.4) at half volume, then
    // silence; the voice is gone by the end of the same Mix call.
    const float expected[] = {0, 0, 0.1f, 0.15f, 0.2f, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(left[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(AudioMixer::IsPlaying(id));
}

TEST_F(AudioMixerTest, LoopsUntilStoppedAndMixesVoicesTogether) {
    VoiceSettings loop;
    loop.loop = true;
    auto looping = AudioMixer::Play(Ramp(2), loop);
    AudioMixer::Play(Ramp(1), VoiceSettings{});
    std::vector<float> left = Left(5);
    // The loop gives 0.1, 0.2, 0.1, 0.2, 0.1 and the one-sample clip adds 0.1 to the first frame
    // only.
    const float expected[] = {0.2f, 0.2f, 0.1f, 0.2f, 0.1f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(left[i], expected[i], 1e-6) << i;
    EXPECT_TRUE(AudioMixer::IsPlaying(looping));
    EXPECT_EQ(AudioMixer::ActiveVoiceCount(), 1u);
    AudioMixer::Stop(looping);
    EXPECT_FALSE(AudioMixer::IsPlaying(looping));
}

TEST_F(AudioMixerTest, NullSinkAdvancesWithTheClockAndPauseHoldsVoices) {
    auto clip = Synth::Click();
    EXPECT_NEAR(clip->length(), 0.06f, 1e-4);
    auto id = AudioMixer::Play(clip, VoiceSettings{});
    AudioMixer::SetPaused(true);
    // A second is far longer than the 0.06 s clip, so the voice survives only if pausing holds it.
    AudioMixer::AdvanceNullSink(1.0);
    EXPECT_TRUE(AudioMixer::IsPlaying(id));
    AudioMixer::SetPaused(false);
    AudioMixer::AdvanceNullSink(0.03);
    EXPECT_TRUE(AudioMixer::IsPlaying(id));
    // 0.03 s at 48000 frames a second; the next 0.031 s passes the clip's 2880 frames.
    EXPECT_EQ(AudioMixer::Position(id), 1440u);
    AudioMixer::AdvanceNullSink(0.031);
    EXPECT_FALSE(AudioMixer::IsPlaying(id));
}

TEST(AudioClip, ReadsA16BitWavAndConvertsItToTheMixerRate) {
    std::string path = ::testing::TempDir() + "/tone.wav";
    {
        // 24 kHz mono, 100 frames of a constant half-scale level.
        const uint32_t rate = 24000, frames = 100, bytes = frames * 2;
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
        // for the data header make 36, plus the samples.
        f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
        f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
        f.write("data", 4); u32(bytes);
        for (uint32_t i = 0; i < frames; ++i) u16(16384);
    }
    auto clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 100.0f / 24000.0f, 1e-4);
    EXPECT_NEAR(clip->data()[clip->samples() / 2], 0.5f, 0.01f);
    EXPECT_EQ(AudioClip::LoadWav(::testing::TempDir() + "/missing.wav"), nullptr);
}

}  // namespace
}  // namespace rt

#include "RuntimeFixture.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioSource.h"

namespace rt::test {
namespace {

class AudioSourceTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        AudioMixer::StopAll();
    }
};

TEST_F(AudioSourceTest, PlaysOnTheClockLoopsDelaysAndFallsSilentWhenDestroyed) {
    SceneObject* o = SceneObject::Create("Sound");
    auto* src = o->AddComponent<AudioSource>();
    src->clip = Synth::Tone("beep", 440, 0.25f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Advance(100);
    EXPECT_NEAR(src->time(), 0.1f, 0.02f);
    Advance(200);
    EXPECT_FALSE(src->isPlaying()) << "ends with its clip";

    // The position set while stopped is where the next Play starts.
    src->SetTime(0.2f);
    src->Play();
    Advance(100);
    EXPECT_FALSE(src->isPlaying()) << "started 0.2 s in, 0.05 s were left";

    // A delayed source counts as playing while it waits, and its time stays at the start position,
    // still 0.2 from SetTime.
    src->PlayDelayed(0.5f);
    Advance(400);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2f, 0.01f) << "not started yet";

    src->SetLoop(true);
    src->SetTime(0);
    src->Play();
    Advance(2000);
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(Synth::Click());
    EXPECT_EQ(AudioMixer::ActiveVoiceCount(), 2u);
    SceneObject::Destroy(o);
    Frames(1);
    EXPECT_EQ(AudioMixer::ActiveVoiceCount(), 0u) << "a destroyed source stops its sounds";
}

}  // namespace
}  // namespace rt::test
