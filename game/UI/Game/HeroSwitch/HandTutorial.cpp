/*
 * Switches the hand image on and off together with its pulse.
 */
#include "game/UI/Game/HeroSwitch/HandTutorial.h"

#include "engine/core/GameObject.h"

namespace UI::Game::HeroSwitch {

void HandTutorial::Start() {
    // Created before HideTutorial, so that call can put the pulse as well as the image into the
    // off state.
    _animation = std::make_unique<HandTutorialAnimation>(view.Get());
    HideTutorial();
}

void HandTutorial::ShowTutorial() {
    if (view) view->gameObject().SetActive(true);
    _isTutorialActive = true;
    if (_animation) _animation->Bounce(true);
}

void HandTutorial::HideTutorial() {
    if (view) view->gameObject().SetActive(false);
    _isTutorialActive = false;
    if (_animation) _animation->Bounce(false);
}

}  // namespace UI::Game::HeroSwitch
