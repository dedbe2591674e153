/*
 * Builds a scene with three copies of one bone rig and drives each copy in its own way. BuildHero
 * makes the bones, their visible pieces and the Animator; a component added afterwards decides
 * what the hero does. Stroll moves its hero and feeds the animator parameters in Update, HoldCrate
 * sets hand goals in the IK pass, and StartStates puts the other two heroes into their states from
 * Start.
 */
#include "app/demos/AnimationDemo.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

namespace lanternfall::demos {
namespace {
using namespace engine;

Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// A bone of the rig with its visible part as a child, so animating the bone never
// scales the mesh.
GameObject& Bone(GameObject& parent, const char* name, const Vector3& local) {
    auto& bone = parent.CreateChild(name);
    bone.transform().SetLocalPosition(local);
    return bone;
}

// The offset moves the mesh off the bone's pivot, so that a limb turns about its joint and not its
// middle. The upper arm is 0.3 long and shifted by -0.13, so it reaches from 0.02 above the
// shoulder to 0.28 below it, just where the forearm bone begins.
void Piece(GameObject& bone, PrimitiveType type, const Vector3& size, const Color& color,
           const Vector3& offset) {
    auto& piece = bone.CreateChild("Mesh");
    piece.transform().SetLocalPosition(offset);
    AddPrimitive(piece, type, size, color);
}

// The hero rig of assets/animation/hero, dressed in primitives.
Animator& BuildHero(Scene& s, const char* name, const Vector3& position, const Color& shirt) {
    const Color skin = Hex(0xFFD9B8), trousers = Hex(0x3A4A6B), eyes = Hex(0x202030);
    auto& root = s.CreateGameObject(name);
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, 180, 0});  // face the camera
    // The root's origin is at the feet. Body at 0.95 puts the shoe's centre at 0.95 - 0.45 - 0.42
    // = 0.08, and the shoe is 0.08 high, so its sole ends 0.04 above the ground. Change a leg
    // offset and this height has to follow.
    auto& body = Bone(root, "Body", {0, 0.95f, 0});
    Piece(body, PrimitiveType::Capsule, {0.2f, 0.72f, 0}, shirt, {0, 0.22f, 0});
    auto& head = Bone(body, "Head", {0, 0.55f, 0});
    Piece(head, PrimitiveType::Sphere, {0.22f, 0, 0}, skin, {0, 0.12f, 0});
    // The eyes lie on local +z, which makes +z the hero's front; Stroll relies on this when it
    // looks along its path.
    Piece(head, PrimitiveType::Sphere, {0.035f, 0, 0}, eyes, {-0.08f, 0.16f, 0.19f});
    Piece(head, PrimitiveType::Sphere, {0.035f, 0, 0}, eyes, {0.08f, 0.16f, 0.19f});
    Piece(head, PrimitiveType::Cone, {0.2f, 0.22f, 0}, shirt, {0, 0.38f, 0});
    // Both sides share one description, mirrored by the sign of x: the left arm hangs at -0.28,
    // the right at 0.28. Offsets are relative to the parent bone, so the hand sits 0.28 + 0.26 =
    // 0.54 below the shoulder.
    for (const char* side : {"L", "R"}) {
        float x = side[0] == 'L' ? -1.0f : 1.0f;
        auto& upper = Bone(body, (std::string("UpperArm.") + side).c_str(), {0.28f * x, 0.42f, 0});
        Piece(upper, PrimitiveType::Capsule, {0.065f, 0.3f, 0}, shirt, {0, -0.13f, 0});
        auto& fore = Bone(upper, (std::string("ForeArm.") + side).c_str(), {0, -0.28f, 0});
        Piece(fore, PrimitiveType::Capsule, {0.055f, 0.27f, 0}, skin, {0, -0.12f, 0});
        auto& hand = Bone(fore, (std::string("Hand.") + side).c_str(), {0, -0.26f, 0});
        Piece(hand, PrimitiveType::Sphere, {0.07f, 0, 0}, skin, {0, 0, 0});
        auto& leg = Bone(body, (std::string("UpperLeg.") + side).c_str(), {0.12f * x, 0, 0});
        Piece(leg, PrimitiveType::Capsule, {0.08f, 0.46f, 0}, trousers, {0, -0.21f, 0});
        auto& lower = Bone(leg, (std::string("LowerLeg.") + side).c_str(), {0, -0.45f, 0});
        Piece(lower, PrimitiveType::Capsule, {0.07f, 0.44f, 0}, trousers, {0, -0.2f, 0});
        Piece(lower, PrimitiveType::RoundedBox, {0.14f, 0.08f, 0.24f}, Hex(0x2B2B33), {0, -0.42f, 0.05f});
    }
    auto& animator = root.AddComponent<Animator>();
    animator.controller = "hero/hero_controller";
    return animator;
}

