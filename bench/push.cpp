// A crowded level of things to push: the real game scene and three-hero level grown to 100
// heroes, with 1,000 objects (heavy crates and barrels, logs and stone blocks, light crates,
// sacks and barrels). Twelve of them are held in the level by fourteen heroes (heavy crates
// by one, logs by two, light crates carried); the rest rest on a field beyond the north wall,
// the heavy and group ones frozen by their stabilisers. The selected hero walks circles and
// the others follow, the holders of heavy objects pushing theirs along. Times one 1/60 s
// frame (logic, physics, navigation, animation; no rendering); mean and p99 as counters.
//
// PushPhysics* time one physics step of the same kind of world alone: the engine's against
// plain Bullet doing the same work (capsules driven every step, boxes resting, frozen or
// joined to a capsule, each box with its hold triggers and area sensor following it).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/ThreeHeroLevel.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "packages/userprofile/UserProfile.h"

using engine::Vector2;
using engine::Vector3;
using engine::input::InputEvent;
using engine::input::InputEventType;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;

namespace {

constexpr int kHeroes = 100;
// The objects this benchmark places, held ones included: 12 from kHeld and 988 resting.
constexpr int kObjects = 1000;

// The object's holdable list needs at least as many entries as there are holders, because the
// set-up indexes it by holder number.
struct Held {
    const char* prefab;
    Vector3 at;
    int holders;  // heroes taking it, one hold each
};
// In the level's north half, clear of its inner walls and of the waiting hero.
const Held kHeld[] = {
    {"prefabs/HeavyCrate", {-4.0f, 0.4f, 1.6f}, 1},   {"prefabs/HeavyCrate", {-2.0f, 0.4f, 1.6f}, 1},
    {"prefabs/HeavyCrate", {0.0f, 0.4f, 1.6f}, 1},    {"prefabs/HeavyBarrel", {1.3f, 0.45f, 3.0f}, 1},
    {"prefabs/HeavyBarrel", {-0.5f, 0.45f, 3.4f}, 1}, {"prefabs/HeavyCrate", {1.2f, 0.4f, 6.0f}, 1},
    {"prefabs/Log", {-1.8f, 0.25f, 5.2f}, 2},         {"prefabs/Log", {3.6f, 0.25f, 1.4f}, 2},
    {"prefabs/SmallCrate", {-4.2f, 0.22f, 6.2f}, 1},  {"prefabs/SmallCrate", {-3.2f, 0.22f, 6.2f}, 1},
    {"prefabs/Sack", {0.0f, 0.17f, 6.3f}, 1},         {"prefabs/Barrel", {4.0f, 0.28f, -2.0f}, 1},
};
// The resting ones, in turn.
const char* const kResting[] = {"prefabs/HeavyCrate", "prefabs/SmallCrate", "prefabs/HeavyBarrel",
                                "prefabs/Sack",       "prefabs/Log",        "prefabs/Barrel",
                                "prefabs/StoneBlock"};

// The constructor does the whole set-up in simulated time: it fills the level, has the holders
// take their objects one after another, returns to the first hero and presses the finger. Frame
// then only turns the finger and steps the world. The pointers in objects are not owned here.
struct PushLevel {
    engine::testing::HeadlessWorld world;
    bench::CircleFinger finger;
    std::vector<InteractiveObjectRoot*> objects;

