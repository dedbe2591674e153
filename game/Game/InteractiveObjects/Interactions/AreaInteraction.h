#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Game/Common/TriggerObserver.h"

namespace Game::InteractiveObjects::Interactions {

// The entering side of an area: watches its own trigger and reacts to colliders that
// carry a T area on their own object (neither descendants nor ancestors count).
template <class T>
class AreaInteraction : public engine::Component {
public:
    engine::Ref<Common::TriggerObserver> areaObserver;

    void Start() override {
        if (!areaObserver) return;
        areaObserver->OnEnter.Subscribe(this, &AreaInteraction::OnObserverEnter);
        areaObserver->OnExit.Subscribe(this, &AreaInteraction::OnObserverExit);
        _observed = areaObserver;
    }

    void OnDestroy() override {
        if (auto* observer = _observed.Get()) {
            observer->OnEnter.Unsubscribe(this, &AreaInteraction::OnObserverEnter);
            observer->OnExit.Unsubscribe(this, &AreaInteraction::OnObserverExit);
        }
    }

protected:
    virtual void EnterArea(T* area) = 0;
    virtual void ExitArea(T* area) = 0;

private:
    void OnObserverEnter(engine::Collider* other) {
        if (T* area = Find(other)) EnterArea(area);
    }
    void OnObserverExit(engine::Collider* other) {
        if (T* area = Find(other)) ExitArea(area);
    }
    static T* Find(engine::Collider* other) {
        return other ? other->gameObject().template GetComponent<T>() : nullptr;
    }

    engine::Ref<Common::TriggerObserver> _observed;  // the one subscribed to in Start
};

}  // namespace Game::InteractiveObjects::Interactions
