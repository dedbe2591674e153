#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ITweenableBody.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsProxy.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class ConfigurableJoint;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Freeze flags, world axes; combine with |.
struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1 << 1;
    static constexpr uint32_t FreezePositionY = 1 << 2;
    static constexpr uint32_t FreezePositionZ = 1 << 3;
    static constexpr uint32_t FreezeRotationX = 1 << 4;
    static constexpr uint32_t FreezeRotationY = 1 << 5;
    static constexpr uint32_t FreezeRotationZ = 1 << 6;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// A simulated body. Its shape is the compound of the solid colliders on its object and
// on descendants without a body of their own. The body's origin is its object's origin
// (also its centre of mass). Moving the transform from code teleports the body (a
// kinematic body is moved there through the step, so it pushes what it meets).
class Rigidbody final : public Component, public ITweenableBody {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float kilograms);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    uint32_t constraints() const { return _constraints; }
    void SetConstraints(uint32_t constraints);

    // Metres per second; exactly zero while asleep.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second, world axes; exactly zero while asleep.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Pose of the body (the pending move target if one is set this step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body in the next step: a kinematic body travels there (pushing what it
    // meets), a dynamic one is placed there keeping its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Pose between the last two steps, for drawing (alpha: Engine::fixedStepAlpha()).
    Vector3 InterpolatedPosition(float alpha) const;
    Quaternion InterpolatedRotation(float alpha) const;

    // ITweenableBody: tweens move the body through the physics step.
    Vector3 BodyPosition() const override { return position(); }
    Quaternion BodyRotation() const override { return rotation(); }
    void MoveBodyPosition(const Vector3& p) override { MovePosition(p); }
    void MoveBodyRotation(const Quaternion& q) override { MoveRotation(q); }

    void OnEnable() override;
    void OnDisable() override;

    // Engine side.
    btRigidBody* bullet() const { return _body.get(); }
    const std::vector<Collider*>& colliders() const { return _colliders; }
    // Velocity at a world point before the last step (contact records use it).
    Vector3 PreStepVelocityAt(const Vector3& point) const;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class ConfigurableJoint;

    void ApplyMassProperties();
    void ApplyDamping();
    void ApplyFactors();
    void ApplyGravity();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    uint32_t _constraints = RigidbodyConstraints::None;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    PhysicsProxy _proxy;
    std::vector<Collider*> _colliders;        // solid colliders in compound child order
    std::vector<ConfigurableJoint*> _joints;  // joints that reference this body
    bool _shapeDirty = true;
    bool _directShape = false;  // one centred collider: its shape stands in for the compound
    bool _inWorld = false;
    uint32_t _syncedVersion = ~0u;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    bool _hasKinematicTarget = false;  // a kinematic move travelling through this step
    Vector3 _targetPosition{0};
    Quaternion _targetRotation{1, 0, 0, 0};
    // Where code last placed this dynamic body through its transform, and in which frame.
    int64_t _placedFrame = -1;
    Vector3 _placedPosition{0};
    Quaternion _placedRotation{1, 0, 0, 0};
    // Whether the step that took the placement kept its position / rotation: a move made in
    // that step (MovePosition, MoveRotation) overrides the placement there, and then the
    // further steps of the frame leave that part to the body (HoldPlacedBodies).
    bool _holdsPlacedPosition = false;
    bool _holdsPlacedRotation = false;
    Vector3 _previousPosition{0}, _currentPosition{0};
    Quaternion _previousRotation{1, 0, 0, 0}, _currentRotation{1, 0, 0, 0};
    Vector3 _preStepLinear{0}, _preStepAngular{0};
};

}  // namespace engine
