#pragma once
#include <cstdint>
#include <string>

namespace Reward {

enum class GameResourceType : int32_t { Coins = 0 };

// The member's name, or the number for a value that names no member.
std::string ToString(GameResourceType type);

}  // namespace Reward
