#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    // Normal averaged over every vertex at the same position: outlines extrude along it so
    // hard edges do not split the outline open.
    Vector3 smoothNormal;
    Vector2 uv;
};

// Triangle mesh on the CPU; the renderer uploads it once per version. Front faces wind
// counter-clockwise on screen.
class Mesh {
public:
    Mesh();
    uint32_t id() const { return _id; }
    uint32_t version() const { return _version; }

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector3 boundsMin{0}, boundsMax{0};

    // After editing vertices or indices: bounds, smooth normals, new version.
    void Finish();
    // Adds a triangle, turning it so that it faces along outward.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward);
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);

private:
    uint32_t _id;
    uint32_t _version = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Procedural primitives, centred on the origin, Y up. Sizes are world units.
namespace primitives {
std::shared_ptr<Mesh> Box(const Vector3& size);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24);
// height is the full height, hemispheres included (at least 2 x radius).
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24);
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);
// Lies in XZ, facing up.
std::shared_ptr<Mesh> Plane(const Vector2& size);
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int roundSegments = 4);
// A ramp in a box of the given size: flat underneath, rising along +Z from the bottom
// front edge (z = -size.z/2) to the full height at the back (z = +size.z/2).
std::shared_ptr<Mesh> Wedge(const Vector3& size);
// The wedge's corners: 0-3 the bottom (x-, z-), (x+, z-), (x-, z+), (x+, z+); 4, 5 the top
// back edge (x-, x+).
std::vector<Vector3> WedgeCorners(const Vector3& size);
}  // namespace primitives

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, RoundedBox, Wedge };

// Shares primitive meshes of equal type and size, so that equal props draw in one
// instanced batch. One per engine.
class MeshLibrary : public EngineModule {
public:
    static MeshLibrary& Get() { return Engine::Current()->GetOrAddModule<MeshLibrary>(); }
    // size: box/rounded box/plane/wedge extents; sphere x = radius; capsule, cylinder and cone
    // x = radius, y = height; rounded box corner radius in extra.
    MeshPtr Primitive(PrimitiveType type, const Vector3& size, float extra = 0);
    // A primitive by name ("box", "sphere", "capsule", "cylinder", "cone", "plane",
    // "rounded_box", "wedge"); nullptr for an unknown name.
    MeshPtr Primitive(const std::string& typeName, const Vector3& size, float extra = 0);

private:
    std::map<std::tuple<int, float, float, float, float>, MeshPtr> _cache;
};

}  // namespace engine
