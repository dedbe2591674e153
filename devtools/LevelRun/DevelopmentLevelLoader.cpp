#include "devtools/LevelRun/DevelopmentLevelLoader.h"

#include "engine/assets/Instantiate.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"
#include "game/Infrastructure/Loaders/LevelNames.h"

namespace Infrastructure::Development {

engine::Task<Game::Levels::GameLevel*> DevelopmentLevelLoader::Load() {
    if (!Named()) {
        // The game's loader picks its name before it can fail: the watcher follows that name
        // also when the level does not load.
        try {
            auto loaded = _product.Load();
            _level.SetLoadedName(_product.LoadedName());
            return loaded;
        } catch (...) {
            _level.SetLoadedName(_product.LoadedName());
            throw;
        }
    }
    const std::string& name = _level.Name();
    _level.SetLoadedName(name);
    Loaders::LevelNames::Check(name);
    return engine::FromResult(
        &Loaders::LevelLoader::InstantiateLevel(_resourceLoader, name, "(named on the command line)"));
}

}  // namespace Infrastructure::Development
