/*
 * Makes the object's collider a trigger, then re-raises its enter and exit callbacks as events
 * carrying a pointer to the other collider.
 */
#include "game/Game/Common/TriggerObserver.h"

#include "engine/core/GameObject.h"

namespace Game::Common {

void TriggerObserver::Start() {
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void TriggerObserver::OnTriggerEnter(engine::Collider& other) {
    OnEnter.Invoke(&other);
}

void TriggerObserver::OnTriggerExit(engine::Collider& other) {
    OnExit.Invoke(&other);
}

}  // namespace Game::Common
