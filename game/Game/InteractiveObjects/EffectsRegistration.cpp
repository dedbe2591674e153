// Asset registrations of the objects' outlines, shine and dust.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/InteractiveObjects/BlinkComponent.h"
#include "game/Game/InteractiveObjects/BlinkSetter.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "game/Game/InteractiveObjects/Outline/EndlessOutline.h"
#include "game/Game/InteractiveObjects/Outline/OutlineComponent.h"
#include "game/Game/InteractiveObjects/Outline/SimpleOutline.h"
#include "game/Game/InteractiveObjects/View/FX/TransportingSmokeFX.h"

namespace {

using namespace Game::InteractiveObjects;
using namespace Game::InteractiveObjects::Outline;
using engine::Propose;
using Game::InteractiveObjects::View::FX::TransportingSmokeFX;

// Nothing refers to this constant by name: the registration happens in its constructor, during
// static initialization, and the lambda describes the fields.
const engine::ComponentRegistration<OutlineComponent> kOutlineComponent("OutlineComponent", [](auto& type) {
    type.Reference("outline", &OutlineComponent::outline, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<BaseOutline> kBaseOutline("BaseOutline", [](auto& type) {
    // Proposed from the object itself or above it, the opposite direction to the outline reference
    // of OutlineComponent.
    type.Reference("outlineComponent", &BaseOutline::outlineComponent, Propose::SelfOrAncestors);
    type.Field("ready", &BaseOutline::ready);
    type.Field("captured", &BaseOutline::captured);
    type.Field("value", &BaseOutline::value);
});

const engine::ComponentRegistration<SimpleOutline> kSimpleOutline("SimpleOutline", [](auto& type) {
    // Adds no field of its own. Constants in one file are constructed from top to bottom, so
    // BaseOutline is registered by now. The template keyword is required because type is a generic
    // lambda parameter.
    type.template Inherits<BaseOutline>();
});

const engine::ComponentRegistration<EndlessOutline> kEndlessOutline("EndlessOutline", [](auto& type) {
    type.template Inherits<BaseOutline>();
});

const engine::ComponentRegistration<BlinkSetter> kBlinkSetter("BlinkSetter", [](auto& type) {
    type.Reference("renderer", &BlinkSetter::renderer, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<BlinkComponent> kBlinkComponent("BlinkComponent", [](auto& type) {
    // With no setter assigned, BlinkComponent::Start returns before launching its sweep.
    type.Reference("setter", &BlinkComponent::setter, Propose::SelfOrDescendants);
    // Defaults to false, so an object shines only where this is set.
    type.Field("needBlink", &BlinkComponent::needBlink);
    // Must be positive: at 0 the location never reaches 1, so the sweep never ends and pauseTime
    // is never used.
    type.Field("blinkSpeed", &BlinkComponent::blinkSpeed);
    type.Field("pauseTime", &BlinkComponent::pauseTime);
});

const engine::ComponentRegistration<TransportingSmokeFX> kTransportingSmokeFX(
    "TransportingSmokeFX", [](auto& type) {
        // The registered name is spelled like the member, holdManger; data that uses the name
        // depends on that spelling.
        type.Reference("holdManger", &TransportingSmokeFX::holdManger, Propose::SameObject);
        // The one reference here for which no place to look is proposed.
        type.Reference("smokeFX", &TransportingSmokeFX::smokeFX, Propose::None);
    });

}  // namespace
