// The asset registrations of the HUD buttons.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/UI/Game/Buttons/DropButton.h"
#include "game/UI/Game/Buttons/PauseButton.h"
#include "game/UI/Game/Buttons/RestartButton.h"

namespace UI::Game::Buttons {

// The three classes registered here each take their services through Construct; BaseButton has
// none and is left out.
DI_REGISTER(PauseButton);
DI_REGISTER(RestartButton);
DI_REGISTER(DropButton);

namespace {
using engine::Propose;
// BaseButton is abstract, since Onclick is pure virtual. This entry describes the fields that the
// Inherits calls below refer to.
const engine::ComponentRegistration<BaseButton> kBaseButton("BaseButton", [](auto& type) {
    type.Reference("button", &BaseButton::button, Propose::SelfOrDescendants);
    type.Field("fadeDuration", &BaseButton::fadeDuration);
});
const engine::ComponentRegistration<PauseButton> kPauseButton("PauseButton", [](auto& type) {
    // The template keyword is required because type is a generic lambda parameter.
    type.template Inherits<BaseButton>();
});
const engine::ComponentRegistration<RestartButton> kRestartButton("RestartButton", [](auto& type) {
    type.template Inherits<BaseButton>();
});
// DropButton does not derive from BaseButton, so it lists both fields itself.
const engine::ComponentRegistration<DropButton> kDropButton("DropButton", [](auto& type) {
    type.Reference("button", &DropButton::button, Propose::SelfOrDescendants);
    type.Field("fadeDuration", &DropButton::fadeDuration);
});
}  // namespace

}  // namespace UI::Game::Buttons
