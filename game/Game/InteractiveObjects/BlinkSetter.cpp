#include "game/Game/InteractiveObjects/BlinkSetter.h"

#include "engine/core/Math.h"

namespace Game::InteractiveObjects {

int BlinkSetter::ShineWidthId() {
    static const int id = engine::Shader::PropertyToID("_ShineWidth");
    return id;
}

int BlinkSetter::ShineLocationId() {
    static const int id = engine::Shader::PropertyToID("_ShineLocation");
    return id;
}

void BlinkSetter::Write(int property, float value) {
    if (!renderer) return;
    // Start from the renderer's overrides so values other components set there survive.
    renderer->GetPropertyBlock(_property);
    _property.SetFloat(property, engine::math::Clamp01(value));
    renderer->SetPropertyBlock(_property);
}

}  // namespace Game::InteractiveObjects
