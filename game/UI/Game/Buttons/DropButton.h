/*
 * Declares a HUD button driven by hero events: handlers for a completed capture, a lost capture
 * and a selection change sit beside its own Show and Hide. It derives straight from Component, so
 * it carries its own button, fade and click handler instead of taking them from BaseButton.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "game/UI/Game/Buttons/ButtonImageFade.h"

namespace UI::Game::Buttons {

// Makes the selected hero let go. Shown exactly while the selected hero has a hold under
// way or completed.
class DropButton : public engine::Component {
public:
    using HeroRoot = ::Game::Characters::HeroRoot;
    using BaseHold = ::Game::InteractiveObjects::Hold::BaseHold;

    engine::Ref<engine::ui::Button> button;
    float fadeDuration = 0.4f;  // seconds

    // Only the addresses are kept, so both services must live as long as this component uses them.
    void Construct(engine::di::SignalBus& signalBus, ::Game::Characters::HeroesEventsService& events) {
        _signalBus = &signalBus;
        _heroEvents = &events;
    }

    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void HideImmediately();

private:
    void OnCompleteCapture(HeroRoot* hero, BaseHold* hold);
    void OnLostCapture(HeroRoot* hero, BaseHold* hold);
    void OnSelectionChange(HeroRoot* hero, bool selected);
    void OnClick();
    static bool IsSelected(HeroRoot* hero);

    // Both pointers are null until Construct runs.
    engine::di::SignalBus* _signalBus = nullptr;
    ::Game::Characters::HeroesEventsService* _heroEvents = nullptr;
    ButtonImageFade _fade;
    bool _subscribed = false;
    engine::Ref<engine::ui::Button> _listened;
};

}  // namespace UI::Game::Buttons
