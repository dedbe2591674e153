// Asset registrations of the object modifiers.
#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "game/Game/InteractiveObjects/Components/MovementInversionComponent.h"
#include "game/Game/InteractiveObjects/Components/RefHoldsBlockComponent.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Modifiers/SpeedModifier.h"

namespace {

using engine::Propose;
using Game::InteractiveObjects::Components::MovementInversionComponent;
using Game::InteractiveObjects::Components::RefHoldsBlockComponent;
using Game::InteractiveObjects::Modifiers::SpeedModifier;

// Both ends belong to the range: 0.01 and 1 pass, 0 and 1.2 fail. NaN fails too, because
// comparisons with it are false.
bool InRange(float value) {
    return value >= SpeedModifier::kMin && value <= SpeedModifier::kMax;
}

// The base has pure virtual methods, so no object of exactly this type can exist; the
// registrations of the derived modifiers name it in Inherits.
const engine::ComponentRegistration<Game::InteractiveObjects::Modifiers::HolderModifier> kHolderModifier(
    "HolderModifier");

const engine::ComponentRegistration<SpeedModifier> kSpeedModifier("SpeedModifier", [](auto& type) {
    type.template Inherits<Game::InteractiveObjects::Modifiers::HolderModifier>();
    // The field belongs to the base, but each derived modifier registers it itself because the
    // proposals differ: the same object here, descendants as well for the movement inversion.
    type.Reference("holdManager", &SpeedModifier::holdManager, Propose::SameObject);
    type.Field("speedModifier", &SpeedModifier::speedModifier);
    type.Field("rotationLerp", &SpeedModifier::rotationLerp);
    // Out of range values would stop or reverse the holder; the game keeps them in range.
    type.Check([](const SpeedModifier& modifier) -> std::string {
        // Judges the values as they stand before Start limits them: a speedModifier of 1.5 is
        // reported here, while in play it would become 1.
        if (InRange(modifier.speedModifier) && InRange(modifier.rotationLerp)) return "";
        // The limits are written out in this text, so it must be edited by hand when kMin or kMax
        // changes.
        return "speedModifier and rotationLerp must lie within 0.01..1: the game keeps them in that range";
    });
});

const engine::ComponentRegistration<MovementInversionComponent> kMovementInversion(
    "MovementInversionComponent", [](auto& type) {
        type.template Inherits<Game::InteractiveObjects::Modifiers::HolderModifier>();
        type.Reference("holdManager", &MovementInversionComponent::holdManager, Propose::SelfOrDescendants);
    });

const engine::ComponentRegistration<RefHoldsBlockComponent> kRefHoldsBlock(
    "RefHoldsBlockComponent", [](auto& type) {
        type.Reference("holdManager", &RefHoldsBlockComponent::holdManager, Propose::SameObject);
        type.Reference("blockObjects", &RefHoldsBlockComponent::blockObjects, Propose::None);
        type.Check([](const RefHoldsBlockComponent& key) -> std::string {
            const bool lockedSelf =
                std::any_of(key.blockObjects.begin(), key.blockObjects.end(), [&](const auto& object) {
                    // Ownership is decided by the hold manager: an entry is the key's own object
                    // when both lead to the same one. Empty entries and objects without a manager
                    // are passed over first, so a key whose own holdManager is unset never matches
                    // a null with a null.
                    return object && object->HoldManager() && object->HoldManager() == key.holdManager.Get();
                });
            // One such entry is enough for the message, however many other objects are listed.
            return lockedSelf ? "blockObjects lists the key's own object: it could never be taken" : "";
        });
    });

}  // namespace
