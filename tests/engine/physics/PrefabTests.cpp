// Physics and navigation components placed by prefab files, and layers taken from the
// project settings.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// Searches the full printed form of each problem, so a text may match the place, the message or
// both. An empty list gives false.
bool Mentions(const std::vector<AssetProblem>& problems, const std::string& text) {
    for (auto& p : problems)
        if (p.ToString().find(text) != std::string::npos) return true;
    return false;
}

// A body with a box, a child wheel joined to it with every motion locked, a compound base
// and an agent: one of each kind a prefab may carry.
const char* kCart = R"({
  "name": "Cart",
  "layer": "IgnoreHero",
  "transform": { "position": [0, 5, 0] },
  "components": [
    { "type": "Rigidbody", "fields": { "mass": 2, "angularDrag": 0.5, "constraints": 112 } },
    { "type": "BoxCollider", "fields": { "center": [0, 0.5, 0], "size": [2, 1, 1] } },
    { "type": "ConfigurableJoint", "fields": {
        "connectedBody": "Wheel",
        "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
        "angularXMotion": "Limited", "angularYMotion": "Locked", "angularZMotion": "Locked",
        "lowAngularXLimit": { "limit": -20 }, "highAngularXLimit": { "limit": 20 },
        "linearLimitSpring": { "spring": 50, "damper": 2 } } },
    { "type": "NavMeshAgent", "enabled": false, "fields": { "speed": 2, "stoppingDistance": 0.3, "updateRotation": false } }
  ],
  "children": [
    { "name": "Wheel", "transform": { "position": [1, 0, 0] }, "components": [
        { "type": "Rigidbody" },
        { "type": "SphereCollider", "fields": { "radius": 0.25 } },
        { "type": "CapsuleCollider", "fields": { "isTrigger": true, "height": 1, "direction": 0 } } ] },
    { "name": "Base", "components": [
        { "type": "CompoundCollider", "fields": { "boxes": [
            { "center": [0, -0.5, 0], "size": [2, 0.2, 1] },
            { "center": [0, -0.5, 1], "size": [1, 0.2, 1], "rotation": [0, 45, 0] } ] } },
        { "type": "MeshCollider", "enabled": false, "fields": {
            "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 2] } } ] }
  ]
})";

// Follows one prefab from JSON text to a live copy: load, instantiate, compare the fields with the
// file, then step the world to see that the joint works.
TEST(PhysicsPrefabs, AnInstantiatedPrefabCarriesItsBodiesCollidersJointAndAgent) {
    assets_test::AssetWorld w;
    w.Write("resources/prefabs/Cart.json", kCart);
    GameObject* prefab = Resources::Load("prefabs/Cart");
    ASSERT_NE(prefab, nullptr);
    // The checks below read this copy, not the loaded prefab, so they cover both the parsing and
    // the cloning of each field.
    GameObject& cart = Instantiate(*prefab);

    auto* body = cart.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 2);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.5f);
    // The file holds the plain number 112, which must read back as the same flags as
    // FreezeRotation.
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(cart.layer(), Physics::NameToLayer("IgnoreHero"));
    auto* box = cart.GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));

    GameObject* wheel = cart.FindChild("Wheel");
    auto* joint = cart.GetComponent<ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    // The file names the wheel by text. After cloning, the reference must lead to the child of
    // this copy; a pointer left on the prefab's wheel would tie the cart to an object outside its
    // own hierarchy.
    EXPECT_EQ(joint->connectedBody(), wheel->GetComponent<Rigidbody>()) << "the copy joins the copy's wheel";
    EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularXMotion(), ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(joint->lowAngularXLimit().limit, -20);
    EXPECT_FLOAT_EQ(joint->highAngularXLimit().limit, 20);
    EXPECT_FLOAT_EQ(joint->linearLimitSpring().spring, 50);
    EXPECT_FLOAT_EQ(joint->linearLimitSpring().damper, 2);
    EXPECT_FLOAT_EQ(wheel->GetComponent<SphereCollider>()->radius(), 0.25f);
    auto* capsule = wheel->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->direction(), 0);

    GameObject* base = cart.FindChild("Base");
    const auto& boxes = base->GetComponent<CompoundCollider>()->boxes();
    // Fatal on a wrong size, since boxes[1] is read next.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].center, Vector3(0, -0.5f, 1));
    // The file gives 45 degrees about y. Turning forward (0, 0, 1) by that moves it towards +x, so
    // x becomes sin 45 = sqrt(0.5), about 0.707. A value read as radians or turned the other way
    // would miss this.
    EXPECT_NEAR((boxes[1].rotation * math::Forward).x, std::sqrt(0.5f), 1e-5);
    EXPECT_EQ(base->GetComponent<MeshCollider>()->indices(), (std::vector<uint32_t>{0, 1, 2}));

    auto* agent = cart.GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // "enabled" stands beside "fields" in the file, not inside it, so it is a separate path
    // through the loader from the speed below.
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(agent->speed, 2);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.3f);
    EXPECT_FALSE(agent->updateRotation);

    // The joint is live: the pair falls as one, the wheel held at its offset.
    Steps(*w.world, 25);
    // 25 steps of 0.02 s drop a free body by 9.81 * 0.0004 * 325, about 1.28 m, so the cart should
    // be near 3.72, clear of the limit of 4.
    EXPECT_LT(cart.transform().position().y, 4.0f);
    // The wheel starts 1 m along x from the cart. The 3 cm of slack allows for a joint solved by
    // iteration rather than exactly.
    EXPECT_NEAR(glm::distance(cart.transform().position(), wheel->transform().position()), 1.0f, 0.03f);
}

