/*
 * Sums the active voices in float and converts the result to 16-bit. A null clip marks a voice as
 * free: Play claims one, Mix advances it and frees it at the clip's end, and Stop or StopAll free
 * it early. Voices do not own their clips, so a clip must stay alive and unchanged while one plays
 * it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {
// Bounds the stack buffer in Mix: 600 samples go through as 256, 256 and 88.
constexpr size_t kBlock = 256;

float ClampVolume(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;  // NaN reads as silent
}
}  // namespace

int Mixer::Play(const SoundClip& clip, float volume) {
    if (clip.samples.empty()) return -1;
    const int index = FreeOrOldestVoice();
    _voices[static_cast<size_t>(index)] = Voice{&clip, 0, ClampVolume(volume), ++_started};
    return index;
}

int Mixer::FreeOrOldestVoice() const {
    int oldest = 0;
    for (int i = 0; i < kVoiceCount; ++i) {
        const Voice& v = _voices[static_cast<size_t>(i)];
        if (!v.clip) return i;
        if (v.order < _voices[static_cast<size_t>(oldest)].order) oldest = i;
    }
    return oldest;
}

void Mixer::Stop(const SoundClip& clip) {
    for (Voice& v : _voices)
        if (v.clip == &clip) v.clip = nullptr;
}

void Mixer::StopAll() {
    for (Voice& v : _voices) v.clip = nullptr;
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip; }));
}

void Mixer::Mix(std::span<int16_t> out) {
    const float master = ClampVolume(masterVolume);
    float sum[kBlock];
    for (size_t start = 0; start < out.size(); start += kBlock) {
        const size_t n = std::min(kBlock, out.size() - start);
        std::fill_n(sum, n, 0.0f);
        for (Voice& v : _voices) {
            if (!v.clip) continue;
            const float* s = v.clip->samples.data() + v.position;
            // The subtraction cannot wrap: Play refuses empty clips and a voice is freed on
            // reaching the end.
            const size_t count = std::min(n, v.clip->samples.size() - v.position);
            for (size_t i = 0; i < count; ++i) sum[i] += s[i] * v.volume;
            v.position += count;
            if (v.position == v.clip->samples.size()) v.clip = nullptr;
        }
        for (size_t i = 0; i < n; ++i) {
            // Clamping waits until all voices are added: two at 0.75 sum to 1.5, scale to 49152
            // and end at 32767.
            const float scaled = std::clamp(sum[i] * master * 32768.0f, -32768.0f, 32767.0f);
            out[start + i] = static_cast<int16_t>(std::lrint(scaled));
        }
    }
}

}  // namespace engine::audio