// Holds both hands on the sides of the crate in front of the hero.
class HoldCrate : public Component {
public:
    Ref<Transform> crate;
    void OnAnimatorIK(int) override {
        auto* animator = gameObject().GetComponent<Animator>();
        Transform* c = crate.Get();
        // With no animator or no crate the goals are left alone.
        if (!animator || !c) return;
        // The grip points are fixed in the crate's space and converted again on each pass, so the
        // hands follow the crate as it moves. The crate is 0.7 wide, so 0.37 is 0.02 outside its
        // side face.
        animator->SetIKPosition(AvatarIKGoal::LeftHand, c->TransformPoint({-0.37f, 0.02f, 0}));
        animator->SetIKPosition(AvatarIKGoal::RightHand, c->TransformPoint({0.37f, 0.02f, 0}));
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    }
};

// Walks the hero around a circle, feeding the animator as the game's heroes do.
class Stroll : public Component {
public:
    Vector3 centre{0};
    float radius = 1.6f, speed = 2.4f;
    void Update() override {
        // Distance over radius is the turn in radians, so the radius must not be 0. At speed 2.4
        // and radius 0.9 the hero turns 2.67 radians a second and closes a lap in about 2.4
        // seconds.
        _angle += speed / radius * Time::deltaTime();
        Vector3 p = centre + Vector3(std::sin(_angle), 0, std::cos(_angle)) * radius;
        // The direction of travel is the derivative of the position: at angle 0 the hero stands at
        // +z of the centre and looks along +x.
        Vector3 dir(std::cos(_angle), 0, -std::sin(_angle));
        transform().SetPositionAndRotation(p, math::LookRotation(dir));
        auto* animator = gameObject().GetComponent<Animator>();
        animator->SetBool("IsMoving", true);
        // The animator gets the speed as a fraction of 7.5, here 2.4 / 7.5 = 0.32.
        animator->SetFloat("Speed", speed / 7.5f);
    }

private:
    float _angle = 0;
};

}  // namespace

void BuildAnimationDemo(Scene& s) {
    auto& camGo = s.CreateGameObject("Main Camera");
    camGo.transform().SetPosition({0, 3.4f, -5.2f});
    camGo.transform().SetEulerAngles({26, 0, 0});
    camGo.AddComponent<Camera>().fieldOfView = 55;
    auto& sun = s.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<DirectionalLight>();
    auto& ground = s.CreateGameObject("Ground");
    ground.transform().SetPosition({0, -0.25f, 2.0f});
    AddPrimitive(ground, PrimitiveType::RoundedBox, {14, 0.5f, 16}, Hex(0x8FD16A), 0.3f)
        .material->smoothness = 0.1f;

    auto& walker = BuildHero(s, "Walker", {-1.3f, 0, 1.8f}, Hex(0xE85D5D));
    // Stroll sets an absolute position on its circle, so the place given to BuildHero holds only
    // until the first Update.
    auto& stroll = walker.gameObject().AddComponent<Stroll>();
    stroll.centre = {-1.2f, 0, 2.2f};
    stroll.radius = 0.9f;

    auto& carrier = BuildHero(s, "Carrier", {0.1f, 0, -0.4f}, Hex(0x4A90E8));
    // The crate hangs on the hero's root, not on a hand: the hands are aimed at the crate, so it
    // must not be moved by them in turn.
    auto& crate = carrier.gameObject().CreateChild("Crate");
    crate.transform().SetLocalPosition({0, 1.0f, 0.55f});
    AddPrimitive(crate, PrimitiveType::RoundedBox, {0.7f, 0.5f, 0.5f}, Hex(0xE8934A), 0.06f);
    auto& outline = crate.AddComponent<Outline>();
    outline.SetOutlineWidth(0.04f);
    outline.SetOutlineColor({1, 1, 1, 1});
    carrier.gameObject().AddComponent<HoldCrate>().crate = Ref<Transform>(&crate.transform());

    auto& dancer = BuildHero(s, "Dancer", {1.35f, 0, 1.6f}, Hex(0xF2C14E));
    struct StartStates : Component {
        Ref<Animator> carrier, dancer;
        void Start() override {
            // One state is entered directly by name, the other through parameters. The flag is set
            // before the trigger, so it already holds when the trigger is raised.
            carrier->Play("Carry");
            dancer->SetBool("IsDancing", true);
            dancer->SetTrigger("ChangeState");
        }
    };
    auto& starter = s.CreateGameObject("Director").AddComponent<StartStates>();
    starter.carrier = Ref<Animator>(&carrier);
    starter.dancer = Ref<Animator>(&dancer);
}

void RegisterAnimationDemo(SceneManager& scenes) {
    scenes.Register("animation_demo", {nullptr, BuildAnimationDemo});
}

}  // namespace lanternfall::demos
