#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseEvaluator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

struct AnimatorStateInfo {
    int32_t nameHash = 0;
    float normalizedTime = 0;  // whole part counts loops
    float length = 0;          // seconds
    bool loop = false;
};

// Plays an AnimatorController on the transforms below its object. The animator is the
// state machine: parameters drive the layers' states, which cross-fade over their
// transitions; its PoseEvaluator samples and blends what runs and writes the bones. The IK
// pass then lets components of this object (OnAnimatorIK) bend the arms towards hand goals.
class Animator : public Component {
public:
    // Path of the controller under assets/animation/ (without ".json").
    std::string controller;
    float speed = 1;
    // Arm chains for hand IK. Left empty, they are found by name below the animator:
    // "UpperArm.L", "ForeArm.L", "Hand.L" and the same with ".R".
    Ref<Transform> leftUpperArm, leftForeArm, leftHand;
    Ref<Transform> rightUpperArm, rightForeArm, rightHand;

    static int32_t StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return _controller.get(); }
    // Every clip of the controller, each once (name and length).
    std::vector<const AnimationClip*> animationClips() const;

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int32_t hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int32_t hash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int32_t hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int32_t hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int32_t hash, int value);
    int GetInteger(int32_t hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t hash);

    // Jumps to a state at once (no cross-fade), at a normalised time.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    void Play(int32_t stateHash, int layer = 0, float normalizedTime = 0);
    // Cross-fades to a state over duration seconds.
    void CrossFade(std::string_view stateName, float duration, int layer = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // 0..1 through the running transition; 0 when none.
    float TransitionProgress(int layer) const;
    const std::string& CurrentStateName(int layer) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Hand goals; meaningful inside OnAnimatorIK, applied right after it, and reset each frame.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;

    // Binds the controller's tracks to the transforms below this object again (after the
    // rig changed); captures their current local pose as the rest pose.
    void Rebind();

    // Engine side (the animator module calls these in their frame phases).
    void Evaluate(float deltaTime);
    void RunIKPass();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        int state = 0;
        float normalizedTime = 0;
        int next = -1;
        float nextNormalizedTime = 0;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
    };
    struct IKGoal {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };

    int ParameterIndex(int32_t hash, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void StartTransition(LayerRuntime& rt, const AnimatorTransition& t);
    void UpdateTransitions(int layerIndex);
    float StateLength(const AnimatorState& s) const;
    float BlendValue(const AnimatorState& s) const;  // the parameter its blend follows
    void FindArmBones();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _floats;
    std::vector<int> _ints;
    std::vector<bool> _bools;  // bools and triggers
    std::vector<LayerRuntime> _layers;
    PoseEvaluator _pose;
    IKGoal _goals[2];
    bool _bound = false;
};

}  // namespace engine