// Each mistake must be reported under a path made of keys and array indices, so a prefab's writer
// can find it. One load must gather all three, not stop at the first.
TEST(PhysicsPrefabs, BadPhysicsFieldsAreReportedWithTheirPlace) {
    assets_test::AssetWorld w;
    // The Rigidbody at index 0 has no mistake, which puts the joint at index 1 and the compound
    // collider at index 2 in the expected paths. The mistakes are an unknown enum name, a misspelt
    // key and a number where a vector belongs.
    w.Write("resources/Bad.json", R"({ "components": [
        { "type": "Rigidbody" },
        { "type": "ConfigurableJoint", "fields": { "xMotion": "Loose", "linearLimit": { "limt": 1 } } },
        { "type": "CompoundCollider", "fields": { "boxes": [ { "size": 2 } ] } } ] })");
    auto problems = w.ProblemsOf("Bad");
    EXPECT_TRUE(Mentions(problems, "/components/1/fields/xMotion"))
        << ::testing::PrintToString(problems.size());
    EXPECT_TRUE(Mentions(problems, "/components/1/fields/linearLimit/limt: unknown key 'limt'"));
    EXPECT_TRUE(Mentions(problems, "/components/2/fields/boxes/0/size"));
}

// The physics layers and matrix are the project's: a layout unlike the shipped one, with
// an extra ignored pair, is what bodies obey.
TEST(PhysicsLayers, LayersAndTheMatrixComeFromTheProjectSettings) {
    // The project file must be written and the settings pointed at its folder before the world is
    // constructed, because the world receives the settings in its constructor.
    assets_test::AssetFolder folder;
    folder.Write("project/ProjectSettings.json",
                 R"({ "layers": ["Default", "Hero", "IgnoreHero", "Ghost"],
                      "ignoredCollisions": [["Hero", "IgnoreHero"], ["Ghost", "Default"]] })");
    EngineSettings settings;
    settings.assetsPath = folder.path();
    engine::testing::HeadlessWorld world(settings);
    world.LoadScene("Layers", [](Scene&) {});

    // A layer's number is its place in the "layers" array: Default 0, Hero 1, IgnoreHero 2, Ghost
    // 3. An unknown name gives -1.
    EXPECT_EQ(Physics::NameToLayer("Hero"), 1);
    EXPECT_EQ(Physics::NameToLayer("IgnoreHero"), 2);
    EXPECT_EQ(Physics::NameToLayer("UI"), -1) << "the built-in names give way to the project's";
    // The two pairs listed in the file are ignored. The next two checks take pairs it does not
    // list, one of them a layer with itself, and these must still collide.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 2));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(2, 2));

    Floor();
    Rigidbody& solid = BoxBody("Solid", Vector3(-2, 1, 0));
    Rigidbody& ghost = BoxBody("Ghost", Vector3(2, 1, 0));
    // The layer is changed after the body was created but before the first step, so the new layer
    // has to reach the body's collision filter by then.
    ghost.gameObject().SetLayer(3);
    Steps(world, 50);
    // The box settles with its centre half its height above the floor, at 0.5.
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
    // With nothing to stop it, one second of falling takes the ghost about 5 m down from 1, to
    // roughly -4.
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "Ghost does not collide with Default";
}

}  // namespace
