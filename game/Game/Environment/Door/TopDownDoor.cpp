/*
 * Moves the panel to a marker with a physics tween, and rumbles when the destination differs from
 * the previous one.
 */
#include "game/Game/Environment/Door/TopDownDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace Game::Environment::Door {

void TopDownDoor::MoveTo(const engine::Transform* marker) {
    engine::Rigidbody* body = door.Get();
    if (!marker || !body) return;
    const engine::Vector3 target = marker->position();
    // During a movement the body is still between the markers, so the last target is compared
    // instead. A second Open in a row gives distance 0 and stays silent, though its tween still
    // starts.
    const engine::Vector3 from = _heading.value_or(body->position());
    _heading = target;
    if (_soundService && engine::math::Distance(from, target) > kSamePlace)
        _soundService->Play(Infrastructure::Sound::Sounds::kDoor);
    // The link ties the tween to the panel's object, so it does not outlive the body it moves.
    engine::DOMove(*body, marker->position(), duration).SetLink(body->gameObject());
}

}  // namespace Game::Environment::Door
