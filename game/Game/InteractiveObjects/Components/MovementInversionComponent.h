#pragma once
#include "game/Game/InteractiveObjects/Modifiers/HolderModifier.h"

namespace Game::InteractiveObjects::Components {

// Whoever holds this object faces away from the way it walks, as when pulling something,
// until letting go.
class MovementInversionComponent : public Modifiers::HolderModifier {
public:
protected:
    void Apply(Characters::HeroRoot& hero) override;
    void Undo(Characters::HeroRoot& hero) override;
};

}  // namespace Game::InteractiveObjects::Components
