#include "game/Game/Common/RotationBlock.h"

#include "engine/core/Transform.h"

namespace Game::Common {

void RotationBlock::Start() {
    startEulerAngles = transform().eulerAngles();
}

void RotationBlock::Update() {
    if (!x && !y && !z) return;  // nothing locked: leave the rotation exactly as it is
    engine::Vector3 angles = transform().eulerAngles();
    if (x) angles.x = startEulerAngles.x;
    if (y) angles.y = startEulerAngles.y;
    if (z) angles.z = startEulerAngles.z;
    transform().SetEulerAngles(angles);
}

}  // namespace Game::Common