    PushLevel() {
        auto& container = bench::LoadThreeHeroLevel(world);
        auto& registry = container.Resolve<Game::Characters::LevelHeroes>();
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        // Instantiates a prefab, injects the copy and records its root. The prefab must carry an
        // InteractiveObjectRoot, since the pointer is dereferenced on return.
        auto place = [&](const char* prefab, Vector3 at) -> InteractiveObjectRoot& {
            auto& copy =
                engine::Instantiate(*engine::Resources::Load(prefab), at, engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
            objects.push_back(copy.GetComponent<InteractiveObjectRoot>());
            return *objects.back();
        };
        const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
        // The count is read once, so heroes joining the registry during the loop do not change how
        // many are made. The grid has 9 by 6 = 54 cells and then repeats: hero 60 starts on the
        // cell of hero 6.
        for (int i = registry.Count(); i < kHeroes; ++i) {
            const Vector3 at(-4 + float(i % 9), 0, -6.2f + 0.9f * float(i / 9 % 6));  // the south half
            injector.Inject(engine::Instantiate(*hero, at, engine::Quaternion(1, 0, 0, 0)));
        }
        // The field north of the level, 3 m between objects.
        auto& field = world.activeScene().CreateGameObject("Field");
        // Spans z from 8 to 108 and x from -50 to 50, with its top at y = 0.
        field.transform().SetPosition(Vector3(0, -0.1f, 58));
        field.AddComponent<engine::BoxCollider>().SetSize(Vector3(100, 0.2f, 100));
        std::vector<InteractiveObjectRoot*> held;
        // Filled in the order of kHeld, so held[k] is the object of kHeld[k] in the loop below.
        for (const Held& h : kHeld) held.push_back(&place(h.prefab, h.at));
        const int resting = kObjects - static_cast<int>(std::size(kHeld));
        // Rows of 32, dropped from y = 1. The 988 objects make 31 rows, the last at z = 100 with
        // 28 objects, so the field holds them all.
        for (int i = 0; i < resting; ++i)
            place(kResting[i % std::size(kResting)],
                  Vector3(-46.5f + 3.0f * float(i % 32), 1.0f, 10.0f + 3.0f * float(i / 32)));
        world.StepFrames(2);
        // Holders in registry order from the second hero on; each selected in turn meets
        // its hold and waits out the delay and the glide.
        auto& switcher = container.Resolve<Game::Characters::HeroSwitchService>();
        // Item 0 is left out because it is the hero that walks the circles. The fourteen holders
        // are items 1 to 14: the six heavy objects take 1 to 6, the first log 7 and 8, the second
        // 9 and 10, the light objects 11 to 14.
        int next = 1;
        for (size_t k = 0; k < std::size(kHeld); ++k)
            for (int h = 0; h < kHeld[k].holders; ++h) {
                // The registry must hold at least 15 heroes by now, and SelectNext must come round
                // to each holder, or the loop below does not end.
                HeroRoot* holder = registry.Items()[static_cast<size_t>(next++)];
                while (registry.SelectedHero() != holder) switcher.SelectNext();
                // Each holder of one object gets its own hold: the two heroes of a log take holds
                // 0 and 1.
                auto& hold = *held[k]->HoldManager()->holdable[static_cast<size_t>(h)];
                // Hands the hold's collider straight to the hero's observer, as if the two had
                // touched, so the hero need not walk there.
                holder->Capture()->observer->OnTriggerEnter(
                    *hold.gameObject().GetComponent<engine::Collider>());
                // Waited once per holder, 14 * 1.5 = 21 simulated seconds, before the next switch.
                world.StepSeconds(1.5);
            }
        while (registry.SelectedHero() != registry.Items()[0]) switcher.SelectNext();
        world.StepSeconds(2);  // the field comes to rest
        // Pressed after the last switch, so the finger moves none of the heroes selected during
        // the set-up.
        finger.Press();
        world.StepSeconds(1);
    }
    void Frame(double dt) {
        // The finger turns first, so the step that follows already sees its new position.
        finger.Turn();
        world.Step(dt);
    }
    // Counts objects, not heroes: a log with two holders adds one, so the full set gives 12 and
    // not 14.
    int HeldCount() const {
        int count = 0;
        for (auto* object : objects) count += object->HoldManager()->IsAnyoneHold() ? 1 : 0;
        return count;
    }
    // Counts the kinematic bodies among the placed objects; heroes and the level's own objects are
    // not in the list.
    int Frozen() const {
        int count = 0;
        for (auto* object : objects) count += object->Physic()->Rigidbody()->isKinematic() ? 1 : 0;
        return count;
    }
};

void BM_PushLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Built before the timed loop, so none of the set-up enters the samples.
    PushLevel level;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Frame(1.0 / 60.0);
        // The duration is worked out before push_back runs, so growth of the vector stays out of
        // the sample.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportFrameTimes(state, micros);
    // Both counts are read after the last frame and describe the end of the run: an object let go
    // on the way lowers held below 12.
    state.counters["held"] = level.HeldCount();
    state.counters["frozen"] = level.Frozen();
}

// ---- the physics step alone -------------------------------------------------------------

// 100 capsules walking, 1,000 boxes on a grid: 80 % frozen (kinematic), the rest dynamic;
// 16 of the dynamic ones joined to a capsule. Each box carries four hold triggers and an
// area sensor that follow it.
struct PushWorldLayout {
    // The engine and Bullet versions both build from these numbers, so a change here reaches both.
    // The boxes bring 1,000 * 5 = 5,000 triggers.
    static constexpr int kCapsules = 100, kBoxes = 1000, kJoined = 16, kTriggersPerBox = 5;
    // 32 columns, 3 m apart both ways. Box 999 is in column 7 of row 31, at (-25.5, 0.4, 93). The
    // height is half the 0.8 m box, so boxes start resting on the floor's top at y = 0.
    static Vector3 BoxAt(int i) { return Vector3(-46.5f + 3.0f * float(i % 32), 0.4f, 3.0f * float(i / 32)); }
    // One row of 100 in front of the boxes, from x = -45 to 44.1 at z = -6. The y of 0 is ground
    // level; callers add 0.9 for the centre.
    static Vector3 CapsuleAt(int i) {
        return Vector3(-45 + 0.9f * float(i % 100), 0, -6 - 0.9f * float(i / 100));
    }
    // Every fifth box is dynamic: 0, 5, 10 and so on, 200 of the 1,000.
    static bool Frozen(int i) { return i % 5 != 0; }
    // k runs from 0 to 4: four holds just outside the box's sides, then the area sensor at its
    // centre. The sides are 0.4 m from the centre, and the triggers begin at 0.58 m along z and
    // 0.48 m along x.
    static Vector3 TriggerOffset(int k) {
        const Vector3 offsets[] = {
            {0, -0.1f, -0.78f}, {0, -0.1f, 0.78f}, {-0.78f, -0.1f, 0}, {0.78f, -0.1f, 0}, {0, 0, 0}};
        return offsets[k];
    }
};

// One radian of phase per capsule spreads the directions. The y is 0 because callers put the
// capsule's own vertical velocity back.
Vector3 Walk(int i, int step) {
    const float t = float(step) * 0.02f + float(i);
    return Vector3(4 * std::cos(t), 0, 4 * std::sin(t * 0.7f));
}

void PushPhysicsEngine(benchmark::State& state) {
    using L = PushWorldLayout;
    engine::Log::SetConsoleEnabled(false);
    engine::testing::HeadlessWorld world;
    std::vector<engine::Rigidbody*> capsules;
    engine::Scene& scene = world.LoadScene("bench", [&](engine::Scene& s) {
        auto& floor = s.CreateGameObject("floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 40));
        floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(120, 1, 120));
        for (int i = 0; i < L::kCapsules; ++i) {
            auto& o = s.CreateGameObject("capsule");
            o.transform().SetPosition(L::CapsuleAt(i) + Vector3(0, 0.9f, 0));
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.SetMass(60);
            // Keeps the capsules upright while they are driven and bump into things; the Bullet
            // version does it with a zero angular factor.
            body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
            o.AddComponent<engine::CapsuleCollider>();
            capsules.push_back(&body);
        }
        for (int i = 0; i < L::kBoxes; ++i) {
            auto& o = s.CreateGameObject("box");
            o.transform().SetPosition(L::BoxAt(i));
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.SetMass(30);
            body.SetIsKinematic(L::Frozen(i));
            o.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.8f));
            for (int k = 0; k < L::kTriggersPerBox; ++k) {
                // As children of the box the triggers follow it without further code here; the
                // Bullet version has to move them by hand.
                auto& t = o.CreateChild("trigger");
                t.transform().SetLocalPosition(L::TriggerOffset(k));
                auto& c = t.AddComponent<engine::BoxCollider>();
                c.SetIsTrigger(true);
                c.SetSize(Vector3(0.6f, 0.4f, 0.4f));
            }
            // Picks boxes 0, 5, up to 75 and pairs each with capsule i / 5, so box 75 goes to
            // capsule 15 and no capsule gets two boxes.
            if (!L::Frozen(i) && i / 5 < L::kJoined) {
                // Joined to a capsule standing by it, every motion locked.
                engine::Rigidbody& holder = *capsules[static_cast<size_t>(i / 5)];
                // Moves the capsule out of its row before the joint is made. The sum gives y =
                // 0.9, the height of the other capsules, and 0.78 m from the box's centre: capsule
                // 0 goes to (-46.5, 0.9, -0.78).
                holder.transform().SetPosition(L::BoxAt(i) + Vector3(0, 0.5f, -0.78f));
                auto& joint = holder.gameObject().AddComponent<engine::ConfigurableJoint>();
                joint.SetConnectedBody(&body);
                joint.SetAllMotions(engine::ConfigurableJointMotion::Limited);
            }
        }
    });
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
    // An untimed first step, so the first samples do not carry the cost of starting the world from
    // nothing. The Bullet version does the same.
    physics.Step(0.02f);
    int step = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        // Driving the capsules stays outside the samples; only the step and its contact dispatch
        // are timed.
        for (size_t i = 0; i < capsules.size(); ++i) {
            Vector3 v = Walk(int(i), step);
            v.y = capsules[i]->velocity().y;
            capsules[i]->SetVelocity(v);
        }
        ++step;
        const auto start = std::chrono::steady_clock::now();
        physics.Step(0.02f);
        physics.DispatchContacts();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportFrameTimes(state, micros);
}

