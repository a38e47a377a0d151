/*
 * Turns the settings of a scene object into mixer voices. A source has at most one main voice,
 * replaced on each start, plus any number of one-shots that overlap it. Loop and volume are stored
 * here and passed on to the main voice if there is one, so they also hold for the next start.
 * Awake makes sure that a shared pump object exists to move voices on when no device is open.
 */
#include "runtime/audio/AudioSource.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"

namespace rt {
namespace {
// Without a sound card the voices still play out in time, into nothing, once per frame.
class NullSinkPump : public Behaviour {
public:
    void Update() override {
        if (!AudioMixer::HasDevice()) AudioMixer::AdvanceNullSink(Runtime::UnscaledDeltaTime());
    }
};

// The static handle lets all sources share one pump; it is made again if the handle no longer
// tests true. DontDestroyOnLoad is there to keep it across scene changes.
void EnsurePump() {
    static Handle<SceneObject> pump;
    if (pump) return;
    SceneObject* o = SceneObject::Create("Audio Null Sink");
    o->AddComponent<NullSinkPump>();
    SceneObject::DontDestroyOnLoad(o);
    pump = Handle<SceneObject>(o);
}
}  // namespace

void AudioSource::Awake() { EnsurePump(); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    if (voice_) AudioMixer::SetLoop(voice_, on);
}

// While muted the voice gets 0 but volume_ keeps the real value, ready for a later start.
void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) AudioMixer::SetVolume(voice_, mute ? 0.0f : volume_);
}

// Falls back to the start time once the voice has ended, as Position would give 0 then.
float AudioSource::time() const {
    if (voice_ && AudioMixer::IsPlaying(voice_))
        return static_cast<float>(AudioMixer::Position(voice_)) / AudioClip::SAMPLE_RATE;
    return startTime_;
}

// A playing clip is restarted from the new place without a delay; otherwise the time only waits
// for the next start.
void AudioSource::SetTime(float seconds) {
    startTime_ = std::max(0.0f, seconds);
    if (voice_ && AudioMixer::IsPlaying(voice_)) Start(0);
}

// Stops the old voice before the checks, so a call without a clip or on a disabled source leaves
// silence. A start time of 1.5 s becomes frame 72000.
void AudioSource::Start(size_t delayFrames) {
    if (voice_) AudioMixer::Stop(voice_);
    voice_ = 0;
    if (!clip || !IsActiveAndEnabled()) return;
    VoiceSettings s;
    s.volume = mute ? 0.0f : volume_;
    s.loop = loop_;
    s.startFrame = static_cast<size_t>(startTime_ * AudioClip::SAMPLE_RATE);
    s.delayFrames = delayFrames;
    voice_ = AudioMixer::Play(clip, s);
}

void AudioSource::Play() { Start(0); }

void AudioSource::PlayDelayed(float seconds) {
    Start(static_cast<size_t>(std::max(0.0f, seconds) * AudioClip::SAMPLE_RATE));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    // Drops the ids of finished one-shots here, so the list doesn't grow with every sound played.
    std::erase_if(oneShots_, [](AudioMixer::VoiceId id) { return !AudioMixer::IsPlaying(id); });
    VoiceSettings s;
    s.volume = mute ? 0.0f : volume_ * volumeScale;
    oneShots_.push_back(AudioMixer::Play(std::move(oneShot), s));
}

void AudioSource::Stop() {
    if (voice_) AudioMixer::Stop(voice_);
    voice_ = 0;
    for (auto id : oneShots_) AudioMixer::Stop(id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && AudioMixer::IsPlaying(voice_); }

}  // namespace rt
