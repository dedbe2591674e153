#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Game/Common/TriggerObserver.h"

namespace Game::Common {

// Watches a trigger and reports the T components that enter and leave it: T on the
// other collider's own object or on one of its descendants.
template <class T>
class ObjectInteraction : public engine::Component {
public:
    engine::Ref<TriggerObserver> trigger;

    void Start() override {
        if (!trigger) return;
        trigger->OnEnter.Subscribe(this, &ObjectInteraction::OnTriggerObserverEnter);
        trigger->OnExit.Subscribe(this, &ObjectInteraction::OnTriggerObserverExit);
    }

    void OnDestroy() override {
        if (!trigger) return;
        trigger->OnEnter.Unsubscribe(this, &ObjectInteraction::OnTriggerObserverEnter);
        trigger->OnExit.Unsubscribe(this, &ObjectInteraction::OnTriggerObserverExit);
    }

protected:
    virtual void OnObjectEnter(T* obj) = 0;
    virtual void OnObjectExit(T* obj) = 0;

private:
    void OnTriggerObserverEnter(engine::Collider* other) {
        if (T* found = Find(other)) OnObjectEnter(found);
    }
    void OnTriggerObserverExit(engine::Collider* other) {
        if (T* found = Find(other)) OnObjectExit(found);
    }
    static T* Find(engine::Collider* other) {
        return other ? other->gameObject().template GetComponentInChildren<T>(true) : nullptr;
    }
};

}  // namespace Game::Common
