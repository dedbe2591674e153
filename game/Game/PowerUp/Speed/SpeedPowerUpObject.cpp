/*
 * Gives each listed hero a boost, new or refreshed, and then removes the pick-up, even when the
 * hero list or configuration is not set.
 */
#include "game/Game/PowerUp/Speed/SpeedPowerUpObject.h"

#include <vector>

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUp.h"

namespace Game::PowerUp::Speed {

void SpeedPowerUpObject::OnHeroNearby(Characters::HeroRoot&) {
    if (_heroes && _config) {
        const std::vector<Characters::HeroRoot*> heroes = _heroes->Items();
        for (Characters::HeroRoot* hero : heroes)
            if (hero) ApplyBoost(*hero);
    }
    Remove();
}

void SpeedPowerUpObject::ApplyBoost(Characters::HeroRoot& hero) {
    auto* boost = hero.gameObject().GetComponent<SpeedPowerUp>();
    if (!boost) boost = &hero.gameObject().AddComponent<SpeedPowerUp>();
    // With the defaults, a boost with 2 s left goes back to 5 s and its 1.5 is not added again.
    boost->Time = _config->ModifierDuration();
    boost->Modifier = _config->SpeedModifier();
    // Must follow the Modifier assignment: Apply reads it, and a new boost would otherwise add 0.
    boost->Apply();
}

}  // namespace Game::PowerUp::Speed
