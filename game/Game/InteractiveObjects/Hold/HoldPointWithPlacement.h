#pragma once
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/HoldPoint.h"
#include "game/Game/InteractiveObjects/PlacementPoint.h"

namespace Game::InteractiveObjects::Hold {

// A hold with the spot where, and the facing in which, its hero stands while holding it.
class HoldPointWithPlacement : public HoldPoint {
public:
    engine::Ref<InteractiveObjects::PlacementPoint> placementPoint;

    InteractiveObjects::PlacementPoint* PlacementPoint() const { return placementPoint.Get(); }
};

}  // namespace Game::InteractiveObjects::Hold
