/*
 * Proves two rules of the physics world: changes made from within a step are refused without
 * spoiling the world, and new objects start with the project's defaults. The first test plants a
 * callback in Bullet, steps once so that the callback makes the forbidden call, then removes the
 * callback and steps again normally. The second edits the settings before it creates a box and a
 * floor, then reads the values back from Bullet's own object list.
 */
#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using engine::testing::HeadlessWorld;

namespace {

// Runs a change from inside the Bullet step (its post-tick callback), where no game code
// ever runs; the callback goes when the scope ends.
class InsideStep {
public:
    // The change must be stored before the callback is registered, because the callback calls it
    // without checking for an empty function.
    InsideStep(PhysicsWorld& physics, std::function<void()> change) : _physics(physics) {
        s_change = std::move(change);
        // The world's own pre-tick callback reads the same user pointer: keep it the world.
        physics.bullet().setInternalTickCallback([](btDynamicsWorld*, btScalar) { s_change(); }, &physics,
                                                 /*isPreTick=*/false);
    }
    // Unhooks Bullet first and clears the function second, so no tick can reach an empty
    // std::function, which would throw std::bad_function_call.
    ~InsideStep() {
        _physics.bullet().setInternalTickCallback(nullptr, &_physics, /*isPreTick=*/false);
        s_change = nullptr;
    }

private:
    PhysicsWorld& _physics;
    // Static because Bullet takes a plain function pointer and the lambda therefore cannot capture
    // anything. Two live InsideStep objects would share this slot, so use one at a time.
    static inline std::function<void()> s_change;
};

// Non-owning pointers into one test scene, valid for a single pass of the case loop.
struct Parts {
    PhysicsWorld* physics;
    Rigidbody* body;
    Collider* collider;
    ConfigurableJoint* joint;
};

// The message is a fragment that the exception text must contain; the change is the call that has
// to raise it.
struct ChangeCase {
    const char* message;
    std::function<void(Parts&)> change;
};

}  // namespace

// Nothing may add, remove or rebuild bodies, colliders or joints while the world steps;
// the error says what was tried, and the world steps normally afterwards.
TEST(PhysicsWorldStepping, ChangesDuringTheStepThrowAndTheWorldStepsOnAfterwards) {
    const ChangeCase cases[] = {
        {"cannot add a collider", [](Parts& p) { p.physics->AddCollider(*p.collider); }},
        {"cannot remove a collider", [](Parts& p) { p.physics->RemoveCollider(*p.collider); }},
        {"cannot rebuild a collider", [](Parts& p) { p.physics->ColliderChanged(*p.collider); }},
        {"cannot add a body", [](Parts& p) { p.physics->AddBody(*p.body); }},
        {"cannot remove a body", [](Parts& p) { p.physics->RemoveBody(*p.body); }},
        {"cannot re-add a body", [](Parts& p) { p.physics->BodyChanged(*p.body); }},
        {"cannot add a joint", [](Parts& p) { p.physics->AddJoint(*p.joint); }},
        {"cannot remove a joint", [](Parts& p) { p.physics->RemoveJoint(*p.joint); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets a fresh world, so what one refused change left behind cannot help or hurt
        // the next.
        HeadlessWorld world;
        Scene& scene = world.LoadScene("stepping", [](Scene&) {});
        Rigidbody& body = BoxBody("box", Vector3(0, 10, 0));
        Rigidbody& anchor = BoxBody("anchor", Vector3(3, 10, 0));
        anchor.SetIsKinematic(true);
        auto& joint = anchor.gameObject().AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(&body);
        PhysicsWorld& physics = PhysicsWorld::Of(scene);
        Parts parts{&physics, &body, body.gameObject().GetComponent<Collider>(), &joint};
        {
            // This block must close before the later steps: with the callback still in place, each
            // of them would try the change again and throw.
            InsideStep inside(physics, [&] { c.change(parts); });
            try {
                // The exception starts in the post-tick callback and has to travel out through
                // Bullet's step and Step itself to be caught here.
                physics.Step(0.02f);
                ADD_FAILURE() << "the change went through during the step";
            } catch (const std::logic_error& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
                EXPECT_THAT(e.what(), ::testing::HasSubstr("while the world steps"));
            }
        }
        // The stepping flag must be cleared on the way out of an exception too, or later
        // legitimate changes would be refused.
        EXPECT_FALSE(physics.isStepping());
        // The anchor is kinematic, so gravity must leave its height exactly as it was while the
        // joined box drops.
        const float before = anchor.transform().position().y;
        EXPECT_NO_THROW(Steps(world, 10));
        EXPECT_LT(body.transform().position().y, 10.0f) << "the body still falls";
        EXPECT_FLOAT_EQ(anchor.transform().position().y, before);
    }
}

// Bodies and static colliders start with the friction and sleep thresholds of the
// project's physics defaults.
TEST(PhysicsWorldDefaults, BodiesAndStaticCollidersTakeThePhysicsDefaults) {
    HeadlessWorld world;
    Scene& scene = world.LoadScene("defaults", [](Scene&) {});
    // A reference into the live settings, changed before the box and floor exist so that both are
    // created from the new values.
    PhysicsDefaults& defaults = PhysicsModule::Get().settings().defaults;
    defaults.friction = 0.25f;
    defaults.linearSleepThreshold = 0.3f;
    defaults.angularSleepThreshold = 0.4f;
    BoxBody("box", Vector3(0, 2, 0));
    Floor();
    Steps(world, 1);

    const btCollisionObjectArray& objects = PhysicsWorld::Of(scene).bullet().getCollisionObjectArray();
    int bodies = 0, statics = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        EXPECT_FLOAT_EQ(o->getFriction(), 0.25f);
        // The upcast gives null for a collision object that is not a rigid body. Such an object
        // and a rigid body flagged static both count as static, so the test does not depend on
        // which form a lone collider takes.
        if (const btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticObject()) {
            EXPECT_FLOAT_EQ(rb->getLinearSleepingThreshold(), 0.3f);
            EXPECT_FLOAT_EQ(rb->getAngularSleepingThreshold(), 0.4f);
            ++bodies;
        } else {
            ++statics;
        }
    }
    // The exact counts keep the loop honest: with an empty object list none of the checks above
    // would run.
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(statics, 1);
}
