#pragma once
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Copies an object tree: every object (name, active flag, layer, local transform), every
// registered component with every registered field, and the children. References that
// point inside the tree point at the copies; references outside stay as they are. The
// copy goes under parent, or becomes a root of the active scene.
//
// Instantiate wakes the copy (Awake, OnEnable) before it returns, unless it is made
// under a DormantScope or below a dormant parent. InstantiateDormant never wakes it: the
// container injects first, then calls WakeHierarchy.
//
// Throws std::logic_error when the tree holds a component whose type is not registered.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject& InstantiateDormant(const GameObject& original, Transform* parent = nullptr);
GameObject& InstantiateDormant(const GameObject& original, Scene& scene);

namespace detail {
Component& Counterpart(const Component& original, GameObject& copy);
}

// The copy of a component's object, returned as the copy's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    return static_cast<T&>(detail::Counterpart(original, copy));
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T& InstantiateDormant(const T& original, Transform* parent = nullptr) {
    GameObject& copy = InstantiateDormant(original.gameObject(), parent);
    return static_cast<T&>(detail::Counterpart(original, copy));
}

namespace detail {
// The component of copy that was made from original (a component of copy's original).
Component& Counterpart(const Component& original, GameObject& copy);

struct CloneResult {
    std::vector<GameObject*> roots;
    // Every original component with its copy, in hierarchy order.
    std::vector<std::pair<const Component*, Component*>> components;
};
// Copies several trees at once so references between them are remapped too. Objects
// are created dormant. Exactly one of parent and scene is given.
CloneResult CloneForest(const std::vector<const GameObject*>& originals, GameObject* parent, Scene* scene);
}  // namespace detail

}  // namespace engine
