#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ConfigAsset.h"

namespace Game::Levels {

// The order in which levels are played: names of resources below "levels/"; position 0
// is the first level.
class LevelsOrderConfig : public engine::ConfigAsset {
public:
    std::vector<std::string> levelsOrder;

    // The field as the asset reader sets it (with its checks).
    const std::vector<std::string>& LevelsOrder() const { return levelsOrder; }
    void SetLevelsOrder(std::vector<std::string> order) { levelsOrder = std::move(order); }

    // The position of a level in the order (the saved level index that plays it), -1 when
    // the order does not list it.
    int IndexOf(const std::string& level) const {
        auto it = std::find(levelsOrder.begin(), levelsOrder.end(), level);
        return it == levelsOrder.end() ? -1 : static_cast<int>(it - levelsOrder.begin());
    }
};

}  // namespace Game::Levels
