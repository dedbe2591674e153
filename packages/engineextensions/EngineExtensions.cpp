#include "packages/engineextensions/EngineExtensions.h"

#include "engine/core/GameObject.h"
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
    for (const auto& child : gameObject.children()) SetLayerRecursively(*child, layer);
}

}  // namespace com::velmoor::engineextensions
