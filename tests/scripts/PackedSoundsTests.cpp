// The sounds as the package ships them: scripts/web-site.py encodes each 16-bit PCM WAV of
// audio/ to IMA ADPCM, and the engine's reader decodes it back close to the source, with
// the same length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/SourceTree.h"

namespace fs = std::filesystem;
using engine::audio::SoundClip;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A 16-bit PCM file of `frames` frames, sample(frame, channel) in [-1, 1].
void WritePcm(const fs::path& path, uint16_t channels, uint32_t rate, size_t frames,
              const std::function<double(size_t, int)>& sample) {
    std::string data;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            Put(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample(i, c) * 32767))), 2);
    std::string b = "RIFF";
    Put(b, static_cast<uint32_t>(36 + data.size()), 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * 2, 4);
    Put(b, channels * 2u, 2);
    Put(b, 16, 2);
    b += "data";
    Put(b, static_cast<uint32_t>(data.size()), 4);
    b += data;
    std::ofstream(path, std::ios::binary) << b;
}

double SineAt(double hz, uint32_t rate, size_t i) {
    return std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate);
}

// The signal against the difference between the two, in dB.
double SignalToNoise(const SoundClip& source, const SoundClip& decoded) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < source.samples.size(); ++i) {
        const double d = source.samples[i] - decoded.samples[i];
        signal += static_cast<double>(source.samples[i]) * source.samples[i];
        noise += d * d;
    }
    return 10 * std::log10(signal / noise);
}

// How many samples the mixer plays of a clip before its voice goes free.
size_t PlayedSamples(const SoundClip& clip) {
    engine::audio::Mixer mixer;
    mixer.Play(clip, 1.0f);
    std::vector<int16_t> buffer(64);
    size_t buffers = 0;
    while (mixer.ActiveVoices() > 0) {
        mixer.Mix(buffer);
        ++buffers;
    }
    return buffers * buffer.size();
}

class PackedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        _dir =
            fs::temp_directory_path() / ("lanternfall-packed-sounds-" +
                                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "src" / "audio");
    }
    void TearDown() override { fs::remove_all(_dir); }

    void Pack(const std::string& out) {
        const std::string command = "/usr/bin/python3 " + engine::SourceAssetsDir() +
                                    "/../scripts/web-site.py assets " + (_dir / "src").string() + " " +
                                    (_dir / out).string() + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    fs::path Source(const std::string& file) const { return _dir / "src" / "audio" / file; }
    fs::path Packed(const std::string& file) const { return _dir / "out" / "audio" / file; }

    fs::path _dir;
};

TEST_F(PackedSounds, DecodeCloseToTheSourceAtAQuarterOfTheBytesAndPlayAsLong) {
    // A loud sine, a stereo pair of tones (the channels' blocks interleave) and real sounds:
    // the longest, the noisiest and the shortest.
    WritePcm(Source("sine.wav"), 1, 22050, 22050, [](size_t i, int) { return 0.5 * SineAt(440, 22050, i); });
    WritePcm(Source("stereo.wav"), 2, 11025, 3000,
             [](size_t i, int c) { return 0.4 * SineAt(c == 0 ? 330 : 550, 11025, i); });
    for (const char* real : {"victory.wav", "vase.wav", "tick.wav"})
        fs::copy_file(fs::path(engine::SourceAssetsDir()) / "audio" / real, Source(real));
    Pack("out");

    struct Case {
        std::string file;
        double minSnrDb;  // measured a few dB above: 36 (sine), 23, 29, 16.5 (noise), 24
        double maxShare;  // of the source's bytes; short sounds carry a padded last block
    };
    for (const Case& c :
         {Case{"sine.wav", 33, 0.27}, Case{"stereo.wav", 20, 0.27}, Case{"victory.wav", 25, 0.27},
          Case{"vase.wav", 14, 0.28}, Case{"tick.wav", 21, 0.3}}) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadBytes(Packed(c.file));
        ASSERT_GE(bytes.size(), 22u);
        EXPECT_EQ(static_cast<uint8_t>(bytes[20]) | static_cast<uint8_t>(bytes[21]) << 8, 0x11)
            << "not IMA ADPCM";
        EXPECT_LE(static_cast<double>(bytes.size()),
                  c.maxShare * static_cast<double>(fs::file_size(Source(c.file))));

        const SoundClip source = engine::audio::LoadWav(Source(c.file));
        const SoundClip packed = engine::audio::LoadWav(Packed(c.file));
        ASSERT_EQ(packed.samples.size(), source.samples.size());
        const double snr = SignalToNoise(source, packed);
        EXPECT_GE(snr, c.minSnrDb);
        EXPECT_EQ(PlayedSamples(packed), PlayedSamples(source));
    }
}

TEST_F(PackedSounds, PackingIsRepeatableAndLeavesOtherSoundsAsTheyAre) {
    WritePcm(Source("sine.wav"), 1, 22050, 5000, [](size_t i, int) { return 0.7 * SineAt(1000, 22050, i); });
    // An 8-bit sound is not the encoder's: it ships as it is.
    std::string eight =
        ReadBytes(fs::path(engine::SourceAssetsDir()) / "../fuzz/corpus/WavReaderFuzzer/stereo8_11025.wav");
    std::ofstream(Source("eight.wav"), std::ios::binary) << eight;
    Pack("out");
    Pack("again");
    EXPECT_EQ(ReadBytes(Packed("sine.wav")), ReadBytes(_dir / "again" / "audio" / "sine.wav"));
    EXPECT_EQ(ReadBytes(Packed("eight.wav")), eight);
}

}  // namespace
