// Asset and container registrations of the hero's overhead canvas.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/HeroUI.h"
#include "game/Game/Characters/HeroUIMediator.h"

namespace Game::Characters {
// HeroUI is listed under ILateInjectable because it gets its camera service through Construct; the
// mediator needs nothing from the container.
DI_REGISTER(HeroUI, Infrastructure::LateInjection::ILateInjectable);
}  // namespace Game::Characters

namespace {

using namespace Game::Characters;
using engine::Propose;

// The strings are separate from the C++ names, so renaming a member leaves its key unchanged.
const engine::ComponentRegistration<HeroUI> kHeroUI("HeroUI", [](auto& type) {
    type.Reference("canvas", &HeroUI::canvas, Propose::SelfOrDescendants);
    type.Reference("radialProgress", &HeroUI::radialProgress, Propose::SelfOrDescendants);
});

// Either reference may stay empty, as the mediator checks both before use.
const engine::ComponentRegistration<HeroUIMediator> kHeroUIMediator("HeroUIMediator", [](auto& type) {
    type.Reference("ui", &HeroUIMediator::ui, Propose::SelfOrDescendants);
    type.Reference("objectCapture", &HeroUIMediator::objectCapture, Propose::SelfOrDescendants);
});

}  // namespace
