/*
 * Checks the mixer sample by sample, with clips chosen so that the expected 16-bit values can be
 * worked out by hand: full scale is 32768, so 0.5 gives 16384. A test starts effects with Play and
 * music with PlayMusic, then pulls buffers with Mix, which moves the voices and fades along. The
 * mixer refers to clips by address, so they have to stay in place and alive while they play.
 * Tables cover mixing and fades; single tests cover voice stealing, looping, skipping and
 * allocation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/support/AllocationCount.h"

using engine::audio::Mixer;
using engine::audio::SoundClip;

namespace {

// The size of expected also sets how many samples are mixed, so a case longer than its clips shows
// what follows their end.
struct MixCase {
    std::string name;
    std::vector<std::vector<float>> clips;
    std::vector<float> volumes;  // one per clip
    float master;
    std::vector<int16_t> expected;
};
// Lets GoogleTest name the case in its messages in place of dumping its bytes.
void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.name;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class MixerMixes : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixerMixes, KnownSoundsGiveTheExpectedSamples) {
    const MixCase& c = GetParam();
    // Filled completely before the first Play: growing the vector later would move the clips away
    // from the addresses the mixer holds.
    std::vector<SoundClip> clips;
    for (const auto& samples : c.clips) clips.push_back(SoundClip{samples});
    Mixer mixer;
    mixer.masterVolume = c.master;
    for (size_t i = 0; i < clips.size(); ++i) mixer.Play(clips[i], c.volumes[i]);
    // Starts with a value no case expects, so a sample that Mix leaves unwritten shows up, also
    // where silence is due.
    std::vector<int16_t> out(c.expected.size(), 123);
    mixer.Mix(out);
    EXPECT_EQ(out, c.expected);
}

// Clipping comes last. Two voices at 0.75 sum to 1.5 and clip to 32767, or to -32768 below. With a
// master volume of 0.5 the same sum becomes 0.75, hence 24576; clipping first would have given
// about 16384.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerMixes,
    ::testing::Values(MixCase{"OneVoiceAtFullVolumeCopiesTheClip",
                              {{0.5f, -0.25f, 0, 1.0f / 32768}},
                              {1},
                              1,
                              {16384, -8192, 0, 1}},
                      MixCase{"VolumeScalesTheVoice", {{0.5f, -0.5f, 1}}, {0.5f}, 1, {8192, -8192, 16384}},
                      MixCase{"VoicesAddUp", {{0.25f, 0.25f, 0.25f}, {0.5f}}, {1, 1}, 1, {24576, 8192, 8192}},
                      MixCase{"ASumBeyondFullScaleClipsBothWays",
                              {{0.75f, -0.75f, 0.75f}, {0.75f, -0.75f, 0}},
                              {1, 1},
                              1,
                              {32767, -32768, 24576}},
                      MixCase{"MasterVolumeScalesTheSumBeforeClipping",
                              {{0.75f, 0.75f}, {0.75f, 0.75f}},
                              {1, 1},
                              0.5f,
                              {24576, 24576}},
                      MixCase{"VolumesAboveOneCountAsOne", {{0.5f}}, {4}, 1, {16384}},
                      MixCase{"NegativeAndNaNVolumesAreSilent", {{0.5f}, {0.5f}}, {-1, kNaN}, 1, {0}},
                      MixCase{"AFinishedVoiceFallsSilent", {{0.5f, 0.5f}}, {1}, 1, {16384, 16384, 0, 0}},
                      MixCase{"NothingPlayingGivesSilence", {}, {}, 1, {0, 0}}),
    [](const ::testing::TestParamInfo<MixCase>& param) { return param.param.name; });

TEST(Mixer, AClipLongerThanABufferGoesOnWhereItStoppedAcrossCalls) {
    SoundClip ramp;
    // Sample i mixes to exactly i, so a sample lost or repeated at a buffer boundary is seen at
    // once.
    for (int i = 0; i < 1000; ++i) ramp.samples.push_back(static_cast<float>(i) / 32768.0f);
    Mixer mixer;
    mixer.Play(ramp, 1);
    std::vector<int16_t> all;
    // 1100 samples in all: the ramp of 1000 crosses two boundaries and ends inside the third
    // buffer, followed by 100 of silence.
    for (size_t size : {300u, 300u, 500u}) {
        std::vector<int16_t> out(size);
        mixer.Mix(out);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (int i = 0; i < 1100; ++i) ASSERT_EQ(all[static_cast<size_t>(i)], i < 1000 ? i : 0) << "sample " << i;
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(Mixer, WithEveryVoiceBusyTheOldestIsCutAndAFreedOneIsTakenFirst) {
    // Two clips more than there are voices: one to force a steal, one to take the voice that falls
    // free.
    std::vector<SoundClip> clips(Mixer::kVoiceCount + 2, SoundClip{std::vector<float>(100, 0.01f)});
    clips[3].samples.resize(10);  // ends first
    Mixer mixer;
    for (int i = 0; i < Mixer::kVoiceCount; ++i) EXPECT_EQ(mixer.Play(clips[static_cast<size_t>(i)], 1), i);

    // No voice is free, so voice 0, the first started, is cut and given to the new clip. That also
    // makes it the youngest.
    const int stolen = mixer.Play(clips[Mixer::kVoiceCount], 1);
    EXPECT_EQ(stolen, 0);
    EXPECT_EQ(mixer.VoiceClip(0), &clips[Mixer::kVoiceCount]);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoiceCount);

    // 20 samples are enough to finish the clip cut to 10 but leave those of 100 playing.
    std::vector<int16_t> out(20);
    mixer.Mix(out);  // clips[3] ends: its voice is free and no one is cut
    // Voice 1 is older, yet the free voice 3 has to be taken before anything is cut.
    EXPECT_EQ(mixer.Play(clips[Mixer::kVoiceCount + 1], 1), 3);
    // The oldest left is the second clip started.
    EXPECT_EQ(mixer.Play(clips[0], 1), 1);
}

TEST(Mixer, StoppingAClipSilencesEachOfItsVoicesOnly) {
    SoundClip a{std::vector<float>(10, 0.5f)}, b{std::vector<float>(10, 0.25f)};
    Mixer mixer;
    mixer.Play(a, 1);
    mixer.Play(b, 1);
    mixer.Play(a, 1);
    mixer.Stop(a);
    std::vector<int16_t> out(1);
    mixer.Mix(out);
    // Only b is left, at 0.25. Either voice of a would have added another 16384.
    EXPECT_EQ(out[0], 8192);
    EXPECT_EQ(mixer.Play(SoundClip{}, 1), -1);  // an empty clip takes no voice
}

std::vector<int16_t> MixSamples(Mixer& mixer, size_t count) {
    std::vector<int16_t> out(count);
    mixer.Mix(out);
    return out;
}

// Fades are given in seconds, so n * kSample makes a fade exactly n samples long.
constexpr float kSample = 1.0f / engine::audio::kMixRate;  // seconds

TEST(MixerMusic, LoopsSeamlesslyAcrossBuffersBesideTheEffects) {
    SoundClip loop{{1 / 32768.0f, 2 / 32768.0f, 3 / 32768.0f, 4 / 32768.0f, 5 / 32768.0f}};
    SoundClip effect{{100 / 32768.0f, 100 / 32768.0f}};
    Mixer mixer;
    mixer.PlayMusic(loop, 1);
    mixer.Play(effect, 1);
    std::vector<int16_t> all;
    // 13 samples over a loop of 5: the loop wraps inside the second buffer and again in the third,
    // and the buffer edges must not show. The effect adds 100 to the first two samples only.
    for (size_t size : {3u, 4u, 6u}) {
        const auto out = MixSamples(mixer, size);
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_EQ(all, (std::vector<int16_t>{101, 102, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3}));
    EXPECT_EQ(mixer.MusicClip(), &loop);
    EXPECT_EQ(mixer.ActiveVoices(), 0);  // the music is no effect voice
}

// The music is a constant 0.5, so each expected value is simply the gain at that sample times
// 16384.
struct FadeCase {
    std::string name;
    float startGain;
    float target;
    int fadeSamples;
    std::vector<int16_t> expected;  // of a constant 0.5
};
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}
class MixerMusicFades : public ::testing::TestWithParam<FadeCase> {};

TEST_P(MixerMusicFades, InAStraightLineFromWhereTheGainIs) {
    const FadeCase& c = GetParam();
    // Shorter than some of the cases, so the loop wraps during them. Being constant, it cannot
    // disturb the values.
    SoundClip half{std::vector<float>(4, 0.5f)};
    Mixer mixer;
    mixer.PlayMusic(half, c.startGain);
    mixer.FadeMusic(c.target, static_cast<float>(c.fadeSamples) * kSample);
    EXPECT_EQ(MixSamples(mixer, c.expected.size()), c.expected);
    // The gain must settle exactly on the target, held within 0 to 1.
    EXPECT_FLOAT_EQ(mixer.MusicGain(), std::clamp(c.target, 0.0f, 1.0f));
}

// The first sample still has the old gain and the target is reached after fadeSamples: "Up" gives
// 0, 1/4, 1/2, 3/4, then 1. The target is limited before the slope is worked out, so 0.5 to 3 in
// two samples goes 0.5, 0.75, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerMusicFades,
    ::testing::Values(FadeCase{"Up", 0, 1, 4, {0, 4096, 8192, 12288, 16384, 16384}},
                      FadeCase{"DownUnderTheFanfare", 1, 0.25f, 3, {16384, 12288, 8192, 4096, 4096}},
                      FadeCase{"AtOnce", 1, 0.5f, 0, {8192, 8192}},
                      FadeCase{"ToAGainAboveOneStopsAtOne", 0.5f, 3, 2, {8192, 12288, 16384}}),
    [](const ::testing::TestParamInfo<FadeCase>& param) { return param.param.name; });

TEST(MixerMusic, StopsAfterItsFadeOutAndEffectsNeitherStealNorMuteIt) {
    SoundClip half{std::vector<float>(8, 0.5f)};
    // One effect more than there are voices, so at least one steal happens while the music plays.
    // They are silent, which leaves the music alone in the output.
    std::vector<SoundClip> effects(Mixer::kVoiceCount + 1, SoundClip{std::vector<float>(100, 0)});
    Mixer mixer;
    mixer.PlayMusic(half, 1);
    for (const auto& e : effects) mixer.Play(e, 1);
    mixer.StopAll();  // muting the effects
    mixer.effectsVolume = 0.1f;
    EXPECT_EQ(MixSamples(mixer, 1), std::vector<int16_t>{16384});

    mixer.StopMusic(2 * kSample);
    // The gain goes 1, 0.5, 0 over the two samples of the fade, and only then is the clip let go.
    EXPECT_EQ(MixSamples(mixer, 3), (std::vector<int16_t>{16384, 8192, 0}));
    EXPECT_EQ(mixer.MusicClip(), nullptr);
}

TEST(MixerMusic, TheSameClipGoesOnWhereItIsAndAnotherStartsFromItsBeginning) {
    SoundClip a{{1 / 32768.0f, 2 / 32768.0f, 3 / 32768.0f}}, b{{7 / 32768.0f, 8 / 32768.0f}};
    Mixer mixer;
    mixer.PlayMusic(a, 1);
    MixSamples(mixer, 2);
    mixer.PlayMusic(a, 1, 0);  // a new level keeps the tune going
    // Two of the three samples were played, so the tune goes on with the third and wraps. A
    // restart would give 1, 2.
    EXPECT_EQ(MixSamples(mixer, 2), (std::vector<int16_t>{3, 1}));
    mixer.PlayMusic(b, 1, 0);
    EXPECT_EQ(MixSamples(mixer, 2), (std::vector<int16_t>{7, 8}));
}

TEST(Mixer, EffectsVolumeScalesTheEffectsOnly) {
    SoundClip effect{{0.5f}}, music{{0.25f}};
    Mixer mixer;
    mixer.effectsVolume = 0.5f;
    mixer.Play(effect, 1);
    mixer.PlayMusic(music, 1);
    // The effect is 0.5 * 0.5 = 0.25 and the music stays at its own 0.25, so each adds 8192.
    EXPECT_EQ(MixSamples(mixer, 1), std::vector<int16_t>{8192 + 8192});
}

// Runs two mixers with the same sounds side by side, one mixing and one skipping, and compares
// their state after each stretch.
TEST(Mixer, SkippingKeepsTheVoicesAndFadesWhereMixingWouldHaveThem) {
    SoundClip loop{std::vector<float>(1000, 0.1f)}, shortEffect{std::vector<float>(300, 0.1f)},
        longEffect{std::vector<float>(5000, 0.1f)};
    Mixer mixed, skipped;
    for (Mixer* m : {&mixed, &skipped}) {
        m->PlayMusic(loop, 1);
        m->FadeMusic(0.2f, 2000 * kSample);
        m->Play(shortEffect, 1);
        m->Play(longEffect, 1);
    }
    // The stops fall between the events: after 250 both effects play, after 1750 the short one
    // (300) has ended and the fade (2000) is still running, after 5750 the long one (5000) and the
    // fade are over. The music has wrapped several times by then.
    for (size_t frames : {250u, 1500u, 4000u}) {
        MixSamples(mixed, frames);
        skipped.Skip(frames);
        EXPECT_EQ(skipped.ActiveVoices(), mixed.ActiveVoices()) << frames;
        EXPECT_EQ(skipped.MusicPosition(), mixed.MusicPosition()) << frames;
        EXPECT_NEAR(skipped.MusicGain(), mixed.MusicGain(), 1e-4f) << frames;
    }
    EXPECT_FLOAT_EQ(skipped.MusicGain(), 0.2f);
    skipped.StopMusic(10 * kSample);
    // Far more frames than the fade-out of 10 samples or the loop holds, so the skip has to handle
    // many wraps and a fade ending inside one call.
    skipped.Skip(1u << 30);
    EXPECT_EQ(skipped.MusicClip(), nullptr);
}

TEST(Mixer, PlayingAndMixingAllocateNothing) {
    if (!testsupport::AllocationCount::Available()) GTEST_SKIP() << "sanitizer builds count no allocations";
    SoundClip clip{std::vector<float>(2000, 0.1f)};
    Mixer mixer;
    // Clip and buffer are allocated before the count is read. From there on even the first Play,
    // PlayMusic and Mix may not allocate.
    std::vector<int16_t> out(441);
    const int64_t before = testsupport::AllocationCount::Now();
    for (int i = 0; i < 100; ++i) {
        mixer.Play(clip, 0.5f);
        mixer.PlayMusic(clip, 0.5f, 0.1f);
        mixer.Mix(out);
    }
    EXPECT_EQ(testsupport::AllocationCount::Now() - before, 0);
}

}  // namespace
