// A sound player on a scene object: clip, loop, volume, start time, delayed play; silent once destroyed.
#pragma once

#include <memory>

#include "runtime/Component.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

namespace rt {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = false;
    bool mute = false;

    bool loop() const { return loop_; }
    void SetLoop(bool on);
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Seconds into the clip: where the next Play starts, or where the playing clip is.
    float time() const;
    void SetTime(float seconds);

    void Play();
    void PlayDelayed(float seconds);
    // Plays a clip over whatever this source plays, once, and forgets it.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Behaviour(o), clip(o.clip), playOnAwake(o.playOnAwake), mute(o.mute), loop_(o.loop_), volume_(o.volume_) {}

private:
    void Start(size_t delayFrames);
    bool loop_ = false;
    float volume_ = 1;
    float startTime_ = 0;
    AudioMixer::VoiceId voice_ = 0;
    std::vector<AudioMixer::VoiceId> oneShots_;
};

// The listener's master controls.
class AudioListener {
public:
    static float volume() { return AudioMixer::GetMasterVolume(); }
    static void SetVolume(float v) { AudioMixer::SetMasterVolume(v); }
    static bool pause() { return AudioMixer::IsPaused(); }
    static void SetPause(bool p) { AudioMixer::SetPaused(p); }
};

}  // namespace rt
