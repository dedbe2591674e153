/*
 * Hands width and colour on to the engine's outline; with none assigned, both calls do nothing.
 */
#include "game/Game/InteractiveObjects/Outline/OutlineComponent.h"

namespace Game::InteractiveObjects::Outline {

void OutlineComponent::SetValue(float value) {
    if (outline) outline->SetOutlineWidth(value);
}

void OutlineComponent::SetColor(const engine::Color& color) {
    if (outline) outline->SetOutlineColor(color);
}

}  // namespace Game::InteractiveObjects::Outline
