#pragma once
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace Infrastructure::Loaders {

// The level files of an assets folder (resources/levels/), for tools that take a level
// name from the command line. A name is only ever matched against the listed files, so
// no path is built from what was typed.
class LevelFiles {
public:
    // "Level_1", "Level_2", ... sorted; subfolders as "chapter/Level_9".
    static std::vector<std::string> Names(const engine::AssetDatabase& assets);
    // "" when name is one of the levels; otherwise why not, then every level name.
    static std::string Problem(const engine::AssetDatabase& assets, const std::string& name);
};

}  // namespace Infrastructure::Loaders
