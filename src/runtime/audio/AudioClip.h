// Sound data: interleaved float samples at the mixer's rate, made in code or read from WAV files.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;

    AudioClip(std::string name, std::vector<float> samples, int channels);
    // A WAV file converted to the mixer's format; none when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return SAMPLE_RATE; }
    // Frames (one sample per channel each).
    size_t samples() const { return data_.size() / static_cast<size_t>(channels_); }
    float length() const { return static_cast<float>(samples()) / SAMPLE_RATE; }
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
};

// Short sounds synthesised here, so the app ships no recorded audio.
namespace Synth {
// A decaying noise burst with a low thump, like a piece set down on wood.
std::shared_ptr<AudioClip> Click(const std::string& name = "click", float seconds = 0.06f, unsigned seed = 1);
// A sine tone with short fades at both ends.
std::shared_ptr<AudioClip> Tone(const std::string& name, float hz, float seconds, float amplitude = 0.3f);
}  // namespace Synth

}  // namespace rt
