#pragma once
#include <vector>

namespace engine::audio {

// The rate every clip is converted to when it is loaded, and the device plays at.
inline constexpr int kMixRate = 44100;

// A loaded sound: mono samples in [-1, 1] at kMixRate, ready to mix without conversion.
struct SoundClip {
    std::vector<float> samples;
    // Seconds the clip lasts.
    float Duration() const { return static_cast<float>(samples.size()) / static_cast<float>(kMixRate); }
};

}  // namespace engine::audio
