#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Game::InteractiveObjects {

// Writes the shine band's width and position (both 0..1) into the renderer's material
// overrides.
class BlinkSetter : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> renderer;

    void SetBlinkWidth(float width) { Write(ShineWidthId(), width); }
    void SetBlinkLocation(float location) { Write(ShineLocationId(), location); }

private:
    static int ShineWidthId();
    static int ShineLocationId();
    void Write(int property, float value);

    engine::MaterialPropertyBlock _property;
};

}  // namespace Game::InteractiveObjects
