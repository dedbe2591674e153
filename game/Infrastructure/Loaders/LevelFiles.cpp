/*
 * Turns the asset listing into level names by cutting off the "levels/" prefix that LevelLoader
 * puts back when it loads, and checks a typed name by exact match against that list.
 */
#include "game/Infrastructure/Loaders/LevelFiles.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"

namespace Infrastructure::Loaders {

std::vector<std::string> LevelFiles::Names(const engine::AssetDatabase& assets) {
    const std::string folder = LevelLoader::kLevelsFolder;
    std::vector<std::string> names;
    // The size test skips a path that is only the folder prefix, so no empty name gets in;
    // "levels/chapter/Level_9" gives "chapter/Level_9".
    for (const std::string& path : assets.List("resources"))
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
            names.push_back(path.substr(folder.size()));
    return names;
}

std::string LevelFiles::Problem(const engine::AssetDatabase& assets, const std::string& name) {
    const std::vector<std::string> names = Names(assets);
    if (std::find(names.begin(), names.end(), name) != names.end()) return {};
    std::string message = "no level named '" + name + "'; the levels are:";
    for (const std::string& level : names) message += " " + level;
    if (names.empty()) message += " (none in resources/levels/)";
    return message;
}

}  // namespace Infrastructure::Loaders
