#pragma once
#include <array>
#include <bitset>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct ProjectSettings;

// What every body and static collider starts with, and when a body falls asleep.
struct PhysicsDefaults {
    float friction = 0.6f;
    float linearSleepThreshold = 0.1f;   // m/s
    float angularSleepThreshold = 0.2f;  // rad/s
    float sleepDelay = 0.1f;             // seconds below both thresholds before it sleeps
};

// The physics side of the project settings: layer names by number and which layer pairs
// collide, taken from the asset layer's project settings when the physics starts and
// changeable at run time (Physics::IgnoreLayerCollision).
class PhysicsSettings {
public:
    static constexpr int kLayerCount = 32;

    PhysicsSettings();
    void Assign(const ProjectSettings& project);

    // Layer number of a name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // Name of a layer number, empty for unused or out-of-range numbers.
    const std::string& LayerToName(int layer) const;

    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }
    // Bumped on every matrix change, so worlds know to re-filter their pairs.
    unsigned matrixVersion() const { return _matrixVersion; }

    Vector3 gravity{0, -9.81f, 0};
    // Read when a body or static collider is created; the sleep delay on every step.
    PhysicsDefaults defaults;

private:
    std::array<std::string, kLayerCount> _names;
    std::array<std::bitset<kLayerCount>, kLayerCount> _ignore{};
    unsigned _matrixVersion = 0;
};

}  // namespace engine
