#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A coloured outline around every mesh of its object and the object's descendants.
// Width is in world units, pushed out along the meshes' smoothed normals; width 0 hides
// the outline. A change of width or colour shows at the next drawn frame.
//
// In mode All the object also shows where something nearer hides it, as a see-through
// tint of the outline colour: a crate carried in front of its hero stays in sight while
// the hero walks away from the camera.
enum class OutlineMode : uint8_t { Visible, All };

class Outline : public Component {
public:
    float OutlineWidth() const { return _width; }
    void SetOutlineWidth(float width);
    Color OutlineColor() const { return _color; }
    void SetOutlineColor(const Color& color);
    bool isVisible() const { return _width > 0 && _color.a > 0; }
    OutlineMode mode = OutlineMode::Visible;
    // Bumped on every change that needs a redraw.
    uint32_t version() const { return _version; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float _width = 0.05f;
    Color _color{1, 1, 1, 1};
    uint32_t _version = 1;
};

}  // namespace engine
