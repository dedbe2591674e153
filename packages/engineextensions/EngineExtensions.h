#pragma once

namespace engine {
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
};

}  // namespace com::velmoor::engineextensions
