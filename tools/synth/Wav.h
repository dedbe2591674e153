#pragma once
// What the synthesisers share: fixed-seed noise and the 16-bit mono WAV they write.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace synth {

using Samples = std::vector<double>;

// A small fixed-seed generator: noise must not change between runs or machines.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed) {}
    // Uniform in [-1, 1).
    double Next() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t _state;
};

// The bytes of a 16-bit mono PCM WAV of s (clipped to [-1, 1]) at rate.
inline std::string WavBytes(const Samples& s, uint32_t rate) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<uint32_t>(s.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (double v : s)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lrint(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

inline bool WriteWav(const std::filesystem::path& path, const Samples& s, uint32_t rate) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = WavBytes(s, rate);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace synth
