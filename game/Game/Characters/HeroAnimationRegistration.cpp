// Asset registrations of the hero's animation components.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroAnimatorMediator.h"
#include "game/Game/Characters/HeroHandsIK.h"

namespace {

using namespace Game::Characters;
using engine::Propose;

// The parameter names are not registered: HeroAnimator hashes them itself when it is constructed.
const engine::ComponentRegistration<HeroAnimator> kHeroAnimator("HeroAnimator", [](auto& type) {
    type.Reference("animator", &HeroAnimator::animator, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<HeroHandsIK> kHeroHandsIK("HeroHandsIK", [](auto& type) {
    type.Reference("animator", &HeroHandsIK::animator, Propose::SameObject);
    // At 0.1 the hand weight rises 0, 0.1, 0.19 while targets are set, and falls 1, 0.9, 0.81
    // after a reset.
    type.Field("ikTransitionLerp", &HeroHandsIK::ikTransitionLerp);
});

// Here animator means the HeroAnimator wrapper, whereas the two components above reference the
// engine's Animator.
const engine::ComponentRegistration<HeroAnimatorMediator> kHeroAnimatorMediator(
    "HeroAnimatorMediator", [](auto& type) {
        type.Reference("animator", &HeroAnimatorMediator::animator, Propose::SelfOrDescendants);
        type.Reference("movement", &HeroAnimatorMediator::movement, Propose::SelfOrDescendants);
        type.Reference("capture", &HeroAnimatorMediator::capture, Propose::SelfOrDescendants);
    });

}  // namespace
