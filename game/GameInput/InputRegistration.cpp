// Asset registrations of the input components.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/GameInput/DragHandler.h"
#include "game/GameInput/JoystickController.h"
#include "game/GameInput/PointerHandler.h"
#include "game/GameInput/SwipeController.h"

namespace GameInput {
// SwipeController has no line here because its header registers it with the container.
DI_REGISTER(JoystickController, IJoystickController, IInputController);
DI_REGISTER(DragHandler);
DI_REGISTER(PointerHandler);
}  // namespace GameInput

namespace {

using namespace GameInput;
using engine::Propose;

// The string is the same as the one TypeName() returns; keep the two equal.
const engine::ComponentRegistration<JoystickController> kJoystickController(
    "JoystickController", [](auto& type) {
        // The canvas is proposed from this object upwards and the widget from this object
        // downwards, which suits a controller placed on the canvas root, where InputInstaller
        // looks for it.
        type.Reference("canvas", &JoystickController::canvas, Propose::SelfOrAncestors);
        type.Reference("joystick", &JoystickController::joystick, Propose::SelfOrDescendants);
    });

const engine::ComponentRegistration<SwipeController> kSwipeController("SwipeController", [](auto& type) {
    type.Reference("canvas", &SwipeController::canvas, Propose::SelfOrAncestors);
    type.Reference("dragHandler", &SwipeController::dragHandler, Propose::SelfOrDescendants);
    // Measured in seconds, like the drag time it is compared with.
    type.Field("swipeThreshold", &SwipeController::swipeThreshold);
});

// The callback is empty because the handler's state belongs to the drag in progress and has no
// settings.
const engine::ComponentRegistration<DragHandler> kDragHandler("DragHandler", [](auto&) {});
const engine::ComponentRegistration<PointerHandler> kPointerHandler("PointerHandler", [](auto&) {});

}  // namespace
