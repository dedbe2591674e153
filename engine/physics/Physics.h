#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Project-wide physics calls for game code (layers by name, per-pair ignoring).
class Physics {
public:
    // Layer number of a name from the project's physics settings, or -1.
    static int NameToLayer(std::string_view name);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Stops (or restores) contacts between two colliders of the same scene.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
};

}  // namespace engine
