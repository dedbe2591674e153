/*
 * Passes a throw from the hero to the held object's IThrowable, and raises OnThrow only after that
 * object agreed and Throw was called.
 */
#include "game/Game/Characters/ObjectThrow.h"

#include "engine/core/GameObject.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Throw/IThrowable.h"

namespace Game::Characters {

// HasCapturedObject is already true during the capture delay, so this can be true before the
// capture completes.
bool ObjectThrow::CanThrow() const {
    return capture && capture->HasCapturedObject();
}

void ObjectThrow::ThrowObject(const engine::Vector3& direction) {
    if (!CanThrow()) return;
    InteractiveObjects::InteractiveObjectRoot* object = capture->CurrentHold()->Root();
    auto* throwable =
        object ? object->gameObject().GetComponent<InteractiveObjects::Throw::IThrowable>() : nullptr;
    if (!throwable || !throwable->CanThrow()) return;
    throwable->Throw(direction);
    OnThrow.Invoke();
}

}  // namespace Game::Characters
