#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonView.h"

namespace UI::Game::HeroSwitch {

// The HUD button that passes control to the next hero. It shows once the level has
// started with two or more heroes and stays for the rest of the level.
class HeroSwitchButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<HeroSwitchButtonView> view;

    void Construct(::Game::Characters::HeroSwitchService& switchService,
                   ::Game::Characters::LevelHeroes& heroes, engine::di::SignalBus& signalBus) {
        _switchService = &switchService;
        _heroes = &heroes;
        _signalBus = &signalBus;
    }

    void Start() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void OnCountChange(int count) { RefreshState(count); }
    void OnSwitchHeroTutorial();
    void OnClick();
    void RefreshState(int count);
    void OnHeroSwitch(::Game::Characters::HeroRoot*) { Recolor(false); }
    // The big look shows the hero a press passes control to; the small look already wears
    // the colour of the hero after that, so a press swaps into the right colour.
    void Recolor(bool paintActiveNow);

    ::Game::Characters::HeroSwitchService* _switchService = nullptr;
    ::Game::Characters::LevelHeroes* _heroes = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    bool _gameStarted = false;
};

}  // namespace UI::Game::HeroSwitch
