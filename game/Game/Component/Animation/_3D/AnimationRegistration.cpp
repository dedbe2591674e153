// Asset registrations of the decorative animations.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/Component/Animation/_3D/EndlessBounceAnimation.h"
#include "game/Game/Component/Animation/_3D/EndlessRotationAnimation.h"

namespace {

using namespace Game::Component::Animation::_3D;

// The pulse sequence is not registered: it is run-time state that Start builds from these two
// values.
const engine::ComponentRegistration<EndlessBounceAnimation> kBounce("EndlessBounceAnimation", [](auto& type) {
    type.Field("stepDuration", &EndlessBounceAnimation::stepDuration);
    type.Field("minValue", &EndlessBounceAnimation::minValue);
});

const engine::ComponentRegistration<EndlessRotationAnimation> kRotation(
    "EndlessRotationAnimation", [](auto& type) {
        type.Field("speed", &EndlessRotationAnimation::speed);
        // The axis need not have unit length, since Update normalises it; a zero axis leaves the
        // object still.
        type.Field("axis", &EndlessRotationAnimation::axis);
    });

}  // namespace
