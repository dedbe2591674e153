#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Align/IAlignment.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects {

// Turns the hold events of the object's manager into the behaviour of one kind of
// object. Subclasses override the four reactions; the base ones do nothing.
class BaseInteractiveObject : public engine::Component {
public:
    engine::Ref<Common::PhysicComponent> physic;
    engine::Ref<Hold::HoldManager> holdManager;

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnHoldStart(Hold::BaseHold*, Characters::HeroRoot*) {}
    virtual void OnHoldComplete(Hold::BaseHold*, Characters::HeroRoot*) {}
    virtual void OnHoldEnd(Hold::BaseHold*, Characters::HeroRoot*) {}
    virtual void OnHoldBreak(Hold::BaseHold*, Characters::HeroRoot*) {}

    // The hero's hands reach for the hold's targets.
    void SetHeroHandsIK(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void ResetHeroHandsIK(Characters::HeroRoot* hero);
    // The hero's joint takes this object's body with every motion limited, or lets it go.
    void JoinObjectToHero(Characters::HeroRoot* hero);
    void DetachObjectFromHero(Characters::HeroRoot* hero);
    // For an object that goes while held: the hero's joint lets go if it holds this body,
    // and the hands drop.
    void LetGo(Characters::HeroRoot* hero);

    std::unique_ptr<Align::IAlignment> _alignment;

private:
    void HoldStarted(Hold::BaseHold* hold, Characters::HeroRoot* hero) { OnHoldStart(hold, hero); }
    void HoldCompleted(Hold::BaseHold* hold, Characters::HeroRoot* hero) { OnHoldComplete(hold, hero); }
    void HoldEnded(Hold::BaseHold* hold, Characters::HeroRoot* hero) { OnHoldEnd(hold, hero); }
    void HoldBroken(Hold::BaseHold* hold, Characters::HeroRoot* hero) { OnHoldBreak(hold, hero); }

    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects
