#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {
class LevelHeroes;
}

namespace Game::InteractiveObjects::Hold {

// Gathers the events of all holds of one object and answers who holds it. The object's
// components react to these events only, never to the heroes directly.
class HoldManager : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    std::vector<engine::Ref<BaseHold>> holdable;

    OwnedHoldEvent<HoldManager> OnHoldStart;
    OwnedHoldEvent<HoldManager> OnHoldComplete;
    OwnedHoldEvent<HoldManager> OnHoldEnd;
    OwnedHoldEvent<HoldManager> OnHoldBreak;

    void Construct(Characters::LevelHeroes& heroes) { _heroes = &heroes; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    bool IsAnyoneHold() const;
    // Registered heroes owning at least one of these holds, in registry order, each once.
    std::vector<Characters::HeroRoot*> GetOwners() const;
    bool IsSelectedHeroHold() const;
    bool TryGetSelectedOwner(Characters::HeroRoot*& hero) const;
    Characters::HeroRoot* GetRandomOwner() const;
    // Every registered owner lets go; heroes still inside their capture delay go on.
    void CancelCapture();
    // Switches the holds' objects on or off; owners keep their holds.
    void EnableHold(bool state);

    void Start() override;
    // Levels the hands' targets of every hold (no roll), once the object has moved.
    void Update() override;
    void OnDestroy() override;

private:
    void HoldStarted(BaseHold* hold, Characters::HeroRoot* hero) { OnHoldStart.Invoke(hold, hero); }
    void HoldCompleted(BaseHold* hold, Characters::HeroRoot* hero) { OnHoldComplete.Invoke(hold, hero); }
    void HoldEnded(BaseHold* hold, Characters::HeroRoot* hero) { OnHoldEnd.Invoke(hold, hero); }
    void HoldBroken(BaseHold* hold, Characters::HeroRoot* hero) { OnHoldBreak.Invoke(hold, hero); }
    bool Owns(const Characters::HeroRoot* hero) const;

    Characters::LevelHeroes* _heroes = nullptr;
    std::vector<engine::Ref<BaseHold>> _subscribed;  // the holds listened to since Start
    uint32_t _levelledAt = ~0u;                      // this transform's version when last levelled
};

}  // namespace Game::InteractiveObjects::Hold
