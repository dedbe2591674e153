#pragma once
#include <string>

namespace engine {

// Base of configuration assets: typed objects read from assets/configs/, loaded once and
// shared by everything that references them. Register a subclass with
// ConfigRegistration (ComponentRegistry.h).
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;
    // "levels/LevelsOrder" for assets/configs/levels/LevelsOrder.json; empty when inline.
    const std::string& assetPath() const { return _assetPath; }

private:
    friend class AssetDatabase;
    std::string _assetPath;
};

}  // namespace engine
