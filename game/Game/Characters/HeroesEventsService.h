#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"

namespace Game::Characters {

class ObjectCapture;
class HeroSelector;

// The capture and selection events of every registered hero, as four level-wide events,
// so the HUD and guidance listen once instead of per hero.
class HeroesEventsService : public engine::di::IInitializable, public engine::di::ILateDisposable {
public:
    using BaseHold = InteractiveObjects::Hold::BaseHold;

    DI_INJECT(HeroesEventsService(LevelHeroes& heroes)) : _heroes(heroes) {}

    engine::Event<engine::OwnedBy<HeroesEventsService>, HeroRoot*, BaseHold*, float> OnStartCaptureObject;
    engine::Event<engine::OwnedBy<HeroesEventsService>, HeroRoot*, BaseHold*> OnCompleteCaptureObject;
    engine::Event<engine::OwnedBy<HeroesEventsService>, HeroRoot*, BaseHold*> OnLostCaptureObject;
    engine::Event<engine::OwnedBy<HeroesEventsService>, HeroRoot*, bool> OnHeroSelectionChange;

    void Initialize() override;
    // Also lets go of every hero still listened to: the heroes outlive this service when
    // the scene unloads.
    void LateDispose() override;

private:
    struct Hooked {
        HeroRoot* hero;  // compared only
        engine::Ref<ObjectCapture> capture;
        engine::Ref<HeroSelector> selector;
    };

    void OnHeroAdded(HeroRoot* hero);
    void OnHeroRemoved(HeroRoot* hero);
    void Unhook(const Hooked& hooked);

    void CaptureStarted(HeroRoot* hero, BaseHold* hold, float duration) {
        OnStartCaptureObject.Invoke(hero, hold, duration);
    }
    void CaptureCompleted(HeroRoot* hero, BaseHold* hold) { OnCompleteCaptureObject.Invoke(hero, hold); }
    void CaptureLost(HeroRoot* hero, BaseHold* hold) { OnLostCaptureObject.Invoke(hero, hold); }
    void SelectionChanged(HeroRoot* hero, bool selected) { OnHeroSelectionChange.Invoke(hero, selected); }

    LevelHeroes& _heroes;
    std::vector<Hooked> _hooked;
};
DI_REGISTER(HeroesEventsService, engine::di::IInitializable, engine::di::ILateDisposable);

}  // namespace Game::Characters
