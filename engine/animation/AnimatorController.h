#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;            // state index in the layer
    float duration = 0.1f;  // seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<TransitionCondition> conditions;
};

// One entry of a 1D blend: the clip and the parameter value where it has full weight.
struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    int32_t hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // single clip, or
    int blendParameter = -1;                    // a 1D blend by a float parameter
    std::vector<BlendMotion> blend;             // sorted by threshold
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    // Length in seconds (the longest motion of a blend).
    float Length() const;
    bool Loops() const;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    bool ikPass = false;
    int entry = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(const std::string& name) const;
    int FindState(int32_t hash) const;
};

// Parameters, layers of states with transitions, and the clips they play. Loaded from
// assets/animation/<path>.json and shared between animators.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // every clip, each once

    int FindParameter(int32_t hash) const;
    const AnimationClip* FindClip(const std::string& name) const;
};

}  // namespace engine
