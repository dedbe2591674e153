/*
 * Answers layer-name and collision queries from one ProjectSettings object. The static LayerMask
 * and CollisionMatrix calls go through Current(), which picks the running engine's project or,
 * with no engine, a set of defaults built once. Unknown names and out-of-range layers give -1, "",
 * false or 0, not an exception.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Log.h"

namespace engine {

ProjectSettings ProjectSettings::Defaults() {
    ProjectSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    // The array has no initializer, so its rows are indeterminate until this sets all 32 bits in
    // each.
    s.collisions.fill(~0u);
    return s;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed slots hold "", so an empty name would otherwise match one, layer 3 in the defaults.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[i] == name) return i;
    return -1;
}

std::vector<std::string> ProjectSettings::LayerNames() const {
    std::vector<std::string> names;
    for (auto& l : layers)
        if (!l.empty()) names.push_back(l);
    return names;
}

namespace {
const ProjectSettings& Current() {
    static const ProjectSettings defaults = ProjectSettings::Defaults();
    return Engine::Current() ? AssetDatabase::Current().project() : defaults;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) return "";
    return Current().layers[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // With the defaults, {"Water", "UI"} gives 1<<4 | 1<<5 = 48.
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool CollisionMatrix::Collides(int a, int b) {
    // Must precede the shift: shifting a 32-bit value by 32 or more is undefined.
    if (a < 0 || b < 0 || a >= ProjectSettings::kLayerCount || b >= ProjectSettings::kLayerCount)
        return false;
    return (Current().collisions[a] >> b) & 1u;
}

uint32_t CollisionMatrix::MaskFor(int layer) {
    if (layer < 0 || layer >= ProjectSettings::kLayerCount) return 0;
    return Current().collisions[layer];
}

}  // namespace engine
