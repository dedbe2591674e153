/*
 * Carries a pick-up from its trigger to its removal: Start subscribes HeroCheck, which passes a
 * selected hero to the derived kind's OnHeroNearby, and that override finishes by calling Remove.
 */
#include "game/Game/PowerUp/BasePowerUpObject.h"

#include "engine/core/GameObject.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace Game::PowerUp {

void BasePowerUpObject::Start() {
    if (!trigger) return;
    trigger->OnEnter.Subscribe(this, &BasePowerUpObject::HeroCheck);
    _subscribed = true;
}

void BasePowerUpObject::OnDestroy() {
    if (_subscribed && trigger) trigger->OnEnter.Unsubscribe(this, &BasePowerUpObject::HeroCheck);
    _subscribed = false;
}

void BasePowerUpObject::HeroCheck(engine::Collider* other) {
    if (_collected || !other) return;
    auto* hero = other->gameObject().GetComponent<Characters::HeroRoot>();
    // A hero that is not selected leaves the pick-up uncollected, so it can still be taken on a
    // later entry.
    if (!hero || !hero->Selector() || !hero->Selector()->Selected()) return;
    OnHeroNearby(*hero);
}

void BasePowerUpObject::Remove() {
    // HeroCheck tests this flag first, so another collider entering in the same step cannot
    // collect the pick-up twice.
    _collected = true;
    if (_soundService) _soundService->Play(Infrastructure::Sound::Sounds::kPowerUp);
    gameObject().SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace Game::PowerUp
