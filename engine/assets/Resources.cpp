/*
 * Forwards loads and cache clearing to the current AssetDatabase; it keeps no state, so caching
 * and path rules are the database's.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetDatabase.h"

namespace engine {

GameObject* Resources::Load(std::string_view path) {
    return AssetDatabase::Current().LoadPrefab(path);
}

std::shared_ptr<ConfigAsset> Resources::LoadConfig(std::string_view path) {
    return AssetDatabase::Current().LoadConfig(path);
}

void Resources::UnloadUnusedAssets() {
    AssetDatabase::Current().Clear();
}

}  // namespace engine
