/*
 * Keeps the settings of a simulated body in plain fields and mirrors them into a Bullet body
 * whenever one exists. Most setters store a cleaned value first and push it through an Apply
 * method only if `_body` is set, so they also work before there is a body. Velocities, forces and
 * sleep live in Bullet alone, so those calls do nothing without a body. Enabling and disabling
 * hand the component to and from the scene's PhysicsWorld. MovePosition and MoveRotation only
 * record a target, which the pose getters report in place of the body's pose.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so the world still finds the body and its shape alive
    // while it lets go of them.
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Scene* scene = gameObject().scene()) PhysicsWorld::Of(*scene).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float kilograms) {
    // Bullet treats zero mass as immovable, so SetMass(0) stores 0.0001 kg and the body stays
    // dynamic.
    _mass = std::max(1e-4f, kilograms);
    if (_body) {
        // Inertia scales with mass, so both are recomputed together.
        ApplyMassProperties();
        WakeUp();
    }
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would turn 1 - exp(-drag) negative in ApplyDamping.
    _drag = std::max(0.0f, drag);
    if (_body) ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_body) ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    if (_body) {
        ApplyGravity();
        // A sleeping body would otherwise ignore the change, for instance hang in the air after
        // gravity is switched on.
        WakeUp();
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    // Stored before the calls below, because WakeUp reads this flag and refuses kinematic bodies.
    _isKinematic = kinematic;
    if (!_body) return;
    if (!kinematic) {
        // A body handed back to the simulation starts from rest, not from the speed of
        // its last scripted move.
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (_world) _world->BodyChanged(*this);
    if (!kinematic) WakeUp();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    _constraints = constraints;
    if (_body) ApplyFactors();
}

Vector3 Rigidbody::velocity() const {
    // A velocity set while the body is outside the world is kept by Bullet but reads as zero here.
    if (!_body || !_inWorld || !_body->isActive()) return Vector3(0);
    return FromBt(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!_body) return;
    _body->setLinearVelocity(ToBt(v));
    // A sleeping body set in motion from code wakes, so the step does not swallow it.
    if (v != Vector3(0)) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    if (!_body || !_inWorld || !_body->isActive()) return Vector3(0);
    return FromBt(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!_body) return;
    _body->setAngularVelocity(ToBt(w));
    if (w != Vector3(0)) WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A zero force returns early so that code calling this every frame with nothing to add does
    // not keep the body awake.
    if (!_body || _isKinematic || force == Vector3(0)) return;
    // Bullet does not wake a body when a force is applied, so a sleeping one would not move.
    WakeUp();
    switch (mode) {
        case ForceMode::Force:
            _body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: 3 m/s² on 2 kg becomes 6 N,
            // which accelerates the body by 3 m/s² again.
            _body->applyCentralForce(ToBt(force * _mass));
            break;
        case ForceMode::Impulse:
            _body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            _body->applyCentralImpulse(ToBt(force * _mass));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_body || _isKinematic || torque == Vector3(0)) return;
    WakeUp();
    const btMatrix3x3& invInertia = _body->getInvInertiaTensorWorld();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            _body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration. Bullet stores only the inverse tensor,
            // in world axes, so it is inverted back here.
            _body->applyTorque(invInertia.inverse() * t);
            break;
        case ForceMode::Impulse:
            _body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Adds to the spin directly, with no inertia involved. setAngularVelocity ignores the
            // angular factor, so it is applied by hand: with rotation about X frozen, (1, 2, 0)
            // adds only (0, 2, 0).
            _body->setAngularVelocity(_body->getAngularVelocity() + t * _body->getAngularFactor());
            break;
    }
}

Vector3 Rigidbody::position() const {
    // Relative moves add up before the target is consumed: from x = 0, two calls of
    // MovePosition(position() + 1 on x) leave the target at 2.
    if (_movePosition) return *_movePosition;
    return _body ? FromBt(_body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (_moveRotation) return *_moveRotation;
    return _body ? FromBt(_body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    _movePosition = p;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    _moveRotation = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const {
    return _body && _inWorld && !_body->isActive();
}

void Rigidbody::WakeUp() {
    // Passing true skips Bullet's own static and kinematic test, so the `_isKinematic` check is
    // what keeps those bodies out. It also restarts the timer that leads to sleep.
    if (_body && !_isKinematic) _body->activate(true);
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    // Cleared so that a later wake-up does not resume the old motion.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->setActivationState(ISLAND_SLEEPING);
}

Vector3 Rigidbody::InterpolatedPosition(float alpha) const {
    return math::Lerp(_previousPosition, _currentPosition, alpha);
}

Quaternion Rigidbody::InterpolatedRotation(float alpha) const {
    return math::Slerp(_previousRotation, _currentRotation, math::Clamp01(alpha));
}

Vector3 Rigidbody::PreStepVelocityAt(const Vector3& point) const {
    if (!_body) return Vector3(0);
    Vector3 com = FromBt(_body->getCenterOfMassPosition());
    // Velocity of a point on a rigid body, v + w × r. With v = (1, 0, 0), w = (0, 0, 2) and the
    // point 1 m along X, the result is (1, 2, 0).
    return _preStepLinear + glm::cross(_preStepAngular, point - com);
}

void Rigidbody::ApplyMassProperties() {
    if (_isKinematic) {
        // Zero mass gives a zero inverse mass, so forces and contacts cannot move the body.
        _body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = _body->getCollisionShape();
        if (_directShape || (_compound && _compound->getNumChildShapes() > 0)) {
            shape->calculateLocalInertia(_mass, inertia);
        } else {
            // A solid ball has inertia 0.4 · m · r², and 0.4 · 0.5² = 0.1. A body without
            // colliders has no shape to derive it from, and zero inertia would stop it from
            // turning.
            inertia.setValue(0.1f * _mass, 0.1f * _mass, 0.1f * _mass);  // a 0.5 m ball's
        }
        _body->setMassProps(_mass, inertia);
    }
    // setMassProps updates only the local inertia; the world tensor that AddTorque reads would
    // stay stale without this.
    _body->updateInertiaTensor();
    ApplyFactors();
}

// With d = 1 - exp(-drag), Bullet's (1 - d)^dt equals exp(-drag · dt). Drag 1 gives d ≈ 0.632, and
// half a second leaves 0.368^0.5 ≈ 0.607 of the speed. As drag is never negative, d stays within 0
// to 1.
void Rigidbody::ApplyDamping() {
    // Bullet scales velocity by (1 - d)^dt per step; exp(-drag * dt) is the usual drag.
    _body->setDamping(1 - std::exp(-_drag), 1 - std::exp(-_angularDrag));
}

void Rigidbody::ApplyFactors() {
    // A set flag gives factor 0, which cancels motion on that axis: FreezePositionY alone yields a
    // linear factor of (1, 0, 1).
    auto axis = [this](uint32_t flag) { return (_constraints & flag) ? 0.0f : 1.0f; };
    _body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                     axis(RigidbodyConstraints::FreezePositionY),
                                     axis(RigidbodyConstraints::FreezePositionZ)));
    _body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                      axis(RigidbodyConstraints::FreezeRotationY),
                                      axis(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::ApplyGravity() {
    int flags = _body->getFlags();
    if (_useGravity) {
        _body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        // Without a world the value is left alone; Bullet hands its gravity to a body without the
        // disable flag when it is added.
        if (_world) _body->setGravity(_world->bullet().getGravity());
    } else {
        // Both steps are needed: the flag stops the Bullet world from writing its gravity into the
        // body later, and the zero vector removes what is there now.
        _body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace engine
