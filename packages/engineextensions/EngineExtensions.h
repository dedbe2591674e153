#pragma once
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace com::velmoor::engineextensions {

class EngineExtensions {
public:
    // Parents transform to parent (world pose kept during the move), then resets its local
    // rotation, scale and position, in that order, so it sits exactly on the parent.
    static void SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent);
    // The layer of gameObject and of every descendant, depth first.
    static void SetLayerRecursively(engine::GameObject& gameObject, int layer);
    // Plays the state named after one of the controller's clips and completes once the
    // clip has had time to finish (its length at the animator's speed, in real time).
    // Fails with ClipNotFoundError when the controller has no clip of that name.
    static engine::Task<> PlayAwaitable(engine::Animator& animator, std::string clipName);
};

class ClipNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace com::velmoor::engineextensions
