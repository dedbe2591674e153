/*
 * Declares a component that pairs a hand image with the animation that pulses it, plus a flag that
 * callers can query.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/UI/Game/HeroSwitch/HandTutorialAnimation.h"

namespace UI::Game::HeroSwitch {

// A pulsing hand pointing at a button.
class HandTutorial : public engine::Component {
public:
    engine::Ref<engine::ui::Image> view;

    bool IsTutorialActive() const { return _isTutorialActive; }

    void Start() override;
    void ShowTutorial();
    void HideTutorial();

private:
    bool _isTutorialActive = false;
    // Owned here, so it is destroyed with the component, and its destructor calls Bounce(false).
    std::unique_ptr<HandTutorialAnimation> _animation;
};

}  // namespace UI::Game::HeroSwitch
