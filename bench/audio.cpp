// Audio figures: mixing one 10 ms device buffer (441 samples at 44.1 kHz) with 1 and 16
// voices playing (the whole pool), from the game's own sound files, without and with the
// music fading beside them; keeping a frame's time without a device; and starting a sound by
// name through the audio module, headless. All report heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/SourceTree.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::audio::Mixer;
using engine::audio::SoundClip;

constexpr size_t kBufferSamples = engine::audio::kMixRate / 100;  // 10 ms

// The game's sounds, each looped out to a second so no voice ends inside a run of buffers.
std::vector<SoundClip> GameClips() {
    std::vector<SoundClip> clips;
    for (const char* name :
         {"tick", "pickup", "drop", "delivery", "victory", "star", "click", "powerup", "vase", "door"}) {
        SoundClip clip = engine::audio::LoadWav((engine::SourceAssetsDir() + "/audio/") + name + ".wav");
        const size_t own = clip.samples.size();
        while (clip.samples.size() < static_cast<size_t>(engine::audio::kMixRate))
            clip.samples.push_back(clip.samples[clip.samples.size() - own]);
        clips.push_back(std::move(clip));
    }
    return clips;
}

void BM_MixTenMilliseconds(benchmark::State& state) {
    const auto clips = GameClips();
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer;
    auto restart = [&] {
        mixer.StopAll();
        for (int i = 0; i < voices; ++i) mixer.Play(clips[static_cast<size_t>(i) % clips.size()], 0.6f);
    };
    restart();
    std::vector<int16_t> buffer(kBufferSamples);
    bench_support::AllocationCounter allocations;
    for (auto _ : state) {
        // A second of every clip lasts 100 buffers; start them again before any ends.
        if (mixer.ActiveVoices() < voices) restart();
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    allocations.Report(state);
    state.SetItemsProcessed(state.iterations() * voices * static_cast<int64_t>(kBufferSamples));
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

SoundClip Music() {
    return engine::audio::LoadWav(engine::SourceAssetsDir() + "/audio/music.wav");
}

// The whole pool and the music, always in the middle of a fade (the dearest case).
void BM_MixTenMillisecondsWithFadingMusic(benchmark::State& state) {
    const auto clips = GameClips();
    const SoundClip music = Music();
    Mixer mixer;
    std::vector<int16_t> buffer(kBufferSamples);
    mixer.PlayMusic(music, 0.45f);
    bench_support::AllocationCounter allocations;
    int buffers = 0;
    for (auto _ : state) {
        if (mixer.ActiveVoices() < Mixer::kVoiceCount) {
            mixer.StopAll();
            for (int i = 0; i < Mixer::kVoiceCount; ++i)
                mixer.Play(clips[static_cast<size_t>(i) % clips.size()], 0.6f);
        }
        if (buffers++ % 50 == 0) mixer.FadeMusic(buffers % 100 < 50 ? 0.1f : 0.45f, 1.0f);
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    allocations.Report(state);
}
BENCHMARK(BM_MixTenMillisecondsWithFadingMusic)->Unit(benchmark::kMicrosecond);

// What a headless frame (1/60 s) costs the mixer: moving the pool and the music on.
void BM_SkipAFrameWithoutADevice(benchmark::State& state) {
    const auto clips = GameClips();
    const SoundClip music = Music();
    Mixer mixer;
    mixer.PlayMusic(music, 0.45f);
    mixer.FadeMusic(0.1f, 1000.0f);
    bench_support::AllocationCounter allocations;
    for (auto _ : state) {
        if (mixer.ActiveVoices() < Mixer::kVoiceCount)
            for (int i = 0; i < Mixer::kVoiceCount; ++i)
                mixer.Play(clips[static_cast<size_t>(i) % clips.size()], 0.6f);
        mixer.Skip(engine::audio::kMixRate / 60);
        benchmark::DoNotOptimize(mixer.MusicPosition());
    }
    allocations.Report(state);
}
BENCHMARK(BM_SkipAFrameWithoutADevice);

void BM_PlayByNameHeadless(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    auto& audio = engine::audio::AudioSystem::Get();
    for (const char* name :
         {"tick", "pickup", "drop", "delivery", "victory", "star", "click", "powerup", "vase", "door"})
        audio.Load(name, (engine::SourceAssetsDir() + "/audio/") + name + ".wav");
    bench_support::AllocationCounter allocations;
    for (auto _ : state) benchmark::DoNotOptimize(audio.Play("door"));
    allocations.Report(state);
}
BENCHMARK(BM_PlayByNameHeadless);

}  // namespace

BENCHMARK_MAIN();
