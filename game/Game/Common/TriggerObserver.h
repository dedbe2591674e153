#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace Game::Common {

// Turns the trigger contacts of this object's collider into events. The collider becomes
// a trigger on the first frame, whatever the level file says.
class TriggerObserver : public engine::Component {
public:
    const char* TypeName() const override { return "TriggerObserver"; }

    engine::Event<engine::Collider*> OnEnter;
    engine::Event<engine::Collider*> OnExit;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Game::Common
