#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Game/InteractiveObjects/BaseInteractiveObject.h"

namespace Game::InteractiveObjects::Outline {
class BaseOutline;
}

namespace Game::InteractiveObjects {

// An object one hero lifts and carries in front of itself: it glides into the hands,
// hangs on the hero's joint without gravity, and drops when the hold ends.
//
// While a capture runs on one of its holds a resting object stands firm (its body is
// kinematic until the attempt completes or breaks): the hero stepping onto the hold leans
// on it instead of shoving it, and with it the hold, out from under its feet. An attempt
// that breaks gives the object a small shake, so a missed take shows on the object too.
class LightInteractiveObject : public BaseInteractiveObject {
public:
    engine::Ref<Outline::BaseOutline> outline;

    // The hero carrying this object (or gliding it into its hands); null when free.
    Characters::HeroRoot* Carrier() const { return _carrier.Get(); }
    bool IsAligning() const { return _glide.IsActive(); }
    // Whether the object stands firm for a capture under way.
    bool IsStandingFirm() const { return _standingFirm; }

    // Slower than this (m/s) the object counts as resting and stands firm for its taker;
    // a crate still flying or sliding fast goes on as it was.
    static constexpr float kRestingSpeed = 1.0f;
    static constexpr float kShakeSeconds = 0.24f;  // the shake of a broken capture
    static constexpr float kShakeMetres = 0.05f;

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
    void StandFirm();
    void StopStandingFirm();
    void Shake();

    engine::Sequence _glide;
    engine::Sequence _shake;
    engine::Vector3 _shakeRest{0, 0, 0};     // where the shaken mesh rests
    std::vector<Hold::BaseHold*> _attempts;  // holds inside their capture delay, compared only
    bool _standingFirm = false;
    engine::Ref<Characters::HeroRoot> _carrier;
};

}  // namespace Game::InteractiveObjects
