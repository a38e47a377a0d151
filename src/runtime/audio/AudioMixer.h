// Mixes the playing voices into the output: the SDL audio device, or a null sink that the frame loop drains.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/audio/AudioClip.h"

namespace rt {

struct VoiceSettings {
    float volume = 1;
    bool loop = false;
    size_t startFrame = 0;    // where in the clip to begin
    size_t delayFrames = 0;   // silence before the start
};

class AudioMixer {
public:
    using VoiceId = uint64_t;

    // Opens the sound card; false (and the null sink stays) when there is none.
    static bool OpenDevice();
    static void CloseDevice();
    static bool HasDevice();

    static VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    static void Stop(VoiceId id);
    static void StopAll();
    static bool IsPlaying(VoiceId id);
    static void SetVolume(VoiceId id, float volume);
    static void SetLoop(VoiceId id, bool loop);
    // Frames played of the clip so far (after the delay), for the source's time.
    static size_t Position(VoiceId id);

    // Master volume of everything (0..1) and pause of everything.
    static void SetMasterVolume(float volume);
    static float GetMasterVolume();
    static void SetPaused(bool paused);
    static bool IsPaused();

    // Adds the voices into `out` (stereo interleaved, `frames` frames) and advances them.
    static void Mix(float* out, size_t frames);
    // The null sink: plays `seconds` of audio into nothing; called by the frame loop without a device.
    static void AdvanceNullSink(double seconds);
    static size_t ActiveVoiceCount();
};

}  // namespace rt
