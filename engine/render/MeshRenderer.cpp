/*
 * Connects objects to the render world: a renderer is listed there while enabled and resolves its
 * drawn values from property block and material. Its mesh comes from the MeshFilter on the same
 * object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// The block's value wins over the material's; without either, emission is black.
Color MeshRenderer::EffectiveEmission() const {
    return _block.GetColor(Shader::kEmissionColor, material ? material->emissionColor : Color{0, 0, 0, 1});
}
float MeshRenderer::EffectiveShineLocation() const {
    return _block.GetFloat(Shader::kShineLocation, material ? material->shineLocation : 0);
}
float MeshRenderer::EffectiveShineWidth() const {
    return _block.GetFloat(Shader::kShineWidth, material ? material->shineWidth : 0);
}

MeshFilter* MeshRenderer::meshFilter() const {
    // Looked up on first use and kept; while no filter is found, each call searches again.
    if (!_filter) _filter = gameObject().GetComponent<MeshFilter>();
    return _filter.Get();
}

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = meshFilter();
    return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().renderers, this);
}
void MeshRenderer::OnDisable() {
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->renderers, this);
}

void MeshFilter::Awake() {
    if (!mesh) mesh = MeshLibrary::Get().Primitive(primitive, size, extra);
}

MeshRenderer& AddPrimitive(GameObject& object, PrimitiveType type, const Vector3& size, const Color& color,
                           float extra) {
    auto* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = &object.AddComponent<MeshFilter>();
    filter->primitive = type;
    filter->size = size;
    filter->extra = extra;
    // Set here because Awake fills only a missing mesh, so a reused filter would keep its old
    // shape.
    filter->mesh = MeshLibrary::Get().Primitive(type, size, extra);
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
    // A new material, so the colour does not spread to objects sharing the previous one.
    renderer->material = std::make_shared<Material>();
    renderer->material->color = color;
    return *renderer;
}

}  // namespace engine
