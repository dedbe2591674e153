/*
 * Draws the outline in the given colour, setting the width each time because a reset leaves it at
 * zero.
 */
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects::Outline {

void BaseOutline::Show(const engine::Color& color) {
    if (!outlineComponent) return;
    outlineComponent->SetValue(value);
    outlineComponent->SetColor(color);
}

}  // namespace Game::InteractiveObjects::Outline
