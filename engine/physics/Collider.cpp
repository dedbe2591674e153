/*
 * Turns collider settings into Bullet shapes and keeps the physics world informed of them.
 * Enabling registers a collider with its scene's world, and disabling or destroying removes it.
 * Setters store the value and call ShapeChanged, which notifies the world only while the collider
 * is registered. Each CreateShape bakes the given scale into a new shape but leaves out the
 * collider's center, which GetBounds applies through the pose.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A triangle mesh shape that owns its triangles.
// (The triangles are a base so they exist before the shape builds its tree over them.)
struct MeshData {
    std::unique_ptr<btTriangleMesh> mesh;
};
// Bases are destroyed in reverse order, so the shape also goes before the triangles it points to.
struct OwnedMeshShape : MeshData, btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshData{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true, true) {}
};

// A compound that owns its children.
struct OwnedCompound : btCompoundShape {
    // Bullet's compound keeps raw pointers to its children and never deletes them.
    std::vector<std::unique_ptr<btCollisionShape>> children;
};

float MaxComponent(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

// Defined here, where the Bullet types held by unique_ptr are complete; the header only declares
// them.
Collider::Collider() = default;

// Covers a collider destroyed while still registered, so the world keeps no dangling pointer.
Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Scene* scene = gameObject().scene()) PhysicsWorld::Of(*scene).AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->ColliderChanged(*this);
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    const Transform& t = transform();
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape = _shape.get();
    // Without a shape of its own, the collider builds a temporary one, which must live until
    // getAabb has run.
    if (!shape) {
        temp = CreateShape(glm::abs(t.lossyScale()));
        shape = temp.get();
    }
    // The center is scaled, then rotated, then moved: (1,0,0) at scale 2, turned 90 degrees about
    // Y at position (5,0,0), lands at (5,0,-2).
    btTransform pose(ToBt(t.rotation()), ToBt(t.position() + t.rotation() * (_center * t.lossyScale())));
    shape->getAabb(pose, lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Bullet takes half sizes. The floor keeps flat boxes from vanishing: size (2,0,4) gives
    // (1,0.001,2).
    return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(_size * scale) * 0.5f, Vector3(1e-3f))));
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1,3,2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(1e-3f, _radius * MaxComponent(scale)));
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // The axis indexes the scale vector in CreateShape, so it must stay within 0 to 2.
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// Bullet's capsule height excludes the caps. Radius 0.5 and height 2 along Y at scale (1,2,3) give
// r = 1.5 and a cylinder of 4 - 3 = 1. A height too short for its caps leaves a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float axisScale = scale[_direction];
    float radiusScale = std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    float r = std::max(1e-3f, _radius * radiusScale);
    float cylinder = std::max(0.0f, _height * axisScale - 2 * r);  // height includes the caps
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // Drops an incomplete last triangle: 8 indices become 6.
    _indices.resize(_indices.size() / 3 * 3);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        if (_indices[i] >= _vertices.size() || _indices[i + 1] >= _vertices.size() ||
            _indices[i + 2] >= _vertices.size())
            continue;  // a bad index drops its triangle rather than reading past the list
        mesh->addTriangle(ToBt(_vertices[_indices[i]] * scale), ToBt(_vertices[_indices[i + 1]] * scale),
                          ToBt(_vertices[_indices[i + 2]] * scale));
    }
    // An empty shape stands in when no triangle is left, so no tree is built over nothing.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void CompoundCollider::SetBoxes(const std::vector<Box>& boxes) {
    _boxes = boxes;
    ShapeChanged();
}

void CompoundCollider::AddBox(const Box& box) {
    _boxes.push_back(box);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CompoundCollider::CreateShape(const Vector3& scale) const {
    auto compound = std::make_unique<OwnedCompound>();
    for (const Box& box : _boxes) {
        auto child =
            std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(box.size * scale) * 0.5f, Vector3(1e-3f))));
        // The raw pointer is passed on before the move below empties child.
        compound->addChildShape(btTransform(ToBt(box.rotation), ToBt(box.center * scale)), child.get());
        compound->children.push_back(std::move(child));
    }
    return compound;
}

}  // namespace engine
