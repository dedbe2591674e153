/*
 * Finds the development level's name in the level order by exact match and gives its zero-based
 * position to both the level and the in-memory player data; a name that is not in the order clears
 * the level's position and leaves the player data alone.
 */
#include "devtools/LevelRun/LevelRunStart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "packages/userprofile/PlayerData.h"

namespace Infrastructure::Development {

void LevelRunStart::Initialize() {
    const auto& order = _levelsOrder->levelsOrder;
    const auto found = std::find(order.begin(), order.end(), _level.Name());
    if (found == order.end()) {
        _level.SetPosition(std::nullopt);
        engine::Log::Info("Development run in level '{}', which is not in the level order", _level.Name());
        return;
    }
    const auto position = static_cast<int32_t>(found - order.begin());
    _level.SetPosition(position);
    _dataContainer.Get<com::velmoor::userprofile::PlayerData>().SetPlayerLevel(position);
    engine::Log::Info("Development run in level '{}', position {} of the level order", _level.Name(),
                      position);
}

}  // namespace Infrastructure::Development
