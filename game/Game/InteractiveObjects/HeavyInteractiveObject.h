#pragma once
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Align/HeroGlides.h"
#include "game/Game/InteractiveObjects/BaseInteractiveObject.h"

namespace Game::InteractiveObjects::Outline {
class BaseOutline;
}

namespace Game::InteractiveObjects {

// An object one hero pushes and pulls: the hero glides to the placement point of the hold
// it took and is joined to the object; meanwhile nobody else can take it.
class HeavyInteractiveObject : public BaseInteractiveObject {
public:
    engine::Ref<Outline::BaseOutline> outline;

    void Start() override;
    void OnDestroy() override;

protected:
    void OnHoldStart(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;
    void OnHoldEnd(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;
    void OnHoldBreak(Hold::BaseHold* hold, Characters::HeroRoot* hero) override;

private:
    void AlignStarted(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void AlignCompleted(Characters::HeroRoot* hero);
    void SetKinematic(bool state);

    Align::HeroGlides _glides;
};

}  // namespace Game::InteractiveObjects
