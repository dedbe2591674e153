#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Every object has exactly one Transform; files set it under "transform", never as a component.
const ComponentRegistration<Transform> kTransform("Transform", [](auto& type) {
    type.Property("position", &Transform::localPosition, &Transform::SetLocalPosition);
    type.Property("rotation", &Transform::localRotation, &Transform::SetLocalRotation);
    type.Property("scale", &Transform::localScale, &Transform::SetLocalScale);
});
}  // namespace
}  // namespace engine
