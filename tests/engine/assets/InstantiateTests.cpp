/*
 * Checks how loaded prefabs become live objects in a scene. The tests write a prefab, load it as
 * the original and copy it with Instantiate, then look at field values, at where references point
 * and at when Awake ran. References inside the copied tree must point into the copy, and they have
 * to be set before the copy wakes.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// The grip sits between the TestRoot above it and the TestHand below it and sets no fields, so
// both references have to be found by proposal. The speed of 3 differs from the default of 1.5,
// which shows that a copied value came from the file.
const char* kHero = R"({
  "name": "Hero",
  "components": [ { "type": "TestRoot", "fields": { "speed": 3 } } ],
  "children": [ { "name": "Arm", "active": false,
                  "components": [ { "type": "TestGrip" } ],
                  "children": [ { "name": "Hand", "components": [ { "type": "TestHand" } ] } ] } ]
})";

TEST(Instantiate, CopiesEveryFieldAndPointsInternalReferencesAtTheCopies) {
    AssetWorld w;
    w.Write("resources/hero.json", kHero);
    GameObject* hero = Resources::Load("hero");
    ASSERT_NE(hero, nullptr);
    GameObject& outside = GameObject::Create("Outside");
    // Set on the loaded original from code, since a file cannot refer to an object outside its own
    // tree.
    hero->transform().Find("Arm")->gameObject().GetComponent<TestGrip>()->target = Ref<GameObject>(&outside);

    GameObject& copy = Instantiate(*hero);
    EXPECT_EQ(copy.scene(), &w.world->activeScene());
    EXPECT_FLOAT_EQ(copy.GetComponent<TestRoot>()->speed, 3);
    GameObject& arm = copy.transform().Find("Arm")->gameObject();
    EXPECT_FALSE(arm.activeSelf());
    auto* grip = arm.GetComponent<TestGrip>();
    EXPECT_EQ(grip->root.Get(), copy.GetComponent<TestRoot>());
    EXPECT_EQ(grip->hand.Get(), arm.FindChild("Hand")->GetComponent<TestHand>());
    EXPECT_EQ(grip->target.Get(), &outside);  // outside the tree: kept

    // A second copy is independent of the first.
    GameObject& second = Instantiate(*hero);
    // If references were left pointing into the first copy, both grips would share one root.
    EXPECT_NE(second.transform().Find("Arm")->gameObject().GetComponent<TestGrip>()->root.Get(),
              copy.GetComponent<TestRoot>());
}

TEST(Instantiate, WakesTheCopyWithReferencesAlreadySet) {
    AssetWorld w;
    w.Write("resources/grip.json", R"({ "components": [ { "type": "TestRoot" }, { "type": "TestHand" },
                                                       { "type": "TestGrip" } ] })");
    auto* grip = Resources::Load<TestGrip>("grip");
    ASSERT_NE(grip, nullptr);
    // Loading does not wake the original, so the counts below come from the copies alone.
    EXPECT_EQ(grip->awakes, 0);
    // Given a component, Instantiate copies its whole object and returns the matching component of
    // the copy.
    TestGrip& copy = Instantiate(*grip);
    EXPECT_EQ(copy.awakes, 1);
    // The flag is recorded inside Awake, so it proves that the reference was in place by then and
    // not filled in afterwards.
    EXPECT_TRUE(copy.awakeSawHand);
    EXPECT_EQ(copy.hand->gameObject().GetInstanceID(), copy.gameObject().GetInstanceID());

    // A dormant copy is complete but has not had its Awake; WakeHierarchy runs it later, and once.
    TestGrip& dormant = InstantiateDormant(*grip);
    EXPECT_EQ(dormant.awakes, 0);
    EXPECT_TRUE(dormant.gameObject().isDormant());
    WakeHierarchy(dormant.gameObject());
    EXPECT_EQ(dormant.awakes, 1);
}

TEST(Instantiate, PlacesUnderAParentAndProposesWhatOnlyAnAncestorGives) {
    AssetWorld w;
    // The file holds no TestRoot although the grip requires one, and it still loads: an ancestor
    // may supply it once the copy has a parent.
    w.Write("resources/hold.json", R"({ "components": [ { "type": "TestHand" }, { "type": "TestGrip" } ] })");
    GameObject& owner = GameObject::Create("Owner");
    auto& ownerRoot = owner.AddComponent<TestRoot>();
    TestGrip& copy = Instantiate(*Resources::Load<TestGrip>("hold"), &owner.transform());
    EXPECT_EQ(copy.gameObject().parent(), &owner);
    EXPECT_EQ(copy.root.Get(), &ownerRoot);

    // Without such an ancestor the copy still comes, and the log names the file.
    Instantiate(*Resources::Load<TestGrip>("hold"));
    EXPECT_TRUE(w.world->log().Contains(
        LogLevel::Error, "resources/hold.json /components/1: missing required reference 'root'"));
}

TEST(Instantiate, RefusesComponentsThatAreNotRegistered) {
    AssetWorld w;
    GameObject& original = GameObject::Create("Original");
    // AddComponent takes a type that is not registered; it is the copying that refuses it.
    original.AddComponent<Unregistered>();
    EXPECT_THROW(Instantiate(original), std::logic_error);
}

}  // namespace
