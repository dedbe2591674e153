/*
 * Writes prefab JSON through an AssetWorld, loads it with Resources::Load and checks what becomes
 * of a prefab placed inside another one. One test nests the same hold twice in a box, once nearly
 * as it is and once with overrides, then compares both copies with the hold's own template. The
 * other test uses a prefab as the root of a second file. Files are written before the first load
 * of their path, because a loaded template is cached.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// A hold that needs a TestRoot from whatever object it is placed under.
const char* kHold = R"({
  "name": "Hold",
  "components": [ { "type": "TestGrip" } ],
  "children": [ { "name": "Target", "components": [ { "type": "TestHand", "fields": { "fingers": 2 } },
                                                    { "type": "TestHand" } ] } ]
})";

TEST(NestedPrefabs, InstancesTakeOverridesAndTheOuterTreeSatisfiesPendingReferences) {
    AssetWorld w;
    w.Write("resources/prefabs/Hold.json", kHold);
    // Override keys are paths from the nested prefab's root, with "." for that root itself. Under
    // "components", "TestHand" is the first hand and "TestHand#1" the second. The hand field says
    // "Grip", the name that Target gets in the same block, so it has to be resolved after the
    // renaming.
    w.Write("resources/prefabs/Box.json", R"({
      "name": "Box",
      "components": [ { "type": "TestRoot", "fields": { "lives": 9 } } ],
      "children": [
        { "prefab": "prefabs/Hold", "name": "Left", "transform": { "position": [-1, 0, 0] } },
        { "prefab": "prefabs/Hold", "name": "Right", "active": false,
          "overrides": {
            "Target": { "name": "Grip", "layer": "IgnoreHero",
                        "components": { "TestHand": { "fields": { "fingers": 4 } },
                                        "TestHand#1": { "enabled": false } } },
            ".": { "components": { "TestGrip": { "fields": { "hand": "Grip" } } } }
          },
          "children": [ { "name": "Extra" } ] }
      ]
    })");
    GameObject* box = Resources::Load("prefabs/Box");
    ASSERT_NE(box, nullptr);
    auto* boxRoot = box->GetComponent<TestRoot>();

    GameObject& left = *box->FindChild("Left");
    EXPECT_EQ(left.transform().localPosition(), Vector3(-1, 0, 0));
    auto* leftGrip = left.GetComponent<TestGrip>();
    EXPECT_EQ(leftGrip->root.Get(), boxRoot);  // proposed from the outer tree
    EXPECT_EQ(leftGrip->hand.Get(), left.FindChild("Target")->GetComponent<TestHand>());
    EXPECT_EQ(leftGrip->hand->fingers, 2);

    GameObject& right = *box->FindChild("Right");
    EXPECT_FALSE(right.activeSelf());
    GameObject* grip = right.FindChild("Grip");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->layer(), 9);
    auto hands = grip->GetComponents<TestHand>();
    EXPECT_EQ(hands[0]->fingers, 4);
    EXPECT_FALSE(hands[1]->enabled());
    EXPECT_EQ(right.GetComponent<TestGrip>()->hand.Get(), hands[0]);
    EXPECT_NE(right.FindChild("Extra"), nullptr);

    // The nested template itself is untouched and still waits for an ancestor.
    GameObject* hold = Resources::Load("prefabs/Hold");
    EXPECT_FALSE(hold->GetComponent<TestGrip>()->root);
    // Still the 2 from kHold: the 4 went into Right's copy alone.
    EXPECT_EQ(hold->FindChild("Target")->GetComponent<TestHand>()->fingers, 2);
}

TEST(NestedPrefabs, APrefabCanBeAVariantOfAnother) {
    AssetWorld w;
    w.Write("resources/base.json", R"({ "name": "Base", "components": [ { "type": "TestRoot" } ] })");
    // The file's top object is itself a prefab reference, so the variant adds no object of its
    // own. It keeps the name Base and changes a single field.
    w.Write(
        "resources/variant.json",
        R"({ "prefab": "base", "overrides": { "": { "components": { "TestRoot": { "fields": { "speed": 9 } } } } } })");
    auto* root = Resources::Load<TestRoot>("variant");
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->speed, 9);
    EXPECT_EQ(root->gameObject().name(), "Base");
    // base.json writes no speed, so 1.5 is the class default, and the variant's 9 has not leaked
    // into the base template.
    EXPECT_FLOAT_EQ(Resources::Load<TestRoot>("base")->speed, 1.5f);
}

}  // namespace
