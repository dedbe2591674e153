/*
 * Runs a layered animation state machine on game objects: parameters choose transitions,
 * transitions cross-fade states, and the resulting poses and hand goals move the bones. Enabled
 * animators register with an engine module, which calls Evaluate in one frame phase and RunIKPass
 * in another. SetController must come before either has any effect; it sizes the parameter and
 * layer arrays, which are then indexed exactly like the controller's own lists. Within Evaluate
 * each layer picks a transition, advances its clocks and hands one or two weighted states to the
 * shared pose, which is applied once after the last layer. The IK pass then bends the arms on top
 * of that pose.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps the live animators and runs them in the animation phases of the frame.
class AnimatorSystem final : public EngineModule {
public:
    // The hooks capture this module and walk its list. The module is first created from
    // Animator::OnEnable, where an engine must be current.
    AnimatorSystem() {
        Engine& engine = *Engine::Current();
        engine.AddHook(FramePhase::Animators, [this] {
            Compact();
            const float dt = Time::deltaTime();
            // The loop goes by index and reads the size again each time, because an animator
            // enabled during the loop is appended and may reallocate the vector. The speed scales
            // the whole time step, cross-fades included: at speed 2, a 0.4 s transition ends after
            // 0.2 s.
            for (size_t i = 0; i < _animators.size(); ++i)
                if (Animator* a = _animators[i]) a->Evaluate(dt * a->speed);
        });
        engine.AddHook(FramePhase::AnimatorIK, [this] {
            for (size_t i = 0; i < _animators.size(); ++i)
                if (Animator* a = _animators[i]) a->RunIKPass();
        });
    }
    void Add(Animator* a) { _animators.push_back(a); }
    // Leaves a null in place of the animator instead of erasing it, so that disabling one from
    // inside a running loop shifts no indices and skips no neighbour. Both loops test for null.
    void Remove(Animator* a) {
        std::replace(_animators.begin(), _animators.end(), a, static_cast<Animator*>(nullptr));
    }

private:
    // Called only at the start of the Animators phase, before its loop; nulls left by later
    // removals stay until the next frame.
    void Compact() {
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    }
    std::vector<Animator*> _animators;
};

// The bone references are optional because FindArmBones looks for those left empty, and an arm
// that stays incomplete merely gets no IK.
const ComponentRegistration<Animator> kAnimator("Animator", [](auto& type) {
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Reference("leftUpperArm", &Animator::leftUpperArm, Propose::None).Optional();
    type.Reference("leftForeArm", &Animator::leftForeArm, Propose::None).Optional();
    type.Reference("leftHand", &Animator::leftHand, Propose::None).Optional();
    type.Reference("rightUpperArm", &Animator::rightUpperArm, Propose::None).Optional();
    type.Reference("rightForeArm", &Animator::rightForeArm, Propose::None).Optional();
    type.Reference("rightHand", &Animator::rightHand, Propose::None).Optional();
});

// Depth first, with a child tested before its own descendants, so the first match in that order
// wins when names repeat. The root itself is not tested; null means no match.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.gameObject().name() == name) return &child;
        if (Transform* t = FindDescendant(child, name)) return t;
    }
    return nullptr;
}

}  // namespace

int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so hashes can be precomputed.
    uint32_t h = 2166136261u;
    // The bytes are taken as unsigned: a signed char above 127 would be sign-extended and change
    // the upper bits of the hash for non-ASCII names.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Values from 2^31 up become negative, so a negative hash is an ordinary one and cannot serve
    // as a "not found" mark.
    return static_cast<int32_t>(h);
}

// A controller already given through SetController is kept, and the path is then not loaded. When
// loading fails with an AssetError, the animator stays without a controller, and Evaluate and
// RunIKPass return at once.
void Animator::Awake() {
    if (!controller.empty() && !_controller) {
        try {
            SetController(AnimationAssets::LoadController(controller));
        } catch (const AssetError& e) {
            Log::Error("Animator on '{}': {}", gameObject().name(), e.what());
        }
    }
}

void Animator::OnEnable() {
    Engine::Current()->GetOrAddModule<AnimatorSystem>().Add(this);
}

// The engine may already be gone when this runs, and GetModule is used so that disabling does not
// create the module.
void Animator::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* system = e->GetModule<AnimatorSystem>()) system->Remove(this);
}

// Drops all parameter values, layer weights and running transitions, then starts from the new
// controller's defaults. With null the layer list stays empty, so layer queries fall back to their
// out-of-range results.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    _controller = std::move(c);
    _floats.clear();
    _ints.clear();
    _bools.clear();
    _layers.clear();
    _bound = false;
    if (!_controller) return;
    // Each parameter gets a slot in all three arrays whatever its type, so one parameter index
    // fits each of them. Conditions and blends rely on this when they index directly.
    for (const auto& p : _controller->parameters) {
        _floats.push_back(p.defaultFloat);
        _ints.push_back(p.defaultInt);
        // A trigger starts unset even if its default says true; otherwise it could fire a
        // transition on the first frame.
        _bools.push_back(p.type == AnimatorParameterType::Trigger ? false : p.defaultBool);
    }
    for (const auto& l : _controller->layers) {
        LayerRuntime rt;
        rt.state = l.entry;
        rt.weight = l.weight;
        _layers.push_back(rt);
    }
    Rebind();
}

// The pointers are borrowed from the controller and last only as long as it does.
std::vector<const AnimationClip*> Animator::animationClips() const {
    std::vector<const AnimationClip*> out;
    if (_controller)
        for (const auto& c : _controller->clips) out.push_back(c.get());
    return out;
}

void Animator::Rebind() {
    _bound = true;
    FindArmBones();
    _pose.Bind(transform(), _controller.get(), gameObject().name());
}

// Fills only the empty references, so bones assigned by hand, or found by an earlier call and
// still set, are kept.
void Animator::FindArmBones() {
    struct Bone {
        Ref<Transform>* ref;
        const char* name;
    };
    for (Bone b :
         {Bone{&leftUpperArm, "UpperArm.L"}, Bone{&leftForeArm, "ForeArm.L"}, Bone{&leftHand, "Hand.L"},
          Bone{&rightUpperArm, "UpperArm.R"}, Bone{&rightForeArm, "ForeArm.R"}, Bone{&rightHand, "Hand.R"}})
        if (!*b.ref)
            if (Transform* t = FindDescendant(transform(), b.name)) *b.ref = Ref<Transform>(t);
}

// Returns -1 after a warning when the hash is unknown or the type differs; setters then do nothing
// and getters return zero or false. Bool access to a trigger is allowed, as both live in _bools,
// but trigger access to a plain bool is refused.
int Animator::ParameterIndex(int32_t hash, AnimatorParameterType type) const {
    int i = _controller ? _controller->FindParameter(hash) : -1;
    if (i < 0) {
        Log::Warning("Animator on '{}': parameter with hash {} does not exist", gameObject().name(), hash);
        return -1;
    }
    if (_controller->parameters[i].type != type &&
        !(type == AnimatorParameterType::Bool &&
          _controller->parameters[i].type == AnimatorParameterType::Trigger)) {
        Log::Warning("Animator on '{}': parameter '{}' is not of the type used", gameObject().name(),
                     _controller->parameters[i].name);
        return -1;
    }
    return i;
}

void Animator::SetBool(int32_t hash, bool value) {
    if (int i = ParameterIndex(hash, AnimatorParameterType::Bool); i >= 0) _bools[i] = value;
}
bool Animator::GetBool(int32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Bool);
    return i >= 0 && _bools[i];
}
void Animator::SetFloat(int32_t hash, float value) {
    if (int i = ParameterIndex(hash, AnimatorParameterType::Float); i >= 0) _floats[i] = value;
}
float Animator::GetFloat(int32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Float);
    return i >= 0 ? _floats[i] : 0.0f;
}
void Animator::SetInteger(int32_t hash, int value) {
    if (int i = ParameterIndex(hash, AnimatorParameterType::Int); i >= 0) _ints[i] = value;
}
int Animator::GetInteger(int32_t hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Int);
    return i >= 0 ? _ints[i] : 0;
}
// The trigger stays set over any number of frames until a transition that tests it starts, or
// until it is reset.
void Animator::SetTrigger(int32_t hash) {
    if (int i = ParameterIndex(hash, AnimatorParameterType::Trigger); i >= 0) _bools[i] = true;
}
void Animator::ResetTrigger(int32_t hash) {
    if (int i = ParameterIndex(hash, AnimatorParameterType::Trigger); i >= 0) _bools[i] = false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    if (!_controller || layer < 0 || layer >= layerCount()) {
        Log::Warning("Animator on '{}': no layer {} to play in", gameObject().name(), layer);
        return;
    }
    int state = _controller->layers[layer].FindState(stateHash);
    if (state < 0) {
        Log::Warning("Animator on '{}': state with hash {} could not be found", gameObject().name(),
                     stateHash);
        return;
    }
    LayerRuntime& rt = _layers[layer];
    rt.state = state;
    rt.normalizedTime = normalizedTime;
    rt.next = -1;
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
    if (!_controller || layer < 0 || layer >= layerCount()) return;
    int state = _controller->layers[layer].FindState(std::string(stateName));
    if (state < 0) {
        Log::Warning("Animator on '{}': state '{}' could not be found", gameObject().name(), stateName);
        return;
    }
    // An unconditional transition is started directly, past the check in UpdateTransitions, so it
    // replaces one already running: the fade restarts from the layer's current state towards the
    // new target. A duration of zero or less switches at once.
    AnimatorTransition t;
    t.to = state;
    t.duration = duration;
    StartTransition(_layers[layer], t);
}

// Describes the state being left until a cross-fade has finished. A bad layer index gives the
// default, all-zero info. The length of a blend changes with its parameter, and the state's speed
// is not counted in it.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= layerCount()) return info;
    const LayerRuntime& rt = _layers[layer];
    const AnimatorState& s = _controller->layers[layer].states[rt.state];
    info.nameHash = s.hash;
    info.normalizedTime = rt.normalizedTime;
    info.length = StateLength(s);
    info.loop = s.Loops();
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[layer].next >= 0;
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const LayerRuntime& rt = _layers[layer];
    return rt.transitionDuration > 0 ? math::Clamp01(rt.transitionElapsed / rt.transitionDuration) : 1.0f;
}

const std::string& Animator::CurrentStateName(int layer) const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    if (!_controller || layer < 0 || layer >= layerCount()) return none;
    return _controller->layers[layer].states[_layers[layer].state].name;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? _layers[layer].weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) _layers[layer].weight = math::Clamp01(weight);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& p) {
    _goals[static_cast<int>(goal)].position = p;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    _goals[static_cast<int>(goal)].positionWeight = math::Clamp01(w);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& q) {
    _goals[static_cast<int>(goal)].rotation = q;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    _goals[static_cast<int>(goal)].rotationWeight = math::Clamp01(w);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return _goals[static_cast<int>(goal)].position;
}

// All conditions must hold, and an empty list holds at once. Values are compared as floats, with
// bools and triggers as 1 or 0; Equals and NotEqual compare exactly, without a tolerance.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const auto& p = _controller->parameters[c.parameter];
        float value = p.type == AnimatorParameterType::Float ? _floats[c.parameter]
                      : p.type == AnimatorParameterType::Int ? static_cast<float>(_ints[c.parameter])
                                                             : (_bools[c.parameter] ? 1.0f : 0.0f);
        bool ok = true;
        switch (c.mode) {
            case ConditionMode::If:
                ok = value != 0;
                break;
            case ConditionMode::IfNot:
                ok = value == 0;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs as soon as a transition is chosen, so a trigger is spent once: layers are updated in order,
// and a later layer in the same frame already sees it cleared.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (_controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            _bools[c.parameter] = false;
}

void Animator::StartTransition(LayerRuntime& rt, const AnimatorTransition& t) {
    // Switching at once here means a stored transition has a duration above zero, which Evaluate
    // relies on when it divides by it.
    if (t.duration <= 0) {
        rt.state = t.to;
        rt.normalizedTime = 0;
        rt.next = -1;
        return;
    }
    rt.next = t.to;
    rt.nextNormalizedTime = 0;
    rt.transitionElapsed = 0;
    rt.transitionDuration = t.duration;
}

// Starts at most one transition per call. Any-state transitions come before those of the current
// state, and within a list the first that qualifies wins, so their order is their priority.
// Triggers set during a cross-fade stay set and are tested once it ends.
void Animator::UpdateTransitions(int layerIndex) {
    LayerRuntime& rt = _layers[layerIndex];
    if (rt.next >= 0) return;  // a running transition is not interrupted
    const AnimatorLayer& layer = _controller->layers[layerIndex];
    for (const auto& t : layer.anyStateTransitions) {
        // Without canTransitionToSelf, a condition that stays true would restart the target state
        // again and again.
        if ((t.to != rt.state || t.canTransitionToSelf) && ConditionsHold(t)) {
            ConsumeTriggers(t);
            StartTransition(rt, t);
            return;
        }
    }
    for (const auto& t : layer.states[rt.state].transitions) {
        // The normalised time keeps counting across loops, so an exit time of 0.9 is met from 0.9
        // onwards, also at 1.2, and not just near the end of each loop.
        if (t.hasExitTime && rt.normalizedTime < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        StartTransition(rt, t);
        return;
    }
}

float Animator::StateLength(const AnimatorState& s) const {
    if (s.clip || s.blend.empty()) return s.Length();
    // A blend lasts as long as its motions weighted by the current parameter.
    float v = _floats[s.blendParameter];
    const auto& m = s.blend;
    if (v <= m.front().threshold) return m.front().clip->length;
    if (v >= m.back().threshold) return m.back().clip->length;
    // Finds the pair of motions around the value, which needs ascending thresholds, and
    // interpolates their lengths. With thresholds 0 and 2, lengths 1.0 and 0.6 and a value of 0.5,
    // f is 0.25 and the result 0.9 s.
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        if (v <= m[i + 1].threshold) {
            float span = m[i + 1].threshold - m[i].threshold;
            float f = span > 0 ? (v - m[i].threshold) / span : 0;
            return m[i].clip->length + (m[i + 1].clip->length - m[i].clip->length) * f;
        }
    }
    return m.back().clip->length;
}

void Animator::Evaluate(float dt) {
    if (!_controller || _layers.empty()) return;
    if (!_bound) Rebind();
    _pose.BeginFrame();
    for (int li = 0; li < layerCount(); ++li) {
        UpdateTransitions(li);
        LayerRuntime& rt = _layers[li];
        const AnimatorLayer& layer = _controller->layers[li];
        const AnimatorState& current = layer.states[rt.state];
        // The floor keeps a zero-length state from dividing by zero.
        float length = std::max(StateLength(current), 1e-4f);
        // Time is counted in state lengths: a step of 0.02 s at speed 1 in a 0.5 s state adds
        // 0.04.
        rt.normalizedTime += dt * current.speed / length;
        float blendToNext = 0;
        if (rt.next >= 0) {
            const AnimatorState& next = layer.states[rt.next];
            rt.nextNormalizedTime += dt * next.speed / std::max(StateLength(next), 1e-4f);
            rt.transitionElapsed += dt;
            blendToNext = math::Clamp01(rt.transitionElapsed / rt.transitionDuration);
            // The target becomes the current state with the time it has already played, so its
            // motion carries on without a jump back to the start.
            if (blendToNext >= 1) {
                rt.state = rt.next;
                rt.normalizedTime = rt.nextNormalizedTime;
                rt.next = -1;
                blendToNext = 0;
            }
        }
        _pose.BeginLayer(li == 0);
        // Looked up again because a transition that has just finished changed rt.state, while
        // current still refers to the state left behind.
        const AnimatorState& playing = layer.states[rt.state];
        // The two weights add up to 1: 0.1 s into a 0.4 s cross-fade, the old state gets 0.75 and
        // the next one 0.25.
        _pose.Sample(playing, rt.normalizedTime, BlendValue(playing), 1 - blendToNext);
        if (rt.next >= 0) {
            const AnimatorState& next = layer.states[rt.next];
            _pose.Sample(next, rt.nextNormalizedTime, BlendValue(next), blendToNext);
        }
        _pose.EndLayer(rt.weight);
    }
    _pose.Apply();
}

// Uses the same test as StateLength, so the parameter is read only for states that really blend.
float Animator::BlendValue(const AnimatorState& s) const {
    return s.clip || s.blend.empty() ? 0.0f : _floats[s.blendParameter];
}

// Every layer with an IK pass calls the components first, and the arms are solved once afterwards,
// so a goal set for a later layer overwrites that of an earlier one.
void Animator::RunIKPass() {
    if (!_controller) return;
    bool any = false;
    for (int li = 0; li < layerCount(); ++li) {
        if (!_controller->layers[li].ikPass) continue;
        any = true;
        auto& comps = gameObject().components();
        // The index and the repeated size check allow for OnAnimatorIK adding components while the
        // list is walked.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (c.isActiveAndEnabled() && !c.IsDestroyRequested()) c.OnAnimatorIK(li);
        }
    }
    if (!any) return;
    struct Chain {
        Ref<Transform>& upper;
        Ref<Transform>& lower;
        Ref<Transform>& end;
    };
    // The order must match the values of AvatarIKGoal, since g indexes both the chains and the
    // goals.
    Chain chains[2] = {{leftUpperArm, leftForeArm, leftHand}, {rightUpperArm, rightForeArm, rightHand}};
    const Vector3 pole = -transform().forward();  // elbows bend backwards when the arm is straight
    for (int g = 0; g < 2; ++g) {
        IKGoal& goal = _goals[g];
        Transform* upper = chains[g].upper.Get();
        Transform* lower = chains[g].lower.Get();
        Transform* end = chains[g].end.Get();
        // An arm with a missing bone is skipped, but its weights are still cleared below.
        if (upper && lower && end) {
            if (goal.positionWeight > 0)
                SolveTwoBoneIK(*upper, *lower, *end, goal.position, goal.positionWeight,
                               pole - transform().up());
            // The hand is turned after the arm is solved, because bending the bones above it would
            // carry its rotation along.
            if (goal.rotationWeight > 0)
                end->SetRotation(math::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
        }
        // Goals hold for one frame: OnAnimatorIK sets them again each frame.
        goal.positionWeight = 0;
        goal.rotationWeight = 0;
    }
}

}  // namespace engine
