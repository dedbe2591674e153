#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneAsset.h"

namespace engine {

// assets/project/ProjectSettings.json: the physics layers by name, which layer pairs do
// not collide, and the installers of the application context.
struct ProjectSettings {
    static constexpr int kLayerCount = 32;

    // Index = layer number; "" for an unnamed layer.
    std::array<std::string, kLayerCount> layers;
    // Bit j of collisions[i]: layers i and j collide (symmetric).
    std::array<uint32_t, kLayerCount> collisions;
    std::vector<InstallerDescription> applicationInstallers;

    // Default, TransparentFX, Ignore Raycast, Water, UI; every pair collides.
    static ProjectSettings Defaults();
    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    std::vector<std::string> LayerNames() const;
};

// Physics layers by name, from the running engine's project settings (the built-in
// defaults when no engine runs).
class LayerMask {
public:
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // A bit mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

// Which layers collide, from the project settings.
class CollisionMatrix {
public:
    static bool Collides(int layerA, int layerB);
    // The layers that collide with this one, as a bit mask.
    static uint32_t MaskFor(int layer);
};

}  // namespace engine
