/*
 * Runs an object that several heroes carry together. A completed hold starts a glide, whose first
 * step aims the hands and then either rescales the camera or freezes the body, and whose last step
 * joins the hero and frees the body if the count is right. The end of a hold undoes this for that
 * hero. Selection changes passed on by GroupObjectHeroes switch each holder's movement on or off.
 */
#include "game/Game/InteractiveObjects/Group/GroupInteractiveObject.h"

#include "engine/di/SignalBus.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/CameraLogic/CameraScale.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Align/HeavyObjectAlignment.h"
#include "game/Game/InteractiveObjects/Hold/PlacementHolds.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::InteractiveObjects::Group {

using Characters::HeroRoot;

void GroupInteractiveObject::Start() {
    BaseInteractiveObject::Start();
    if (heroes) {
        heroes->OnSelectionChange.Subscribe(this, &GroupInteractiveObject::SelectionChanged);
        _subscribed = true;
    }
    _alignment = std::make_unique<Align::HeavyObjectAlignment>();
    // A hold without a placement point yields an empty glide with no callbacks, so its hero would
    // never be joined; such holds are switched off up front.
    if (holdManager) Hold::DisableHoldsWithoutPlacement(*holdManager, "Group object");
}

void GroupInteractiveObject::OnDestroy() {
    BaseInteractiveObject::OnDestroy();
    if (_subscribed && heroes)
        heroes->OnSelectionChange.Unsubscribe(this, &GroupInteractiveObject::SelectionChanged);
    _subscribed = false;
    // RemoveAll kills running glides before any hero is let go, so no late AlignCompleted can join
    // one again. Heroes whose glide has finished are returned too, and get their movement back.
    for (HeroRoot* hero : _glides.RemoveAll()) {
        LetGo(hero);
        EnableMovement(hero, true);
    }
}

// Only the selected holder walks; the others are dragged along.
void GroupInteractiveObject::SelectionChanged(HeroRoot* hero, bool selected) {
    EnableMovement(hero, selected);
}

void GroupInteractiveObject::OnHoldComplete(Hold::BaseHold* hold, HeroRoot* hero) {
    if (!_alignment || !hero) return;
    _glides.Begin(*_alignment, *this, hold, hero, &GroupInteractiveObject::AlignStarted,
                  &GroupInteractiveObject::AlignCompleted);
}

void GroupInteractiveObject::OnHoldEnd(Hold::BaseHold*, HeroRoot* hero) {
    // A release during the glide stops it, so nothing is joined once the hold is over.
    _glides.Remove(hero);
    ResetHeroHandsIK(hero);
    DetachObjectFromHero(hero);
    // SelectionChanged may have switched this hero's movement off while it held the object, so it
    // is restored whether or not the hero is selected.
    EnableMovement(hero, true);
    if (_cameraConfig) ScaleCamera(_cameraConfig->DefaultScale());
    // Kinematic while the manager still reports a holder, back to physics when it reports none.
    SetKinematic(holdManager && holdManager->IsAnyoneHold());
}

void GroupInteractiveObject::AlignStarted(Hold::BaseHold* hold, HeroRoot* hero) {
    SetHeroHandsIK(hold, hero);
    // With heroesRequire at 2, a lone first holder takes the lower path, which fires the signal
    // and freezes the body; when the second arrives, the camera changes scale instead.
    if (heroes && heroes->IsEnoughHeroes()) {
        if (_cameraConfig) ScaleCamera(_cameraConfig->GroupObjectScale());
        return;
    }
    if (_signalBus) _signalBus->Fire<Infrastructure::Signals::SwitchHeroTutorialSignal>();
    SetKinematic(true);
}

void GroupInteractiveObject::AlignCompleted(HeroRoot* hero) {
    JoinObjectToHero(hero);
    EnableMovement(hero, true);
    // Asked again because holders may have come or gone during the glide. The body is freed only
    // after this hero is joined to it.
    if (heroes && heroes->IsEnoughHeroes()) SetKinematic(false);
}

void GroupInteractiveObject::EnableMovement(HeroRoot* hero, bool state) {
    if (Characters::HeroMovement* movement = hero ? hero->Movement() : nullptr) movement->Enable(state);
}

void GroupInteractiveObject::ScaleCamera(float scale) {
    engine::Camera* main = _cameraService ? _cameraService->Main() : nullptr;
    auto* cameraScale = main ? main->gameObject().GetComponent<CameraLogic::CameraScale>() : nullptr;
    // The config is tested again because the duration comes from it too.
    if (cameraScale && _cameraConfig) cameraScale->Scale(scale, _cameraConfig->CharacterSwitchDuration());
}

void GroupInteractiveObject::SetKinematic(bool state) {
    if (physic) physic->SetKinematic(state);
}

}  // namespace Game::InteractiveObjects::Group
