// Asset and container registrations of the group hold tip.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/InteractiveObjects/UI/GroupObjectHoldTip.h"

namespace Game::InteractiveObjects::UI {
DI_REGISTER(GroupObjectHoldTip, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using engine::Propose;
using Game::InteractiveObjects::UI::GroupObjectHoldTip;

const engine::ComponentRegistration<GroupObjectHoldTip> kHoldTip("GroupObjectHoldTip", [](auto& type) {
    type.Reference("canvas", &GroupObjectHoldTip::canvas, Propose::SameObject);
    type.Reference("heroes", &GroupObjectHoldTip::heroes, Propose::SelfOrAncestors);
    // No check of the heroes: the tip prefab alone has none until a group object nests it.
    type.Check([](const GroupObjectHoldTip& tip) -> std::string {
        if (!tip.canvas) return "hold tip without a Canvas on its object";
        if (tip.canvas->renderMode != engine::ui::RenderMode::WorldSpace)
            return "hold tip canvas must be in world space: it stands over its object";
        return "";
    });
});

}  // namespace
