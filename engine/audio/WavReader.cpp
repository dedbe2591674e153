#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/core/BoundedFile.h"

namespace engine::audio {
namespace {

constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
constexpr uint16_t kFormatPcm = 1;

uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

struct Format {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};

[[noreturn]] void Fail(const std::string& name, std::string_view what) {
    throw AudioError(fmt::format("{}: {}", name, what));
}

Format ReadFormat(std::span<const uint8_t> chunk, const std::string& name) {
    if (chunk.size() < 16) Fail(name, "the 'fmt ' chunk is shorter than 16 bytes");
    Format f{U16(chunk, 2), U32(chunk, 4), U16(chunk, 14)};
    if (U16(chunk, 0) != kFormatPcm)
        Fail(name,
             fmt::format("format {} is not supported (only uncompressed PCM, format 1)", U16(chunk, 0)));
    if (f.channels != 1 && f.channels != 2)
        Fail(name, fmt::format("{} channels are not supported (mono or stereo only)", f.channels));
    if (f.bits != 8 && f.bits != 16)
        Fail(name, fmt::format("{}-bit samples are not supported (8 or 16 only)", f.bits));
    if (f.rate < kMinRate || f.rate > kMaxRate)
        Fail(name, fmt::format("sample rate {} Hz is outside {} to {} Hz", f.rate, kMinRate, kMaxRate));
    if (U16(chunk, 12) != f.channels * f.bits / 8)
        Fail(name, fmt::format("block align {} does not match {} channel(s) of {} bits", U16(chunk, 12),
                               f.channels, f.bits));
    return f;
}

// The frames as mono floats at the file's own rate.
std::vector<float> ToMono(std::span<const uint8_t> data, const Format& f) {
    const size_t bytesPerSample = f.bits / 8;
    const size_t frames = data.size() / (bytesPerSample * f.channels);
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (size_t c = 0; c < f.channels; ++c) {
            const size_t at = (i * f.channels + c) * bytesPerSample;
            sum += f.bits == 8 ? (static_cast<float>(data[at]) - 128.0f) / 128.0f
                               : static_cast<float>(static_cast<int16_t>(U16(data, at))) / 32768.0f;
        }
        mono[i] = sum / static_cast<float>(f.channels);
    }
    return mono;
}

// Linear interpolation to kMixRate; a clip at that rate is kept as it is.
std::vector<float> Resample(std::vector<float> in, uint32_t rate) {
    if (rate == static_cast<uint32_t>(kMixRate) || in.empty()) return in;
    const size_t count =
        std::max<size_t>(1, static_cast<size_t>(static_cast<uint64_t>(in.size()) * kMixRate / rate));
    std::vector<float> out(count);
    const double step = static_cast<double>(rate) / kMixRate;
    for (size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t k = std::min(static_cast<size_t>(at), in.size() - 1);
        const float next = k + 1 < in.size() ? in[k + 1] : in[k];
        const float t = static_cast<float>(at - static_cast<double>(k));
        out[i] = in[k] + (next - in[k]) * t;
    }
    return out;
}

}  // namespace

SoundClip ReadWav(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() > kMaxWavBytes)
        Fail(name, fmt::format("{} bytes is more than the {} a sound may have", bytes.size(), kMaxWavBytes));
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        Fail(name, "not a WAV file (no RIFF/WAVE header)");
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    while (at + 8 <= bytes.size() && !(format && data)) {
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            Fail(name,
                 fmt::format("chunk '{}' at byte {} runs past the end of the file",
                             std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4), at));
        auto chunk = bytes.subspan(body, size);
        if (Tag(bytes, at, "fmt ")) format = ReadFormat(chunk, name);
        if (Tag(bytes, at, "data")) data = chunk;
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!format) Fail(name, "no 'fmt ' chunk");
    if (!data) Fail(name, "no 'data' chunk");
    const size_t frameBytes = static_cast<size_t>(format->channels) * format->bits / 8;
    if (data->size() % frameBytes != 0) Fail(name, "the 'data' chunk does not hold whole sample frames");
    if (data->empty()) Fail(name, "the sound has no samples");
    const uint64_t decoded =
        static_cast<uint64_t>(data->size() / frameBytes) * kMixRate / format->rate * sizeof(float);
    if (decoded > kMaxDecodedSoundBytes)
        Fail(name, fmt::format("decodes to more than the limit of {} of sound",
                               DescribeSize(kMaxDecodedSoundBytes)));
    return SoundClip{Resample(ToMono(*data, *format), format->rate)};
}

SoundClip LoadWav(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string bytes;
    try {
        bytes = ReadBoundedFile(path, kMaxWavBytes);
    } catch (const FileReadError& e) {
        Fail(name, e.reason());
    }
    return ReadWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
}

}  // namespace engine::audio
