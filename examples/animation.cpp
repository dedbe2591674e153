// animation: an animator plays a clip made in code: its arm swings on its local rotation,
// and a trigger cross-fades to a second state that holds it up, then back.
#include <memory>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "examples/Example.h"

namespace {

using namespace engine;

// Puts keys at the start, middle and end, the last equal to the first, so the clip can repeat
// without a jump: Swing("idle", -20, 20, 1) is at -20 at 0 s, at 20 at 0.5 s and at -20 again at 1
// s. "Arm" is the name of the child that the figure gets below.
std::shared_ptr<AnimationClip> Swing(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->tracks.push_back({"Arm",
                            ClipProperty::Rotation,
                            {0, seconds / 2, seconds},
                            {},
                            {math::Euler(from, 0, 0), math::Euler(to, 0, 0), math::Euler(from, 0, 0)}});
    return clip;
}

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"wave", Animator::StringToHash("wave"), AnimatorParameterType::Trigger});
    AnimatorLayer layer;
    // The order of this list fixes the state indices, Idle 0 and Wave 1, which the transitions use
    // in their to field and in layer.states.
    for (auto [name, clip] :
         {std::pair{"Idle", Swing("idle", -20, 20, 1)}, {"Wave", Swing("wave", -150, -110, 0.4f)}}) {
        AnimatorState& state = layer.states.emplace_back();
        state.name = name;
        state.hash = Animator::StringToHash(name);
        state.clip = clip;
    }
    AnimatorTransition toWave;  // Idle -> Wave on the trigger
    toWave.to = 1;
    toWave.duration = 0.2f;
    toWave.conditions.push_back({0, ConditionMode::If, 0});
    layer.states[0].transitions.push_back(toWave);
    AnimatorTransition back;  // Wave -> Idle after three waves
    back.to = 0;
    back.duration = 0.2f;
    back.hasExitTime = true;
    // Counted in clip lengths: 3 times 0.4 s is 1.2 s of waving.
    back.exitTime = 3;
    layer.states[1].transitions.push_back(back);
    // Copies the layer, so its states and transitions have to be complete by now.
    c->layers.push_back(layer);
    for (auto& s : c->layers[0].states) c->clips.push_back(s.clip);
    return c;
}

class WaveNow : public Component {
public:
    // Fires once, in the first update at or after 0.5 s. It expects an Animator on the same
    // object, which the scene adds before this component.
    void Update() override {
        if (_waved || Time::time() < 0.5) return;
        gameObject().GetComponent<Animator>()->SetTrigger("wave");
        Log::Info("animation: wave at {:.2f} s", Time::time());
        _waved = true;
    }

private:
    bool _waved = false;
};

}  // namespace

EXAMPLE(animation, "an animator with two states, a trigger and cross-fades, on a clip made in code") {
    examples::Stage(scene, {0, 1, -5});
    auto& figure = scene.CreateGameObject("Figure");
    AddPrimitive(figure, PrimitiveType::Capsule, {0.4f, 1.6f, 0}, Color{0.9f, 0.4f, 0.4f, 1});
    // The visible box is a child of Arm, so the clip turns the Arm object and the sleeve follows.
    auto& arm = figure.CreateChild("Arm");
    arm.transform().SetLocalPosition({0.5f, 0.4f, 0});
    AddPrimitive(arm.CreateChild("Sleeve"), PrimitiveType::Box, {0.15f, 0.7f, 0.15f},
                 Color{1, 0.8f, 0.6f, 1});
    figure.AddComponent<Animator>().SetController(Controller());
    figure.AddComponent<WaveNow>();
}
