#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ClipProperty { Position, Rotation, Scale };
enum class ClipInterpolation { Linear, Smooth };

// Keyframes of one property of one transform below the animator's object.
struct ClipTrack {
    std::string path;  // "Body/UpperArm.L"; empty for the animator's own object
    ClipProperty property = ClipProperty::Position;
    std::vector<float> times;           // ascending, seconds
    std::vector<Vector3> vectors;       // Position, Scale
    std::vector<Quaternion> rotations;  // Rotation
};

// A keyframed clip: local position, rotation and scale of named child transforms.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = true;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<ClipTrack> tracks;

    // Clip time for an unbounded play time: wrapped when looping, held at the end otherwise.
    float ClipTime(float playTime) const;

    Vector3 SampleVector(const ClipTrack& track, float clipTime) const;
    Quaternion SampleRotation(const ClipTrack& track, float clipTime) const;
};

}  // namespace engine
