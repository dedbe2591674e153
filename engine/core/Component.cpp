#include "engine/core/Component.h"

#include <glm/gtc/matrix_inverse.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject& o = *_gameObject;
    if (o._dormant || !o._activeInHierarchy || !_awoken) return;
    if (enabled) {
        o.WakeComponent(*this);
    } else if (_live) {
        _live = false;
        OnDisable();
    }
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

}  // namespace engine
