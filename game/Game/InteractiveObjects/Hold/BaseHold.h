#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

namespace Game::Characters {
class HeroRoot;
}
namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
}

namespace Game::InteractiveObjects::Hold {

class BaseHold;
// A hold's step as its listeners see it: they subscribe, only its owner raises it.
using HoldEvent = engine::Subscribable<BaseHold*, Characters::HeroRoot*>;
template <class Owner>
using OwnedHoldEvent = engine::Event<engine::OwnedBy<Owner>, BaseHold*, Characters::HeroRoot*>;

// A grip point of an object: a small trigger that a hero's capture volume meets. It knows
// which hero owns it and raises the four steps of the capture cycle.
class BaseHold : public engine::Component {
public:
    engine::Ref<InteractiveObjectRoot> root;
    engine::Ref<Hold::HandsTargets> handsTargets;

    InteractiveObjectRoot* Root() const { return root.Get(); }
    Hold::HandsTargets* HandsTargets() const { return handsTargets.Get(); }
    // The hero that completed a capture here and has not let go; null once it is destroyed.
    Characters::HeroRoot* Owner() const { return _owner.Get(); }
    bool Holding() const { return Owner() != nullptr; }

    virtual HoldEvent& OnHoldStart() = 0;
    virtual HoldEvent& OnHoldComplete() = 0;
    virtual HoldEvent& OnHoldEnd() = 0;
    virtual HoldEvent& OnHoldBreak() = 0;

    virtual void StartHold(Characters::HeroRoot* hero) = 0;
    virtual void CompleteHold(Characters::HeroRoot* hero) = 0;
    virtual void BreakHold(Characters::HeroRoot* hero) = 0;

protected:
    void SetOwner(Characters::HeroRoot* hero);

private:
    engine::Ref<Characters::HeroRoot> _owner;
};

}  // namespace Game::InteractiveObjects::Hold
