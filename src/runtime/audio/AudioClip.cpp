/*
 * Builds clips in the one format the mixer reads: float samples at SAMPLE_RATE, mono or stereo
 * interleaved. LoadWav lets SDL read and convert a file, while the Synth functions compute mono
 * samples from formulas. Both paths end in the constructor, which settles the frame count that
 * samples() and the mixer rely on.
 */
#include "runtime/audio/AudioClip.h"

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <random>

#include "runtime/Debug.h"

namespace rt {

// Cuts a trailing partial frame, so 5 samples in stereo become 4. The mixer reads index position *
// 2 + 1 for the right side and would run past the end without this.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels) {
    assert(channels_ == 1 || channels_ == 2);
    data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
        Debug::LogError("AudioClip: cannot read " + path);
        return nullptr;
    }
    // Mono stays mono; anything wider is folded down to stereo.
    int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, channels, SAMPLE_RATE) < 0) {
        SDL_FreeWAV(buf);
        Debug::LogError("AudioClip: unsupported format in " + path);
        return nullptr;
    }
    // SDL_ConvertAudio works in place and may grow the data on the way, so the buffer holds len
    // times len_mult bytes.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("AudioClip: conversion failed for " + path);
        return nullptr;
    }
    // len_cvt is filled in by the conversion alone; data already in the right format keeps its own
    // length.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    auto slash = path.find_last_of('/');
    return std::make_shared<AudioClip>(path.substr(slash == std::string::npos ? 0 : slash + 1), std::move(samples),
                                       channels);
}

namespace Synth {

// The seed fixes the noise, so equal arguments give the same click. The default 0.06 s makes 2880
// frames, by whose end both decays are close to zero.
std::shared_ptr<AudioClip> Click(const std::string& name, float seconds, unsigned seed) {
    size_t n = static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE);
    std::vector<float> s(n);
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / AudioClip::SAMPLE_RATE;
        float env = std::exp(-t * 90.0f);
        low += (noise(rng) - low) * 0.08f;  // one-pole low-pass keeps the burst from hissing
        float thump = std::sin(2 * 3.14159265f * 140.0f * t) * std::exp(-t * 60.0f);
        // The low-pass shrinks the noise to about a fifth of its level, which the factor 4 roughly
        // makes up for.
        s[i] = 0.5f * env * low * 4.0f + 0.35f * thump;
    }
    return std::make_shared<AudioClip>(name, std::move(s), 1);
}

std::shared_ptr<AudioClip> Tone(const std::string& name, float hz, float seconds, float amplitude) {
    size_t n = static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE);
    // Fades last 240 frames (5 ms), or half of a shorter clip so that they never overlap: 100
    // frames give 50 and 50. They keep the wave from starting or stopping with a jump, heard as a
    // click.
    size_t fade = std::min<size_t>(n / 2, AudioClip::SAMPLE_RATE / 200);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) {
        float env = 1;
        if (i < fade) env = static_cast<float>(i) / fade;
        else if (n - i < fade) env = static_cast<float>(n - i) / fade;
        s[i] = amplitude * env * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / AudioClip::SAMPLE_RATE);
    }
    return std::make_shared<AudioClip>(name, std::move(s), 1);
}

}  // namespace Synth
}  // namespace rt
