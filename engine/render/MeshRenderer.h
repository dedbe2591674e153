#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh an object draws. From assets it is a procedural primitive: the mesh is
// built (or taken from the library's cache) when the filter wakes without one.
class MeshFilter : public Component {
public:
    MeshPtr mesh;
    PrimitiveType primitive = PrimitiveType::Box;
    Vector3 size{1, 1, 1};  // box/plane extents; x radius and y height for round shapes
    float extra = 0;        // rounded box: corner radius

    void Awake() override;
};

// Draws the MeshFilter's mesh on the same object with a material and per-renderer
// property overrides.
class MeshRenderer : public Component {
public:
    MaterialPtr material = std::make_shared<Material>();
    bool castShadows = true;
    bool receiveShadows = true;

    // Copies the block's values; they apply from the next drawn frame.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

    // Colour, emission and shine as drawn: material values with the block's overrides.
    Color EffectiveColor() const {
        return _block.GetColor(Shader::kColor, material ? material->color : Color{});
    }
    Color EffectiveEmission() const;
    float EffectiveShineLocation() const;
    float EffectiveShineWidth() const;

    // The material's values, as asset fields.
    Color materialColor() const { return material->color; }
    void SetMaterialColor(const Color& c) { material->color = c; }
    Color materialEmission() const { return material->emissionColor; }
    void SetMaterialEmission(const Color& c) { material->emissionColor = c; }
    float materialSmoothness() const { return material->smoothness; }
    void SetMaterialSmoothness(float s) { material->smoothness = s; }

    MeshFilter* meshFilter() const;
    const Mesh* mesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock _block;
    mutable Ref<MeshFilter> _filter;
};

// Adds a primitive mesh with a coloured material to an object: the quick way to compose a
// prop or a character from parts.
MeshRenderer& AddPrimitive(GameObject& object, PrimitiveType type, const Vector3& size, const Color& color,
                           float extra = 0);

}  // namespace engine
