/*
 * Takes speedModifier off the holder's stats and sets its turning blend, then reverses both when
 * the hold ends. Start limits the two values before the base class subscribes, so a completed hold
 * applies values in range. Undo adds back what Apply took, so speedModifier must not change during
 * a hold.
 */
#include "game/Game/InteractiveObjects/Modifiers/SpeedModifier.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroStats.h"

namespace Game::InteractiveObjects::Modifiers {

void SpeedModifier::Start() {
    const float speed = std::clamp(speedModifier, kMin, kMax);
    const float lerp = std::clamp(rotationLerp, kMin, kMax);
    if (speed != speedModifier || lerp != rotationLerp)
        engine::Log::Warning("SpeedModifier on '{}': values kept within {}..{}", gameObject().name(), kMin,
                             kMax);
    speedModifier = speed;
    rotationLerp = lerp;
    HolderModifier::Start();
}

void SpeedModifier::Apply(Characters::HeroRoot& hero) {
    if (Characters::HeroStats* stats = hero.Stats()) {
        // A difference rather than an assignment, so other changes to the same stat survive: 1.0
        // less 0.5 gives 0.5, and Undo returns it to 1.0.
        stats->SpeedModifier -= speedModifier;
        stats->RotationLerp = rotationLerp;
    }
}

void SpeedModifier::Undo(Characters::HeroRoot& hero) {
    if (Characters::HeroStats* stats = hero.Stats()) {
        stats->SpeedModifier += speedModifier;
        // The blend was overwritten, not summed, so it goes back to the default of the stats.
        stats->RotationLerp = stats->DefaultRotationLerp();
    }
}

}  // namespace Game::InteractiveObjects::Modifiers
