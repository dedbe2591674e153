/*
 * Turns the shape, size and colour set on the component into a mesh filter and a renderer on the
 * same object. The values are read once, at wake, so later changes to the fields do not reach the
 * mesh or the material.
 */
#include "game/Tools/PrimitiveShape.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tools {

void PrimitiveShape::Awake() {
    auto& filter = gameObject().AddComponent<engine::MeshFilter>();
    filter.mesh = engine::MeshLibrary::Get().Primitive(shape, size);
    auto& renderer = gameObject().AddComponent<engine::MeshRenderer>();
    // Each shape gets a material of its own, so setting its colour cannot tint another object.
    renderer.material = std::make_shared<engine::Material>();
    renderer.material->color = color;
    renderer.castShadows = castShadows;
}

namespace {
const engine::ComponentRegistration<PrimitiveShape> kShape("PrimitiveShape", [](auto& type) {
    type.Field("shape", &PrimitiveShape::shape);
    type.Field("size", &PrimitiveShape::size);
    type.Field("color", &PrimitiveShape::color);
    type.Field("castShadows", &PrimitiveShape::castShadows);
});
}  // namespace

}  // namespace Tools
