/*
 * Keeps one list of playing voices and sums them into stereo float frames. Either SDL's callback
 * pulls the frames, or, without a device, AdvanceNullSink moves the voices on by elapsed time with
 * no output. Both go through MixLocked, as does Mix, so delays, loops and endings behave alike
 * with or without a sound card. Callers hold only ids; a voice that has ended leaves the list, and
 * its id then simply finds nothing.
 */
#include "runtime/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/Debug.h"

namespace rt {
namespace {

// Shares ownership of the clip, so the samples outlive a caller that drops its own pointer
// mid-play. The position counts clip frames, not single samples, and returns to 0 at each loop.
struct Voice {
    AudioMixer::VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    size_t position = 0;
    size_t played = 0;
};

// The device callback runs on SDL's audio thread, so every member is guarded.
std::mutex mixMutex;
std::vector<Voice> voices;
// Starts at 1 because 0 means "no voice" to callers.
AudioMixer::VoiceId nextId = 1;
float masterVolume = 1;
bool paused = false;
SDL_AudioDeviceID device = 0;
// The fraction of a frame left over from the last AdvanceNullSink call, below 1 between calls.
double nullSinkCarry = 0;

// Call with mixMutex held, and don't keep the pointer after releasing it: adding or erasing voices
// moves the elements.
Voice* Find(AudioMixer::VoiceId id) {
    for (Voice& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

// Needs mixMutex held by the caller. It adds to what is in out, so the caller decides whether to
// clear it first; a null out advances the voices without writing. While paused nothing moves, so
// delays freeze along with positions.
void MixLocked(float* out, size_t frames) {
    if (paused) return;
    for (Voice& v : voices) {
        const std::vector<float>& d = v.clip->data();
        size_t clipFrames = v.clip->samples();
        int ch = v.clip->channels();
        float gain = v.settings.volume * masterVolume;
        for (size_t f = 0; f < frames; ++f) {
            // The delay is counted per output frame, so a voice can start inside a block: with a
            // delay of 100 and a block of 512, it sounds from frame 100 and plays 412 frames.
            if (v.settings.delayFrames > 0) { --v.settings.delayFrames; continue; }
            if (v.position >= clipFrames) {
                // The check for an empty clip matters for looping voices: going back to 0 would
                // still leave no frame to read.
                if (!v.settings.loop || clipFrames == 0) break;
                v.position = 0;
            }
            float l = d[v.position * ch], r = ch == 2 ? d[v.position * ch + 1] : l;
            if (out) {
                out[2 * f] += l * gain;
                out[2 * f + 1] += r * gain;
            }
            ++v.position;
            ++v.played;
        }
    }
    // Runs after the loop, since erasing inside it would upset the iteration. A voice that reaches
    // its last frame exactly at the end of a block goes now, not a block later.
    std::erase_if(voices, [](const Voice& v) {
        return !v.settings.loop && v.settings.delayFrames == 0 && v.position >= v.clip->samples();
    });
}

// Eight bytes make one stereo frame, so 4096 bytes are 512 frames. The buffer is cleared first
// because MixLocked only adds, and clamped last because several loud voices can sum beyond 1.
void DeviceCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mixMutex);
    MixLocked(out, frames);
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

bool AudioMixer::OpenDevice() {
    if (device) return true;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // the buffer size the game asks for
    want.callback = DeviceCallback;
    // The final 0 allows no changes to the format, so SDL converts for the hardware and the
    // callback can count on float stereo at SAMPLE_RATE.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!id) {
        Debug::LogWarning(std::string("Audio: no output device, sound is silent: ") + SDL_GetError());
        return false;
    }
    device = id;
    // SDL opens devices paused; the callback starts running only after this.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

// Leaves the voices in the list, so the null sink can carry them on from where they are.
void AudioMixer::CloseDevice() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

bool AudioMixer::HasDevice() { return device != 0; }

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    std::lock_guard lock(mixMutex);
    Voice v{nextId++, std::move(clip), settings};
    // Reads the clip through v, since the parameter has been moved from. A start past the end is
    // held to the clip's length, which makes a voice without a loop end at once.
    v.position = std::min(settings.startFrame, v.clip->samples());
    voices.push_back(std::move(v));
    return voices.back().id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mixMutex);
    std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mixMutex);
    voices.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) {
    std::lock_guard lock(mixMutex);
    return Find(id) != nullptr;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mixMutex);
    if (Voice* v = Find(id)) v->settings.volume = volume;
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mixMutex);
    if (Voice* v = Find(id)) v->settings.loop = loop;
}

// For a looping voice this is the place within the current pass. Zero can mean the start as well
// as an id that has ended, so ask IsPlaying to tell them apart.
size_t AudioMixer::Position(VoiceId id) {
    std::lock_guard lock(mixMutex);
    Voice* v = Find(id);
    return v ? v->position : 0;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mixMutex);
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::GetMasterVolume() {
    std::lock_guard lock(mixMutex);
    return masterVolume;
}

void AudioMixer::SetPaused(bool p) {
    std::lock_guard lock(mixMutex);
    paused = p;
}

bool AudioMixer::IsPaused() {
    std::lock_guard lock(mixMutex);
    return paused;
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(mixMutex);
    MixLocked(out, frames);
}

// Carries the fraction over so that rounding never adds up to drift: 0.0101 s is 484.8 frames, so
// 484 are played and 0.8 waits for the next call. Does nothing while a device is open, as the
// callback then moves the voices.
void AudioMixer::AdvanceNullSink(double seconds) {
    if (device || seconds <= 0) return;
    std::lock_guard lock(mixMutex);
    nullSinkCarry += seconds * AudioClip::SAMPLE_RATE;
    size_t frames = static_cast<size_t>(nullSinkCarry);
    nullSinkCarry -= static_cast<double>(frames);
    if (frames > 0) MixLocked(nullptr, frames);
}

// Counts voices still in their delay or held by a pause too.
size_t AudioMixer::ActiveVoiceCount() {
    std::lock_guard lock(mixMutex);
    return voices.size();
}

}  // namespace rt
