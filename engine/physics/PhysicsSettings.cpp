#include "engine/physics/PhysicsSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
const std::string kEmpty;
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }
}  // namespace

PhysicsSettings::PhysicsSettings() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _names[8] = "Hero";
    _names[9] = "IgnoreHero";
    _names[10] = "Level";
    IgnoreLayerCollision(8, 9);
}

bool PhysicsSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("{}: cannot open the physics settings; using the built-in layers", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto json = nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
        std::array<std::string, kLayerCount> names;
        const auto& layers = json.at("layers");
        if (!layers.is_array() || layers.size() > kLayerCount)
            throw std::runtime_error("/layers must be a list of at most 32 names");
        for (size_t i = 0; i < layers.size(); ++i) names[i] = layers[i].get<std::string>();
        _names = names;
        _ignore = {};
        if (json.contains("ignoreCollisions")) {
            for (const auto& pair : json["ignoreCollisions"]) {
                int a = NameToLayer(pair.at(0).get<std::string>());
                int b = NameToLayer(pair.at(1).get<std::string>());
                if (a < 0 || b < 0) throw std::runtime_error("/ignoreCollisions names a layer not in /layers");
                IgnoreLayerCollision(a, b);
            }
        }
        if (json.contains("gravity")) {
            const auto& g = json["gravity"];
            gravity = Vector3(g.at(0).get<float>(), g.at(1).get<float>(), g.at(2).get<float>());
        }
        ++_matrixVersion;
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: bad physics settings: {}", file.string(), e.what());
        return false;
    }
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const { return ValidLayer(layer) ? _names[layer] : kEmpty; }

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return _ignore[a][b];
}

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    _ignore[a][b] = ignore;
    _ignore[b][a] = ignore;
    ++_matrixVersion;
}

}  // namespace engine
