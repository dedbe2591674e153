/*
 * Checks the WAV reader against files built in memory. The helpers write little-endian fields,
 * wrap them into chunks and join those into a RIFF file; the defaults describe a valid sound, so
 * that a case can spoil just the field it is about. Good files are compared sample for sample, for
 * PCM and for IMA ADPCM. Bad ones run through one parameterized test that compares the whole error
 * message, so the wording belongs to what is tested. The last tests cover a missing file and the
 * limits on decoded size, for one sound and for all loaded ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/testing/HeadlessWorld.h"

using engine::audio::AudioError;
using engine::audio::kMaxWavBytes;
using engine::audio::kMixRate;
using engine::audio::LoadWav;
using engine::audio::ReadWav;
using Bytes = std::vector<uint8_t>;

namespace {

// Copies exactly four characters, so a tag needs at least that many; "fmt " has its trailing space
// for this reason.
void Put(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}
// Low byte first, as RIFF files store numbers: 16 becomes 16, 0, 0, 0.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// The defaults make a valid 16-bit mono format at the mix rate. Block align is worked out from the
// other fields unless a case sets it.
struct Fmt {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = kMixRate;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
    uint32_t size = 16;
};

Bytes FmtChunk(const Fmt& f) {
    Bytes b;
    Put(b, "fmt ");
    Put32(b, f.size);
    Put16(b, f.format);
    Put16(b, f.channels);
    Put32(b, f.rate);
    Put32(b, f.rate * f.channels * f.bits / 8);
    Put16(b, static_cast<uint16_t>(f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8));
    Put16(b, f.bits);
    // Cuts or pads the body to the declared size, so the chunk stays consistent with its header. A
    // size of 14 loses the bits field, and a larger one is filled with zeros.
    b.resize(8 + f.size, 0);
    return b;
}

// declared puts a false size into the header while the body stays as it is. It is 64 bits wide so
// that -1 can mean "the real size" beside the full range of 32-bit sizes.
Bytes Chunk(const char* tag, const Bytes& body, int64_t declared = -1) {
    Bytes b;
    Put(b, tag);
    Put32(b, declared >= 0 ? static_cast<uint32_t>(declared) : static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body gets one padding byte, which the size in the
    // header does not count.
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes Samples16(std::initializer_list<int16_t> values) {
    Bytes b;
    for (int16_t v : values) Put16(b, static_cast<uint16_t>(v));
    return b;
}

Bytes Wav(std::initializer_list<Bytes> chunks) {
    Bytes body;
    Put(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    Put(b, "RIFF");
    // The RIFF size counts "WAVE" and the chunks, but not the eight bytes of tag and size before
    // them.
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(WavReader, Reads16BitMonoAtTheMixRateSampleForSample) {
    const Bytes file = Wav({FmtChunk({}), Chunk("data", Samples16({0, 16384, -32768, 32767}))});
    const auto clip = ReadWav(file, "a.wav");
    // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1. The
    // results are exact in a float, which allows comparing for equality.
    EXPECT_EQ(clip.samples, (std::vector<float>{0, 0.5f, -1, 32767.0f / 32768}));
}

TEST(WavReader, Averages8BitStereoToMonoAndSkipsOtherChunksWithTheirPadding) {
    Fmt stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    // The LIST body has three bytes and one of padding. A reader that skipped only the three would
    // look for the next tag one byte too early.
    const Bytes file =
        Wav({Chunk("LIST", Bytes{1, 2, 3}), FmtChunk(stereo8), Chunk("data", Bytes{192, 128, 0, 0})});
    const auto clip = ReadWav(file, "s.wav");
    // 8-bit samples are unsigned around 128: 192 is 0.5 and 128 is 0, which average to 0.25; two
    // zeros are -1 each.
    EXPECT_EQ(clip.samples, (std::vector<float>{0.25f, -1}));
}

TEST(WavReader, ResamplesAHalfRateFileToTheMixRateByInterpolation) {
    Fmt half;
    half.rate = kMixRate / 2;
    const Bytes file = Wav({FmtChunk(half), Chunk("data", Samples16({0, 16384, 0}))});
    const auto clip = ReadWav(file, "h.wav");
    // Three samples become six. Those that fall between two neighbours take their mean, such as
    // 0.25 between 0 and 0.5, and the last one has no right neighbour, so it stays at the final
    // value.
    EXPECT_EQ(clip.samples, (std::vector<float>{0, 0.25f, 0.5f, 0.25f, 0, 0}));
}

struct BadWav {
    std::string name;
    Bytes file;
    std::string message;  // the part after "bad.wav: "
};
void PrintTo(const BadWav& c, std::ostream* os) {
    *os << c.name;
}

// Takes a plain function pointer, which a lambda without captures turns into, so a case can state
// its one change in place.
Fmt With(void (*change)(Fmt&)) {
    Fmt f;
    change(f);
    return f;
}

// Two valid 16-bit mono samples, so that cases about the format cannot fail because of their data.
const Bytes kData = Chunk("data", Samples16({1, 2}));

class WavReaderRejects : public ::testing::TestWithParam<BadWav> {};

TEST_P(WavReaderRejects, WithAMessageNamingTheFileAndTheFault) {
    const BadWav& c = GetParam();
    try {
        ReadWav(c.file, "bad.wav");
        FAIL() << "accepted";
    } catch (const AudioError& e) {
        EXPECT_EQ(std::string(e.what()), "bad.wav: " + c.message);
    }
}

// Offsets in messages count from the start of the file: RIFF, size and WAVE take 12 bytes and the
// fmt chunk 8 + 16, so the data chunk is at byte 36. "TooBig" holds only zeros and has no header,
// yet the size is what gets reported, so that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavReaderRejects,
    ::testing::Values(
        BadWav{"Empty", {}, "not a WAV file (no RIFF/WAVE header)"},
        BadWav{"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
               "not a WAV file (no RIFF/WAVE header)"},
        BadWav{"NoFormat", Wav({kData}), "no 'fmt ' chunk"},
        BadWav{"NoData", Wav({FmtChunk({})}), "no 'data' chunk"},
        BadWav{"ShortFormat", Wav({FmtChunk(With([](Fmt& f) { f.size = 14; })), kData}),
               "the 'fmt ' chunk is shorter than 16 bytes"},
        BadWav{"FloatSamples", Wav({FmtChunk(With([](Fmt& f) { f.format = 3; })), kData}),
               "format 3 is not supported (only uncompressed PCM, format 1, or IMA ADPCM, format 17)"},
        BadWav{"ThreeChannels", Wav({FmtChunk(With([](Fmt& f) { f.channels = 3; })), kData}),
               "3 channels are not supported (mono or stereo only)"},
        BadWav{"TwentyFourBits", Wav({FmtChunk(With([](Fmt& f) { f.bits = 24; })), kData}),
               "24-bit samples are not supported (8 or 16 only)"},
        BadWav{"RateTooLow", Wav({FmtChunk(With([](Fmt& f) { f.rate = 4000; })), kData}),
               "sample rate 4000 Hz is outside 8000 to 192000 Hz"},
        BadWav{"RateZero", Wav({FmtChunk(With([](Fmt& f) { f.rate = 0; })), kData}),
               "sample rate 0 Hz is outside 8000 to 192000 Hz"},
        BadWav{"WrongBlockAlign", Wav({FmtChunk(With([](Fmt& f) { f.blockAlign = 4; })), kData}),
               "block align 4 does not match 1 channel(s) of 16 bits"},
        BadWav{"ChunkPastTheEnd", Wav({FmtChunk({}), Chunk("data", Samples16({1}), 0xFFFFFFF0)}),
               "chunk 'data' at byte 36 runs past the end of the file"},
        BadWav{"HalfAFrame", Wav({FmtChunk({}), Chunk("data", Bytes{1, 2, 3})}),
               "the 'data' chunk does not hold whole sample frames"},
        BadWav{"NoSamples", Wav({FmtChunk({}), Chunk("data", {})}), "the sound has no samples"},
        BadWav{"TooBig", Bytes(kMaxWavBytes + 1, 0),
               "8388609 bytes is more than the 8388608 a sound may have"}),
    [](const ::testing::TestParamInfo<BadWav>& param) { return param.param.name; });

// IMA ADPCM files: a fmt chunk of 20 bytes (with the samples a block holds), an optional
// 'fact' chunk and whole blocks.
struct Adpcm {
    uint16_t channels = 1;
    uint16_t bits = 4;
    uint32_t rate = kMixRate;
    uint16_t blockAlign = 8;   // 4 header bytes and 8 codes a channel: 9 samples
    int samplesPerBlock = -1;  // -1: the right one
    uint32_t size = 20;
};

Bytes AdpcmFmt(const Adpcm& a) {
    Bytes b;
    Put(b, "fmt ");
    Put32(b, a.size);
    Put16(b, 0x11);
    Put16(b, a.channels);
    Put32(b, a.rate);
    Put32(b, a.rate / 2);
    Put16(b, a.blockAlign);
    Put16(b, a.bits);
    // The size of the extra part of the format: the two bytes of samples per block that follow.
    Put16(b, 2);
    // After the 4 header bytes of each channel, every byte holds two codes, and the header gives
    // one sample more. Mono blocks of 8: (8 - 4) * 2 + 1 = 9. Stereo blocks of 16: (16 - 8) * 2 /
    // 2 + 1 = 9 a channel.
    const int right = a.channels > 0 ? (a.blockAlign - 4 * a.channels) * 2 / a.channels + 1 : 0;
    Put16(b, static_cast<uint16_t>(a.samplesPerBlock >= 0 ? a.samplesPerBlock : right));
    // With a size of 16 this cuts off the extra part again, which is how a case gets a format
    // without samples per block.
    b.resize(8 + a.size, 0);
    return b;
}

Bytes Fact(uint32_t frames) {
    Bytes b;
    Put32(b, frames);
    return Chunk("fact", b);
}

// One channel's block header: the first sample and the step index.
Bytes BlockHeader(int16_t first, uint8_t index) {
    Bytes b;
    Put16(b, static_cast<uint16_t>(first));
    b.push_back(index);
    // The fourth byte carries no value here; it fills the header up to four bytes.
    b.push_back(0);
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

// Codes 7 7 F 0 1 C 3 B (low nibble first) from 100 at step index 0. The expected samples
// are worked out by hand from the step table: 100 + 11, + 30, - 63, + 9, ...
const Bytes kCodes = {0x77, 0x0F, 0xC1, 0xB3};
// The leading 100 is the header's own sample, so 8 codes give 9 values. The remaining steps are +
// 24, - 67, + 63 and - 57.
const std::vector<int16_t> kDecoded = {100, 111, 141, 78, 87, 111, 44, 107, 50};

std::vector<float> Floats(const std::vector<int16_t>& samples) {
    std::vector<float> out;
    for (int16_t s : samples) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

TEST(WavReader, DecodesImaAdpcmBlocksToTheSamplesTheCodesGive) {
    const Bytes block = Concat({BlockHeader(100, 0), kCodes});
    EXPECT_EQ(ReadWav(Wav({AdpcmFmt({}), Chunk("data", block)}), "a.wav").samples, Floats(kDecoded));

    // The 'fact' chunk cuts the padding of the last block; each block starts from its header.
    const Bytes two = Concat({block, BlockHeader(-5, 88), Bytes{0, 0, 0, 0}});
    const auto clip = ReadWav(Wav({AdpcmFmt({}), Fact(11), Chunk("data", two)}), "b.wav");
    std::vector<int16_t> expected = kDecoded;
    // The fact chunk says 11 samples: all 9 of the first block and 2 of the second. The second
    // block starts afresh at -5 with the largest step, 32767, of which code 0 adds an eighth: -5 +
    // 4095 = 4090.
    expected.insert(expected.end(), {-5, -5 + 32767 / 8});
    EXPECT_EQ(clip.samples, Floats(expected));

    // Stereo: each channel's header, then 4 bytes of codes of each channel in turn.
    Adpcm stereo;
    stereo.channels = 2;
    stereo.blockAlign = 16;
    // The right channel stays at -100 throughout: code 0 adds an eighth of the smallest step, 7,
    // which rounds down to 0. Any change in the mix therefore comes from the left channel.
    const Bytes pair = Concat({BlockHeader(100, 0), BlockHeader(-100, 0), kCodes, Bytes{0, 0, 0, 0}});
    std::vector<float> mixed;
    for (int16_t s : kDecoded) mixed.push_back((static_cast<float>(s) / 32768 + -100.0f / 32768) / 2);
    EXPECT_EQ(ReadWav(Wav({AdpcmFmt(stereo), Chunk("data", pair)}), "s.wav").samples, mixed);
}

Adpcm AdpcmWith(void (*change)(Adpcm&)) {
    Adpcm a;
    change(a);
    return a;
}

// One whole block, mono by default, with a valid header, so the cases below fail only for the
// fault they are named after.
const Bytes kBlock = Concat({BlockHeader(0, 0), kCodes});

// Adds ADPCM cases to the same rejection test as the PCM ones. Blocks are counted from 0, so the
// bad step index in the second block is reported for block 1. "TruncatedBlock" has 8 + 4 + 1 = 13
// bytes, which is no multiple of 8.
INSTANTIATE_TEST_SUITE_P(
    Adpcm, WavReaderRejects,
    ::testing::Values(
        BadWav{"ThreeBits", Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.bits = 3; })), Chunk("data", kBlock)}),
               "IMA ADPCM with 3 bits a sample is not supported (4 only)"},
        BadWav{"ThreeChannels",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.channels = 3; })), Chunk("data", kBlock)}),
               "3 channels are not supported (mono or stereo only)"},
        BadWav{"NoSamplesPerBlock",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.size = 16; })), Chunk("data", kBlock)}),
               "the 'fmt ' chunk of an IMA ADPCM sound is shorter than 20 bytes"},
        BadWav{"BlockOnlyAHeader",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.blockAlign = 4; })), Chunk("data", kBlock)}),
               "IMA ADPCM block align 4 is not a multiple of 4 between 8 and 8192"},
        BadWav{"BlockNotWholeGroups",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.blockAlign = 10; })), Chunk("data", kBlock)}),
               "IMA ADPCM block align 10 is not a multiple of 4 between 8 and 8192"},
        BadWav{"StereoBlockOfHalfAGroup",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) {
                        // Two headers take 8 of the 12 bytes and leave one group of 4, which is
                        // codes for one channel only.
                        a.channels = 2;
                        a.blockAlign = 12;
                    })),
                    Chunk("data", Concat({kBlock, kBlock}))}),
               "IMA ADPCM block align 12 is not a multiple of 8 between 16 and 8192"},
        BadWav{"HugeBlocks",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.blockAlign = 8196; })), Chunk("data", kBlock)}),
               "IMA ADPCM block align 8196 is not a multiple of 4 between 8 and 8192"},
        BadWav{"WrongSamplesPerBlock",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.samplesPerBlock = 10; })), Chunk("data", kBlock)}),
               "IMA ADPCM blocks of 8 bytes hold 9 samples, not 10"},
        BadWav{"TruncatedBlock",
               Wav({AdpcmFmt({}), Chunk("data", Concat({kBlock, BlockHeader(0, 0), Bytes{1}}))}),
               "the 'data' chunk of 13 bytes does not hold whole IMA ADPCM blocks of 8 bytes"},
        BadWav{"FactPastTheBlocks", Wav({AdpcmFmt({}), Fact(10), Chunk("data", kBlock)}),
               "the 'fact' chunk counts 10 samples, more than the 9 the blocks hold"},
        BadWav{"ShortFact", Wav({AdpcmFmt({}), Chunk("fact", Bytes{1, 0}), Chunk("data", kBlock)}),
               "the 'fact' chunk is shorter than 4 bytes"},
        BadWav{"FactOfNothing", Wav({AdpcmFmt({}), Fact(0), Chunk("data", kBlock)}),
               "the sound has no samples"},
        BadWav{"NoBlocks", Wav({AdpcmFmt({}), Chunk("data", {})}), "the sound has no samples"},
        BadWav{"StepIndexPastTheTable",
               Wav({AdpcmFmt({}), Chunk("data", Concat({kBlock, BlockHeader(0, 89), kCodes}))}),
               "IMA ADPCM block 1 has step index 89 (0 to 88 only)"},
        BadWav{"FactOfEverySample", Wav({AdpcmFmt({}), Fact(0xFFFFFFFF), Chunk("data", kBlock)}),
               "the 'fact' chunk counts 4294967295 samples, more than the 9 the blocks hold"},
        // 4 MiB of blocks at 8000 Hz: 4.7 million samples, about 100 MiB at the mix rate.
        BadWav{"DecodesTooLarge",
               Wav({AdpcmFmt(AdpcmWith([](Adpcm& a) { a.rate = 8000; })), Chunk("data", Bytes(4u << 20, 0))}),
               "decodes to more than the limit of 64 MiB of sound"}),
    [](const ::testing::TestParamInfo<BadWav>& param) { return param.param.name; });

TEST(WavReader, AMissingFileIsAnErrorNamingIt) {
    const auto path = std::filesystem::temp_directory_path() / "lanternfall-no-such-sound.wav";
    try {
        LoadWav(path);
        FAIL() << "accepted";
    } catch (const AudioError& e) {
        // Compares only the beginning of the message, so whatever follows "cannot be opened" is
        // left open. LoadWav puts the full path in front.
        EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": cannot be opened", 0), 0u) << e.what();
    }
}

// A sound that decodes large, alone or with the others, is refused with the limit named.
TEST(WavReader, DecodedSoundIsBoundedPerSoundAndInAll) {
    // 8000 Hz mono 8-bit: 8 MiB of frames would decode to about 176 MiB at the mix rate.
    Bytes slow = Wav({FmtChunk(With([](Fmt& f) {
                          f.rate = 8000;
                          f.bits = 8;
                      })),
                      Chunk("data", Bytes(3u << 20, 128))});
    // At the ratio given above, 3 MiB of frames decode to about 66 MiB, just past the limit of 64,
    // while the file itself stays well below the 8 MiB it may have. So it is the decoded size that
    // is refused.
    try {
        ReadWav(slow, "slow.wav");
        FAIL() << "accepted";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(), "slow.wav: decodes to more than the limit of 64 MiB of sound");
    }

    engine::testing::HeadlessWorld world;
    auto& audio = engine::audio::AudioSystem::Get();
    const size_t samples = (20u << 20) / sizeof(float);  // 20 MiB a sound
    // Three sounds take 60 of the 64 MiB; the fourth would make it 80.
    for (int i = 0; i < 3; ++i)
        audio.Add("sound" + std::to_string(i), engine::audio::SoundClip{std::vector<float>(samples, 0.0f)});
    try {
        audio.Add("sound3", engine::audio::SoundClip{std::vector<float>(samples, 0.0f)});
        FAIL() << "accepted";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(),
                     "sound3: the sounds loaded would pass the limit of 64 MiB of decoded sound in all");
    }
    // The refused sound must leave nothing behind under its name, and those loaded before it must
    // still play.
    EXPECT_FALSE(audio.Find("sound3"));
    EXPECT_TRUE(audio.Play("sound2"));
}

}  // namespace
