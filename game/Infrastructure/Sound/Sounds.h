#pragma once
#include <string_view>

namespace Infrastructure::Sound {

// The game's sounds, by the names ISoundService::Play takes. Each is
// assets/audio/<name>.wav, made by tools/synth_sounds.
namespace Sounds {
inline constexpr std::string_view kCaptureTick = "tick";
inline constexpr std::string_view kPickUp = "pickup";
inline constexpr std::string_view kDrop = "drop";
inline constexpr std::string_view kDelivery = "delivery";
inline constexpr std::string_view kVictory = "victory";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kPowerUp = "powerup";
inline constexpr std::string_view kVase = "vase";
inline constexpr std::string_view kDoor = "door";
inline constexpr std::string_view kCaptureMiss = "miss";
// The music loop (tools/synth_music), played by the sound service itself.
inline constexpr std::string_view kMusic = "music";
}  // namespace Sounds

}  // namespace Infrastructure::Sound
