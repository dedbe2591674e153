// libFuzzer target for the WAV reader, seeded with PCM and IMA ADPCM files: any bytes must
// read into a clip or fail with AudioError, and a clip read is never empty and holds only
// samples in [-1, 1].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto clip = engine::audio::ReadWav(std::span<const uint8_t>(data, size), "fuzz.wav");
        if (clip.samples.empty()) std::abort();
        for (float s : clip.samples)
            if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    } catch (const engine::audio::AudioError&) {
    }
    return 0;
}
