#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects::Modifiers {

// Base of the modifiers that change a holder from the completion of its hold to its end.
// Only the heroes it changed are changed back, also when the object goes while held.
class HolderModifier : public engine::Component {
public:
    engine::Ref<Hold::HoldManager> holdManager;

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void Apply(Characters::HeroRoot& hero) = 0;
    virtual void Undo(Characters::HeroRoot& hero) = 0;

private:
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void OnHoldEnd(Hold::BaseHold* hold, Characters::HeroRoot* hero);

    std::vector<engine::Ref<Characters::HeroRoot>> _changed;
    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects::Modifiers
