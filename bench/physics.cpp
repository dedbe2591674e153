// One physics step with contact dispatch: the engine's world against plain Bullet doing
// the same work (same bodies, triggers and joints, velocities set every step, trigger
// overlaps read from the manifolds). Scale N multiplies 50 bodies, 20 triggers, 5 joints.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// Both benchmarks take their positions from here, so the two worlds start alike. With n = 1 there
// are 50 bodies on a 16 by 16 m floor, with n = 100 there are 5,000 on 160 by 160 m: 256 square
// metres for 50 bodies either way.
struct Layout {
    int bodies, triggers, joints;
    float half;  // floor half size: density stays the same at every scale
    explicit Layout(int n) : bodies(50 * n), triggers(20 * n), joints(5 * n), half(8 * std::sqrt(float(n))) {}
    // A square grid filled row by row, one step clear of the floor's edges. With n = 1 the side is
    // ceil(sqrt(50)) = 8 and the step 16 / 9 = 1.78 m, so body 9 is in column 1, row 1, at (-4.44,
    // 0.5, -4.44), and the 0.6 m boxes start apart.
    Vector3 BodyAt(int i) const {
        int side = static_cast<int>(std::ceil(std::sqrt(float(bodies))));
        float step = 2 * half / float(side + 1);
        return Vector3(-half + step * float(i % side + 1), 0.5f, -half + step * float(i / side + 1));
    }
    // A spiral: the angle advances by a fixed amount and the radius grows with the square root of
    // the index, which gives each trigger about the same area. With n = 1 the first lies 1.43 m
    // from the centre and the last 6.4 m, 0.8 of the half size.
    Vector3 TriggerAt(int i) const {
        float a = float(i) * 2.399f;
        float r = half * 0.8f * std::sqrt(float(i + 1) / float(triggers));
        return Vector3(r * std::cos(a), 0.5f, r * std::sin(a));
    }
};

// Walk-like velocities that keep every body awake and bumping into others.
Vector3 Drive(int i, int step) {
    // One radian of phase per body sends neighbours in different directions, and the slower z term
    // keeps the path from closing into a circle. The y of 0 is a placeholder: both callers keep
    // the body's own vertical velocity.
    float t = float(step) * 0.02f + float(i);
    return Vector3(2 * std::cos(t), 0, 2 * std::sin(t * 0.7f));
}

// Counts entries and exits together into one total that the triggers of a run share through the
// pointer.
struct Counter : Component {
    int64_t* hits;
    explicit Counter(int64_t* h) : hits(h) {}
    void OnTriggerEnter(Collider&) override { ++*hits; }
    void OnTriggerExit(Collider&) override { ++*hits; }
};

void EngineStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing::HeadlessWorld world;
    const Layout layout(static_cast<int>(state.range(0)));
    int64_t hits = 0;
    std::vector<Rigidbody*> bodies;
    // The callback fills the scene while it loads. It captures by reference, so bodies and hits
    // are written directly in this function.
    Scene& scene = world.LoadScene("bench", [&](Scene& s) {
        auto& floor = s.CreateGameObject("floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(layout.half * 2, 1, layout.half * 2));
        for (int i = 0; i < layout.bodies; ++i) {
            auto& o = s.CreateGameObject("body");
            // The centre starts at 0.5 and the box is 0.6 high, so each body first falls 0.2 m to
            // the floor's top at y = 0.
            o.transform().SetPosition(layout.BodyAt(i));
            o.AddComponent<BoxCollider>().SetSize(Vector3(0.6f));
            bodies.push_back(&o.AddComponent<Rigidbody>());
        }
        for (int i = 0; i < layout.triggers; ++i) {
            auto& o = s.CreateGameObject("trigger");
            o.transform().SetPosition(layout.TriggerAt(i));
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize(Vector3(1.5f, 1, 1.5f));
            box.SetIsTrigger(true);
            o.AddComponent<Counter>(&hits);
        }
    });
    // Pairs bodies 0 and 1, 2 and 3, and so on. With n = 1 the five joints use bodies 0 to 9 of
    // the 50, so no body has two joints.
    for (int j = 0; j < layout.joints; ++j) {
        auto& joint = bodies[size_t(2 * j)]->gameObject().AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(bodies[size_t(2 * j + 1)]);
        joint.SetAllMotions(ConfigurableJointMotion::Limited);
        joint.SetLinearLimit({0.3f});
    }
    PhysicsWorld& physics = PhysicsWorld::Of(scene);
    int step = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Vector3 v = Drive(int(i), step);
            // Only the horizontal motion is driven; keeping y lets gravity go on acting.
            v.y = bodies[i]->velocity().y;
            bodies[i]->SetVelocity(v);
        }
        physics.Step(0.02f);
        // Delivers the callbacks that raise hits, so their cost is part of the measured iteration.
        physics.DispatchContacts();
        ++step;
    }
    // An average per iteration: 300 entries and exits over 100 steps are reported as 3.
    state.counters["trigger_events"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
}

