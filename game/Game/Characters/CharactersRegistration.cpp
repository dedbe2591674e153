// Asset and container registrations of the hero components.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroHandsIK.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/HeroStats.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/HeroUI.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/Movement/HeroRotationConstrain.h"
#include "game/Game/Characters/Movement/VelocityExtinguish.h"
#include "game/Game/Characters/NotActiveCharacterInteraction.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/Characters/ObjectJoint.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/Characters/SelectionView.h"
#include "game/Game/Common/TriggerObserver.h"

namespace Game::Characters {
// Names the interface along with the component; HeroRoot derives from it and supplies Construct
// and InjectReference. Without the LevelHeroes that Construct receives, HeroRoot::Start adds
// nothing to the registry.
DI_REGISTER(HeroRoot, Infrastructure::LateInjection::ILateInjectable);
// Construct here takes both the switch service and the level's heroes, since the choice between
// joystick and following depends on which hero is selected.
DI_REGISTER(HeroMovement, Infrastructure::LateInjection::ILateInjectable);
DI_REGISTER(NotActiveCharacterInteraction, Infrastructure::LateInjection::ILateInjectable);
DI_REGISTER(ObjectCapture, Infrastructure::LateInjection::ILateInjectable);
namespace Movement {
DI_REGISTER(HeroManualMove, Infrastructure::LateInjection::ILateInjectable);
}
}  // namespace Game::Characters

