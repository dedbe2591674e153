/*
 * Keeps track of the selected hero and moves the selection to the next one on request. A hero that
 * is already selected when it joins the registry becomes the starting choice and the camera jumps
 * to it. SelectNext then changes both selectors, starts the camera glide and announces the switch
 * without waiting for the glide to end.
 */
#include "game/Game/Characters/HeroSwitchService.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/CameraScale.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"

namespace Game::Characters {

using CameraLogic::CameraFollow;
using CameraLogic::CameraScale;

void HeroSwitchService::Initialize() {
    _heroes.OnAddItem.Subscribe(this, &HeroSwitchService::OnHeroAdded);
}

void HeroSwitchService::LateDispose() {
    _heroes.OnAddItem.Unsubscribe(this, &HeroSwitchService::OnHeroAdded);
}

void HeroSwitchService::OnHeroAdded(HeroRoot* hero) {
    if (!hero || !hero->Selector() || !hero->Selector()->Selected()) return;
    _selectedRoot = hero;
    engine::Camera* main = _cameraService.Main();
    if (auto* follow = main ? main->gameObject().GetComponent<CameraFollow>() : nullptr)
        follow->SetTargetImmediately(hero->transform());
}

void HeroSwitchService::SelectNext() {
    if (!_selectedRoot) return;
    HeroRoot* next = _heroes.GetNext(_selectedRoot);
    if (!next) return;  // the selected hero is not registered
    // Deselecting first means two heroes are never selected at once while listeners react.
    // SelectedRoot still returns the old hero during these two calls, but the new one by the time
    // OnHeroSwitch fires.
    if (auto* selector = _selectedRoot->Selector()) selector->Select(false);
    if (auto* selector = next->Selector()) selector->Select(true);
    _selectedRoot = next;
    MoveCamera(*next, _cameraConfig->CharacterSwitchDuration());
    OnHeroSwitch.Invoke(next);
}

void HeroSwitchService::MoveCamera(HeroRoot& next, float duration) {
    engine::Camera* main = _cameraService.Main();
    auto* scale = main ? main->gameObject().GetComponent<CameraScale>() : nullptr;
    auto* follow = main ? main->gameObject().GetComponent<CameraFollow>() : nullptr;
    // The callbacks copy this pointer, so they do not capture the service itself.
    GameInput::IInputService* input = &_input;
    engine::Sequence glide = engine::Tweens::Sequence();
    // The glide is the camera's, not the switch button's that asked for it: closing the
    // button mid-glide must not leave the joystick off.
    if (main) glide.SetLink(main->gameObject());
    glide.AppendCallback([input] { input->EnableJoystick(false); });
    if (scale) glide.Append(scale->ScaleAndReturnToPrevious(_cameraConfig->SwitchScale(), duration));
    if (follow) {
        // Join runs the follow alongside the zoom: with a duration of 1, the view widens or
        // narrows for 0.5 and returns for 0.5 while the camera travels for the full 1. Without a
        // zoom, Append places the follow after the joystick callback instead.
        if (scale)
            glide.Join(follow->SetTarget(next.transform(), duration));
        else
            glide.Append(follow->SetTarget(next.transform(), duration));
    }
    glide.AppendCallback([input] { input->EnableJoystick(true); });
}

}  // namespace Game::Characters