void PlainBulletStep(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they are declared first and destroyed
    // after it.
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // The engine's settings, so both worlds solve the same: its contacts get 20 solver
    // passes, its bodies and floor a friction of 0.6 and its sleep thresholds.
    world.getSolverInfo().m_numIterations = 20;
    // A Bullet global: it holds for every Bullet world in the process, not just this one.
    gDeactivationTime = 0.1f;

    // Bullet takes half extents where the engine's SetSize takes full sizes; 0.5 here is the
    // engine floor's height of 1.
    btBoxShape floorShape(btVector3(layout.half, 0.5f, layout.half));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setFriction(0.6f);
    world.addCollisionObject(&floor);

    btBoxShape bodyShape(btVector3(0.3f, 0.3f, 0.3f));
    btVector3 inertia;
    // One inertia serves all bodies, as they share shape and mass: 1 / 12 * (0.36 + 0.36) = 0.06
    // on each axis.
    bodyShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < layout.bodies; ++i) {
        Vector3 p = layout.BodyAt(i);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &bodyShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.2f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    btBoxShape triggerShape(btVector3(0.75f, 0.5f, 0.75f));
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    for (int i = 0; i < layout.triggers; ++i) {
        Vector3 p = layout.TriggerAt(i);
        auto t = std::make_unique<btCollisionObject>();
        t->setCollisionShape(&triggerShape);
        t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Replaces the default static flag: the trigger reports contacts but pushes nothing.
        t->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        t->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(t.get());
        triggers.push_back(std::move(t));
    }
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    for (int j = 0; j < layout.joints; ++j) {
        btRigidBody& a = *bodies[size_t(2 * j)];
        btRigidBody& b = *bodies[size_t(2 * j + 1)];
        // A's starting pose seen from b. With the identity as a's frame both joint frames coincide
        // at the start, so the limits below count from the starting offset. For bodies 0 and 1
        // with n = 1 the origin is (-1.78, 0, 0).
        btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, btTransform::getIdentity(), frameB,
                                                                  RO_XYZ);
        // Axes 0 to 2 are linear and may move 0.3 m either way; 3 to 5 are angular, and equal
        // limits lock them.
        for (int axis = 0; axis < 3; ++axis) c->setLimit(axis, -0.3f, 0.3f);
        for (int axis = 3; axis < 6; ++axis) c->setLimit(axis, 0, 0);
        c->setOverrideNumSolverIterations(40);  // as the engine gives its joints
        // The true turns off collisions between the two joined bodies.
        world.addConstraint(c.get(), true);
        joints.push_back(std::move(c));
    }
    int step = 0;
    int64_t overlaps = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            Vector3 v = Drive(int(i), step);
            bodies[i]->setLinearVelocity(btVector3(v.x, bodies[i]->getLinearVelocity().y(), v.z));
            // Setting a velocity does not wake a sleeping Bullet body, so it is activated
            // explicitly.
            bodies[i]->activate(true);
        }
        // With zero substeps Bullet advances by exactly the time given, in one step, and carries
        // no remainder over.
        world.stepSimulation(0.02f, 0, 0.02f);
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold can hold points that are near but not touching, hence the distance test.
            // The break counts a touching pair once, however many points it has.
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0) {
                    ++overlaps;
                    break;
                }
        }
        ++step;
    }
    // Uses the total, so the compiler cannot drop the loop that reads the manifolds.
    benchmark::DoNotOptimize(overlaps);
    // The joints, triggers, bodies and floor are declared after the world and die before it, so
    // they are taken out here. Constraints go first because they refer to the bodies.
    for (auto& c : joints) world.removeConstraint(c.get());
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&floor);
}

}  // namespace

// The arguments are N: 50, 500 and 5,000 bodies.
BENCHMARK(EngineStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBulletStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
