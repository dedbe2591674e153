/*
 * Checks how the reference fields of a TestGrip are filled when a prefab loads. The tests vary the
 * fields text put into one arm prefab: left out, a reference is proposed by its field's search
 * rule; written as a path or null, the file's value wins. Results are compared by pointer with the
 * components found by walking the loaded tree.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// Root (TestRoot) > Arm (TestGrip, TestRoot) > Hand (TestHand), and a second Hand beside it.
const char* kArm = R"({
  "name": "Root",
  "components": [ { "type": "TestRoot" } ],
  "children": [
    { "name": "Arm",
      "components": [ { "type": "TestRoot" }, { "type": "TestGrip", "fields": %s } ],
      "children": [ { "name": "Hand", "components": [ { "type": "TestHand" } ] },
                    { "name": "Thumb", "components": [ { "type": "TestHand" } ] } ] }
  ]
})";

// Puts gripFields in place of the %s in a copy of kArm; the 2 is the length of that marker. The
// argument must be a complete JSON object, since it becomes the value of "fields".
std::string Arm(const std::string& gripFields) {
    std::string text = kArm;
    text.replace(text.find("%s"), 2, gripFields);
    return text;
}

TEST(References, OmittedReferencesFollowTheirProposalRules) {
    AssetWorld w;
    // An empty object writes no field at all, so whatever the grip refers to afterwards was
    // proposed.
    w.Write("resources/arm.json", Arm("{}"));
    GameObject* root = Resources::Load("arm");
    ASSERT_NE(root, nullptr);
    GameObject& arm = *root->FindChild("Arm");
    auto* grip = arm.GetComponent<TestGrip>();
    // Ancestors rule starts on the object itself: the Arm's own TestRoot.
    EXPECT_EQ(grip->root.Get(), arm.GetComponent<TestRoot>());
    EXPECT_EQ(grip->sameRoot.Get(), arm.GetComponent<TestRoot>());
    EXPECT_EQ(grip->hand.Get(), arm.FindChild("Hand")->GetComponent<TestHand>());
    // The list takes both hands below Arm in file order, Hand before Thumb, while the single hand
    // field takes the first.
    ASSERT_EQ(grip->hands.size(), 2u);
    EXPECT_EQ(grip->hands[1].Get(), arm.FindChild("Thumb")->GetComponent<TestHand>());
    // Nothing is proposed for target, so leaving it out leaves it empty and is no error.
    EXPECT_FALSE(grip->target);
}

TEST(References, AncestorsRuleReachesUpWhenTheObjectHasNone) {
    AssetWorld w;
    w.Write("resources/p.json", R"({ "components": [ { "type": "TestRoot" } ],
        "children": [ { "name": "Grip", "components": [ { "type": "TestHand" }, { "type": "TestGrip" } ] } ] })");
    GameObject* root = Resources::Load("p");
    EXPECT_EQ(root->FindChild("Grip")->GetComponent<TestGrip>()->root.Get(), root->GetComponent<TestRoot>());
}

TEST(References, WrittenPathsAndNullWin) {
    AssetWorld w;
    // Relative paths start at the object that holds the grip: ".." is Root, "." is Arm, "Thumb" a
    // child of Arm. A leading slash starts at the prefab's root, whose own name is left out, so
    // "/Arm/Hand" is the same object as "../Arm/Hand".
    w.Write("resources/arm.json",
            Arm(R"({ "root": "..", "hand": "Thumb", "sameRoot": null, "hands": ["/Arm/Hand"],
                     "target": ".", "pivot": "../Arm/Hand" })"));
    GameObject* root = Resources::Load("arm");
    ASSERT_NE(root, nullptr);
    GameObject& arm = *root->FindChild("Arm");
    auto* grip = arm.GetComponent<TestGrip>();
    EXPECT_EQ(grip->root.Get(), root->GetComponent<TestRoot>());
    EXPECT_EQ(grip->hand.Get(), arm.FindChild("Thumb")->GetComponent<TestHand>());
    EXPECT_FALSE(grip->sameRoot);  // explicit null beats the proposal
    // A written list replaces the proposed one and is not merged with it: one entry, not two.
    ASSERT_EQ(grip->hands.size(), 1u);
    EXPECT_EQ(grip->hands[0].Get(), arm.FindChild("Hand")->GetComponent<TestHand>());
    EXPECT_EQ(grip->target.Get(), &arm);
    EXPECT_EQ(grip->pivot.Get(), &arm.FindChild("Hand")->transform());
}

}  // namespace
