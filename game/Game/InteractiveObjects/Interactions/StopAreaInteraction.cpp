/*
 * Listens to hero switches only between entering and leaving a stop area, and enables the hero's
 * movement only while that hero is the selected one. Entry also fires the tutorial signal.
 */
#include "game/Game/InteractiveObjects/Interactions/StopAreaInteraction.h"

#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::InteractiveObjects::Interactions {

void StopAreaInteraction::EnterArea(Environment::Areas::StopArea*) {
    if (_switchService) _switchService->OnHeroSwitch.Subscribe(this, &StopAreaInteraction::OnHeroSwitch);
    if (_signalBus) _signalBus->Fire<Infrastructure::Signals::SwitchHeroTutorialSignal>();
}

void StopAreaInteraction::ExitArea(Environment::Areas::StopArea*) {
    if (_switchService) _switchService->OnHeroSwitch.Unsubscribe(this, &StopAreaInteraction::OnHeroSwitch);
}

void StopAreaInteraction::OnDestroy() {
    AreaInteraction::OnDestroy();
    // Drops a subscription still held if the object is destroyed while inside an area.
    if (_switchService) _switchService->OnHeroSwitch.UnsubscribeAll(this);
}

void StopAreaInteraction::OnHeroSwitch(Characters::HeroRoot* selected) {
    Characters::HeroRoot* self = root.Get();
    if (!self || !self->Movement()) return;
    // With this hero A in the area, selecting B disables A's movement; selecting A enables it
    // again.
    self->Movement()->Enable(selected == self);
}

}  // namespace Game::InteractiveObjects::Interactions