namespace {

using namespace Game::Characters;
using namespace Game::Characters::Movement;
using engine::Propose;

// Nothing reads this constant by name; constructing it during static initialization is what passes
// the name and the field list on. The same holds for each constant below. The quoted strings are
// separate from the C++ member names, so renaming a member leaves its string as it was.
const engine::ComponentRegistration<HeroRoot> kHeroRoot("HeroRoot", [](auto& type) {
    type.Reference("physic", &HeroRoot::physic, Propose::SelfOrDescendants);
    // Proposed from the same object only, while HeroMovement proposes its root from itself or its
    // ancestors; with both on one object the two references point at each other.
    type.Reference("movement", &HeroRoot::movement, Propose::SameObject);
    type.Reference("selector", &HeroRoot::selector, Propose::SelfOrDescendants);
    type.Reference("joint", &HeroRoot::joint, Propose::SelfOrDescendants);
    type.Reference("capture", &HeroRoot::capture, Propose::SelfOrDescendants);
    type.Reference("objectThrow", &HeroRoot::objectThrow, Propose::SelfOrDescendants);
    type.Reference("stats", &HeroRoot::stats, Propose::SelfOrDescendants);
    type.Reference("animator", &HeroRoot::animator, Propose::SelfOrDescendants);
    type.Reference("handsIK", &HeroRoot::handsIK, Propose::SelfOrDescendants);
    type.Reference("ui", &HeroRoot::ui, Propose::SelfOrDescendants);
    // False keeps HeroRoot::Start from adding the hero to the registry, so a hero waiting to be
    // recruited does not take a turn in the switching order.
    type.Field("addToLevelHeroList", &HeroRoot::addToLevelHeroList);
});

// HeroStats::Start copies SpeedModifier and RotationLerp into its private defaults, so values set
// before Start become what DefaultSpeedModifier and DefaultRotationLerp return. Later changes to
// the public fields leave those defaults alone. For example, a defaultSpeed of 5 with a
// SpeedModifier of 1.5 gives 7.5 units per second.
const engine::ComponentRegistration<HeroStats> kHeroStats("HeroStats", [](auto& type) {
    type.Field("defaultSpeed", &HeroStats::defaultSpeed);
    type.Field("defaultPower", &HeroStats::defaultPower);
    type.Field("SpeedModifier", &HeroStats::SpeedModifier);
    type.Field("RotationLerp", &HeroStats::RotationLerp);
});

// The selected field is the starting state, not an event: HeroSelector::Start shows the view to
// match but does not invoke OnSelectionChange. Code that depends on the first selection has to
// read Selected itself, as HeroSkinView and HeroSwitchService do.
const engine::ComponentRegistration<HeroSelector> kHeroSelector("HeroSelector", [](auto& type) {
    type.Field("selected", &HeroSelector::selected);
    type.Reference("root", &HeroSelector::root, Propose::SelfOrDescendants);
    type.Reference("view", &HeroSelector::view, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<SelectionView> kSelectionView("SelectionView", [](auto& type) {
    type.Reference("selectionEffect", &SelectionView::selectionEffect, Propose::SelfOrDescendants);
});

// Holds the fields both ways of moving share, so the two registrations below add only their own.
// The references look upwards, unlike most of HeroRoot's, because a move component may sit on a
// child of the hero.
const engine::ComponentRegistration<BaseMove> kBaseMove("BaseMove", [](auto& type) {
    type.Reference("stats", &BaseMove::stats, Propose::SelfOrAncestors);
    type.Reference("physic", &BaseMove::physic, Propose::SelfOrAncestors);
    type.Field("InverseRotation", &BaseMove::InverseRotation);
    type.Field("CanMove", &BaseMove::CanMove);
    type.Field("joinedTurnSpeed", &BaseMove::joinedTurnSpeed);
});

const engine::ComponentRegistration<HeroManualMove> kManualMove("HeroManualMove", [](auto& type) {
    // The lambda's parameter is generic, so type is a dependent name and the template keyword is
    // required for this call to parse.
    type.template Inherits<BaseMove>();
    type.Field("minJoystickOffset", &HeroManualMove::minJoystickOffset);
});

const engine::ComponentRegistration<HeroAIMove> kAIMove("HeroAIMove", [](auto& type) {
    type.template Inherits<BaseMove>();
    type.Reference("agent", &HeroAIMove::agent, Propose::SelfOrAncestors);
    type.Field("MaxDistance", &HeroAIMove::MaxDistance);
    type.Field("MinDistance", &HeroAIMove::MinDistance);
});

// Both moves are referenced here because HeroMovement enables one and disables the other; root
// looks upwards for the hero they belong to.
const engine::ComponentRegistration<HeroMovement> kHeroMovement("HeroMovement", [](auto& type) {
    type.Reference("root", &HeroMovement::root, Propose::SelfOrAncestors);
    type.Reference("manualMove", &HeroMovement::manualMove, Propose::SelfOrDescendants);
    type.Reference("aiMove", &HeroMovement::aiMove, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<VelocityExtinguish> kVelocityExtinguish(
    "VelocityExtinguish", [](auto& type) {
        type.Reference("physic", &VelocityExtinguish::physic, Propose::SelfOrAncestors);
        type.Field("angularToo", &VelocityExtinguish::angularToo);
        type.Field("extinguishModifierY", &VelocityExtinguish::extinguishModifierY);
    });

const engine::ComponentRegistration<ObjectCapture> kObjectCapture("ObjectCapture", [](auto& type) {
    type.Reference("root", &ObjectCapture::root, Propose::SelfOrDescendants);
    type.Reference("selector", &ObjectCapture::selector, Propose::SelfOrDescendants);
    type.Reference("observer", &ObjectCapture::observer, Propose::SelfOrDescendants);
    type.Field("captureDelay", &ObjectCapture::captureDelay);
    // The check takes the whole component because it judges what the observer reference points to,
    // not a single field value. It names "InteractiveObject" alone, whereas the recruit volume
    // further down names "Hero"; each volume reacts to a different kind of object, so the two
    // lists must not be mixed up.
    type.Check([](const ObjectCapture& capture) {
        return Game::Common::TriggerObserver::MeetsOnly(capture.observer.Get(), {"InteractiveObject"},
                                                        "capture volume");
    });
});

const engine::ComponentRegistration<ObjectJoint> kObjectJoint("ObjectJoint", [](auto& type) {
    type.Reference("joint", &ObjectJoint::joint, Propose::SameObject);
});

const engine::ComponentRegistration<ObjectThrow> kObjectThrow("ObjectThrow", [](auto& type) {
    type.Reference("capture", &ObjectThrow::capture, Propose::SelfOrDescendants);
});

// Both references are proposed from the same object, so this component is expected beside the
// physics component and the capture, not on a child.
const engine::ComponentRegistration<HeroRotationConstrain> kRotationConstrain(
    "HeroRotationConstrain", [](auto& type) {
        type.Reference("physic", &HeroRotationConstrain::physic, Propose::SameObject);
        type.Reference("capture", &HeroRotationConstrain::capture, Propose::SameObject);
        type.Field("rotationLerpValue", &HeroRotationConstrain::rotationLerpValue);
    });

const engine::ComponentRegistration<NotActiveCharacterInteraction> kRecruit(
    "NotActiveCharacterInteraction", [](auto& type) {
        type.Reference("trigger", &NotActiveCharacterInteraction::trigger, Propose::SelfOrDescendants);
        // Tests the trigger's target through a raw pointer, as the capture check does, with "Hero"
        // as the one accepted name and its own label to tell the two volumes apart.
        type.Check([](const NotActiveCharacterInteraction& recruit) {
            return Game::Common::TriggerObserver::MeetsOnly(recruit.trigger.Get(), {"Hero"},
                                                            "recruit volume");
        });
    });

}  // namespace
