#pragma once
#include "game/Game/InteractiveObjects/Align/IAlignment.h"

namespace Game::InteractiveObjects::Align {

// Glides a light object into the hero's hands: the hero stands still while the object
// moves and turns onto the hero's placement point.
class LightObjectAlignment : public IAlignment {
public:
    static constexpr float Duration = 0.3f;  // seconds

    engine::Sequence Align(Hold::BaseHold* baseHold, Characters::HeroRoot* root,
                           std::function<void()> onStart, std::function<void()> onComplete) override;
};

}  // namespace Game::InteractiveObjects::Align
