#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Game/Common/TriggerObserver.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::Characters {
class HeroRoot;
}

namespace Game::InteractiveObjects::View::PointerLogic {

// What decides whether the object's marker may show: which heroes stand close, whether
// anyone holds the object, whether it rests in a shipment area, and a short pause after a
// nearby hero threw something. Raises OnStateChange whenever any of it may have changed.
class PointingTarget : public engine::Component {
public:
    engine::Ref<Common::TriggerObserver> observerForHero;  // a volume around the object
    engine::Ref<Common::TriggerObserver> observerForArea;  // meets shipment areas
    engine::Ref<Hold::HoldManager> holdManager;
    // Seconds after a nearby hero's throw before the marker may show again.
    float showCooldownAfterThrow = 1.5f;

    engine::Event<engine::OwnedBy<PointingTarget>> OnStateChange;

    bool InShipmentArea() const { return _inShipmentArea; }
    bool IsHolding() const;
    bool IsShowCooldown() const { return _showCooldown != 0; }
    bool IsAnyHeroClose() const;
    bool IsSelectedHeroClose() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHeroEnter(engine::Collider* other);
    void OnHeroExit(engine::Collider* other);
    void OnAreaEnter(engine::Collider* other);
    void OnAreaExit(engine::Collider* other);
    void OnHoldChanged(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void OnHeroThrow();
    void OnHeroSelectionChange(Characters::HeroRoot* hero, bool selected);
    void Listen(Characters::HeroRoot& hero, bool listen);
    void OnStateChangeInvoke() { OnStateChange.Invoke(); }

    // Heroes may be destroyed while they stand here; a gone one reads empty.
    std::vector<engine::Ref<Characters::HeroRoot>> _closestHeroes;
    float _showCooldown = 0;  // seconds; 0: no cooldown
    bool _inShipmentArea = false;

    // What Start subscribed to, to let go of exactly that.
    engine::Ref<Common::TriggerObserver> _heroObserver;
    engine::Ref<Common::TriggerObserver> _areaObserver;
    engine::Ref<Hold::HoldManager> _holds;
};

}  // namespace Game::InteractiveObjects::View::PointerLogic
