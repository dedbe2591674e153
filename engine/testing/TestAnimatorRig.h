#pragma once
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

// A small humanoid rig for tests: Body with Head and two arms (UpperArm, ForeArm, Hand,
// 0.3 m per bone, hanging down from the shoulders), built from code.
struct TestRig {
    GameObject* root = nullptr;
    Transform* body = nullptr;
    Transform* upperArmL = nullptr;
    Transform* foreArmL = nullptr;
    Transform* handL = nullptr;
    Transform* upperArmR = nullptr;
    Transform* foreArmR = nullptr;
    Transform* handR = nullptr;
    Animator* animator = nullptr;
};

// A controller with the hero's parameters ("IsMoving", "IsDancing", "ChangeState" trigger,
// "Speed") and states Idle, Move (1D blend of Idle and Walk by Speed), Dance and Wave
// (reached by ChangeState from any state). Clips turn Body's yaw so tests can read the
// pose: Idle 0 degrees, Walk 90, Dance 180, Wave -90 (constant over each clip, 1 s long).
std::shared_ptr<AnimatorController> MakeTestController(float transitionSeconds = 0.2f);

// Builds the rig as a new root object in the active scene, with an Animator playing
// controller (MakeTestController() when null).
TestRig BuildTestRig(std::shared_ptr<const AnimatorController> controller = nullptr);

}  // namespace engine::testing
