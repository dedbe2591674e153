// Asset registrations of the object markers.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/Pointer.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"

namespace {

using namespace Game::InteractiveObjects::View::PointerLogic;
using engine::Propose;

const engine::ComponentRegistration<PointingTarget> kPointingTarget("PointingTarget", [](auto& type) {
    // Both sensors are TriggerObservers, so the type alone cannot tell which is which; MeetsOnly
    // below holds one to "Hero" and the other to "Area".
    type.Reference("observerForHero", &PointingTarget::observerForHero, Propose::None);
    type.Reference("observerForArea", &PointingTarget::observerForArea, Propose::None);
    type.Reference("holdManager", &PointingTarget::holdManager, Propose::SelfOrAncestors);
    type.Field("showCooldownAfterThrow", &PointingTarget::showCooldownAfterThrow);
    // Returns the first problem found, or an empty string when there is none. The hero sensor is
    // tested for presence before its pointer goes to MeetsOnly.
    type.Check([](const PointingTarget& target) -> std::string {
        if (!target.observerForHero)
            return "pointing target without 'observerForHero': its marker never shows";
        if (!target.holdManager) return "pointing target without a HoldManager on its object or above";
        using Game::Common::TriggerObserver;
        if (auto problem =
                TriggerObserver::MeetsOnly(target.observerForHero.Get(), {"Hero"}, "marker's hero sensor");
            !problem.empty())
            return problem;
        // Reached only once the hero sensor has passed, so when both sensors are set up wrongly
        // the area problem shows after the hero one is mended.
        return TriggerObserver::MeetsOnly(target.observerForArea.Get(), {"Area"}, "marker's area sensor");
    });
});

const engine::ComponentRegistration<Pointer> kPointer("Pointer", [](auto& type) {
    type.Reference("pointerView", &Pointer::pointerView, Propose::None);
    type.Reference("target", &Pointer::target, Propose::SelfOrAncestors);
    // Added to the target's position without turning with it: at the default {0, 1, 0}, a target
    // at (2, 0, 3) puts the marker at (2, 1, 3).
    type.Field("targetOffset", &Pointer::targetOffset);
    // No check of the target: the marker prefab alone has none until an object nests it.
    type.Check([](const Pointer& pointer) -> std::string {
        // Show and Hide skip an empty view silently, so this message is what tells of it.
        return pointer.pointerView ? "" : "pointer without its 'pointerView': nothing to show";
    });
});

}  // namespace
