#pragma once
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Common/ObjectInteraction.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {

class LevelHeroes;

// Recruits a waiting hero: when it enters the watched trigger it joins the registry (at
// the end of the switching order) and may move again.
class NotActiveCharacterInteraction : public Common::ObjectInteraction<HeroRoot>,
                                      public Infrastructure::LateInjection::ILateInjectable {
public:
    void Construct(LevelHeroes& heroes) { _heroes = &heroes; }
    engine::GameObject& InjectReference() override { return gameObject(); }

protected:
    void OnObjectEnter(HeroRoot* hero) override;
    void OnObjectExit(HeroRoot*) override {}

private:
    LevelHeroes* _heroes = nullptr;
};

}  // namespace Game::Characters
