/*
 * Checks the generated music as a file and as a loop: the bytes must repeat exactly and match the
 * committed asset, and the samples must join end to start, stay within a size limit and read back
 * at the right length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/WavReader.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/SourceTree.h"
#include "tools/synth/Music.h"
#include "tools/synth/Wav.h"

namespace {

TEST(SynthMusic, MakesTheSameBytesEveryTimeAndTheCommittedFileIsThem) {
    const std::string first = synth::WavBytes(synth::MakeMusic(), synth::kMusicRate);
    EXPECT_EQ(synth::WavBytes(synth::MakeMusic(), synth::kMusicRate), first);
    const auto committed = std::filesystem::path(engine::SourceAssetsDir()) / "audio" / "music.wav";
    EXPECT_EQ(engine::ReadBoundedFile(committed, engine::FileLimits::kSound), first)
        << "re-make it: build synth_music and run it from the repository's root";
}

TEST(SynthMusic, TheLoopHasNoSeamAndFitsItsBudget) {
    const synth::Samples loop = synth::MakeMusic();
    ASSERT_EQ(loop.size(), static_cast<size_t>(std::lround(synth::MusicSeconds() * synth::kMusicRate)));
    // The tune's own largest jump between neighbours is the yardstick for the seam: if it is 0.2,
    // last to first must differ by less than 0.1.
    double largestStep = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    // Going round from the last sample to the first is a step like any other in the tune.
    EXPECT_LT(std::abs(loop.front() - loop.back()), largestStep / 2);
    EXPECT_LE(synth::WavBytes(loop, synth::kMusicRate).size(), 200u * 1000u);
    // It reads back as the game loads it.
    const std::string bytes = synth::WavBytes(loop, synth::kMusicRate);
    // The span only refers to bytes, so that string must stay alive during the read.
    const auto clip = engine::audio::ReadWav(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "music.wav");
    EXPECT_NEAR(clip.Duration(), synth::MusicSeconds(), 0.001);
}

}  // namespace
