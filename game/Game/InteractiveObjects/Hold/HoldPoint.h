#pragma once
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"

namespace Game::InteractiveObjects::Hold {

// The hold itself: the capture cycle's three steps and its four events.
class HoldPoint : public BaseHold {
public:
    HoldEvent& OnHoldStart() override { return _onHoldStart; }
    HoldEvent& OnHoldComplete() override { return _onHoldComplete; }
    HoldEvent& OnHoldEnd() override { return _onHoldEnd; }
    HoldEvent& OnHoldBreak() override { return _onHoldBreak; }

    // A capture is under way; the owner is not touched.
    void StartHold(Characters::HeroRoot* hero) override;
    // The hold now belongs to the hero.
    void CompleteHold(Characters::HeroRoot* hero) override;
    // Frees the hold if the hero owns it (end), then closes the attempt (break) in every case.
    void BreakHold(Characters::HeroRoot* hero) override;

private:
    OwnedHoldEvent<HoldPoint> _onHoldStart;
    OwnedHoldEvent<HoldPoint> _onHoldComplete;
    OwnedHoldEvent<HoldPoint> _onHoldEnd;
    OwnedHoldEvent<HoldPoint> _onHoldBreak;
};

}  // namespace Game::InteractiveObjects::Hold
