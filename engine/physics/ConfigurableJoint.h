#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct SoftJointLimit {
    float limit = 0;  // metres for linear limits, degrees for angular ones
};
struct SoftJointLimitSpring {
    float spring = 0;  // 0: a hard limit
    float damper = 0;
};

// Joins the body on its own object to connectedBody (or to the world when none) with
// six motions, each locked, limited or free. The rest pose is the relative pose of the
// two bodies when the connection is made. Joined bodies do not collide unless
// enableCollision is set.
class ConfigurableJoint final : public Component {
public:
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);

    // Local to this object / to the connected body's object.
    Vector3 anchor() const { return _anchor; }
    void SetAnchor(const Vector3& a);
    Vector3 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector3& a);
    // When set, connectedAnchor is computed so both anchors meet at connection time.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    ConfigurableJointMotion xMotion() const { return _motion[0]; }
    ConfigurableJointMotion yMotion() const { return _motion[1]; }
    ConfigurableJointMotion zMotion() const { return _motion[2]; }
    ConfigurableJointMotion angularXMotion() const { return _motion[3]; }
    ConfigurableJointMotion angularYMotion() const { return _motion[4]; }
    ConfigurableJointMotion angularZMotion() const { return _motion[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }
    // Axis 0-2 linear X, Y, Z; 3-5 angular X, Y, Z.
    void SetMotion(int axis, ConfigurableJointMotion motion);
    void SetAllMotions(ConfigurableJointMotion motion);

    // Limited linear axes keep the anchors within +-limit along each axis.
    SoftJointLimit linearLimit() const { return _linearLimit; }
    void SetLinearLimit(SoftJointLimit l);
    SoftJointLimitSpring linearLimitSpring() const { return _linearSpring; }
    void SetLinearLimitSpring(SoftJointLimitSpring s);
    SoftJointLimit lowAngularXLimit() const { return _lowAngularX; }
    SoftJointLimit highAngularXLimit() const { return _highAngularX; }
    SoftJointLimit angularYLimit() const { return _angularY; }
    SoftJointLimit angularZLimit() const { return _angularZ; }
    void SetLowAngularXLimit(SoftJointLimit l);
    void SetHighAngularXLimit(SoftJointLimit l);
    void SetAngularYLimit(SoftJointLimit l);
    void SetAngularZLimit(SoftJointLimit l);
    SoftJointLimitSpring angularXLimitSpring() const { return _angularXSpring; }
    SoftJointLimitSpring angularYZLimitSpring() const { return _angularYZSpring; }
    void SetAngularXLimitSpring(SoftJointLimitSpring s);
    void SetAngularYZLimitSpring(SoftJointLimitSpring s);

    void OnEnable() override;
    void OnDisable() override;

    // Engine side.
    btGeneric6DofSpring2Constraint* bullet() const { return _constraint.get(); }

private:
    friend class PhysicsWorld;
    friend struct ConfigurableJointFields;  // prefabs set connectedBody as a reference
    void LimitsChanged();
    void ConnectionChanged();

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor{0};
    Vector3 _connectedAnchor{0};
    ConfigurableJointMotion _motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit _linearLimit;
    SoftJointLimitSpring _linearSpring;
    SoftJointLimit _lowAngularX, _highAngularX, _angularY, _angularZ;
    SoftJointLimitSpring _angularXSpring, _angularYZSpring;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> _constraint;
    Rigidbody* _bodyA = nullptr;  // bodies the live constraint was built between
    Rigidbody* _bodyB = nullptr;
    bool _connectionDirty = true;
    bool _limitsDirty = true;
};

}  // namespace engine
