#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"

namespace Game::InteractiveObjects::Outline {

// The object's outline as the game sees it: a width and a colour, each change drawn at
// the next frame.
class OutlineComponent : public engine::Component {
public:
    engine::Ref<engine::Outline> outline;

    void SetValue(float value);
    void SetColor(const engine::Color& color);
    void ResetOutline() { SetValue(0); }
};

}  // namespace Game::InteractiveObjects::Outline
