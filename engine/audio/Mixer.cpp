/*
 * Adds one-shot voices and a looping music voice into 16-bit samples. Mix moves them on as it
 * renders, Skip by arithmetic alone, and both end a music fade through FinishFade. A null clip
 * marks a voice as free, and a playing one's position stays below its clip's size. Voices only
 * point at clips, so a clip must outlive its playback or be given to Stop first. Nothing here
 * locks, so callers keep Mix apart from other calls.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {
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

void Mixer::PlayMusic(const SoundClip& clip, float gain, float fadeSeconds) {
    if (clip.samples.empty()) {
        StopMusic();
        return;
    }
    // The same clip keeps its position and gain, so only the fade changes.
    if (_music.clip != &clip) _music = Music{&clip};
    FadeMusic(gain, fadeSeconds);
}

void Mixer::FadeMusic(float gain, float seconds) {
    _music.target = ClampVolume(gain);
    _music.stopAtEnd = false;
    const float samples = seconds > 0 ? std::round(seconds * static_cast<float>(kMixRate)) : 0.0f;
    // A fade that rounds to less than one sample becomes 0 and ends at once, which also keeps the
    // step below from dividing by zero.
    _music.fadeLeft = samples >= 1 ? static_cast<size_t>(samples) : 0;
    if (_music.fadeLeft == 0) {
        FinishFade();
        return;
    }
    _music.step = (_music.target - _music.gain) / static_cast<float>(_music.fadeLeft);
}

void Mixer::StopMusic(float fadeSeconds) {
    if (!_music.clip) return;
    FadeMusic(0, fadeSeconds);
    _music.stopAtEnd = true;
    // FadeMusic has cleared stopAtEnd and, for a zero fade, already finished without it; this
    // second finish is what clears the music.
    if (_music.fadeLeft == 0) FinishFade();
}

void Mixer::FinishFade() {
    _music.gain = _music.target;
    _music.fadeLeft = 0;
    if (_music.stopAtEnd) _music = Music{};
}

void Mixer::MixMusic(float* sum, size_t n) {
    const std::vector<float>& samples = _music.clip->samples;
    // FinishFade can clear the music midway, so the clip is tested each round; samples refers to
    // the clip's own data and stays valid.
    for (size_t i = 0; i < n && _music.clip; ++i) {
        sum[i] += samples[_music.position] * _music.gain;
        if (++_music.position == samples.size()) _music.position = 0;  // the loop is seamless
        if (_music.fadeLeft > 0) {
            _music.gain += _music.step;
            if (--_music.fadeLeft == 0) FinishFade();
        }
    }
}

void Mixer::Skip(size_t frames) {
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        v.position += std::min(frames, v.clip->samples.size() - v.position);
        if (v.position == v.clip->samples.size()) v.clip = nullptr;
    }
    if (!_music.clip) return;
    // Reducing frames first keeps the sum small: 2300 frames from 900 in a 1000-sample clip give
    // (900 + 300) % 1000 = 200.
    _music.position = (_music.position + frames % _music.clip->samples.size()) % _music.clip->samples.size();
    if (_music.fadeLeft == 0) return;
    if (frames >= _music.fadeLeft) {
        FinishFade();
        return;
    }
    _music.gain += _music.step * static_cast<float>(frames);
    _music.fadeLeft -= frames;
}

int Mixer::FreeOrOldestVoice() const {
    int oldest = 0;
    for (int i = 0; i < kVoiceCount; ++i) {
        const Voice& v = _voices[static_cast<size_t>(i)];
        if (!v.clip) return i;
        // Orders grow with each Play, so the lowest belongs to the voice started first.
        if (v.order < _voices[static_cast<size_t>(oldest)].order) oldest = i;
    }
    return oldest;
}

void Mixer::Stop(const SoundClip& clip) {
    for (Voice& v : _voices)
        if (v.clip == &clip) v.clip = nullptr;
    if (_music.clip == &clip) _music = Music{};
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
    const float effects = ClampVolume(effectsVolume);
    float sum[kBlock];
    for (size_t start = 0; start < out.size(); start += kBlock) {
        const size_t n = std::min(kBlock, out.size() - start);
        std::fill_n(sum, n, 0.0f);
        for (Voice& v : _voices) {
            if (!v.clip) continue;
            const float* s = v.clip->samples.data() + v.position;
            const size_t count = std::min(n, v.clip->samples.size() - v.position);
            const float volume = v.volume * effects;
            for (size_t i = 0; i < count; ++i) sum[i] += s[i] * volume;
            v.position += count;
            if (v.position == v.clip->samples.size()) v.clip = nullptr;
        }
        if (_music.clip) MixMusic(sum, n);
        for (size_t i = 0; i < n; ++i) {
            // Overlapping sounds saturate rather than wrap: at full master volume a sum of 0.5
            // gives 16384, while 1.0 gives 32768 and is cut to 32767.
            const float scaled = std::clamp(sum[i] * master * 32768.0f, -32768.0f, 32767.0f);
            out[start + i] = static_cast<int16_t>(std::lrint(scaled));
        }
    }
}

}  // namespace engine::audio
