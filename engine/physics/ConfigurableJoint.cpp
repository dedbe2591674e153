/*
 * Stores a joint's settings and turns edits into work for the physics world. The setters leave the
 * Bullet constraint alone: they store the value, raise one of two dirty flags and notify the
 * world, which acts on the flags at its next flush or step. A connection change leads to a new
 * constraint, a limit change only to new parameters on the existing one. Without a world the flags
 * stay raised until OnEnable registers the joint.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
    if (_world) _world->RemoveJoint(*this);
}

void ConfigurableJoint::OnEnable() {
    if (!gameObject().GetComponent<Rigidbody>())
        Log::Warning("'{}': a ConfigurableJoint needs a Rigidbody on the same object", gameObject().name());
    if (Scene* scene = gameObject().scene()) PhysicsWorld::Of(*scene).AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    // Setting the same body again must not rebuild, because a rebuild takes the bodies' current
    // relative pose as the new rest pose.
    if (_connectedBody.Get() == body) return;
    _connectedBody = Ref<Rigidbody>(body);
    ConnectionChanged();
}

// Moving the anchor rebuilds the constraint, so the rest pose is taken afresh as well.
void ConfigurableJoint::SetAnchor(const Vector3& a) {
    _anchor = a;
    ConnectionChanged();
}

void ConfigurableJoint::SetConnectedAnchor(const Vector3& a) {
    _connectedAnchor = a;
    ConnectionChanged();
}

void ConfigurableJoint::SetMotion(int axis, ConfigurableJointMotion motion) {
    // An axis outside 0 to 5 is ignored. An unchanged motion returns early, which also avoids
    // waking the joined bodies, as reapplying limits does.
    if (axis < 0 || axis > 5 || _motion[axis] == motion) return;
    bool wasFree = _motion[axis] == ConfigurableJointMotion::Free;
    _motion[axis] = motion;
    // A joint to the world with every motion free holds nothing and has no constraint,
    // so leaving that state needs one built.
    if (!_constraint && wasFree) ConnectionChanged();
    LimitsChanged();
}

void ConfigurableJoint::SetAllMotions(ConfigurableJointMotion motion) {
    for (int axis = 0; axis < 6; ++axis) SetMotion(axis, motion);
}

void ConfigurableJoint::SetLinearLimit(SoftJointLimit l) {
    _linearLimit = l;
    LimitsChanged();
}
void ConfigurableJoint::SetLinearLimitSpring(SoftJointLimitSpring s) {
    _linearSpring = s;
    LimitsChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(SoftJointLimit l) {
    _lowAngularX = l;
    LimitsChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(SoftJointLimit l) {
    _highAngularX = l;
    LimitsChanged();
}
void ConfigurableJoint::SetAngularYLimit(SoftJointLimit l) {
    _angularY = l;
    LimitsChanged();
}
void ConfigurableJoint::SetAngularZLimit(SoftJointLimit l) {
    _angularZ = l;
    LimitsChanged();
}
void ConfigurableJoint::SetAngularXLimitSpring(SoftJointLimitSpring s) {
    _angularXSpring = s;
    LimitsChanged();
}
void ConfigurableJoint::SetAngularYZLimitSpring(SoftJointLimitSpring s) {
    _angularYZSpring = s;
    LimitsChanged();
}

void ConfigurableJoint::LimitsChanged() {
    _limitsDirty = true;
    if (_world) _world->JointChanged(*this);
}

void ConfigurableJoint::ConnectionChanged() {
    _connectionDirty = true;
    if (_world) _world->JointChanged(*this);
}

}  // namespace engine
