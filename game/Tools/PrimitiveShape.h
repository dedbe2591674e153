#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tools {

// A plain coloured shape for level blocking (floors, area markers): adds the mesh and
// renderer for a primitive of the given size when it wakes.
class PrimitiveShape : public engine::Component {
public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, cone, plane, rounded_box
    engine::Vector3 size{1, 1, 1};
    engine::Color color{1, 1, 1, 1};
    bool castShadows = true;

    void Awake() override;
};

}  // namespace Tools
