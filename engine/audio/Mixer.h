#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

// Mixes short effects from a fixed pool of voices into 16-bit mono samples. Playing and
// mixing never allocate. Not thread-safe: the audio device locks around it.
class Mixer {
public:
    static constexpr int kVoiceCount = 16;

    // Starts clip at volume (clamped to 0..1) and returns its voice. With every voice
    // busy the voice started earliest is cut and reused: a new effect matters more than
    // the tail of an old one. An empty clip plays nothing (-1).
    int Play(const SoundClip& clip, float volume);
    // Silences every voice playing clip (before it is freed).
    void Stop(const SoundClip& clip);
    void StopAll();

    // Adds up the playing voices into out (one sample per frame at kMixRate), scaled by
    // masterVolume and clipped to the 16-bit range; voices that reach their end go free.
    void Mix(std::span<int16_t> out);

    int ActiveVoices() const;
    // The clip a voice plays, or nullptr when it is free.
    const SoundClip* VoiceClip(int voice) const { return _voices.at(static_cast<size_t>(voice)).clip; }

    float masterVolume = 1;

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        size_t position = 0;  // next sample
        float volume = 0;
        uint64_t order = 0;  // when it started, for stealing the oldest
    };
    int FreeOrOldestVoice() const;

    std::array<Voice, kVoiceCount> _voices{};
    uint64_t _started = 0;
};

}  // namespace engine::audio
