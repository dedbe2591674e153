/*
 * Connects IResourceLoader to the engine's resource lookup; the inherited typed Load goes through
 * LoadObject too, so both share one source.
 */
#pragma once
#include "engine/assets/Resources.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Loaders/IResourceLoader.h"

namespace Infrastructure::Loaders {

class ResourceLoader : public IResourceLoader {
public:
    engine::GameObject* LoadObject(const std::string& path) override { return engine::Resources::Load(path); }
};
DI_REGISTER(ResourceLoader, IResourceLoader);

}  // namespace Infrastructure::Loaders
