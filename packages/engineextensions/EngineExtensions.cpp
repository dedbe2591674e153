/*
 * Changes the placement and layers of object hierarchies, and plays an animation clip while a
 * coroutine waits for its length. The helpers keep no state of their own.
 */
#include "packages/engineextensions/EngineExtensions.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace com::velmoor::engineextensions {

void EngineExtensions::SetParentWithResetPosition(engine::Transform& transform, engine::Transform* parent) {
    transform.SetParent(parent);
    transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    transform.SetLocalScale(engine::Vector3(1, 1, 1));
    transform.SetLocalPosition(engine::Vector3(0, 0, 0));
}

void EngineExtensions::SetLayerRecursively(engine::GameObject& gameObject, int layer) {
    gameObject.SetLayer(layer);
    // Each child repeats the call for its own children, so the recursion goes as deep as the
    // hierarchy.
    for (const auto& child : gameObject.children()) SetLayerRecursively(*child, layer);
}

// The name is taken by value so the coroutine keeps its own copy across suspension.
engine::Task<> EngineExtensions::PlayAwaitable(engine::Animator& animator, std::string clipName) {
    const engine::AnimationClip* clip = nullptr;
    for (const engine::AnimationClip* c : animator.animationClips()) {
        if (c->name == clipName) {
            clip = c;
            break;
        }
    }
    // Checked before Play, so an unknown name throws and starts nothing.
    if (!clip)
        throw ClipNotFoundError("Not found clip : " + clipName +
                                " in animator : " + animator.gameObject().name());
    animator.Play(clipName);
    // A faster animator finishes sooner: the wait is the length divided by the speed.
    const float speed = animator.speed > 0 ? animator.speed : 1.0f;
    // Length 1.5 at speed 2 waits 750; at speed 0 or below it waits 1500. The speed is read once,
    // so later changes don't alter the wait.
    co_await engine::Delay(static_cast<int>(std::trunc(clip->length / speed * 1000.0f)));
}

}  // namespace com::velmoor::engineextensions
