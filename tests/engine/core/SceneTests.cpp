/*
 * Exercises scene loading and switching, transform maths and object lookups. The scene tests give
 * the scene manager a build callback, let frames run in a headless world, then compare the active
 * scene, its objects and the load operation. Objects made with GameObject::Create join whatever
 * scene is active, which matters when a test switches scenes. Marker reports back through a
 * counter that lives in the test, so a test can tell when components woke without holding on to
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {
// Counts Awake calls into an int owned by the test. The pointer is not checked, so it must be
// valid when the component wakes.
struct Marker : Component {
    int* awakes;
    explicit Marker(int* a) : awakes(a) {}
    void Awake() override { ++*awakes; }
};
}  // namespace

TEST(SceneManager, HeldActivationStopsAtNinetyPercentAndSwitchesWhenAllowed) {
    HeadlessWorld world;
    int awakes = 0;
    world.scenes().Register(
        "Game", {nullptr, [&](Scene& s) { s.CreateGameObject("g").AddComponent<Marker>(&awakes); }});
    auto op = world.scenes().LoadSceneAsync("Game");
    // Cleared before any frame runs; otherwise the load, which has no preparation callback to wait
    // for, could finish during the three steps below.
    op->allowSceneActivation = false;
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeScene().name(), "");
    bool completed = false;
    Lifetime listening;
    op->completed.Subscribe(listening.Token(), [&](AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.activeScene().name(), "Game");
    EXPECT_EQ(awakes, 1);
}

TEST(SceneManager, PreparationProgressIsReported) {
    HeadlessWorld world;
    float prepared = 0;
    world.scenes().Register("Slow", {[&] { return prepared; }, [](Scene&) {}});
    auto op = world.scenes().LoadSceneAsync("Slow");
    prepared = 0.5f;
    world.Step();
    // Preparation fills only the first 0.9 of the progress, so half prepared reads as 0.5 * 0.9 =
    // 0.45.
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    prepared = 1;
    world.Step();
    EXPECT_TRUE(op->isDone());
}

TEST(SceneManager, SwitchDestroysOldObjectsKeepsPersistentOnesAndEndsTheSceneLifetime) {
    HeadlessWorld world;
    Scene& first = world.LoadScene("A", [](Scene& s) { s.CreateGameObject("a"); });
    // The token and the Ref are taken while the scene still exists, because the reference to it
    // must not be used after the switch.
    LifetimeToken firstLifetime = first.lifetime();
    Ref<GameObject> a(first.Find("a"));
    auto& keeper = GameObject::Create("keeper");
    // Without this call the keeper would belong to scene A and be destroyed with it.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(&keeper);
    world.LoadScene("B", [](Scene& s) { s.CreateGameObject("b"); });
    EXPECT_FALSE(a);
    EXPECT_FALSE(firstLifetime.IsAlive());
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(world.activeScene().Find("b"), nullptr);
}

TEST(SceneManager, SceneObjectsWakeAfterSceneCreatedListeners) {
    HeadlessWorld world;
    int awakes = 0;
    // Starts at -1 so that a listener that never ran cannot be mistaken for one that saw zero
    // awakes.
    int awakesSeenByListener = -1;
    Lifetime listening;
    world.scenes().sceneCreated.Subscribe(listening.Token(), [&](Scene&) { awakesSeenByListener = awakes; });
    world.LoadScene("A", [&](Scene& s) { s.CreateGameObject("a").AddComponent<Marker>(&awakes); });
    EXPECT_EQ(awakesSeenByListener, 0);
    EXPECT_EQ(awakes, 1);
}

TEST(SceneManager, UnknownSceneThrowsWithItsName) {
    HeadlessWorld world;
    try {
        world.scenes().LoadSceneAsync("Nowhere");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
}

TEST(Transform, WorldPoseParentingAndLookAt) {
    HeadlessWorld world;
    auto& parent = GameObject::Create("p");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = parent.CreateChild("c");
    child.transform().SetLocalPosition({0, 0, 1});
    // +Z of a parent yawed 90 degrees points along +X.
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().z, 0.0f, 1e-5f);
    // Keeping the world pose turns the old world position (2, 0, 0) into the local one.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 2.0f, 1e-5f);
    // Here the local values are kept instead, so local x stays 2 while the world position moves.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    auto& looker = GameObject::Create("l");
    looker.transform().LookAt(Vector3(0, 0, -5));
    EXPECT_NEAR(looker.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(looker.transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST(Transform, EulerRoundTripAndConventions) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(80, 270, 5), Vector3(0, 359, 0)}) {
        Quaternion q = math::Euler(e);
        // Compares rotations, not angles, since different Euler triples can describe the same
        // rotation.
        Quaternion back = math::Euler(math::EulerAngles(q));
        EXPECT_LT(math::Angle(q, back), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw 90 turns forward into right; pitch 90 turns forward into down.
    Vector3 f = math::Euler(0, 90, 0) * math::Forward;
    EXPECT_NEAR(f.x, 1, 1e-6f);
    Vector3 d = math::Euler(90, 0, 0) * math::Forward;
    EXPECT_NEAR(d.y, -1, 1e-6f);
}

TEST(GameObject, LookupsOnSelfChildrenAndParents) {
    HeadlessWorld world;
    int awakes = 0;
    auto& root = GameObject::Create("root");
    auto& mid = root.CreateChild("mid");
    auto& leaf = mid.CreateChild("leaf");
    auto& m = leaf.AddComponent<Marker>(&awakes);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    // The leaf's own flag is untouched, but an inactive parent is enough to hide it from the
    // default lookup; passing true includes it again.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    // The leaf is a descendant of the root, so this parenting would close a loop.
    EXPECT_THROW(root.SetParent(&leaf), std::invalid_argument);
}
