// Asset and container registrations of heavy and group objects and their helpers.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "engine/di/SignalBus.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/InteractiveObjects/Group/GroupInteractiveObject.h"
#include "game/Game/InteractiveObjects/Group/GroupObjectHeroes.h"
#include "game/Game/InteractiveObjects/Group/GroupObjectOutline.h"
#include "game/Game/InteractiveObjects/HeavyInteractiveObject.h"
#include "game/Game/InteractiveObjects/HeavyObjectPhysicStabilize.h"
#include "game/Game/InteractiveObjects/Hold/PlacementHolds.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "game/Game/InteractiveObjects/Throw/MultipleHoldObjectThrow.h"

namespace Game::InteractiveObjects::Group {
DI_REGISTER(GroupInteractiveObject, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::InteractiveObjects;
using namespace Game::InteractiveObjects::Group;
using engine::Propose;
using Game::InteractiveObjects::Throw::MultipleHoldObjectThrow;

// Heavy and group objects place their heroes: every hold must say where.
template <class T>
std::string HoldsPlaceTheHero(const T& object) {
    // An object with no hold manager yields an empty string, so this check stays silent about the
    // missing reference itself.
    return Hold::PlacementHoldsProblem(object.holdManager.Get());
}

// Nothing reads these constants: constructing them during static initialization does the
// registering. The file must therefore be linked into the program even though no other code refers
// to its objects.
const engine::ComponentRegistration<HeavyInteractiveObject> kHeavyObject(
    "HeavyInteractiveObject", [](auto& type) {
        // The holdManager that the check below reads is a member of the base class, which is why
        // it is not listed among the references here.
        type.template Inherits<BaseInteractiveObject>();
        type.Reference("outline", &HeavyInteractiveObject::outline, Propose::SelfOrDescendants);
        // Uses the same test as DisableHoldsWithoutPlacement in Start, so a hold reported here is
        // also one that cannot be taken at run time.
        type.Check(HoldsPlaceTheHero<HeavyInteractiveObject>);
    });

const engine::ComponentRegistration<GroupInteractiveObject> kGroupObject(
    "GroupInteractiveObject", [](auto& type) {
        type.template Inherits<BaseInteractiveObject>();
        type.Reference("heroes", &GroupInteractiveObject::heroes, Propose::SelfOrDescendants);
        type.Check(HoldsPlaceTheHero<GroupInteractiveObject>);
    });

const engine::ComponentRegistration<GroupObjectHeroes> kGroupHeroes("GroupObjectHeroes", [](auto& type) {
    type.Reference("holdManager", &GroupObjectHeroes::holdManager, Propose::SelfOrDescendants);
    type.Field("heroesRequire", &GroupObjectHeroes::heroesRequire);
    type.Check([](const GroupObjectHeroes& heroes) -> std::string {
        // Comes first because the comparison below casts to size_t: -1 would turn into a huge
        // number and give a misleading message, and 0 would pass.
        if (heroes.heroesRequire < 1) return "heroesRequire must be at least 1";
        // A missing manager counts as zero holds, so the default of 2 heroes is then reported as
        // well.
        const size_t holds = heroes.holdManager ? heroes.holdManager->holdable.size() : 0;
        // Spare holds are allowed: 2 heroes on 4 holds passes, though a third holder then makes
        // the count wrong in play. 3 heroes on 2 holds is reported.
        if (static_cast<size_t>(heroes.heroesRequire) > holds)
            return "heroesRequire is " + std::to_string(heroes.heroesRequire) + " but the object has " +
                   std::to_string(holds) + " holds: it can never move";
        return "";
    });
});

// Without heroes or holdManager the component subscribes to nothing in Start and the outline is
// not driven; without outline the events arrive but change nothing.
const engine::ComponentRegistration<GroupObjectOutline> kGroupOutline("GroupObjectOutline", [](auto& type) {
    type.Reference("heroes", &GroupObjectOutline::heroes, Propose::SelfOrDescendants);
    type.Reference("holdManager", &GroupObjectOutline::holdManager, Propose::SelfOrDescendants);
    type.Reference("outline", &GroupObjectOutline::outline, Propose::SelfOrDescendants);
});

// The holdManager may stay empty, and the body then counts as unheld; without physic nothing is
// ever frozen. A stabilizationDelay of 0 freezes the body on its first fixed step of rest.
const engine::ComponentRegistration<HeavyObjectPhysicStabilize> kStabilize(
    "HeavyObjectPhysicStabilize", [](auto& type) {
        type.Reference("physic", &HeavyObjectPhysicStabilize::physic, Propose::SelfOrDescendants);
        type.Reference("holdManager", &HeavyObjectPhysicStabilize::holdManager, Propose::SelfOrDescendants);
        type.Field("stabilizationDelay", &HeavyObjectPhysicStabilize::stabilizationDelay);
    });

const engine::ComponentRegistration<MultipleHoldObjectThrow> kMultipleThrow(
    "MultipleHoldObjectThrow", [](auto& type) {
        type.Reference("holdManager", &MultipleHoldObjectThrow::holdManager, Propose::SelfOrDescendants);
        type.Reference("physic", &MultipleHoldObjectThrow::physic, Propose::SelfOrDescendants);
    });

}  // namespace
