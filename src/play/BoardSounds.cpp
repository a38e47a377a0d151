/*
 * Builds the clips on first use and keeps them in function-local statics, so later calls share the
 * same clips and the initialisation is thread-safe.
 */
#include "play/BoardSounds.h"

namespace BoardSounds {

const std::vector<std::shared_ptr<rt::AudioClip>>& MoveClips() {
    static const std::vector<std::shared_ptr<rt::AudioClip>> clips = {
        rt::Synth::Click("move1", 0.06f, 11), rt::Synth::Click("move2", 0.055f, 23), rt::Synth::Click("move3", 0.065f, 37)};
    return clips;
}

std::shared_ptr<rt::AudioClip> CaptureClip() {
    static const std::shared_ptr<rt::AudioClip> clip = [] {
        auto a = rt::Synth::Click("capture-a", 0.05f, 71);
        auto b = rt::Synth::Click("capture-b", 0.07f, 83);
        // Two knocks 40 ms apart, the second louder: a piece knocked off, the taker set down.
        const int channels = a->channels();
        // The frame count is cut to a whole number before it is multiplied by the channels, so the
        // second knock starts on a frame boundary.
        const size_t gap = static_cast<size_t>(0.04f * rt::AudioClip::SAMPLE_RATE) * channels;
        std::vector<float> data(gap + b->data().size(), 0.0f);
        for (size_t i = 0; i < a->data().size() && i < data.size(); ++i) data[i] += a->data()[i] * 0.7f;
        for (size_t i = 0; i < b->data().size(); ++i) data[gap + i] += b->data()[i];
        // Where the knocks overlap their samples add up, to as much as 1.7 for full-scale input,
        // so the sum is clamped.
        for (float& v : data) v = std::max(-1.0f, std::min(1.0f, v));
        return std::make_shared<rt::AudioClip>("capture", std::move(data), channels);
    }();
    return clip;
}

}  // namespace BoardSounds
