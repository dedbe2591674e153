#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"

namespace Game::Environment::Services {

// Shows the screen arrow while the selected hero has a necessary object in hand (or is
// taking one), measured from that hero, towards the shipment area that started last.
class FollowPointerService : public engine::di::IInitializable, public engine::di::ILateDisposable {
public:
    using UIFollowArrow = Lanternfall::Project::Game::UI::UIFollowArrow;
    using HeroRoot = Characters::HeroRoot;
    using BaseHold = InteractiveObjects::Hold::BaseHold;

    DI_INJECT(FollowPointerService(engine::Ref<UIFollowArrow> arrow, Characters::LevelHeroes& heroes,
                                   Characters::HeroesEventsService& heroEvents))
        : _arrow(arrow), _heroes(heroes), _heroEvents(heroEvents) {}

    void Initialize() override;
    void LateDispose() override;

    // Called by each shipment area when it starts.
    void SetTarget(engine::Transform* target);

private:
    void OnCompleteCapture(HeroRoot* hero, BaseHold* hold);
    void OnLostCapture(HeroRoot* hero, BaseHold* hold);
    void OnSelectionChange(HeroRoot* hero, bool selected);
    void StartFollowing();
    void StopFollowing();
    static bool IsSelected(const HeroRoot* hero);
    static bool IsNecessary(const BaseHold* hold);

    engine::Ref<UIFollowArrow> _arrow;
    Characters::LevelHeroes& _heroes;
    Characters::HeroesEventsService& _heroEvents;
};
DI_REGISTER(FollowPointerService, engine::di::IInitializable, engine::di::ILateDisposable);

}  // namespace Game::Environment::Services
