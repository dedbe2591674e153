/*
 * Builds the procedural meshes and caches them by type and size. Each shape describes its surface
 * as a function of (u, v), which AddGrid samples into vertices and triangles; AddDisc adds flat
 * caps, and the wedge builds its faces itself. All of them go through AddVertex and AddTriangle,
 * which settles the winding, and end with Finish, which must run after the last vertex because it
 * derives the bounds and smooth normals from the whole list. MeshLibrary then hands out the
 * results as shared, read-only meshes.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {
std::atomic<uint32_t> g_nextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// A position in steps of 0.0001 units, so that vertices which differ only by rounding error share
// one entry in Finish. Both 1.0 and 1.00002 give 10000. Coordinates must stay within about 214,000
// units to fit an int32_t.
struct PositionKey {
    int32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
    size_t operator()(const PositionKey& k) const {
        return (static_cast<size_t>(k.x) * 73856093u) ^ (static_cast<size_t>(k.y) * 19349663u) ^
               (static_cast<size_t>(k.z) * 83492791u);
    }
};
}  // namespace

Mesh::Mesh() : _id(g_nextMeshId++) {}

// Returns the new vertex's index for use in AddTriangle. The smooth normal starts as a copy of the
// plain one and holds that value until Finish averages it.
uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    vertices.push_back({position, normal, normal, uv});
    return static_cast<uint32_t>(vertices.size() - 1);
}

// The three vertices must already be in the list. With a = (0,0,0), b = (1,0,0), c = (0,0,1) and
// outward up, the cross product is (0,-1,0); it points against outward, so the order stays. Given
// b and c the other way round, they are swapped back. A triangle with no area keeps the order it
// came in.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    const Vector3& pa = vertices[a].position;
    Vector3 n = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
    // In our left-handed space a triangle is counter-clockwise on screen when its cross
    // product points away from the viewer.
    if (glm::dot(n, outward) > 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// An empty mesh keeps its previous bounds, but the version still goes up.
void Mesh::Finish() {
    if (!vertices.empty()) {
        boundsMin = boundsMax = vertices[0].position;
        for (auto& v : vertices) {
            boundsMin = glm::min(boundsMin, v.position);
            boundsMax = glm::max(boundsMax, v.position);
        }
    }
    std::unordered_map<PositionKey, Vector3, PositionKeyHash> sums;
    auto key = [](const Vector3& p) {
        return PositionKey{static_cast<int32_t>(std::lround(p.x * 1e4f)),
                           static_cast<int32_t>(std::lround(p.y * 1e4f)),
                           static_cast<int32_t>(std::lround(p.z * 1e4f))};
    };
    // Two passes, because a sum is complete only once every vertex has been added. Each vertex
    // counts once, whatever the area of its triangles. At a box corner the normals of three faces
    // add up to (1,1,1), which gives about 0.577 on each axis.
    for (auto& v : vertices) sums[key(v.position)] += v.normal;
    for (auto& v : vertices) {
        Vector3 s = math::Normalized(sums[key(v.position)]);
        // Normals that cancel out, as on two faces back to back, leave no direction to extrude
        // along, so the vertex keeps its own.
        v.smoothNormal = s == Vector3(0) ? v.normal : s;
    }
    ++_version;
}

namespace primitives {
namespace {

// A grid over a parametric surface: positions and normals from (u, v) in [0, 1].
template <class Fn>
void AddGrid(Mesh& m, int cols, int rows, Fn surface) {
    // Indices are offset by the vertices already present, so one mesh can hold several grids and
    // discs.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // One more vertex than cells each way. On a closed surface the last column repeats the
    // positions of the first, which lets u run on to 1 instead of jumping back to 0. Both cols and
    // rows must be above zero, as they divide u and v.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            auto [p, n] = surface(u, v);
            m.AddVertex(p, n, {u, v});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Corners of one cell: i1 is the next column, i2 the next row, i3 both. With base 0,
            // cols 2, r 1 and c 0 they are 3, 4, 6 and 7.
            uint32_t i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            Vector3 out =
                m.vertices[i0].normal + m.vertices[i1].normal + m.vertices[i2].normal + m.vertices[i3].normal;
            // Degenerate quads at poles still get a usable outward direction.
            if (glm::dot(out, out) < 1e-8f) out = m.vertices[i0].position;
            m.AddTriangle(i0, i1, i3, out);
            m.AddTriangle(i0, i3, i2, out);
        }
}

// A fan around a centre vertex, facing along normal. It has its own vertices even where it meets a
// side wall, so the rim is shaded as a hard edge.
void AddDisc(Mesh& m, float radius, float y, const Vector3& normal, int segments) {
    uint32_t centre = m.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    // The rim's first point is stored again at the end, so first + i + 1 is valid for the last
    // triangle without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * i / segments;
        m.AddVertex({std::cos(a) * radius, y, std::sin(a) * radius}, normal,
                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) m.AddTriangle(centre, first + i, first + i + 1, normal);
}

}  // namespace

// Six separate one-cell grids give 24 vertices and 12 triangles; no face shares a vertex with
// another, which keeps the edges hard.
std::shared_ptr<Mesh> Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * sign;
            Vector3 t = axes[(axis + 1) % 3], b = axes[(axis + 2) % 3];
            AddGrid(*m, 1, 1, [&](float u, float v) {
                // The dot products pick the half extent along an axis. For size (2,4,6), axis 1
                // and sign -1, the face lies at y = -2, t is Z with half extent 3 and b is X with
                // half extent 1.
                Vector3 p = n * glm::dot(h, axes[axis]) + t * ((u - 0.5f) * 2 * glm::dot(h, t)) +
                            b * ((v - 0.5f) * 2 * glm::dot(h, b));
                return std::pair{p, n};
            });
        }
    m->Finish();
    return m;
}

// Rows run from the bottom pole (v = 0) to the top one, with the equator at v = 0.5. The default
// 24 segments make 12 rows and 25 x 13 = 325 vertices. At least 2 segments are needed, or there
// would be no rows.
std::shared_ptr<Mesh> Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, segments, segments / 2, [&](float u, float v) {
        float theta = u * 2 * kPi, phi = v * kPi;
        Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        return std::pair{n * radius, n};
    });
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, which leaves a plain sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    const int hemiRows = std::max(2, segments / 2 / 2 * 2);  // even: the equator is a row
    const int rows = hemiRows + 1;                           // the extra row spans the straight middle
    AddGrid(*m, segments, rows, [&](float u, float v) {
        float theta = u * 2 * kPi;
        // AddGrid passes v as row / rows, so rounding recovers the exact row number.
        int row = static_cast<int>(std::lround(v * rows));
        // The equator is used twice, once for each hemisphere. With 12 hemisphere rows, rows 6 and
        // 7 both have phi = 90 degrees, but row 6 sits at -half and row 7 at +half; the cells
        // between them form the straight wall.
        bool bottom = row <= hemiRows / 2;
        float phi = (bottom ? row : row - 1) * kPi / hemiRows;
        Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        return std::pair{n * radius + Vector3(0, bottom ? -half : half, 0), n};
    });
    m->Finish();
    return m;
}

// An open tube of one row plus two caps. Wall and caps meet at the same positions with different
// normals, which Finish blends only into the smooth normals.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    AddGrid(*m, segments, 1, [&](float u, float v) {
        float a = u * 2 * kPi;
        Vector3 n{std::cos(a), 0, std::sin(a)};
        return std::pair{Vector3(n.x * radius, -h + v * height, n.z * radius), n};
    });
    AddDisc(*m, radius, h, {0, 1, 0}, segments);
    AddDisc(*m, radius, -h, {0, -1, 0}, segments);
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    // The upward part of the side's normal. For radius 1 and height 2 the side runs along (-1, 2)
    // and the normal along (1, 0.5), which are perpendicular. The lower limit on height avoids a
    // division by zero.
    float slope = radius / std::max(height, 1e-4f);
    AddGrid(*m, segments, 1, [&](float u, float v) {
        float a = u * 2 * kPi;
        Vector3 n = glm::normalize(Vector3(std::cos(a), slope, std::sin(a)));
        // The radius shrinks to 0 at the top, so the whole last row lies at the tip, each vertex
        // with the normal of its own column.
        float r = radius * (1 - v);
        return std::pair{Vector3(std::cos(a) * r, -h + v * height, std::sin(a) * r), n};
    });
    AddDisc(*m, radius, -h, {0, -1, 0}, segments);
    m->Finish();
    return m;
}

// One quad with front faces on the upper side only; size.y is the extent along Z.
std::shared_ptr<Mesh> Plane(const Vector2& size) {
    auto m = std::make_shared<Mesh>();
    AddGrid(*m, 1, 1, [&](float u, float v) {
        return std::pair{Vector3((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y), Vector3(0, 1, 0)};
    });
    m->Finish();
    return m;
}

// Each face starts as a grid on the sharp box. Every point is clamped to an inner box, smaller by
// the radius on all sides, and then placed one radius away from that clamped point. Points on the
// flat part stay where they are, while those near edges and corners move onto the rounding.
// Neighbouring faces start from the same points along a shared edge, so they still meet.
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int roundSegments) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vector3 inner = h - Vector3(r);
    // Grid coordinates along one face axis: dense over the rounded rims, one span across
    // the flat middle, so flat faces stay flat.
    auto coords = [&](float halfExtent, float innerExtent) {
        // With half extent 1, inner extent 0.75 and 4 round segments the values are -1, -0.9375,
        // -0.875, -0.8125, -0.75 and their mirror images: 10 values, 9 spans.
        std::vector<float> c;
        for (int i = 0; i <= roundSegments; ++i)
            c.push_back(-halfExtent + (halfExtent - innerExtent) * i / std::max(1, roundSegments));
        for (int i = roundSegments; i >= 0; --i)
            c.push_back(halfExtent - (halfExtent - innerExtent) * i / std::max(1, roundSegments));
        return c;
    };
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n = axes[axis] * sign;
            Vector3 t = axes[(axis + 1) % 3], b = axes[(axis + 2) % 3];
            auto cu = coords(glm::dot(h, t), glm::dot(inner, t));
            auto cv = coords(glm::dot(h, b), glm::dot(inner, b));
            int cols = static_cast<int>(cu.size()) - 1, rows = static_cast<int>(cv.size()) - 1;
            AddGrid(*m, cols, rows, [&](float u, float v) {
                // Turns u and v back into indices of the uneven coordinates. Rounding matters,
                // since truncating a value just under a whole number would pick the previous one.
                int ci = static_cast<int>(std::lround(u * cols)),
                    ri = static_cast<int>(std::lround(v * rows));
                Vector3 p = n * glm::dot(h, axes[axis]) + t * cu[ci] + b * cv[ri];
                // For half extent 1 and radius 0.25, the edge point (1,1,0) clamps to
                // (0.75,0.75,0) and ends up at about (0.927,0.927,0).
                Vector3 q = glm::clamp(p, -inner, inner);
                Vector3 dir = math::Normalized(p - q);
                // With radius 0 the inner box is the full box and p equals q, so the face's own
                // normal is used.
                if (dir == Vector3(0)) dir = n;
                return std::pair{q + dir * r, dir};
            });
        }
    m->Finish();
    return m;
}

std::vector<Vector3> WedgeCorners(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    return {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
            {h.x, -h.y, h.z},   {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
}

std::shared_ptr<Mesh> Wedge(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    const std::vector<Vector3> c = WedgeCorners(size);
    // A point strictly within the wedge, used to tell outward from inward; for size (2,2,2) it is
    // (-1/3,-1/3,1/3).
    const Vector3 inside = (c[0] + c[3] + c[4]) / 3.0f;
    // Each face has its own vertices, so the edges stay hard.
    auto face = [&](std::initializer_list<int> corners) {
        const int* k = corners.begin();
        Vector3 n = math::Normalized(glm::cross(c[k[1]] - c[k[0]], c[k[2]] - c[k[0]]));
        if (glm::dot(n, c[k[0]] - inside) < 0) n = -n;
        std::vector<uint32_t> ids;
        for (int i : corners)
            ids.push_back(m->AddVertex(c[i], n, {c[i].x / size.x + 0.5f, c[i].z / size.z + 0.5f}));
        for (size_t i = 1; i + 1 < ids.size(); ++i) m->AddTriangle(ids[0], ids[i], ids[i + 1], n);
    };
    face({0, 1, 3, 2});  // bottom
    face({0, 1, 5, 4});  // slope
    face({2, 3, 5, 4});  // back
    face({0, 2, 4});     // left side
    face({1, 3, 5});     // right side
    m->Finish();
    return m;
}

}  // namespace primitives

MeshPtr MeshLibrary::Primitive(PrimitiveType type, const Vector3& size, float extra) {
    // The key compares exact values and includes parts the type ignores: spheres of size (1,1,1)
    // and (1,2,1) get separate meshes. Keep unused parts the same to share one.
    auto key = std::make_tuple(static_cast<int>(type), size.x, size.y, size.z, extra);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    MeshPtr mesh;
    switch (type) {
        case PrimitiveType::Box:
            mesh = primitives::Box(size);
            break;
        case PrimitiveType::Sphere:
            mesh = primitives::Sphere(size.x);
            break;
        case PrimitiveType::Capsule:
            mesh = primitives::Capsule(size.x, size.y);
            break;
        case PrimitiveType::Cylinder:
            mesh = primitives::Cylinder(size.x, size.y);
            break;
        case PrimitiveType::Cone:
            mesh = primitives::Cone(size.x, size.y);
            break;
        case PrimitiveType::Plane:
            mesh = primitives::Plane({size.x, size.z});
            break;
        case PrimitiveType::RoundedBox:
            mesh = primitives::RoundedBox(size, extra);
            break;
        case PrimitiveType::Wedge:
            mesh = primitives::Wedge(size);
            break;
    }
    // The cache holds its own reference, so a mesh stays alive as long as the library, even when
    // no object uses it.
    _cache.emplace(key, mesh);
    return mesh;
}

MeshPtr MeshLibrary::Primitive(const std::string& typeName, const Vector3& size, float extra) {
    // Names match exactly, including case. A new primitive type needs an entry here as well as a
    // case in the switch above.
    static const std::pair<const char*, PrimitiveType> names[] = {{"box", PrimitiveType::Box},
                                                                  {"sphere", PrimitiveType::Sphere},
                                                                  {"capsule", PrimitiveType::Capsule},
                                                                  {"cylinder", PrimitiveType::Cylinder},
                                                                  {"cone", PrimitiveType::Cone},
                                                                  {"plane", PrimitiveType::Plane},
                                                                  {"rounded_box", PrimitiveType::RoundedBox},
                                                                  {"wedge", PrimitiveType::Wedge}};
    for (auto& [name, type] : names)
        if (typeName == name) return Primitive(type, size, extra);
    return nullptr;
}

}  // namespace engine
