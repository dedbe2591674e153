#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

// Mixes short effects from a fixed pool of voices, and one looping music voice beside
// them, into 16-bit mono samples. Playing and mixing never allocate. Not thread-safe: the
// audio device locks around it.
class Mixer {
public:
    static constexpr int kVoiceCount = 16;

    // Starts clip at volume (clamped to 0..1) and returns its voice. With every voice
    // busy the voice started earliest is cut and reused: a new effect matters more than
    // the tail of an old one. An empty clip plays nothing (-1).
    int Play(const SoundClip& clip, float volume);
    // Silences every voice playing clip, the music's too (before it is freed).
    void Stop(const SoundClip& clip);
    // Silences every effect; the music goes on.
    void StopAll();

    // Loops clip on the music voice, which effects never steal, at gain (clamped to 0..1).
    // The clip playing already goes on where it is, gliding to gain over fadeSeconds; another
    // clip starts from its beginning, fading in from silence over fadeSeconds.
    void PlayMusic(const SoundClip& clip, float gain, float fadeSeconds = 0);
    // Glides the music's gain in a straight line to gain over seconds (0: at once), from
    // wherever it is now; a later fade replaces this one.
    void FadeMusic(float gain, float seconds);
    // Fades the music out over seconds, then frees its voice.
    void StopMusic(float fadeSeconds = 0);

    // Adds up the playing voices into out (one sample per frame at kMixRate), the effects
    // scaled by effectsVolume, the music by its gain, the sum by masterVolume, clipped to
    // the 16-bit range; effects that reach their end go free, the music starts over.
    void Mix(std::span<int16_t> out);
    // Moves every voice and fade on by frames as Mix would, without output: keeps time
    // where no device pulls samples, so what plays and how loud stays true.
    void Skip(size_t frames);

    int ActiveVoices() const;
    // The clip a voice plays, or nullptr when it is free.
    const SoundClip* VoiceClip(int voice) const { return _voices.at(static_cast<size_t>(voice)).clip; }

    const SoundClip* MusicClip() const { return _music.clip; }
    // The music's gain at the next sample, and where its fade is heading.
    float MusicGain() const { return _music.gain; }
    float MusicTargetGain() const { return _music.target; }
    size_t MusicPosition() const { return _music.position; }

    float masterVolume = 1;
    // Scales every effect voice (the player's effects volume); not the music.
    float effectsVolume = 1;

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        size_t position = 0;  // next sample
        float volume = 0;
        uint64_t order = 0;  // when it started, for stealing the oldest
    };
    struct Music {
        const SoundClip* clip = nullptr;
        size_t position = 0;
        float gain = 0;
        float target = 0;
        float step = 0;          // gain change per sample while fading
        size_t fadeLeft = 0;     // samples until gain reaches target
        bool stopAtEnd = false;  // free the voice when the fade ends
    };
    int FreeOrOldestVoice() const;
    void MixMusic(float* sum, size_t n);
    void FinishFade();

    Music _music;

    std::array<Voice, kVoiceCount> _voices{};
    uint64_t _started = 0;
};

}  // namespace engine::audio
