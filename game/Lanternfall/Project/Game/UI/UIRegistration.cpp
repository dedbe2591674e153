// Asset and container registrations of the screen arrow.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"

namespace Lanternfall::Project::Game::UI {
// Registers the type under the DI container without an interface, so it is asked for as
// UIFollowArrow itself.
DI_REGISTER(UIFollowArrow);
}

namespace {

using engine::Propose;
using Lanternfall::Project::Game::UI::UIFollowArrow;

// The string keys are separate from the C++ member names, so a member can be renamed while its key
// stays as it is.
const engine::ComponentRegistration<UIFollowArrow> kFollowArrow("UIFollowArrow", [](auto& type) {
    type.Reference("arrowPanel", &UIFollowArrow::arrowPanel, Propose::None);
    type.Reference("canvas", &UIFollowArrow::canvas, Propose::SameObject);
    type.Reference("arrowImage", &UIFollowArrow::arrowImage, Propose::SelfOrDescendants);
    type.Field("borderSize", &UIFollowArrow::borderSize);
    // Stops at the first missing reference. arrowImage is not checked, since UIFollowArrow tests
    // it before use and can still place the panel without it.
    type.Check([](const UIFollowArrow& arrow) -> std::string {
        if (!arrow.arrowPanel) return "screen arrow without its 'arrowPanel': it cannot be placed";
        if (!arrow.canvas) return "screen arrow without a Canvas on its object";
        return "";
    });
});

}  // namespace
