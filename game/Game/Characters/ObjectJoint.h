#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Characters {

// The hero's physical link to what it carries: the object side joins a body to the
// hero's configurable joint and releases it. Limits, springs and anchors are the joint's
// own configuration.
class ObjectJoint : public engine::Component {
public:
    engine::Ref<engine::ConfigurableJoint> joint;

    engine::Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }

    // Connects the body with all six motions limited; the connected body again does nothing.
    void Join(engine::Rigidbody* body);
    // Disconnects and frees all six motions; nothing connected does nothing.
    void Release();

private:
    engine::Ref<engine::Rigidbody> _connectedBody;
};

}  // namespace Game::Characters
