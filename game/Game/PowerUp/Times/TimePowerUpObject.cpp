/*
 * Takes the configured seconds off the level timer when both are set; the pick-up is removed
 * either way.
 */
#include "game/Game/PowerUp/Times/TimePowerUpObject.h"

#include "game/Game/Levels/Times/ILevelTimeService.h"

namespace Game::PowerUp::Times {

void TimePowerUpObject::OnHeroNearby(Characters::HeroRoot&) {
    if (_levelTime && _config) _levelTime->RemoveTime(_config->ExtraTime());
    Remove();
}

}  // namespace Game::PowerUp::Times