void PushPhysicsPlainBullet(benchmark::State& state) {
    using L = PushWorldLayout;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 20;  // as the engine gives its contacts
    gDeactivationTime = 0.1f;
    // Shapes are shared between bodies and owned here. They are declared before the bodies and
    // triggers that point to them, and so outlive them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    // Each entry is a trigger, the box it belongs to and its offset in the box's own frame. The
    // raw pointers stay valid as the vectors grow, because the objects themselves do not move.
    std::vector<std::pair<btCollisionObject*, std::pair<btRigidBody*, btVector3>>> follow;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    // Makes a body, adds it to the world and returns a pointer that the bodies vector owns. Bullet
    // treats mass 0 as immovable, so a kinematic body gets 0 whatever mass is passed: a frozen box
    // asks for 30 and is built with 0 and no inertia.
    auto addBody = [&](btCollisionShape* shape, float mass, const Vector3& at, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0 && !kinematic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.2f;
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps kinematic bodies from ever going to sleep.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    };
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(60, 0.5f, 60)));
    // Mass 0 without the kinematic flag makes the floor static.
    addBody(shapes.back().get(), 0, Vector3(0, -0.5f, 40), false);
    // Bullet's height leaves out the round caps, so this capsule is 1 + 2 * 0.5 = 2 m tall.
    auto* capsuleShape = new btCapsuleShape(0.5f, 1.0f);
    shapes.emplace_back(capsuleShape);
    std::vector<btRigidBody*> capsules;
    for (int i = 0; i < L::kCapsules; ++i) {
        btRigidBody* b = addBody(capsuleShape, 60, L::CapsuleAt(i) + Vector3(0, 0.9f, 0), false);
        b->setAngularFactor(btVector3(0, 0, 0));
        capsules.push_back(b);
    }
    auto* boxShape = new btBoxShape(btVector3(0.4f, 0.4f, 0.4f));
    auto* triggerShape = new btBoxShape(btVector3(0.3f, 0.2f, 0.2f));
    shapes.emplace_back(boxShape);
    shapes.emplace_back(triggerShape);
    for (int i = 0; i < L::kBoxes; ++i) {
        btRigidBody* box = addBody(boxShape, 30, L::BoxAt(i), L::Frozen(i));
        for (int k = 0; k < L::kTriggersPerBox; ++k) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(triggerShape);
            t->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            t->forceActivationState(DISABLE_DEACTIVATION);
            const Vector3 o = L::TriggerOffset(k);
            btTransform pose = box->getWorldTransform();
            // The boxes start unrotated, so adding the offset is enough here; the timed loop has
            // to rotate it.
            pose.setOrigin(pose.getOrigin() + btVector3(o.x, o.y, o.z));
            t->setWorldTransform(pose);
            world.addCollisionObject(t.get());
            follow.push_back({t.get(), {box, btVector3(o.x, o.y, o.z)}});
            triggers.push_back(std::move(t));
        }
        if (!L::Frozen(i) && i / 5 < L::kJoined) {
            btRigidBody* holder = capsules[static_cast<size_t>(i / 5)];
            const Vector3 at = L::BoxAt(i) + Vector3(0, 0.5f, -0.78f);
            // Must come before the joint frame is computed, as that is taken from the two current
            // poses.
            holder->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
            // The box's pose seen from the capsule, here (0, -0.5, 0.78). Paired with the identity
            // on the box's side it makes the starting pose the one the joint holds.
            btTransform inHolder = holder->getWorldTransform().inverse() * box->getWorldTransform();
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*holder, *box, inHolder,
                                                                          btTransform::getIdentity());
            // Equal limits lock an axis, so the six together weld the box to its capsule.
            for (int axis = 0; axis < 6; ++axis) joint->setLimit(axis, 0, 0);
            joint->setOverrideNumSolverIterations(40);  // as the engine gives its joints
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }
    world.stepSimulation(0.02f, 0, 0.02f);
    int step = 0;
    int64_t overlaps = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        for (size_t i = 0; i < capsules.size(); ++i) {
            const Vector3 v = Walk(int(i), step);
            capsules[i]->setLinearVelocity(btVector3(v.x, capsules[i]->getLinearVelocity().y(), v.z));
            // Wakes the capsule, which a new velocity alone would not do.
            capsules[i]->activate(true);
        }
        ++step;
        const auto start = std::chrono::steady_clock::now();
        // Triggers follow their bodies, the step, then the overlaps read from the manifolds.
        for (auto& [trigger, on] : follow) {
            btTransform pose = on.first->getWorldTransform();
            // Multiplying by the pose turns the offset with the box: after a quarter turn about y,
            // (0, -0.1, -0.78) becomes (-0.78, -0.1, 0). The trigger keeps the box's rotation.
            pose.setOrigin(pose * on.second);
            trigger->setWorldTransform(pose);
            // Refreshes the trigger's bounds in the broadphase for its new pose.
            world.updateSingleAabb(trigger);
        }
        world.stepSimulation(0.02f, 0, 0.02f);
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // Adds up touching points rather than pairs, so one manifold can add up to four.
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0) ++overlaps;
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(overlaps);
    bench::ReportFrameTimes(state, micros);
    // These containers are destroyed before the world, so it must let go of their contents first,
    // and of the constraints before the bodies they join. The floor is among the bodies.
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
}

}  // namespace

// A fixed count spares repeated trial runs, each of which would build the whole level again. 600
// frames are 10 s of game time.
BENCHMARK(BM_PushLevel)->Name("PushPerFrame")->Iterations(600)->Unit(benchmark::kMicrosecond);
// 300 steps of 0.02 s are 6 s of simulated time, the same for both versions, so they run through
// the same sequence of driven velocities.
BENCHMARK(PushPhysicsEngine)->Name("PushPhysicsEngine")->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(PushPhysicsPlainBullet)
    ->Name("PushPhysicsPlainBullet")
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
