#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The pose side of an Animator: binds the clips' tracks to the transforms below it,
// samples the states its state machine has running, blends them (a cross-fade within a
// layer, upper layers over the base by their weight) and writes the pose to the bones.
// A frame's pose is built layer by layer from the base up:
//     BeginFrame(); { BeginLayer(base); Sample(...) per running state; EndLayer(weight); } Apply();
class PoseEvaluator {
public:
    // Binds every clip of controller (none: nothing) to the transforms below root and takes
    // their current local pose as the rest pose. owner names the animator in warnings.
    void Bind(Transform& root, const AnimatorController* controller, const std::string& owner);

    void BeginFrame();
    // The base layer samples the full pose (what its clips leave alone holds the rest pose);
    // an upper one only what it animates.
    void BeginLayer(bool base);
    // One state at a normalised time, by weight; blendValue is its blend's parameter.
    void Sample(const AnimatorState& state, float normalizedTime, float blendValue, float weight);
    // An upper layer overrides what it animates, by its weight.
    void EndLayer(float weight);
    void Apply() const;

private:
    struct Slot {
        Ref<Transform> transform;
        Vector3 restPosition{0};
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restScale{1};
        bool position = false, rotation = false, scale = false;  // animated by some clip
    };
    struct PoseBuffer {
        std::vector<Vector3> position, scale;
        std::vector<Quaternion> rotation;
        std::vector<float> wPosition, wRotation, wScale;
        void Reset(size_t n);
    };
    struct ClipBinding {
        const AnimationClip* clip;
        std::vector<int> slotOfTrack;
    };

    void SampleClip(const AnimationClip& clip, float clipTime, float weight, bool full,
                    PoseBuffer& out) const;
    const ClipBinding* BindingOf(const AnimationClip* clip) const;

    std::vector<Slot> _slots;
    std::vector<ClipBinding> _bindings;
    PoseBuffer _pose, _layerPose;
    bool _base = true;  // the layer being sampled is the base
};

}  // namespace engine
