/*
 * Keeps the layer names and a matrix of ignored layer pairs. Each matrix change bumps a version,
 * which physics worlds compare with their own copy to notice it.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/assets/ProjectSettings.h"

namespace engine {
namespace {
const std::string kEmpty;
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsSettings::kLayerCount;
}
}  // namespace

PhysicsSettings::PhysicsSettings() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Hero";
    _names[9] = "IgnoreHero";
    IgnoreLayerCollision(8, 9);
}

void PhysicsSettings::Assign(const ProjectSettings& project) {
    _names = project.layers;
    // The project sets a bit for layers that collide and this matrix for layers that don't, hence
    // the inversion: bit 3 clear in collisions[2] makes _ignore[2][3] true.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b) _ignore[a][b] = !((project.collisions[a] >> b) & 1u);
    ++_matrixVersion;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unused layers have empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
    return ValidLayer(layer) ? _names[layer] : kEmpty;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return _ignore[a][b];
}

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    _ignore[a][b] = ignore;
    // Mirrored so that lookups work in either order.
    _ignore[b][a] = ignore;
    ++_matrixVersion;
}

}  // namespace engine
