/*
 * Builds an animator controller and a bone hierarchy from code. The controller is written as JSON
 * and passed through the AnimationAssets parsers, with its clip references resolved from a local
 * map. The rig builder creates parents before children, records their transforms and attaches the
 * Animator last. The clip tracks address their bone by the path Body, so the child's name and that
 * path must stay equal.
 */
#include "engine/testing/TestAnimatorRig.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationAssets.h"

namespace engine::testing {
namespace {

// Both keys hold the same yaw, so the clip time has no influence on the sampled pose; what a test
// reads depends on the states that are active and how they are mixed.
nlohmann::json YawClip(const char* name, float yaw) {
    return {
        {"name", name},
        {"length", 1.0},
        {"loop", true},
        {"tracks",
         {{{"path", "Body"}, {"property", "rotation"}, {"keys", {{0.0, {0, yaw, 0}}, {1.0, {0, yaw, 0}}}}}}}};
}

}  // namespace

std::shared_ptr<AnimatorController> MakeTestController(float transitionSeconds) {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips{
        {"idle", AnimationAssets::ParseClip(YawClip("Idle", 0), "idle")},
        {"walk", AnimationAssets::ParseClip(YawClip("Walk", 90), "walk")},
        {"dance", AnimationAssets::ParseClip(YawClip("Dance", 180), "dance")},
        {"wave", AnimationAssets::ParseClip(YawClip("Wave", -90), "wave")},
    };
    // IsMoving drives the change between Idle and Move in both directions over transitionSeconds.
    // Wave is entered and left with zero duration instead, and returns to Idle through exitTime
    // 1.0 without any condition.
    nlohmann::json j = {
        {"name", "TestHero"},
        {"parameters",
         {{{"name", "IsMoving"}, {"type", "Bool"}},
          {{"name", "IsDancing"}, {"type", "Bool"}},
          {{"name", "ChangeState"}, {"type", "Trigger"}},
          {{"name", "Speed"}, {"type", "Float"}}}},
        {"layers",
         {{{"name", "Base"},
           {"ikPass", true},
           {"entry", "Idle"},
           {"states",
            {{{"name", "Idle"}, {"clip", "idle"}},
             {{"name", "Move"},
              {"blend",
               {{"parameter", "Speed"},
                {"motions", {{{"clip", "idle"}, {"threshold", 0}}, {{"clip", "walk"}, {"threshold", 1}}}}}}},
             {{"name", "Dance"}, {"clip", "dance"}},
             {{"name", "Wave"}, {"clip", "wave"}}}},
           {"transitions",
            {{{"from", "Idle"},
              {"to", "Move"},
              {"duration", transitionSeconds},
              {"conditions", {{{"parameter", "IsMoving"}, {"mode", "If"}}}}},
             {{"from", "Move"},
              {"to", "Idle"},
              {"duration", transitionSeconds},
              {"conditions", {{{"parameter", "IsMoving"}, {"mode", "IfNot"}}}}},
             {{"from", "Any"},
              {"to", "Dance"},
              {"duration", transitionSeconds},
              {"conditions", {{{"parameter", "IsDancing"}, {"mode", "If"}}}}},
             {{"from", "Any"},
              {"to", "Wave"},
              {"duration", 0},
              {"conditions", {{{"parameter", "ChangeState"}, {"mode", "If"}}}}},
             {{"from", "Wave"}, {"to", "Idle"}, {"duration", 0}, {"exitTime", 1.0}}}}}}}};
    // Clip names in the JSON must be keys of the map, since at throws std::out_of_range for an
    // unknown one.
    return AnimationAssets::ParseController(j, "test_controller",
                                            [&](const std::string& p) { return clips.at(p); });
}

TestRig BuildTestRig(std::shared_ptr<const AnimatorController> controller) {
    TestRig rig;
    rig.root = &GameObject::Create("Hero");
    rig.body = &rig.root->CreateChild("Body").transform();
    rig.body->SetLocalPosition({0, 1.0f, 0});
    rig.body->gameObject().CreateChild("Head").transform().SetLocalPosition({0, 0.5f, 0});
    // The pointers are taken by reference so that one call fills one side's fields of the rig.
    // Offsets are local and add up: with Body at 1.0, the upper arm sits at 1.3, the forearm at
    // 1.0 and the hand at 0.7 above the root.
    auto arm = [&](const char* side, float x, Transform*& upper, Transform*& fore, Transform*& hand) {
        upper = &rig.body->gameObject().CreateChild(std::string("UpperArm.") + side).transform();
        upper->SetLocalPosition({x, 0.3f, 0});
        fore = &upper->gameObject().CreateChild(std::string("ForeArm.") + side).transform();
        fore->SetLocalPosition({0, -0.3f, 0});
        hand = &fore->gameObject().CreateChild(std::string("Hand.") + side).transform();
        hand->SetLocalPosition({0, -0.3f, 0});
    };
    arm("L", -0.3f, rig.upperArmL, rig.foreArmL, rig.handL);
    arm("R", 0.3f, rig.upperArmR, rig.foreArmR, rig.handR);
    rig.animator = &rig.root->AddComponent<Animator>();
    rig.animator->SetController(controller ? std::move(controller) : MakeTestController());
    return rig;
}

}  // namespace engine::testing
