// Makes the game's sound effects from scratch: each is a few oscillators, noise and
// envelopes, written as a 16-bit mono WAV. Deterministic: the same build writes the same
// bytes, so the committed files can be re-made and compared.
//   synth_sounds [FOLDER]   (default: assets/audio)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/synth/Wav.h"

namespace {

constexpr int kRate = 22050;  // plenty for short effects; the game resamples when it loads them
constexpr double kTau = 2 * std::numbers::pi;

using synth::Noise;
using synth::Samples;

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0);
}

double Time(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Attack in seconds, then an exponential fall with this time constant.
double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A tone gliding from one pitch to another, with a few harmonics for colour.
void AddTone(Samples& s, double start, double length, double fromHz, double toHz, double gain, double attack,
             double decay, std::vector<double> harmonics = {1.0}) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = Time(i);
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        phase += kTau * hz / kRate;
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        // A short fade at the very end keeps the cut from clicking.
        const double tail = std::min(1.0, (length - t) / 0.004);
        s[first + i] += gain * v * Envelope(t, attack, decay) * tail;
    }
}

// Noise through a one-pole low-pass (cutoff 0..1: darker to brighter).
void AddNoise(Samples& s, Noise& noise, double start, double length, double gain, double cutoff,
              double attack, double decay) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    double low = 0;
    for (size_t i = 0; i < count && first + i < s.size(); ++i) {
        const double t = Time(i);
        low += cutoff * (noise.Next() - low);
        const double tail = std::min(1.0, (length - t) / 0.004);
        s[first + i] += gain * low * Envelope(t, attack, decay) * tail;
    }
}

Samples CaptureTick() {
    Samples s = Silence(0.045);
    AddTone(s, 0, 0.045, 1900, 1700, 0.45, 0.001, 0.010, {1.0, 0.3});
    return s;
}

Samples ButtonClick() {
    Noise noise(7);
    Samples s = Silence(0.05);
    AddNoise(s, noise, 0, 0.02, 0.5, 0.6, 0.0005, 0.004);
    AddTone(s, 0, 0.05, 1250, 900, 0.35, 0.001, 0.012);
    return s;
}

Samples PickUp() {
    Samples s = Silence(0.2);
    AddTone(s, 0, 0.2, 380, 920, 0.45, 0.008, 0.08, {1.0, 0.35, 0.12});
    return s;
}

Samples Drop() {
    Noise noise(11);
    Samples s = Silence(0.24);
    AddTone(s, 0, 0.24, 320, 110, 0.6, 0.003, 0.07, {1.0, 0.25});
    AddNoise(s, noise, 0, 0.12, 0.35, 0.08, 0.002, 0.03);
    return s;
}

// A soft, low two-step fall: a take that did not happen. Quieter and duller than the drop.
Samples CaptureMiss() {
    Samples s = Silence(0.22);
    AddTone(s, 0, 0.09, 440, 392, 0.28, 0.006, 0.04, {1.0, 0.2});
    AddTone(s, 0.08, 0.14, 330, 294, 0.28, 0.006, 0.05, {1.0, 0.2});
    return s;
}

// A small bell: partials a little off the harmonic series.
void AddBell(Samples& s, double start, double hz, double gain, double decay) {
    AddTone(s, start, 0.9, hz, hz, gain, 0.002, decay, {1.0, 0.0, 0.0, 0.3});
    AddTone(s, start, 0.5, hz * 2.76, hz * 2.76, gain * 0.25, 0.002, decay * 0.4);
}

Samples DeliveryChime() {
    Samples s = Silence(0.9);
    AddBell(s, 0.0, 1318.5, 0.35, 0.25);  // E6
    AddBell(s, 0.11, 1975.5, 0.3, 0.3);   // B6
    return s;
}

Samples VictoryFanfare() {
    Samples s = Silence(1.7);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.14 * i, 0.16, notes[i], notes[i], 0.28, 0.005, 0.12, {1.0, 0.45, 0.25, 0.12});
    for (double hz : {523.25, 659.25, 783.99, 1046.5})
        AddTone(s, 0.56, 1.14, hz, hz * 1.003, 0.16, 0.02, 0.45, {1.0, 0.4, 0.2, 0.1});
    return s;
}

Samples StarPop() {
    Noise noise(23);
    Samples s = Silence(0.16);
    AddTone(s, 0, 0.16, 650, 1500, 0.45, 0.002, 0.05, {1.0, 0.2});
    AddNoise(s, noise, 0, 0.03, 0.25, 0.7, 0.0005, 0.006);
    return s;
}

Samples PowerUp() {
    Samples s = Silence(0.55);
    const double notes[] = {587.33, 739.99, 880.0, 1174.66, 1479.98};  // D major, rising
    for (int i = 0; i < 5; ++i)
        AddTone(s, 0.07 * i, 0.25, notes[i], notes[i] * 1.01, 0.22, 0.004, 0.09, {1.0, 0.5, 0.2});
    return s;
}

Samples VaseBreak() {
    Noise noise(31);
    Samples s = Silence(0.6);
    AddNoise(s, noise, 0, 0.6, 0.6, 0.9, 0.001, 0.05);
    // Shards: short bright rings scattered over the first third of a second.
    const double shards[][2] = {{0.0, 3100},  {0.03, 4200}, {0.07, 2600},
                                {0.12, 3700}, {0.19, 5100}, {0.27, 2900}};
    for (const auto& shard : shards) AddTone(s, shard[0], 0.2, shard[1], shard[1] * 0.98, 0.18, 0.001, 0.03);
    AddNoise(s, noise, 0.1, 0.4, 0.25, 0.5, 0.01, 0.08);
    return s;
}

Samples DoorMove() {
    Noise noise(43);
    const double length = 0.95;
    Samples s = Silence(length);
    AddNoise(s, noise, 0, length, 1.2, 0.03, 0.15, 10.0);
    // A grinding hum that wobbles, faded in and out over the whole move.
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        phase += kTau * (85 + 6 * std::sin(kTau * 3 * t)) / kRate;
        const double saw = 2 * (phase / kTau - std::floor(phase / kTau + 0.5));
        const double fade = std::sin(std::numbers::pi * t / length);
        s[i] = s[i] * fade + 0.18 * saw * fade;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/audio";
    const std::pair<const char*, std::function<Samples()>> sounds[] = {
        {"tick", CaptureTick},       {"click", ButtonClick},      {"pickup", PickUp},    {"drop", Drop},
        {"delivery", DeliveryChime}, {"victory", VictoryFanfare}, {"star", StarPop},     {"powerup", PowerUp},
        {"vase", VaseBreak},         {"door", DoorMove},          {"miss", CaptureMiss},
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int failures = 0;
    for (const auto& [name, make] : sounds) {
        const auto path = folder / (std::string(name) + ".wav");
        if (synth::WriteWav(path, make(), kRate)) {
            std::cout << "wrote " << path.string() << "\n";
        } else {
            std::cerr << "synth_sounds: cannot write " << path.string() << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
