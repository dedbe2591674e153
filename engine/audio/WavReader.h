#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

// Files longer than this are refused: every sound of the game is a short effect.
inline constexpr size_t kMaxWavBytes = 8u << 20;
// Decoded samples of all loaded sounds together (and so of any one) stay within this.
inline constexpr size_t kMaxDecodedSoundBytes = 64u << 20;

// Reads a RIFF/WAVE file of uncompressed PCM (8-bit unsigned or 16-bit signed) or IMA ADPCM
// (format 17: whole blocks, the 'fact' chunk giving the length), mono or stereo, 8000 to
// 192000 Hz, into a mono clip at kMixRate. The bytes are outside input:
// anything else throws AudioError naming `name` and the fault, never reads past the end.
// A sound whose decoded samples would pass kMaxDecodedSoundBytes is refused before decoding.
SoundClip ReadWav(std::span<const uint8_t> bytes, const std::string& name);

// Reads the file at path with ReadWav; a missing, unreadable or oversized file throws
// AudioError too.
SoundClip LoadWav(const std::filesystem::path& path);

}  // namespace engine::audio
