#pragma once
// The game's music: one calm loop of four bars in 3/4 (C major 7, A minor 7, F major 7, G 6) with a
// soft pad, a round bass and a sparse plucked tune picked by a fixed-seed walk over the
// pentatonic scale. Every note is laid into the loop modulo its length, so the tails of
// the last bar ring on into the first and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/synth/Wav.h"

namespace synth {

// Low and mono: the loop is soft and dark, and small in the package.
inline constexpr uint32_t kMusicRate = 8000;
inline constexpr int kMusicBeatsPerMinute = 96;
inline constexpr int kMusicBars = 4;
inline constexpr int kMusicBeatsPerBar = 3;  // a slow waltz
inline constexpr uint32_t kMusicSeed = 20270103;

namespace music_detail {

inline double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

struct Voice {
    double attack;   // seconds, linear
    double hold;     // seconds at full level
    double release;  // seconds, a cosine fall; or...
    double decay;    // ...an exponential fall with this time constant (0: none)
    std::vector<double> harmonics;
};

// Adds one note to the loop, wrapping past its end.
inline void AddNote(Samples& loop, double start, double hz, double gain, const Voice& v) {
    const double length = v.attack + v.hold + v.release;
    const auto first = static_cast<size_t>(std::lround(start * kMusicRate));
    const auto count = static_cast<size_t>(length * kMusicRate);
    constexpr double kTau = 2 * std::numbers::pi;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kMusicRate;
        double level = t < v.attack ? t / v.attack : 1.0;
        if (t > v.attack + v.hold)
            level *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - v.attack - v.hold) / v.release);
        if (v.decay > 0 && t > v.attack) level *= std::exp(-(t - v.attack) / v.decay);
        double sample = 0;
        for (size_t h = 0; h < v.harmonics.size(); ++h) {
            const double partial = hz * static_cast<double>(h + 1);
            if (partial > kMusicRate * 0.45) break;  // nothing at or past the rate's half: no alias
            sample += v.harmonics[h] * std::sin(kTau * partial * t);
        }
        loop[(first + i) % loop.size()] += gain * level * sample;
    }
}

}  // namespace music_detail

inline double MusicSeconds() {
    return 60.0 / kMusicBeatsPerMinute * kMusicBars * kMusicBeatsPerBar;
}

inline Samples MakeMusic() {
    using namespace music_detail;
    const double beat = 60.0 / kMusicBeatsPerMinute;
    const double bar = beat * kMusicBeatsPerBar;
    Samples loop(static_cast<size_t>(std::lround(MusicSeconds() * kMusicRate)), 0.0);

    struct Chord {
        int bass;
        int pad[4];
    };
    const Chord chords[kMusicBars] = {
        {48, {55, 59, 60, 64}},  // C major 7 over C
        {45, {55, 57, 60, 64}},  // A minor 7 over A
        {41, {57, 60, 64, 65}},  // F major 7 over F
        {43, {55, 59, 62, 64}},  // G 6 over G
    };
    const Voice pad{0.8, bar - 1.2, 1.4, 0, {1.0, 0.25, 0.08}};
    const Voice bass{0.04, 0.3, 2.0, 1.1, {1.0, 0.3, 0.05}};
    const Voice pluck{0.006, 0.05, 0.9, 0.28, {1.0, 0.3, 0.1}};
    const int scale[] = {72, 74, 76, 79, 81, 84};  // C major pentatonic, C5 to C6

    Noise noise(kMusicSeed);
    int step = 2;  // on E5
    for (int b = 0; b < kMusicBars; ++b) {
        const double start = b * bar;
        AddNote(loop, start, Hz(chords[b].bass), 0.30, bass);
        AddNote(loop, start + 2 * beat, Hz(chords[b].bass + 12), 0.12, bass);
        for (int note : chords[b].pad) AddNote(loop, start, Hz(note), 0.055, pad);
        // Eighth notes of the tune: the first of every bar sounds, the rest now and then,
        // each a step or two from the last.
        for (int eighth = 0; eighth < 2 * kMusicBeatsPerBar; ++eighth) {
            const double roll = noise.Next();
            if (eighth > 0 && roll < 0.1) continue;
            step = std::clamp(step + static_cast<int>(std::lround(noise.Next() * 1.6)), 0, 5);
            const double gain = eighth % 2 == 0 ? 0.13 : 0.09;  // the off-beats lighter
            AddNote(loop, start + eighth * beat / 2, Hz(scale[step]), gain, pluck);
        }
    }
    double peak = 0;
    for (double s : loop) peak = std::max(peak, std::abs(s));
    for (double& s : loop) s *= 0.7 / peak;
    return loop;
}

}  // namespace synth
