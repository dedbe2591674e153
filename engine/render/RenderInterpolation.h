#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws its object (and its descendants) between the poses it had at the end of the last
// two fixed steps, so motion made in the physics step looks smooth at any display rate.
// Game logic keeps seeing the true pose. Poses are recorded automatically after every
// fixed step; the physics layer adds this to its bodies, game code to anything it moves
// in FixedUpdate (a following camera). A pose changed outside the fixed step (a teleport)
// is drawn as it is, without a glide.
class RenderInterpolation : public Component {
public:
    bool interpolate = true;

    // Records the true pose as the newest step pose (called after every fixed step).
    void RecordStepPose();
    // Forgets the history: the next drawn frame shows the true pose.
    void Teleport();
    // The pose to draw for a fraction alpha in [0, 1] of the step after the newest one.
    void DrawnPose(float alpha, Vector3& position, Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _previousPosition{0}, _currentPosition{0};
    Quaternion _previousRotation{1, 0, 0, 0}, _currentRotation{1, 0, 0, 0};
    bool _hasPose = false;
};

}  // namespace engine
