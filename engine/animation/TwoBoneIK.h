#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Rotation taking direction from onto direction to (both non-zero).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Bends a two-bone chain (upper -> lower -> end, e.g. upper arm, forearm, hand) so that
// end moves towards target by weight (0..1). The chain bends in the plane of its current
// pose; poleHint (world direction from the upper joint) decides when it is straight.
// An unreachable target leaves the chain straight, pointing at it.
void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const Vector3& target, float weight,
                    const Vector3& poleHint);

}  // namespace engine
