/*
 * Carries a heavy object through one capture: a completed hold begins a glide, the glide's start
 * poses the hands and closes the holds, and its end joins the object to the hero. The end of the
 * hold undoes all of this, whichever stage was reached.
 */
#include "game/Game/InteractiveObjects/HeavyInteractiveObject.h"

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Align/HeavyObjectAlignment.h"
#include "game/Game/InteractiveObjects/Hold/PlacementHolds.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects {

using Characters::HeroRoot;

void HeavyInteractiveObject::Start() {
    BaseInteractiveObject::Start();
    _alignment = std::make_unique<Align::HeavyObjectAlignment>();
    if (holdManager) Hold::DisableHoldsWithoutPlacement(*holdManager, "Heavy object");
}

void HeavyInteractiveObject::OnDestroy() {
    BaseInteractiveObject::OnDestroy();
    for (HeroRoot* hero : _glides.RemoveAll()) LetGo(hero);
}

void HeavyInteractiveObject::OnHoldStart(Hold::BaseHold*, HeroRoot*) {
    if (outline) outline->ReadyToCapture();
}

// The alignment is created in Start, so a hold completed before that begins no glide.
void HeavyInteractiveObject::OnHoldComplete(Hold::BaseHold* hold, HeroRoot* hero) {
    if (!_alignment || !hero) return;
    _glides.Begin(*_alignment, *this, hold, hero, &HeavyInteractiveObject::AlignStarted,
                  &HeavyInteractiveObject::AlignCompleted);
}

void HeavyInteractiveObject::OnHoldEnd(Hold::BaseHold*, HeroRoot* hero) {
    // A release during the glide stops it: nothing is joined, and the object, made
    // kinematic for the glide, is an ordinary body again.
    if (_glides.Remove(hero)) SetKinematic(false);
    // Runs after a release in mid-glide too, when nothing has been joined yet.
    DetachObjectFromHero(hero);
    ResetHeroHandsIK(hero);
    if (holdManager) holdManager->EnableHold(true);
}

void HeavyInteractiveObject::OnHoldBreak(Hold::BaseHold*, HeroRoot*) {
    if (outline) outline->Default();
}

void HeavyInteractiveObject::AlignStarted(Hold::BaseHold* hold, HeroRoot* hero) {
    SetHeroHandsIK(hold, hero);
    // Switching the holds off leaves their owner set, so this hero still counts as the holder
    // while others are kept out until OnHoldEnd.
    if (holdManager) holdManager->EnableHold(false);
    SetKinematic(true);
}

void HeavyInteractiveObject::AlignCompleted(HeroRoot* hero) {
    JoinObjectToHero(hero);
    // The body stays kinematic until the join is made, so it cannot drift between the glide's end
    // and the join.
    SetKinematic(false);
    if (outline) outline->Captured();
}

void HeavyInteractiveObject::SetKinematic(bool state) {
    if (physic) physic->SetKinematic(state);
}

}  // namespace Game::InteractiveObjects
