/*
 * Switches a component on or off; a dormant, inactive or not yet awoken one only has its flag
 * changed, which WakeComponent reads later.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeNames.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject& o = *_gameObject;
    if (o._dormant || !o._activeInHierarchy || !_awoken) return;
    if (enabled) {
        o.WakeComponent(*this);
    } else if (_live) {
        // Cleared first, so isActiveAndEnabled() is already false inside OnDisable.
        _live = false;
        detail::StartedBy starter(*this);
        OnDisable();
    }
}

const char* Component::TypeName() const {
    return TypeNames::Of(typeid(*this));
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

}  // namespace engine
