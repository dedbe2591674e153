/*
 * Keeps the remembered body and the joint's settings in step: Join and Release update the
 * reference first, so it changes even when there is no joint to configure.
 */
#include "game/Game/Characters/ObjectJoint.h"

namespace Game::Characters {

using engine::ConfigurableJointMotion;

void ObjectJoint::Join(engine::Rigidbody* body) {
    if (!body || body == _connectedBody.Get()) return;
    _connectedBody = engine::Ref<engine::Rigidbody>(body);
    if (!joint) return;
    joint->SetConnectedBody(body);
    joint->SetAllMotions(ConfigurableJointMotion::Limited);
}

void ObjectJoint::Release() {
    if (!_connectedBody) return;
    _connectedBody.Reset();
    if (!joint) return;
    joint->SetConnectedBody(nullptr);
    joint->SetAllMotions(ConfigurableJointMotion::Free);
}

}  // namespace Game::Characters
