#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
}

namespace Game::InteractiveObjects::Components {

// A key: the objects in blockObjects cannot be taken until a hero has taken this one. They
// stay unlocked from then on, also after the key is dropped.
class RefHoldsBlockComponent : public engine::Component {
public:
    engine::Ref<Hold::HoldManager> holdManager;
    std::vector<engine::Ref<InteractiveObjectRoot>> blockObjects;

    bool Locked() const { return _locked; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void EnableBlockedHolds(bool state);

    bool _locked = false;
    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects::Components
