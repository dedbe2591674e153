// Asset registrations of the destructible props and of what breaks them.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/Destruction/DestructionComponent.h"
#include "game/Game/Environment/Destruction/SimpleDestructible.h"
#include "game/Game/Environment/Destruction/VaseDestructible.h"
#include "game/Infrastructure/Sound/ISoundService.h"

namespace Game::Environment::Destruction {
// Both props take the sound service through Construct, so they are registered for injection.
// DestructionComponent has no Construct and needs no such entry.
DI_REGISTER(SimpleDestructible, Infrastructure::LateInjection::ILateInjectable);
DI_REGISTER(VaseDestructible, Infrastructure::LateInjection::ILateInjectable);
}  // namespace Game::Environment::Destruction

namespace {

using namespace Game::Environment::Destruction;
using engine::Propose;

// Assets refer to the quoted names, so a C++ member can be renamed without touching them, while a
// changed string no longer matches existing data.
const engine::ComponentRegistration<DestructionComponent> kDestruction(
    "DestructionComponent",
    [](auto& type) { type.Reference("observer", &DestructionComponent::observer, Propose::SameObject); });

const engine::ComponentRegistration<SimpleDestructible> kSimple("SimpleDestructible", [](auto& type) {
    // Both models are plain GameObject references, which their type alone cannot tell apart, so
    // neither gets a proposal.
    type.Reference("entirePart", &SimpleDestructible::entirePart, Propose::None);
    type.Reference("cutPart", &SimpleDestructible::cutPart, Propose::None);
    type.Reference("collider", &SimpleDestructible::collider, Propose::SameObject);
});

const engine::ComponentRegistration<VaseDestructible> kVase("VaseDestructible", [](auto& type) {
    // The pieces are bodies just like the vase's own. If that one were listed here, Destroy would
    // both remove it and release it as a piece.
    type.Reference("cutParts", &VaseDestructible::cutParts, Propose::None);
    type.Reference("rigidbody", &VaseDestructible::rigidbody, Propose::SameObject);
    type.Reference("collider", &VaseDestructible::collider, Propose::SameObject);
});

}  // namespace
