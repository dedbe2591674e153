/*
 * Checks the geometry of the built-in shapes without drawing them. One test walks each shape's
 * index list three at a time, testing the winding against the centre of its bounds, then compares
 * the bounds with the expected size and checks the smooth normals. The other looks closely at one
 * flat face of a rounded box.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {
struct PrimitiveCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    // The full extent, not a half: a capsule of radius 0.5 and height 2 measures 1 by 2 by 1, so
    // its height includes the caps.
    Vector3 size;
};
}  // namespace

// Every triangle must wind counter-clockwise seen from outside (the GL front face), or
// back-face culling eats it and outlines show through.
TEST(Primitives, FacesPointOutwardAndBoundsMatchTheSize) {
    const PrimitiveCase cases[] = {
        {"box", primitives::Box({2, 1, 3}), {2, 1, 3}},
        {"sphere", primitives::Sphere(0.5f), {1, 1, 1}},
        {"capsule", primitives::Capsule(0.5f, 2), {1, 2, 1}},
        {"cylinder", primitives::Cylinder(0.5f, 2), {1, 2, 1}},
        {"cone", primitives::Cone(1, 2), {2, 2, 2}},
        {"rounded box", primitives::RoundedBox({2, 1, 1}, 0.2f), {2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vector3& a = m.vertices[m.indices[i]].position;
            const Vector3& b = m.vertices[m.indices[i + 1]].position;
            const Vector3& d = m.vertices[m.indices[i + 2]].position;
            Vector3 n = glm::cross(b - a, d - a);
            if (glm::dot(n, n) < 1e-12f) continue;  // degenerate pole triangles
            // From the centre of the bounds to the middle of the triangle. This points outward
            // because the shapes are convex; a hollow shape would need another test.
            Vector3 out = (a + b + d) / 3.0f - centre;
            // With x right, y up and z forward, a triangle that looks counter-clockwise from
            // outside has its cross product pointing inward. For example (0,0,0), (1,0,0), (0,1,0)
            // seen along +z gives +z, away from the viewer. A positive dot product is therefore
            // the wrong winding.
            if (glm::dot(n, out) > 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        Vector3 extent = m.boundsMax - m.boundsMin;
        EXPECT_NEAR(extent.x, c.size.x, 1e-3f);
        EXPECT_NEAR(extent.y, c.size.y, 1e-3f);
        EXPECT_NEAR(extent.z, c.size.z, 1e-3f);
        // Averaging normals can give a short or zero vector, so the unit length is checked for
        // every vertex.
        for (auto& v : m.vertices) EXPECT_NEAR(glm::length(v.smoothNormal), 1.0f, 1e-3f);
    }
}

TEST(Primitives, RoundedBoxKeepsFlatFacesFlat) {
    auto m = primitives::RoundedBox({2, 2, 2}, 0.3f);
    int onTop = 0;
    // The half size is 1 and the radius 0.3, so the flat part of the top reaches 0.7 from the
    // middle in x and z. Vertices there that face up must lie at exactly y = 1 and point straight
    // up.
    for (auto& v : m->vertices)
        if (std::abs(v.position.x) <= 0.7f + 1e-4f && std::abs(v.position.z) <= 0.7f + 1e-4f &&
            v.normal.y > 0.5f) {
            EXPECT_NEAR(v.position.y, 1.0f, 1e-4f);
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-4f);
            ++onTop;
        }
    // Without this the test would pass when no vertex matched the filter.
    EXPECT_GT(onTop, 0);
}
