/*
 * Turns a resource type into text, falling back to its number for unnamed values.
 */
#include "game/Reward/GameResourceType.h"

namespace Reward {

std::string ToString(GameResourceType type) {
    switch (type) {
        case GameResourceType::Coins:
            return "Coins";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Reward
