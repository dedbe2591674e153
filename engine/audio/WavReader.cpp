/*
 * Turns the bytes of a RIFF/WAVE file into a mono float clip at kMixRate. ReadWav walks the chunks
 * and has ReadFormat check the 'fmt ' one; PCM then goes straight to ToMono, while IMA ADPCM is
 * first unpacked to 16-bit samples by DecodeAdpcm, and both end in Resample. The byte helpers
 * check no bounds, so sizes have to be checked before bytes are read. A refusal leaves through
 * Fail as an AudioError opening with the sound's name.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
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
constexpr uint16_t kFormatImaAdpcm = 0x11;
// Wider blocks than any encoder writes (256 to 2048 bytes a channel) say the header is wrong.
constexpr uint16_t kMaxAdpcmBlockAlign = 8192;

// Little-endian, whatever the host: bytes 44 AC (hex) give 0xAC44, 44100. The caller makes sure at
// + 1 is inside b.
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
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint16_t blockAlign;
    uint32_t samplesPerBlock;  // IMA ADPCM only
};

[[noreturn]] void Fail(const std::string& name, std::string_view what) {
    throw AudioError(fmt::format("{}: {}", name, what));
}

// Both values are divisors later on (channels in ToMono, rate in Resample and CheckDecodedSize),
// so the ranges here also keep out zero.
void CheckChannelsAndRate(const Format& f, const std::string& name) {
    if (f.channels != 1 && f.channels != 2)
        Fail(name, fmt::format("{} channels are not supported (mono or stereo only)", f.channels));
    if (f.rate < kMinRate || f.rate > kMaxRate)
        Fail(name, fmt::format("sample rate {} Hz is outside {} to {} Hz", f.rate, kMinRate, kMaxRate));
}

// IMA ADPCM: blocks of blockAlign bytes, each opening with a 4-byte header per channel
// (the first sample and the step index), then 4-bit codes in groups of 4 bytes a channel.
Format ReadAdpcmFormat(std::span<const uint8_t> chunk, Format f, const std::string& name) {
    if (f.bits != 4)
        Fail(name, fmt::format("IMA ADPCM with {} bits a sample is not supported (4 only)", f.bits));
    CheckChannelsAndRate(f, name);
    if (chunk.size() < 20) Fail(name, "the 'fmt ' chunk of an IMA ADPCM sound is shorter than 20 bytes");
    const size_t header = 4u * f.channels;
    // A block needs its header and at least one 4-byte group per channel, in whole groups. The
    // first test also keeps the subtraction below from wrapping.
    if (f.blockAlign <= header || f.blockAlign % header != 0 || f.blockAlign > kMaxAdpcmBlockAlign)
        Fail(name, fmt::format("IMA ADPCM block align {} is not a multiple of {} between {} and {}",
                               f.blockAlign, header, 2 * header, kMaxAdpcmBlockAlign));
    // Two codes a byte, split among the channels, plus the sample in the header: 256 bytes mono
    // give (256 - 4) * 2 / 1 + 1 = 505.
    const uint32_t expected = static_cast<uint32_t>((f.blockAlign - header) * 2 / f.channels + 1);
    f.samplesPerBlock = U16(chunk, 18);
    // DecodeAdpcm works out byte positions from samplesPerBlock without checking them, so a count
    // that does not fit blockAlign must stop here.
    if (f.samplesPerBlock != expected)
        Fail(name, fmt::format("IMA ADPCM blocks of {} bytes hold {} samples, not {}", f.blockAlign, expected,
                               f.samplesPerBlock));
    return f;
}

Format ReadFormat(std::span<const uint8_t> chunk, const std::string& name) {
    if (chunk.size() < 16) Fail(name, "the 'fmt ' chunk is shorter than 16 bytes");
    // Filled in Format's field order, not the chunk's: bits (offset 14) comes before blockAlign
    // (offset 12).
    Format f{U16(chunk, 0), U16(chunk, 2), U32(chunk, 4), U16(chunk, 14), U16(chunk, 12), 0};
    if (f.tag == kFormatImaAdpcm) return ReadAdpcmFormat(chunk, f, name);
    if (f.tag != kFormatPcm)
        Fail(name, fmt::format("format {} is not supported (only uncompressed PCM, format 1, or IMA ADPCM, "
                               "format 17)",
                               f.tag));
    if (f.bits != 8 && f.bits != 16)
        Fail(name, fmt::format("{}-bit samples are not supported (8 or 16 only)", f.bits));
    CheckChannelsAndRate(f, name);
    if (f.blockAlign != f.channels * f.bits / 8)
        Fail(name, fmt::format("block align {} does not match {} channel(s) of {} bits", f.blockAlign,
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
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0. 16-bit ones are
            // signed, so 0xFFFF is cast to -1 before scaling.
            sum += f.bits == 8 ? (static_cast<float>(data[at]) - 128.0f) / 128.0f
                               : static_cast<float>(static_cast<int16_t>(U16(data, at))) / 32768.0f;
        }
        mono[i] = sum / static_cast<float>(f.channels);
    }
    return mono;
}

constexpr std::array<int16_t, 89> kAdpcmSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Bit 3 of a code is only the sign, so the second half repeats the first; magnitudes 0 to 3 shrink
// the next step, 4 to 7 grow it.
constexpr std::array<int8_t, 16> kAdpcmIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int32_t kAdpcmMaxIndex = 88;

// Running state of one channel within one block. Each Decode builds on the sample and index the
// last one left, so codes must be fed in order, none skipped.
struct AdpcmChannel {
    int32_t sample;
    int32_t index;

    // Moves sample by a share of the current step picked by the low three bits, downwards if bit 3
    // is set. From sample 0 and index 0, code 7 uses step 7: diff is 0 + 7 + 3 + 1 = 11, so sample
    // becomes 11 and index 8. code must be below 16, as it indexes a table.
    int16_t Decode(uint8_t code) {
        const int32_t step = kAdpcmSteps[static_cast<size_t>(index)];
        int32_t diff = step >> 3;
        if (code & 4) diff += step;
        if (code & 2) diff += step >> 1;
        if (code & 1) diff += step >> 2;
        sample = std::clamp(code & 8 ? sample - diff : sample + diff, -32768, 32767);
        index = std::clamp(index + kAdpcmIndexSteps[code], 0, kAdpcmMaxIndex);
        return static_cast<int16_t>(sample);
    }
};

// The first `frames` frames of the blocks as interleaved 16-bit samples, the layout PCM has.
// The caller has checked that `data` holds whole blocks enough for them.
std::vector<int16_t> DecodeAdpcm(std::span<const uint8_t> data, const Format& f, size_t frames,
                                 const std::string& name) {
    const size_t channels = f.channels;
    std::vector<int16_t> out(frames * channels);
    // Rounded up, as the last block may be used in part: 1000 frames at 505 a block take 2 blocks,
    // with count 505 and then 495.
    const size_t blocks = (frames + f.samplesPerBlock - 1) / f.samplesPerBlock;
    for (size_t b = 0; b < blocks; ++b) {
        const auto block = data.subspan(b * f.blockAlign, f.blockAlign);
        const size_t first = b * f.samplesPerBlock;
        const size_t count = std::min<size_t>(f.samplesPerBlock, frames - first);
        for (size_t c = 0; c < channels; ++c) {
            // Each block restarts from its own header, so nothing carries over from the block
            // before. The cast restores the sign of the first sample.
            AdpcmChannel state{static_cast<int16_t>(U16(block, 4 * c)), block[4 * c + 2]};
            if (state.index > kAdpcmMaxIndex)
                Fail(name, fmt::format("IMA ADPCM block {} has step index {} (0 to {} only)", b, state.index,
                                       kAdpcmMaxIndex));
            out[first * channels + c] = static_cast<int16_t>(state.sample);
            // After the headers: groups of 4 bytes (8 codes, low nibble first), channel by channel.
            for (size_t i = 1; i < count; ++i) {
                const size_t code = i - 1;
                // Skips the headers, then the earlier groups, then whole bytes in the group. For
                // stereo with c = 1 and i = 10, code is 9 and the byte is 8 + (1 * 2 + 1) * 4 + 0
                // = 20, high nibble.
                const uint8_t byte = block[4 * channels + (code / 8 * channels + c) * 4 + code % 8 / 2];
                out[(first + i) * channels + c] =
                    state.Decode(static_cast<uint8_t>(code % 2 ? byte >> 4 : byte & 0x0F));
            }
        }
    }
    return out;
}

std::vector<float> ToMono(std::span<const int16_t> interleaved, size_t channels) {
    std::vector<float> mono(interleaved.size() / channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (size_t c = 0; c < channels; ++c)
            sum += static_cast<float>(interleaved[i * channels + c]) / 32768.0f;
        mono[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

// Linear interpolation to kMixRate; a clip at that rate is kept as it is.
std::vector<float> Resample(std::vector<float> in, uint32_t rate) {
    if (rate == static_cast<uint32_t>(kMixRate) || in.empty()) return in;
    // Multiplied in 64 bits before dividing: 1000 samples at 22050 Hz become 2000. At least one is
    // kept, as 1 sample at 192000 Hz would round down to none.
    const size_t count =
        std::max<size_t>(1, static_cast<size_t>(static_cast<uint64_t>(in.size()) * kMixRate / rate));
    std::vector<float> out(count);
    const double step = static_cast<double>(rate) / kMixRate;
    for (size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const size_t k = std::min(static_cast<size_t>(at), in.size() - 1);
        // The last input sample is held, having nothing to blend towards: with 1000 samples
        // doubled, out[1999] falls at 999.5 and equals in[999].
        const float next = k + 1 < in.size() ? in[k + 1] : in[k];
        const float t = static_cast<float>(at - static_cast<double>(k));
        out[i] = in[k] + (next - in[k]) * t;
    }
    return out;
}

// Counts the floats after resampling, which can be far more than the file: 8 MiB of 8-bit mono at
// 8000 Hz would become about 176 MiB.
void CheckDecodedSize(size_t frames, uint32_t rate, const std::string& name) {
    const uint64_t decoded = static_cast<uint64_t>(frames) * kMixRate / rate * sizeof(float);
    if (decoded > kMaxDecodedSoundBytes)
        Fail(name, fmt::format("decodes to more than the limit of {} of sound",
                               DescribeSize(kMaxDecodedSoundBytes)));
}

// Whole blocks only. The 'fact' chunk, when there is one, says how many of the frames the
// blocks hold are the sound: the last block is padded.
SoundClip ReadAdpcm(std::span<const uint8_t> data, const Format& f,
                    std::optional<std::span<const uint8_t>> fact, const std::string& name) {
    if (data.size() % f.blockAlign != 0)
        Fail(name,
             fmt::format("the 'data' chunk of {} bytes does not hold whole IMA ADPCM blocks of {} bytes",
                         data.size(), f.blockAlign));
    const size_t held = data.size() / f.blockAlign * f.samplesPerBlock;
    size_t frames = held;
    if (fact) {
        if (fact->size() < 4) Fail(name, "the 'fact' chunk is shorter than 4 bytes");
        frames = U32(*fact, 0);
        if (frames > held)
            Fail(name, fmt::format("the 'fact' chunk counts {} samples, more than the {} the blocks hold",
                                   frames, held));
    }
    if (frames == 0) Fail(name, "the sound has no samples");
    CheckDecodedSize(frames, f.rate, name);
    const auto pcm = DecodeAdpcm(data, f, frames, name);
    return SoundClip{Resample(ToMono(pcm, f.channels), f.rate)};
}

}  // namespace

SoundClip ReadWav(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.size() > kMaxWavBytes)
        Fail(name, fmt::format("{} bytes is more than the {} a sound may have", bytes.size(), kMaxWavBytes));
    // The length test comes first, so Tag does not compare past the end. The RIFF size in bytes 4
    // to 7 is not read.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        Fail(name, "not a WAV file (no RIFF/WAVE header)");
    std::optional<Format> format;
    std::optional<std::span<const uint8_t>> data;
    std::optional<std::span<const uint8_t>> fact;  // the frame count of a compressed sound
    size_t at = 12;
    // Either chunk may come first, as data is only kept as a view until the loop ends. Chunks
    // after both are found are not looked at.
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
        if (Tag(bytes, at, "fact")) fact = chunk;
        // A 5-byte chunk moves at by 8 + 5 + 1 = 14. If the file ends without the padding byte, at
        // lands one past the end and the loop stops.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!format) Fail(name, "no 'fmt ' chunk");
    if (!data) Fail(name, "no 'data' chunk");
    if (format->tag == kFormatImaAdpcm) return ReadAdpcm(*data, *format, fact, name);
    const size_t frameBytes = static_cast<size_t>(format->channels) * format->bits / 8;
    if (data->size() % frameBytes != 0) Fail(name, "the 'data' chunk does not hold whole sample frames");
    if (data->empty()) Fail(name, "the sound has no samples");
    CheckDecodedSize(data->size() / frameBytes, format->rate, name);
    return SoundClip{Resample(ToMono(*data, *format), format->rate)};
}

SoundClip LoadWav(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::string bytes;
    try {
        bytes = ReadBoundedFile(path, kMaxWavBytes);
    } catch (const FileReadError& e) {
        // reason() leaves out the path, which Fail puts in front; what() would name it twice.
        Fail(name, e.reason());
    }
    return ReadWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
}

}  // namespace engine::audio
