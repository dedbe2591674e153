/*
 * Turns the object a little each frame, scaled by frame time.
 */
#include "game/Game/Component/Animation/_3D/EndlessRotationAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Component::Animation::_3D {

void EndlessRotationAnimation::Update() {
    const float length = glm::length(axis);
    if (length < 1e-6f) return;  // no axis, nothing to turn about
    const float degrees = speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axis; at 30 degrees per second, a 0.02
    // second frame adds 0.6 degrees.
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), axis / length));
}

}  // namespace Game::Component::Animation::_3D
