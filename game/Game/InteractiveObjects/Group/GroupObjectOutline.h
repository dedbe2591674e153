#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Group/GroupObjectHeroes.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects::Group {

// A group object's outline: the ready colour from the first capture until enough heroes
// hold it, then the captured colour.
class GroupObjectOutline : public engine::Component {
public:
    engine::Ref<GroupObjectHeroes> heroes;
    engine::Ref<Hold::HoldManager> holdManager;
    engine::Ref<Outline::BaseOutline> outline;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    void HoldStarted(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void HoldBroken(Hold::BaseHold*, Characters::HeroRoot*) { Refresh(); }

    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects::Group
