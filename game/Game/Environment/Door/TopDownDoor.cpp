#include "game/Game/Environment/Door/TopDownDoor.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game::Environment::Door {

void TopDownDoor::MoveTo(const engine::Transform* marker) {
    engine::Rigidbody* body = door.Get();
    if (!marker || !body) return;
    engine::DOMove(*body, marker->position(), duration).SetLink(body->gameObject());
}

}  // namespace Game::Environment::Door
