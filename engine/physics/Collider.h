#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsProxy.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of all colliders. A collider with no Rigidbody on its object or an ancestor is
// static; otherwise it belongs to the nearest ancestor's body: a solid one becomes part
// of that body's shape, a trigger follows the body. Size fields are in the object's
// local units (scaled by the transform's lossy scale when the shape is built).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& center);

    // The body this collider belongs to (own object or nearest ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const { return _owner; }
    // World-space bounds of the shape as currently placed.
    void GetBounds(Vector3& min, Vector3& max) const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // For baking navigation, a shape the baker does not know gives its surface as
    // triangles (three corners each) in the object's local space, relative to center();
    // one that gives none bakes as its world bounds.
    virtual void NavigationTriangles(std::vector<Vector3>& out) const { (void)out; }
    uint32_t physicsId() const { return _id; }

protected:
    // Shape parameters changed: rebuild on the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody;

    bool _isTrigger = false;
    Vector3 _center{0};

    PhysicsWorld* _world = nullptr;
    Rigidbody* _owner = nullptr;
    uint32_t _id = 0;                            // fresh on each registration
    std::unique_ptr<btCollisionShape> _shape;    // own shape (triggers and static colliders)
    std::unique_ptr<btCollisionObject> _object;  // own object (triggers and static colliders)
    PhysicsProxy _proxy;                         // the world's record for _object
    uint32_t _syncedVersion = ~0u;
    int _childIndex = -1;  // index in the owner's compound
};

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& size);
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    Vector3 _size{1};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float _radius = 0.5f;
};

// Capsule along one local axis: direction 0 = X, 1 = Y, 2 = Z. height includes both caps.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return _radius; }
    float height() const { return _height; }
    int direction() const { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

// Static triangle mesh for level geometry (on a body it is ignored with a warning:
// moving bodies need convex shapes).
class MeshCollider final : public Collider {
public:
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    // One side at a time, as a prefab sets them; indices are read in threes.
    void SetVertices(const std::vector<Vector3>& vertices) { SetMesh(vertices, _indices); }
    void SetIndices(const std::vector<uint32_t>& indices) { SetMesh(_vertices, indices); }
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
};

// Several boxes as one collider, for level geometry built from blocks.
class CompoundCollider final : public Collider {
public:
    struct Box {
        Vector3 center{0};
        Vector3 size{1};
        Quaternion rotation{1, 0, 0, 0};
    };
    const std::vector<Box>& boxes() const { return _boxes; }
    void SetBoxes(const std::vector<Box>& boxes);
    void AddBox(const Box& box);
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

private:
    std::vector<Box> _boxes;
};

}  // namespace engine
