#pragma once
#include "game/Game/InteractiveObjects/Align/IAlignment.h"

namespace Game::InteractiveObjects::Align {

// Glides the hero, not the object, onto the placement point of the hold it took; the hero
// keeps its height and may go on moving meanwhile.
class HeavyObjectAlignment : public IAlignment {
public:
    static constexpr float Duration = 0.3f;  // seconds

    // Empty when the hold has no placement point to glide to (the object is misbuilt).
    engine::Sequence Align(Hold::BaseHold* baseHold, Characters::HeroRoot* root,
                           std::function<void()> onStart, std::function<void()> onComplete) override;
};

}  // namespace Game::InteractiveObjects::Align
