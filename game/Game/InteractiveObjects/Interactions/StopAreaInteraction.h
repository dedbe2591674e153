#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Environment/Areas/StopArea.h"
#include "game/Game/InteractiveObjects/Interactions/AreaInteraction.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {
class HeroRoot;
class HeroSwitchService;
}  // namespace Game::Characters

namespace Game::InteractiveObjects::Interactions {

// Makes a hero a post-holder: while it stands in a stop area, passing control to another
// hero freezes it instead of letting it follow, and selecting it again lets it walk.
// Stepping in asks the player, through the switch button's hand, to switch.
class StopAreaInteraction : public AreaInteraction<Environment::Areas::StopArea>,
                            public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<Characters::HeroRoot> root;

    void Construct(Characters::HeroSwitchService& switchService, engine::di::SignalBus& signalBus) {
        _switchService = &switchService;
        _signalBus = &signalBus;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    void OnDestroy() override;

protected:
    void EnterArea(Environment::Areas::StopArea* area) override;
    void ExitArea(Environment::Areas::StopArea* area) override;

private:
    // Runs after the hero's own movement refresh, which subscribed on its first frame.
    void OnHeroSwitch(Characters::HeroRoot* selected);

    Characters::HeroSwitchService* _switchService = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace Game::InteractiveObjects::Interactions
