#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

#include <cmath>

namespace Game::InteractiveObjects::Hold {

void HandsTargets::Level() {
    // Unmoved since it was last level: nothing to do (most objects rest).
    if (transform().changeVersion() == _levelledVersion) return;
    const engine::Vector3 angles = transform().eulerAngles();
    // Level already (an object at rest or carried upright): leave the transforms clean.
    if (std::abs(angles.z) >= 1e-3f) transform().SetEulerAngles(engine::Vector3(angles.x, angles.y, 0));
    _levelledVersion = transform().changeVersion();
}

}  // namespace Game::InteractiveObjects::Hold
