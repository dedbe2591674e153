#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::Characters {
class HeroSelector;
}

namespace Game::InteractiveObjects::Group {

// Who holds a group object, and whether they are exactly as many as it needs. Follows the
// holders' selection so the object knows which of them walks.
class GroupObjectHeroes : public engine::Component {
public:
    engine::Ref<Hold::HoldManager> holdManager;
    int32_t heroesRequire = 2;

    engine::Event<engine::OwnedBy<GroupObjectHeroes>> OnHeroesStateChange;
    engine::Event<engine::OwnedBy<GroupObjectHeroes>, Characters::HeroRoot*, bool> OnSelectionChange;

    // Exactly heroesRequire registered holders: more count as not enough.
    bool IsEnoughHeroes() const;
    bool IsAnybodyAttached() const;

    void Start() override;
    void OnDestroy() override;

private:
    void HoldCompleted(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void HoldEnded(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void SelectionChanged(Characters::HeroRoot* hero, bool selected);
    void Unwatch(Characters::HeroRoot* hero);

    std::vector<engine::Ref<Characters::HeroSelector>> _watched;  // the holders' selectors
    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects::Group
