// Audio figures: mixing one 10 ms device buffer (441 samples at 44.1 kHz) with 1 and 16
// voices playing (the whole pool), from the game's own sound files, without and with the
// music fading beside them; keeping a frame's time without a device; starting a sound by
// name through the audio module, headless (these report heap allocations per iteration); and
// reading every sound of the game at load, from the PCM sources and as the package ships them
// (IMA ADPCM, the build tree's packed-assets/).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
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

// The bytes of every sound in `folder`, read once so the benchmark times the decoding only.
std::vector<std::vector<uint8_t>> SoundFiles(const std::filesystem::path& folder) {
    std::vector<std::vector<uint8_t>> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Arg 0: the sources in assets/audio (16-bit PCM); 1: the packed ones beside this program's
// build tree (bench/../packed-assets), built with it.
std::filesystem::path PackedSoundsDir() {
    std::error_code error;  // no /proc (the browser build): no folder, and the run says so
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "packed-assets" / "audio";
}

void BM_ReadAllSounds(benchmark::State& state) {
    const std::filesystem::path folder =
        state.range(0) == 0 ? std::filesystem::path(engine::SourceAssetsDir()) / "audio" : PackedSoundsDir();
    const auto files = SoundFiles(folder);
    if (files.empty()) {
        state.SkipWithError(("no sounds in " + folder.string()).c_str());
        return;
    }
    int64_t bytes = 0;
    for (const auto& f : files) bytes += static_cast<int64_t>(f.size());
    for (auto _ : state)
        for (const auto& f : files)
            benchmark::DoNotOptimize(engine::audio::ReadWav(f, "sound.wav").samples.data());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadAllSounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
