/*
 * Listens to a collision observer from Start to OnDestroy and passes each reported hit on to the
 * IDestructible of the struck object, if it has one.
 */
#include "game/Game/Environment/Destruction/DestructionComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Environment/Destruction/IDestructible.h"

namespace Game::Environment::Destruction {

void DestructionComponent::Start() {
    if (!observer) return;
    observer->OnEnter.Subscribe(this, &DestructionComponent::OnObserverEnter);
    // Remembered apart from the public field, so that OnDestroy unsubscribes from this same
    // observer even if the field is reassigned in between.
    _observed = observer;
}

void DestructionComponent::OnDestroy() {
    if (auto* watched = _observed.Get())
        watched->OnEnter.Unsubscribe(this, &DestructionComponent::OnObserverEnter);
}

void DestructionComponent::OnObserverEnter(const engine::Collision& collision) {
    // The body comes first: a hit on a collider placed on a child of the body still leads to the
    // body's object.
    engine::GameObject* struck = collision.rigidbody  ? &collision.rigidbody->gameObject()
                                 : collision.collider ? &collision.collider->gameObject()
                                                      : nullptr;
    if (!struck) return;
    // A destructible that broke earlier in this dispatch is already on its way out and
    // no longer found.
    if (auto* destructible = struck->GetComponent<IDestructible>()) destructible->Destroy();
}

}  // namespace Game::Environment::Destruction
