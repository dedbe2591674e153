// The common physical components on small code-built scenes with real physics.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Common/ObjectInteraction.h"
#include "game/Game/Common/RotationBlock.h"
#include "game/Game/Common/TriggerObserver.h"

using engine::GameObject;
using engine::Vector3;
using namespace Game::Common;

namespace {

// Checks trigger-based component lookup and rotation locking on scenes built in code. In the
// interaction scene a TriggerObserver watches a box volume and MarkerInteraction records the
// markers reported as bodies are moved in and out. The bodies exist before the first frame but
// start far outside, so entries come only from the test's own moves. The rotation test needs no
// physics bodies: it turns two objects after loading and compares them one step later.
struct Marker : engine::Component {};

// Keeps the markers in the order they were reported, so a test can check order and duplicates as
// well as presence.
struct MarkerInteraction : ObjectInteraction<Marker> {
    std::vector<Marker*> entered, exited;
    void OnObjectEnter(Marker* m) override { entered.push_back(m); }
    void OnObjectExit(Marker* m) override { exited.push_back(m); }
};

// The pointers stay null until Build has run, and the objects behind them belong to the scene in
// world.
struct InteractionScene : ::testing::Test {
    engine::testing::HeadlessWorld world;
    MarkerInteraction* interaction = nullptr;
    engine::BoxCollider* volume = nullptr;

    // Runs more inside the scene's load, after the area is wired up, so the test's bodies are
    // present from the first frame.
    void Build(std::function<void(engine::Scene&)> more) {
        world.LoadScene("interaction", [&](engine::Scene& scene) {
            auto& area = scene.CreateGameObject("Area");
            volume = &area.AddComponent<engine::BoxCollider>();  // saved solid
            // Two units a side, so the box reaches one unit from the origin: a body at the origin
            // is inside and one at height 50 is well clear.
            volume->SetSize(Vector3(2));
            interaction = &area.AddComponent<MarkerInteraction>();
            interaction->trigger = &area.AddComponent<TriggerObserver>();
            more(scene);
        });
    }
    // A falling body far above the area; Drop puts it inside.
    GameObject& Body(engine::Scene& scene, const char* name) {
        auto& o = scene.CreateGameObject(name);
        o.transform().SetPosition(Vector3(0, 50, 0));
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        // With gravity off, a body stays at the height the test gave it and cannot drop into or
        // out of the volume by itself.
        o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        return o;
    }
};

}  // namespace

TEST_F(InteractionScene, FindsTheComponentOnTheEnteringObjectOrItsDescendantsButNotItsAncestors) {
    GameObject *own = nullptr, *child = nullptr, *parent = nullptr;
    Marker *ownMarker = nullptr, *childMarker = nullptr;
    Build([&](engine::Scene& scene) {
        own = &Body(scene, "Own");
        ownMarker = &own->AddComponent<Marker>();
        child = &Body(scene, "WithChild");
        // The marker sits on a child while the collider is on the parent, so the lookup has to go
        // downwards from the body that entered.
        childMarker = &child->CreateChild("Part").AddComponent<Marker>();
        auto& holder = scene.CreateGameObject("Holder");
        holder.AddComponent<Marker>();
        parent = &Body(scene, "UnderHolder");
        // The only marker here is on the holder above the body, so this body must report nothing.
        parent->transform().SetParent(&holder.transform());
    });
    EXPECT_TRUE(volume->isTrigger());  // the observer made it a trigger on its first frame
    for (GameObject* o : {own, child, parent}) o->transform().SetPosition(Vector3(0));
    world.StepFrames(3);
    // Three bodies entered but two markers are reported, in the order own, then child; the
    // holder's marker is absent.
    EXPECT_EQ(interaction->entered, (std::vector<Marker*>{ownMarker, childMarker}));

    for (GameObject* o : {own, child, parent}) o->transform().SetPosition(Vector3(0, 50, 0));
    world.StepFrames(3);
    // The third body leaves silently too, since it has no marker of its own to report.
    EXPECT_EQ(interaction->exited.size(), 2u);
}

TEST(RotationBlock, AllAxesLockedKeepsTheStartOrientationNoneLockedLeavesItAlone) {
    engine::testing::HeadlessWorld world;
    RotationBlock *locked = nullptr, *free = nullptr;
    world.LoadScene("rotation", [&](engine::Scene& scene) {
        locked = &scene.CreateGameObject("Locked").AddComponent<RotationBlock>();
        // Set while the scene loads, before the first frame, so this is the orientation the lock
        // has to keep.
        locked->transform().SetEulerAngles(Vector3(0, 30, 0));
        free = &scene.CreateGameObject("Free").AddComponent<RotationBlock>();
        free->x = free->y = free->z = false;
    });
    const engine::Quaternion spun = engine::math::Euler(20, 100, 10);
    // Both objects get the same turn about all three axes, so only their lock flags can explain a
    // different result.
    locked->transform().SetRotation(spun);
    free->transform().SetRotation(spun);
    world.Step();
    EXPECT_LT(engine::math::Angle(locked->transform().rotation(), engine::math::Euler(0, 30, 0)), 0.01f);
    // Exact equality, because with no axis locked the rotation must not even pass through a
    // conversion that rounds it.
    EXPECT_EQ(free->transform().rotation(), spun);
}
