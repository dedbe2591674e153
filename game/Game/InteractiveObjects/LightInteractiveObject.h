#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Game/InteractiveObjects/BaseInteractiveObject.h"

namespace Game::InteractiveObjects::Outline {
class BaseOutline;
}

namespace Game::InteractiveObjects {

// An object one hero lifts and carries in front of itself: it glides into the hands,
// hangs on the hero's joint without gravity, and drops when the hold ends.
class LightInteractiveObject : public BaseInteractiveObject {
public:
    const char* TypeName() const override { return "LightInteractiveObject"; }

    engine::Ref<Outline::BaseOutline> outline;

    // The hero carrying this object (or gliding it into its hands); null when free.
    Characters::HeroRoot* Carrier() const { return _carrier.Get(); }
    bool IsAligning() const { return _glide.IsActive(); }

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
    // Stops a glide still under way and gives the hero back its dynamic body.
    void CancelAlignment(Characters::HeroRoot* hero);
    void SetGravity(bool state);

    engine::Sequence _glide;
    engine::Ref<Characters::HeroRoot> _carrier;
};

}  // namespace Game::InteractiveObjects
