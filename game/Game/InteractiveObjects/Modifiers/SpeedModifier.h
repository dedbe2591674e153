#pragma once
#include "game/Game/InteractiveObjects/Modifiers/HolderModifier.h"

namespace Game::InteractiveObjects::Modifiers {

// Whoever holds this object walks slower and turns more sluggishly until letting go.
class SpeedModifier : public HolderModifier {
public:
    static constexpr float kMin = 0.01f;  // both values are kept within kMin..kMax
    static constexpr float kMax = 1.0f;

    float speedModifier = 0.5f;  // taken off the holder's speed modifier while held
    float rotationLerp = 0.9f;   // the holder's turning blend while held

    void Start() override;

protected:
    void Apply(Characters::HeroRoot& hero) override;
    void Undo(Characters::HeroRoot& hero) override;
};

}  // namespace Game::InteractiveObjects::Modifiers
