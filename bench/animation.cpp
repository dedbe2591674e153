// Animator cost: 50 characters with 12 animated bones, a 1D blend and hand IK each frame.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using namespace engine;

// Aims both hands from inside the animator's IK callback, measuring from the object's current
// world position, so the targets follow the hero wherever it stands. The callback's int argument
// is ignored.
struct Reach : Component {
    Vector3 offset{0.25f, -0.1f, 0.35f};
    void OnAnimatorIK(int) override {
        auto* a = gameObject().GetComponent<Animator>();
        Vector3 base = transform().position() + Vector3(0, 1.2f, 0);
        // Negating x mirrors the offset: the left hand aims at (-0.25, -0.1, 0.35) and the right
        // at (0.25, -0.1, 0.35), both from a point 1.2 above the object.
        a->SetIKPosition(AvatarIKGoal::LeftHand, base + offset * Vector3(-1, 1, 1));
        a->SetIKPosition(AvatarIKGoal::RightHand, base + offset);
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    }
};

// The hero rig: Body, Head, two arms of three bones, two legs of two bones (12 bones).
GameObject& BuildHero(const std::shared_ptr<const AnimatorController>& controller, float x) {
    auto& root = GameObject::Create("Hero");
    root.transform().SetPosition({x, 0, 0});
    auto& body = root.CreateChild("Body");
    body.CreateChild("Head");
    // Each side adds five bones, so Body and Head plus two fives make the 12; the root is not
    // counted.
    for (const char* side : {"L", "R"}) {
        // The legs reuse this value at 0.45, which puts them at x = ±0.126 below shoulders at
        // ±0.28.
        float sx = side[0] == 'L' ? -0.28f : 0.28f;
        auto& upper = body.CreateChild(std::string("UpperArm.") + side);
        upper.transform().SetLocalPosition({sx, 0.42f, 0});
        auto& fore = upper.CreateChild(std::string("ForeArm.") + side);
        fore.transform().SetLocalPosition({0, -0.28f, 0});
        fore.CreateChild(std::string("Hand.") + side).transform().SetLocalPosition({0, -0.26f, 0});
        auto& leg = body.CreateChild(std::string("UpperLeg.") + side);
        leg.transform().SetLocalPosition({sx * 0.45f, 0, 0});
        leg.CreateChild(std::string("LowerLeg.") + side).transform().SetLocalPosition({0, -0.45f, 0});
    }
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetBool("IsMoving", true);
    animator.SetFloat("Speed", 0.2f);  // between idle and walk: both clips sampled
    // Must share the object with the Animator, since the IK callback looks it up with GetComponent
    // on its own object.
    root.AddComponent<Reach>();
    return root;
}

void BM_AnimateCharacters(benchmark::State& state) {
    testing::HeadlessWorld world;
    auto controller = AnimationAssets::LoadController("hero/hero_controller");
    const int count = static_cast<int>(state.range(0));
    // All heroes share one controller and stand 1.5 apart along x, so 50 of them span 73.5.
    for (int i = 0; i < count; ++i) BuildHero(controller, i * 1.5f);
    // Untimed frames, so that start-up work stays out of the figure.
    world.StepFrames(30);
    for (auto _ : state) world.Step();
    state.counters["characters"] = count;
}

}  // namespace

BENCHMARK(BM_AnimateCharacters)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
